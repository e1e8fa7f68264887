/*
 * Runs the program on the headless machine with scripted keys and checks the menu by the
 * characters, colours and cursor left on the screen. A test fills the fixture's temporary
 * directory, runs the keys, and reads the screen where the program stopped for want of input or
 * had ended. What has vanished by then is caught on the way, by RowWatch for a single row and by
 * KeyScreens for the screen at a given key. The box arithmetic is also tested directly, and file
 * names and contents are compared where renaming matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "arclist/table_menu.h"
#include "arclist/tests/arclist_fixture.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_reader.h"

namespace arclist {
namespace {

using platform::RunOutcome;
using testing::ArclistFixture;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::rangeTable;

constexpr uint8_t SHADE_ATTRIBUTE = platform::makeAttribute(0, 1);

// Keeps the last text of a row that held a given text while the program ran.
struct RowWatch : platform::ScreenObserver {
  // The screen is given the watch's own address, so the watch must not be copied or outlive the
  // screen; declared after the fixture, it is destroyed first.
  RowWatch(platform::Screen& screen, int row, std::string text) : screen(screen), row(row), text(std::move(text)) {
    screen.setObserver(this);
  }
  ~RowWatch() override { screen.setObserver(nullptr); }
  // A later change that no longer holds the text leaves seen alone, so the row can be read after
  // the program has drawn over it.
  void screenChanged() override {
    const std::string now = screen.rowText(row);
    if (now.find(text) != std::string::npos) seen = now;
  }
  platform::Screen& screen;
  int row;
  std::string text;
  std::string seen;
};

// Table i gets the number i and i data lines, so nothing is renamed and the shown contents can
// tell which file was opened. Counts up to 99 keep the extension at two digits.
void writeTables(ArclistFixture& f, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    f.write("T.R" + number, rangeTable(i));
  }
}

TEST(MenuBox, GrowsWithTheCount) {
  struct Case {
    int16_t count;
    MenuBox box;
  };
  // Counts of 15, 25, 35 and 45 fall on a half when divided by ten and pin the rounding to even:
  // 2, 2, 4 and 4, hence the tops 10, 10, 8 and 8.
  const Case cases[] = {{1, {11, 13}},  {5, {11, 13}}, {6, {11, 14}}, {10, {11, 14}}, {11, {11, 15}}, {15, {10, 14}},
                        {25, {10, 16}}, {35, {8, 16}}, {45, {8, 18}}, {50, {7, 18}},  {99, {2, 23}}};
  for (const auto& c : cases) EXPECT_EQ(menuBoxFor(c.count), c.box) << c.count;
}

TEST(TableMenu, TitleNamesAndPrompt) {
  ArclistFixture f;
  f.write("A.R01", rangeTable(3));
  f.write("A.R03", rangeTable(3));
  // An eight-letter stem fills its 12 columns completely, while the gaps in the numbers show that
  // the menu lists the names after renaming: 01, 03 and 07 become 01, 02 and 03.
  f.write("LONGNAME.R07", rangeTable(3));
  EXPECT_EQ(f.run("").end, RunOutcome::End::KeysExhausted);
  EXPECT_EQ(trimmedRow(f.screen(), 1),
            std::string(15, ' ') + "\xAF Range Table Reader \xC4 accompanies ZORTA v3.30 \xAE");
  EXPECT_EQ(f.screen().cell(1, 20).attribute, platform::makeAttribute(7, 1));
  EXPECT_EQ(textAt(f.screen(), 11, 3, 47), "\xD5\xCD\xCD\xB5 3 ZORTA-generated Range Tables found... \xC6\xCD");
  EXPECT_EQ(textAt(f.screen(), 12, 5, 40), "       A.R01         A.R02  LONGNAME.R03");
  EXPECT_EQ(f.screen().cell(12, 14).attribute, NORMAL);
  EXPECT_EQ(f.screen().cell(12, 15).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(12, 16).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(12, 17).attribute, NORMAL);
  EXPECT_EQ(textAt(f.screen(), 14, 16, 49), " Enter <01> thru <03> to read table (\"0\" exits): ");
  EXPECT_EQ(f.screen().cell(14, 23).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(14, 29).attribute, NORMAL);
  EXPECT_EQ(f.screen().cell(14, 33).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(14, 15).attribute, SHADE_ATTRIBUTE);
  EXPECT_EQ(f.screen().cursorRow(), 14);
  EXPECT_EQ(f.screen().cursorColumn(), 65);
  EXPECT_TRUE(f.screen().cursorVisible());
  EXPECT_EQ(trimmedRow(f.screen(), 25), "");
}

TEST(TableMenu, CountDecidesTitleAndPromptEnd) {
  struct Case {
    int count;
    std::string title;
    std::string prompt;
  };
  // One table has neither plural nor thru; 9 and 10 cover the change from a padded number to two
  // real digits.
  const Case cases[] = {
      {1, "1 ZORTA-generated Range Table found", " Enter <01> to read table"},
      {9, "9 ZORTA-generated Range Tables found", " Enter <01> thru <09> to"},
      {10, "10 ZORTA-generated Range Tables found", " Enter <01> thru <10> to"},
  };
  for (const auto& c : cases) {
    ArclistFixture f;
    writeTables(f, c.count);
    f.run("");
    const MenuBox box = menuBoxFor(static_cast<int16_t>(c.count));
    EXPECT_EQ(textAt(f.screen(), box.top, 8, c.title.size()), c.title) << c.count;
    EXPECT_EQ(textAt(f.screen(), box.bottom + 1, 16, c.prompt.size()), c.prompt) << c.count;
  }
}

TEST(TableMenu, FifteenTablesFillThreeRows) {
  ArclistFixture f;
  writeTables(f, 15);
  f.run("");
  EXPECT_EQ(f.screen().cell(10, 3).character, 213);
  EXPECT_EQ(f.screen().cell(14, 3).character, 192);
  EXPECT_EQ(textAt(f.screen(), 11, 12, 5), "T.R01");
  EXPECT_EQ(textAt(f.screen(), 13, 68, 5), "T.R15");
  EXPECT_EQ(textAt(f.screen(), 15, 16, 7), " Enter ");
}

TEST(TableMenu, RejectedNumbersRestoreThePromptRow) {
  // No table has the number 12, 011 is not cut to two digits, and the blank inside 1 1 is kept
  // although blanks at the ends are dropped.
  for (const std::string typed : {"12", "", "ab", "011", " 1 1"}) {
    ArclistFixture f;
    writeTables(f, 10);
    EXPECT_EQ(f.run(typed + "{Enter}").end, RunOutcome::End::KeysExhausted) << typed;
    EXPECT_EQ(f.vm().speaker().countTones(205), 0) << typed << ": no tone";
    EXPECT_EQ(f.screen().cell(15, 15).character, 176) << typed;
    EXPECT_EQ(f.screen().cell(15, 15).attribute, SHADE_ATTRIBUTE) << typed;
    EXPECT_EQ(textAt(f.screen(), 15, 16, 22), " Enter <01> thru <10> ") << typed;
    EXPECT_EQ(textAt(f.screen(), 15, 65, 15), std::string(15, '\xB0')) << typed << ": nothing typed is left";
    EXPECT_EQ(f.screen().cursorColumn(), 65) << typed;
  }
}

TEST(TableMenu, ZeroEndsTheProgram) {
  for (const std::string typed : {"0", "00"}) {
    ArclistFixture f;
    writeTables(f, 2);
    EXPECT_EQ(f.run(typed + "{Enter}").end, RunOutcome::End::Exited) << typed;
    // Row 12 held the names; blank and grey on black, it shows that the menu was cleared on
    // leaving.
    EXPECT_EQ(trimmedRow(f.screen(), 12), "") << typed;
    EXPECT_EQ(f.screen().cell(12, 1).attribute, platform::makeAttribute(7, 0)) << typed;
  }
}

TEST(TableMenu, LineEditingOfTheNumber) {
  struct Case {
    std::string keys;
    std::string chosen;
  };
  // Backspace removes one character, Esc the whole entry, outer blanks do not count, and the Left
  // and F1 keys add nothing. The chosen number is read from the viewer's bottom row.
  const Case cases[] = {{"5{Enter}", "05"},
                        {"1{Bksp}2{Enter}", "02"},
                        {"7{Esc}3{Enter}", "03"},
                        {" 4 {Enter}", "04"},
                        {"{Left}0{F1}6{Enter}", "06"}};
  for (const auto& c : cases) {
    ArclistFixture f;
    writeTables(f, 7);
    f.run(c.keys);
    EXPECT_EQ(textAt(f.screen(), 25, 2, 7), " [#" + c.chosen + "] ") << c.keys;
  }
}

TEST(TableMenu, TypingStopsAtTheEndOfTheCoveredRow) {
  ArclistFixture f;
  writeTables(f, 10);
  // Typing starts in column 65 and may go to 79, so 15 of the 20 nines are taken and the other 5
  // each sound the tone; column 80 keeps its shading.
  f.run(std::string(20, '9'));
  EXPECT_EQ(textAt(f.screen(), 15, 65, 16), std::string(15, '9') + "\xB0");
  EXPECT_EQ(f.vm().speaker().countTones(205), 5);
}

TEST(TableMenu, ChoosingATableAnnouncesItsFile) {
  ArclistFixture f;
  f.write("A.R01", rangeTable(3));
  f.write("A.R03", rangeTable(4));
  f.write("A.R07", rangeTable(5));
  // With three tables the notice stands in row 14, where the viewer later draws its first data
  // line, so it has to be caught while the program runs.
  RowWatch watch(f.screen(), 14, "Reading");
  f.run("02{Enter}x");
  const std::string blanks(16, ' ');
  EXPECT_EQ(watch.seen.substr(14, 50), blanks + "\xAF\xAF Reading A.R02\xAE\xAE" + blanks);
  EXPECT_EQ(trimmedRow(f.screen(), 14), testing::dataLine(1)) << "the file that was A.R03 is shown";
  EXPECT_EQ(trimmedRow(f.screen(), 17), testing::dataLine(4));
  EXPECT_EQ(trimmedRow(f.screen(), 18), "");
}

// Names the search for "*.R??" also returns, of files that are no range tables.
const std::pair<const char*, const char*> LOOK_ALIKES[] = {
    {"README.rst", "read me"}, {"tool.rpm", "a package"}, {"main.rej", "a reject"},
    {"movie.rar", "volume 1"}, {"X.R1", "one digit"},     {"Y.RAB", "letters"},
};

TEST(TableMenu, FilesThatAreNoTablesAreNeitherListedNorRenamed) {
  ArclistFixture f;
  for (const auto& [name, contents] : LOOK_ALIKES) f.write(name, contents);
  // Each volume holds its own old name, so its contents tell afterwards where it went. The first
  // three each want a name that the next still holds: r03 has to become R04 before r02 can become
  // R03, and so on down to r00.
  for (const char* volume : {"movie.r00", "movie.r01", "movie.r02", "movie.r03"}) f.write(volume, volume);
  f.write("A.R07", "A.R07");
  EXPECT_EQ(f.run("").end, RunOutcome::End::KeysExhausted);
  EXPECT_EQ(textAt(f.screen(), 11, 8, 36), "5 ZORTA-generated Range Tables found");
  EXPECT_EQ(textAt(f.screen(), 12, 5, 68), "   MOVIE.R01     MOVIE.R02     MOVIE.R03     MOVIE.R04         A.R05");
  for (const auto& [name, contents] : LOOK_ALIKES) EXPECT_EQ(f.directory().read(name), contents) << name;
  const std::pair<const char*, const char*> tables[] = {
      // the name now and the file it was
      {"MOVIE.R01", "movie.r00"}, {"MOVIE.R02", "movie.r01"}, {"MOVIE.R03", "movie.r02"},
      {"MOVIE.R04", "movie.r03"}, {"A.R05", "A.R07"},
  };
  std::set<std::string> onDisk, expected;
  for (const auto& entry : std::filesystem::directory_iterator(f.directory().path())) {
    onDisk.insert(entry.path().filename().string());
  }
  for (const auto& [name, contents] : LOOK_ALIKES) expected.insert(name);
  for (const auto& [name, was] : tables) {
    expected.insert(name);
    EXPECT_EQ(f.directory().read(name), was) << name;
  }
  EXPECT_EQ(onDisk, expected);
}

TEST(TableMenu, NoTablesScreenEndsAfterFiveSecondsOrAKey) {
  for (const std::string keys : {"", "{Wait 1}x"}) {
    ArclistFixture f;
    f.write("ZORTA.DOC", "not a table");
    for (const auto& [name, contents] : LOOK_ALIKES) f.write(name, contents);
    platform::KeyScreens screens(f.vm());
    const int64_t start = f.vm().clock().nowMs();
    EXPECT_EQ(f.run(keys).end, RunOutcome::End::Exited);
    // Measured on the machine's own clock: five seconds without a key, a little over one when the
    // key comes after a wait of one second.
    EXPECT_NEAR(static_cast<double>(f.vm().clock().nowMs() - start), keys.empty() ? 5000 : 1110, 200) << keys;
    EXPECT_EQ(f.vm().speaker().countTones(205), 1);
    if (!keys.empty()) {
      const platform::Screen& shown = screens.fromEnd(1);
      EXPECT_EQ(shown.rowText(12).substr(26, 26), "\xB3 No Range Tables Found. \xBA");
      EXPECT_EQ(shown.rowText(13).substr(29, 20), " (...nothing to do!)");
      EXPECT_EQ(shown.cell(10, 27).character, 213);
      EXPECT_EQ(shown.cell(1, 1).character, 176);
      EXPECT_EQ(shown.cell(16, 27).attribute, platform::makeAttribute(8, 0)) << "shadow";
    }
  }
}

TEST(TableMenu, MoreThanNinetyNineTablesSaySoOnTheBottomRow) {
  ArclistFixture f;
  // All 101 share the extension R01 but have different stems, so the 99 that are kept can be
  // numbered without wanting each other's names. The box then spans rows 2 to 23 and leaves row 24
  // for the prompt and 25 for the notice.
  for (int i = 1; i <= 101; ++i) f.write("T" + std::to_string(i) + ".R01", "x\r\n");
  f.run("");
  EXPECT_EQ(textAt(f.screen(), 2, 8, 37), "99 ZORTA-generated Range Tables found");
  EXPECT_EQ(textAt(f.screen(), 24, 16, 22), " Enter <01> thru <99> ");
  EXPECT_NE(trimmedRow(f.screen(), 25).find("2 more tables are not shown: table numbers stop at 99."),
            std::string::npos)
      << trimmedRow(f.screen(), 25);
}

TEST(TableMenu, ARenameThatFailsIsReportedAndTheTableStaysListed) {
  ArclistFixture f;
  f.write("A.R01", rangeTable(1));
  f.write("A.R05", rangeTable(2));
  f.directory().makeDirectory("A.R02");
  platform::KeyScreens screens(f.vm());
  f.run("x");
  const platform::Screen& notice = screens.atKey(1);
  bool named = false;
  for (int row = 1; row <= 25; ++row) {
    named = named || notice.rowText(row).find("A.R05 could not be renamed A.R02 (name in use).") != std::string::npos;
  }
  EXPECT_TRUE(named);
  EXPECT_EQ(textAt(f.screen(), 12, 12, 19), "A.R01         A.R05");
}

// Left under their old names, the tables are chosen by the numbers the menu shows for
// them; a number no table shows is refused like any other.
TEST(TableMenu, AfterFailedRenamesTheNumberShownOpensItsTable) {
  for (const auto& [typed, file, dataLines] : {std::tuple{"03", "A.R03", 4}, std::tuple{"07", "A.R07", 5}}) {
    ArclistFixture f;
    f.write("A.R01", rangeTable(3));
    f.write("A.R03", rangeTable(4));
    f.write("A.R07", rangeTable(5));
    f.directory().makeDirectory("A.R02");  // A.R03 cannot move, so neither can A.R07
    RowWatch watch(f.screen(), 14, "Reading");
    // The x answers the rename notice, 02 is refused since no listed table shows it, and the
    // number typed next picks by what the menu shows: 03 is the second table in the list, 07 the
    // third.
    f.run(std::string("x02{Enter}") + typed + "{Enter}x");
    EXPECT_NE(watch.seen.find(std::string("\xAF\xAF Reading ") + file + "\xAE\xAE"), std::string::npos) << typed;
    EXPECT_EQ(trimmedRow(f.screen(), 13 + dataLines), testing::dataLine(dataLines)) << typed;
    EXPECT_EQ(trimmedRow(f.screen(), 14 + dataLines), "") << typed;
    EXPECT_TRUE(f.directory().exists("A.R03"));
    EXPECT_TRUE(f.directory().exists("A.R07"));
  }
}

TEST(TableMenu, ATableThatVanishesBeforeReadingLeadsBackToTheMenu) {
  ArclistFixture f;
  f.write("A.R01", rangeTable(1));
  f.write("B.R02", rangeTable(2));
  platform::KeyScreens screens(f.vm());
  screens.onKey([&](size_t key, const platform::Screen&) {
    // Key 1 is the 2 and key 2 is Enter, so the file goes after the menu has listed it and before
    // it is opened; key 3, the x, answers the notice.
    if (key == 2) std::filesystem::remove(f.directory().file("B.R02"));
  });
  f.run("2{Enter}x");
  const platform::Screen& notice = screens.atKey(3);
  bool told = false;
  for (int row = 1; row <= 25; ++row) {
    told = told || notice.rowText(row).find("B.R02 cannot be read: File not found.") != std::string::npos;
  }
  EXPECT_TRUE(told);
  EXPECT_EQ(textAt(f.screen(), 11, 8, 35), "1 ZORTA-generated Range Table found");
}

}  // namespace
}  // namespace arclist
