// The maker and model lists on the screen: pages, highlight, keys, help and giving up.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lptpick/maker_list.h"
#include "lptpick/model_list.h"
#include "lptpick/tests/lptpick_fixture.h"
#include "platform/screen.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/screen_reader.h"

namespace lptpick::testing {
namespace {

using platform::RunOutcome;

// "Maker 01" ... make the maker window columns 32-48, entries 12 wide from column 34.
constexpr int MAKER_COLUMN = 34;
// One blank, the eight characters of the name and three blanks more.
constexpr size_t MAKER_ENTRY = 12;

// Runs pickMaker or pickModel alone, without the rest of the program, on a database made for the
// test. Each call makes a new run, so the list starts at its top; the recorded screens and tones
// of earlier calls stay until they are cleared.
class PickListsTest : public LptpickFixture {
 protected:
  // The maker list of `makers` makers (one model each) after the keys.
  RunOutcome makersAfter(int makers, std::string_view keys) {
    run_ = newRun(numberedDatabase(std::vector<int>(static_cast<size_t>(makers), 1)));
    // The result is stored only when pickMaker returns; a run that ends inside the list leaves the
    // former value.
    return runStep(keys, [this] { chosenMaker_ = pickMaker(*run_); });
  }
  RunOutcome modelsAfter(const std::vector<int>& modelsPerMaker, int16_t maker, std::string_view keys) {
    run_ = newRun(numberedDatabase(modelsPerMaker));
    return runStep(keys, [this, maker] { chosenModel_ = pickModel(*run_, maker); });
  }

  // The trimmed texts of `count` entry rows from `firstRow`, and the rows shown highlighted.
  std::vector<std::string> entries(const platform::Screen& from, int firstRow, int count, int column, size_t width) {
    std::vector<std::string> shown;
    for (int row = firstRow; row < firstRow + count; ++row) {
      const std::string entry = platform::trimEnd(textAt(from, row, column, width));
      // An entry starts with a blank, which is dropped. A row without an entry is trimmed to
      // nothing, and substr(1) of an empty string would throw.
      shown.push_back(entry.substr(entry.empty() ? 0 : 1));
    }
    return shown;
  }
  std::vector<int> highlightedRows(const platform::Screen& from, int firstRow, int count, int column) {
    std::vector<int> rows;
    for (int row = firstRow; row < firstRow + count; ++row) {
      // Only the given column is looked at, so how far the highlight reaches along the row is a
      // separate check.
      if (from.cell(row, column).attribute == HIGHLIGHT) rows.push_back(row);
    }
    return rows;
  }
  // Covers the page of sixteen rows, 4 to 19; a row without a maker gives an empty string.
  std::vector<std::string> makersShown() { return entries(screen(), 4, 16, MAKER_COLUMN, MAKER_ENTRY); }
  static std::vector<std::string> makerNames(int first, int last) {
    std::vector<std::string> names;
    char buffer[16];
    for (int maker = first; maker <= last; ++maker) {
      std::snprintf(buffer, sizeof buffer, "Maker %02d", maker);
      names.emplace_back(buffer);
    }
    return names;
  }

  std::unique_ptr<LptpickRun> run_;
  int16_t chosenMaker_ = 0;
  std::optional<int16_t> chosenModel_;
};

TEST_F(PickListsTest, FortyMakersEndThenPageUpTwice) {
  struct Case {
    const char* keys;
    int first, last, highlightedRow;
  };
  // End puts the highlight on row 16 of the page, screen row 4 + 16 - 1 = 19; the second page up
  // would go past the top and lands on row 4.
  for (const Case& c : {Case{"", 1, 16, 4}, Case{"{End}", 25, 40, 19}, Case{"{End}{PgUp}", 9, 24, 19},
                        Case{"{End}{PgUp}{PgUp}", 1, 16, 4}}) {
    EXPECT_EQ(makersAfter(40, c.keys).end, RunOutcome::End::KeysExhausted);
    EXPECT_EQ(makersShown(), makerNames(c.first, c.last)) << c.keys;
    EXPECT_EQ(highlightedRows(screen(), 4, 16, MAKER_COLUMN), std::vector<int>{c.highlightedRow}) << c.keys;
    // The whole entry is highlighted, and only it.
    EXPECT_EQ(screen().cell(c.highlightedRow, MAKER_COLUMN + 11).attribute, HIGHLIGHT);
    // The entry takes columns 34 to 34 + 12 - 1 = 45, so column 46 is the first outside it.
    EXPECT_EQ(screen().cell(c.highlightedRow, MAKER_COLUMN + 12).attribute, NORMAL);
  }
}

TEST_F(PickListsTest, MakerWindowTitleHintAndTextWindow) {
  makersAfter(40, "");
  // The title is 19 characters long in a window 17 columns wide and ends on column 50, two past
  // the border.
  EXPECT_EQ(textAt(screen(), 3, 32, 19), "\xD5\xCD\xCD\xB5 Printer Makers");  // the title runs over the border
  EXPECT_EQ(screen().cell(20, 48).character, 189);
  EXPECT_EQ(textAt(screen(), 22, 26, 28), "PgUp PgDn \x18 \x19 Home End [ESC]");
  EXPECT_EQ(screen().windowTop(), 4);
  EXPECT_EQ(screen().windowBottom(), 19);
}

TEST_F(PickListsTest, KeysThatMoveAndKeysThatSoundTheTone) {
  struct Case {
    int makers;
    const char* keys;
    int highlightedRow;
    int tones;
  };
  const std::vector<Case> cases = {
      {40, "{Up}", 4, 0},              // the first row of the first page: nothing, not even a tone
      {16, "{PgDn}{PgUp}", 4, 2},      // one page only
      {40, "PP", 6, 0},                // P is the Down arrow
      {40, "OG", 4, 0},                // O is End, G is Home
      {40, "{Down}H", 4, 0},           // H is the Up arrow
      {40, "Mm{Right}x{Left}", 4, 5},  // no way back from the maker list
      {10, "{End}", 13, 0},            // a short list ends at its last maker
      {10, "{End}{Down}{PgDn}", 13, 1},
  };
  for (const auto& c : cases) {
    // The speaker gathers the tones of successive runs, so it is emptied for each case.
    vm().speaker().clear();
    makersAfter(c.makers, c.keys);
    EXPECT_EQ(highlightedRows(screen(), 4, 16, MAKER_COLUMN), std::vector<int>{c.highlightedRow}) << c.keys;
    EXPECT_EQ(alertTones(), c.tones) << c.keys;
  }
}

TEST_F(PickListsTest, ShortMakerListShowsOnlyItsMakersAndChoosesTheLast) {
  EXPECT_EQ(makersAfter(10, "{End}{Enter}").end, RunOutcome::End::Exited);
  EXPECT_EQ(chosenMaker_, 10);
  auto shown = makersShown();
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 10), makerNames(1, 10));
  // The maker window keeps its sixteen rows for a short list; the six after the last maker are
  // blank and the highlight does not reach them.
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 10, shown.end()), std::vector<std::string>(6, ""));
  EXPECT_EQ(screen().windowTop(), 2);  // left by Enter
  EXPECT_EQ(screen().windowBottom(), 24);
}

TEST_F(PickListsTest, HelpShowsAndClosesOnAKeyWithTheSamePage) {
  // ';' has the code of F1, 59, so key 3 opens the panel and key 4, x, finds it open.
  makersAfter(40, "{Down}{Down};x");
  const platform::Screen& help = screens().atKey(4);
  EXPECT_EQ(help.rowText(19).substr(6, 25), "\xB5 Printer MAKER Selection");
  EXPECT_EQ(help.rowText(20).substr(4, 58), " Page/cursor keys highlight, [Enter] Accept, [ESC] Abort. ");
  EXPECT_EQ(help.cell(20, 5).attribute, platform::makeAttribute(15, 3));
  EXPECT_EQ(help.cell(21, 63).character, 189);  // right = length of the text + 5
  // The panel lies partly below the list's rows, and the text window starts at row 1 while it is
  // up; closing it brings back row 4 as the top.
  EXPECT_EQ(help.windowTop(), 1);

  // x closed the panel and went no further: no tone, and the screen is the one before F1.
  EXPECT_EQ(alertTones(), 0);
  EXPECT_EQ(platform::screenText(screen()), platform::screenText(screens().atKey(3)));
  EXPECT_EQ(platform::screenAttributes(screen()), platform::screenAttributes(screens().atKey(3)));
  EXPECT_EQ(highlightedRows(screen(), 4, 16, MAKER_COLUMN), std::vector<int>{6});
  EXPECT_EQ(screen().windowTop(), 4);
}

TEST_F(PickListsTest, ThreeModelsGetASmallWindowWithoutPaging) {
  modelsAfter({3}, 1, "{PgDn}{PgUp}{End}");
  // The top and right sides of the frame are double lines, the left and bottom single, which gives
  // each corner its own character.
  EXPECT_EQ(screen().cell(10, 10).character, 213);
  EXPECT_EQ(screen().cell(10, 70).character, 187);
  EXPECT_EQ(screen().cell(16, 10).character, 192);
  EXPECT_EQ(screen().cell(16, 70).character, 189);
  EXPECT_EQ(textAt(screen(), 10, 13, 24), "\xB5 MAKER 01 printers... \xC6");
  EXPECT_EQ(textAt(screen(), 11, 16, 48), "Printer Model                B&W/Col  Resolution");
  EXPECT_EQ(textAt(screen(), 12, 16, 48),
            std::string(13, '\xC4') + std::string(16, ' ') + std::string(7, '\xC4') + "  " + std::string(10, '\xC4'));
  EXPECT_EQ(entries(screen(), 13, 3, 12, 20), (std::vector<std::string>{"Model 1-1", "Model 1-2", "Model 1-3"}));
  // One page holds all three models, so the two page keys only sound the tone and End goes to row
  // 13 + 3 - 1 = 15.
  EXPECT_EQ(highlightedRows(screen(), 13, 3, 12), std::vector<int>{15});
  EXPECT_EQ(alertTones(), 2);
  EXPECT_EQ(textAt(screen(), 18, 26, 28), "PgUp PgDn \x18 \x19 Home End [ESC]");
  EXPECT_EQ(screen().windowTop(), 13);
  EXPECT_EQ(screen().windowBottom(), 17);
}

TEST_F(PickListsTest, TwentyModelsPageByFourteen) {
  modelsAfter({1, 20}, 2, "{PgDn}");
  std::vector<std::string> expected;
  for (int model = 7; model <= 20; ++model) expected.push_back("Model 2-" + std::to_string(model));
  EXPECT_EQ(entries(screen(), 6, 14, 12, 20), expected);
  EXPECT_EQ(highlightedRows(screen(), 6, 14, 12), std::vector<int>{19});
  // A full model line is a blank, 53 characters of text and a blank.
  EXPECT_EQ(screen().cell(19, 12 + 54).attribute, HIGHLIGHT);
  EXPECT_EQ(screen().cell(19, 12 + 55).attribute, NORMAL);
}

TEST_F(PickListsTest, ModelListReturnsTheModelOrGoesBackToTheMakers) {
  struct Case {
    const char* keys;
    std::optional<int16_t> result;
  };
  // Scan 109 has the code of 'm' and goes back like it. In the last case P moves to model 2, ';'
  // opens the help, Esc only closes that, and Enter then chooses.
  for (const Case& c : {Case{"{Down}{Enter}", 2}, Case{"M", std::nullopt}, Case{"m", std::nullopt},
                        Case{"{Right}", std::nullopt}, Case{"{Scan 109}", std::nullopt}, Case{"P;{Esc}{Enter}", 2}}) {
    // -1 is no model number, so an empty result below is known to come from this run.
    chosenModel_ = -1;
    EXPECT_EQ(modelsAfter({5}, 1, c.keys).end, RunOutcome::End::Exited) << c.keys;
    EXPECT_EQ(chosenModel_, c.result) << c.keys;
    // The model window is gone under a fresh backdrop, the text window is whole again.
    EXPECT_EQ(screen().cell(10, 30).character, 176) << c.keys;
    EXPECT_EQ(screen().windowTop(), 1);
    EXPECT_EQ(screen().windowBottom(), 25);
  }
}

TEST_F(PickListsTest, EscGivesUpInEitherList) {
  for (bool models : {false, true}) {
    screens().clear();
    const RunOutcome outcome = models ? modelsAfter({2}, 1, "{Esc}x") : makersAfter(20, "{Esc}x");
    EXPECT_EQ(outcome.end, RunOutcome::End::Exited);
    // Key 2, the x, is taken while the message is up; after it the run ends on a cleared screen.
    EXPECT_EQ(screens().atKey(2).rowText(12).substr(24, 30), " Exiting -- no selection made ");
    EXPECT_EQ(screens().atKey(2).cell(10, 24).character, 218);
    EXPECT_EQ(screens().atKey(2).cell(14, 56).character, 217);
    EXPECT_EQ(screen().rowText(12), std::string(80, ' '));
    EXPECT_EQ(screen().cell(12, 40).attribute, platform::makeAttribute(7, 0));
  }
}

TEST_F(PickListsTest, AMakerWithoutModelsOffersNothingToChoose) {
  // Both Enters are refused, End and Down do nothing and sound no tone, and M leaves the list as
  // usual.
  EXPECT_EQ(modelsAfter({0, 2}, 1, "{Enter}{End}{Down}{Enter}M").end, RunOutcome::End::Exited);
  EXPECT_EQ(chosenModel_, std::nullopt);
  EXPECT_EQ(alertTones(), 2);
}

TEST_F(PickListsTest, LongMakerNamesAreCutToKeepTheWindowOnTheScreen) {
  std::vector<std::string> lines = numberedDatabase({1, 1});
  // The long name has 78 characters. It is cut to 69, which with one blank before and three after
  // makes entries of 73 columns, 4 to 76, in a window on columns 2 to 78.
  lines.insert(lines.begin(), {std::string(75, 'L') + "ong", modelLine("Long 1", "LONG1")});
  run_ = newRun(lines);
  runStep("", [this] { pickMaker(*run_); });
  EXPECT_EQ(screen().cell(3, 2).character, 213);
  EXPECT_EQ(screen().cell(3, 78).character, 187);
  EXPECT_EQ(screen().cell(4, 1).attribute, platform::makeAttribute(8, 0));  // the shadow, on column 1
  EXPECT_EQ(textAt(screen(), 4, 4, 73), " " + std::string(69, 'L') + "   ");
  EXPECT_EQ(screen().cell(4, 76).attribute, HIGHLIGHT);
  EXPECT_EQ(screen().cell(4, 77).character, ' ');
  EXPECT_EQ(screen().cell(4, 77).attribute, NORMAL);
}

TEST_F(PickListsTest, ALongMakerNameLeavesTheModelWindowWhole) {
  std::vector<std::string> lines = {std::string(200, 'w'), modelLine("Wide 1", "WIDE1")};
  run_ = newRun(lines);
  runStep("", [this] { pickModel(*run_, 1); });
  // The title is cut to end on column 69, beside the top-right corner.
  EXPECT_EQ(textAt(screen(), 11, 13, 57), "\xB5 " + std::string(50, 'W') + "... \xC6");
  EXPECT_EQ(screen().cell(11, 70).character, 187);
  EXPECT_EQ(screen().cell(11, 71).character, 176);
}

}  // namespace
}  // namespace lptpick::testing
