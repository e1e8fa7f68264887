#include "arclist/viewer.h"

#include <gtest/gtest.h>

#include "arclist/line_kind.h"
#include "arclist/tests/arclist_fixture.h"
#include "platform/virtual/screen_reader.h"

namespace arclist {
namespace {

using platform::RunOutcome;
using testing::ArclistFixture;
using testing::dataLine;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::rangeTable;

// Markers are found anywhere in the line and their case counts: "RRange" and "100 Endless" are
// skipped, "end range" is data. The first marker in the test order wins, so a comma, ">>>" or
// "Range" beats Remarks, while Remarks beats "=". Five dashes are a marker and four are not. An
// empty line is skipped, but a single blank is data.
TEST(ClassifyLine, MarkersInTheirOrder) {
  struct Case {
    std::string line;
    LineKind kind;
  };
  const Case cases[] = {
      {"  100  2650  2619  -1.5", LineKind::Data},
      {"", LineKind::Skipped},
      {" ", LineKind::Data},
      {"Page\x0C", LineKind::Skipped},
      {"1,2", LineKind::Skipped},
      {"Range  Veloc", LineKind::Skipped},
      {"Flght time", LineKind::Skipped},
      {"-----", LineKind::Skipped},
      {"Hits", LineKind::Skipped},
      {"High", LineKind::Skipped},
      {">>> note", LineKind::Skipped},
      {"Remarks: windy", LineKind::Remarks},
      {"Range Remarks", LineKind::Skipped},
      {"Remarks = x", LineKind::Remarks},
      {"a = b", LineKind::Skipped},
      {"End", LineKind::Skipped},
      {"end range", LineKind::Data},
      {"[marked] 100", LineKind::Data},
      {"= Remarks", LineKind::Remarks},  // the order of the markers decides, not their place
      {"Remarks, calm", LineKind::Skipped},
      {"Remarks >>>", LineKind::Skipped},
      {"Remar 100", LineKind::Data},
      {"----  -1.5", LineKind::Data},
      {"RRange", LineKind::Skipped},
      {"100 Endless", LineKind::Skipped},
      {"100 Hig", LineKind::Data},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyLine(c.line), c.kind) << c.line;
}

// Runs ARCLIST on one table T.R01 and opens it, then types `keys` in the viewer.
platform::RunOutcome view(ArclistFixture& f, const std::string& table, const std::string& keys) {
  f.write("T.R01", table);
  return f.run("1{Enter}" + keys);
}

// Ten data lines are the most that show without paging, in rows 14 to 23. Row 24 belongs to the
// text window but stays empty.
TEST(Viewer, ATableThatFitsOnePage) {
  ArclistFixture f;
  EXPECT_EQ(view(f, rangeTable(10), "").end, RunOutcome::End::KeysExhausted);
  for (int row = 1; row <= 13; ++row) {
    EXPECT_EQ(trimmedRow(f.screen(), row), "Header " + std::to_string(row) + " = value");
  }
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(trimmedRow(f.screen(), 13 + n), dataLine(n));
  EXPECT_EQ(trimmedRow(f.screen(), 24), "");
  EXPECT_EQ(textAt(f.screen(), 25, 1, 49),
            " "
            " [#01] " +
                std::string(20, ' ') + "<P>rint  [ESC] exits ");
  // A background has three bits here, so white, 15, is cut to 7.
  EXPECT_EQ(f.screen().cell(25, 2).attribute, platform::makeAttribute(1, 15 & 7));
  EXPECT_EQ(f.screen().cell(25, 29).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(25, 32).attribute, NORMAL);
  EXPECT_EQ(f.screen().cell(14, 1).attribute, NORMAL);
  EXPECT_EQ(f.screen().windowTop(), 14);
  EXPECT_EQ(f.screen().windowBottom(), 24);
}

// The eleventh line no longer fits, and that alone brings the paging keys into the status bar. The
// highlight starts at column 39, two blanks before "<P>", and ends before column 44.
TEST(Viewer, ALongerTableShowsThePagingHints) {
  ArclistFixture f;
  view(f, rangeTable(11), "");
  EXPECT_EQ(textAt(f.screen(), 25, 17, 45), " PgUp PgDn Home End \x18\x19  <P>rint  [ESC] exits ");
  EXPECT_EQ(f.screen().cell(25, 17).attribute, NORMAL);
  EXPECT_EQ(f.screen().cell(25, 39).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(25, 44).attribute, NORMAL);
  EXPECT_EQ(trimmedRow(f.screen(), 23), dataLine(10));
  EXPECT_EQ(trimmedRow(f.screen(), 24), "");
}

TEST(Viewer, PagingInTheNormalLayout) {
  struct Case {
    std::string keys;
    int first;
  };
  const Case cases[] = {{"{PgDn}", 10},     {"{PgDn}{PgDn}", 16},    {"{End}", 16},
                        {"{End}{Home}", 1}, {"{End}{PgUp}", 7},      {"{Down}{Down}", 3},
                        {"{Up}", 1},        {"{End}{Down}{Up}", 15}, {"{PgUp}", 1}};
  for (const auto& c : cases) {
    ArclistFixture f;
    view(f, rangeTable(25), c.keys);
    EXPECT_EQ(trimmedRow(f.screen(), 14), dataLine(c.first)) << c.keys;
    EXPECT_EQ(trimmedRow(f.screen(), 23), dataLine(c.first + 9)) << c.keys;
    EXPECT_EQ(trimmedRow(f.screen(), 24), "") << c.keys;
    // A move that runs into either end is still a valid key and makes no sound.
    EXPECT_EQ(f.vm().speaker().countTones(205), 0) << c.keys;
  }
}

// With 14 header lines and the Remarks line, 8 data lines fit in rows 16 to 23 and PgDn moves by
// 7. The last top for 30 lines is 23, and PgUp from there goes to 14.
TEST(Viewer, PagingInTheTallLayout) {
  const std::string table = rangeTable(30, 14, "Remarks: wind 10 mph from 3 o'clock\r\n");
  struct Case {
    std::string keys;
    int first;
  };
  // PgUp goes back 9 lines here too, not the page length of 7.
  const Case cases[] = {{"", 1}, {"{PgDn}", 8}, {"{PgDn}{PgUp}", 1}, {"{End}", 23}, {"{End}{PgUp}", 14}};
  for (const auto& c : cases) {
    ArclistFixture f;
    view(f, table, c.keys);
    EXPECT_EQ(trimmedRow(f.screen(), 15), "Remarks: wind 10 mph from 3 o'clock") << c.keys;
    EXPECT_EQ(trimmedRow(f.screen(), 16), dataLine(c.first)) << c.keys;
    EXPECT_EQ(trimmedRow(f.screen(), 23), dataLine(c.first + 7)) << c.keys;
    EXPECT_EQ(trimmedRow(f.screen(), 24), "") << c.keys;
    EXPECT_EQ(f.screen().windowTop(), 16);
  }
}

TEST(Viewer, RemarksAfterAnEarlierMarkerKeepsTheNormalLayout) {
  ArclistFixture f;
  view(f, rangeTable(30, 13, "Range Remarks\r\n"), "");
  EXPECT_EQ(trimmedRow(f.screen(), 14), dataLine(1));
}

// A "[" anywhere highlights the whole row: the marked text ends at column 18, and column 20 lies
// in the blanks written after it.
TEST(Viewer, MarkedLinesAreHighlighted) {
  ArclistFixture f;
  std::string table = rangeTable(0);
  table += "  100  2650\r\n  200  2480 [zero]\r\n  300  2310\r\n";
  view(f, table, "");
  EXPECT_EQ(f.screen().cell(14, 3).attribute, NORMAL);
  EXPECT_EQ(f.screen().cell(15, 3).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(15, 20).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().cell(16, 3).attribute, NORMAL);
}

// The header shows the first lines of the file whatever they are, while the data area shows the
// lines classed as data, so a line can appear in both. "RANGE" in capitals is no marker, which
// makes the title a data line. The empty line takes no header row, so "Range  Vel" moves up to row
// 2.
TEST(Viewer, UnmarkedHeaderLinesAreDataLinesToo) {
  ArclistFixture f;
  view(f, "ZORTA RANGE TABLE\r\n\r\nRange  Vel\r\n  100  2650\r\n", "");
  EXPECT_EQ(trimmedRow(f.screen(), 1), "ZORTA RANGE TABLE");
  EXPECT_EQ(trimmedRow(f.screen(), 2), "Range  Vel");
  EXPECT_EQ(trimmedRow(f.screen(), 3), "  100  2650") << "a short file ends the header early";
  EXPECT_EQ(trimmedRow(f.screen(), 14), "ZORTA RANGE TABLE");
  EXPECT_EQ(trimmedRow(f.screen(), 15), "  100  2650");
}

// With a count of zero the movement keys work out tops outside the table, and no line may be read
// for them.
TEST(Viewer, ATableWithoutDataLinesStaysEmpty) {
  ArclistFixture f;
  view(f, rangeTable(0), "{PgDn}{End}{Down}{Home}");
  for (int row = 14; row <= 24; ++row) EXPECT_EQ(trimmedRow(f.screen(), row), "") << row;
  EXPECT_EQ(f.vm().speaker().countTones(205), 0);
}

// Each of the four keys gives one tone and leaves the page where it was.
TEST(Viewer, OtherKeysOnlySoundTheTone) {
  ArclistFixture f;
  view(f, rangeTable(25), "x{F1}{Left}{Enter}");
  EXPECT_EQ(f.vm().speaker().countTones(205), 4);
  EXPECT_EQ(trimmedRow(f.screen(), 14), dataLine(1));
}

TEST(Viewer, ShorterLinesLeaveNothingOfLongerOnes) {
  ArclistFixture f;
  std::string table = rangeTable(0);
  for (int n = 1; n <= 20; ++n) table += (n <= 10 ? std::string(60, 'L') : "short") + "\r\n";
  view(f, table, "{End}");
  EXPECT_EQ(trimmedRow(f.screen(), 14), "short") << "the page of long lines was on screen before";
  EXPECT_EQ(trimmedRow(f.screen(), 23), "short");
}

// The 85 characters fill row 14 and put 5 on row 15, and the next line starts on row 16 without an
// empty row between. A tab is shown as a character too and does not move the cursor to a tab stop.
TEST(Viewer, LongLinesWrapAndControlBytesShowAsGlyphs) {
  ArclistFixture f;
  std::string table = rangeTable(0);
  table += std::string(85, 'W') + "\r\n" + "bell\x07 esc\x1B tab\t\r\n";
  view(f, table, "");
  EXPECT_EQ(trimmedRow(f.screen(), 14), std::string(80, 'W'));
  EXPECT_EQ(trimmedRow(f.screen(), 15), "WWWWW");
  EXPECT_EQ(trimmedRow(f.screen(), 16), "bell\x07 esc\x1B tab\t");
  EXPECT_TRUE(f.vm().speaker().sounds().empty()) << "the bell byte is a glyph, not a beep";
}

// Esc releases the text window and replaces the hints with the question, leaving the table number
// in place. Y leads back to the list of tables and N ends the program.
TEST(Viewer, EscAsksForAnotherTable) {
  ArclistFixture f;
  EXPECT_EQ(view(f, rangeTable(25), "{PgDn}{Esc}").end, RunOutcome::End::KeysExhausted);
  EXPECT_EQ(textAt(f.screen(), 25, 1, 61), "  [#01] " + std::string(16, ' ') + "Read Another Table? ([Y] or N)       ");
  EXPECT_EQ(f.screen().cell(25, 46).attribute, HIGHLIGHT);
  EXPECT_EQ(f.screen().windowTop(), 1);

  ArclistFixture again;
  EXPECT_EQ(view(again, rangeTable(3), "{Esc}y").end, RunOutcome::End::KeysExhausted);
  EXPECT_EQ(textAt(again.screen(), 11, 8, 35), "1 ZORTA-generated Range Table found");

  ArclistFixture done;
  EXPECT_EQ(view(done, rangeTable(3), "{Esc}n").end, RunOutcome::End::Exited);
  EXPECT_EQ(trimmedRow(done.screen(), 14), "");
}

// The index holds 5000 lines, so End shows 4991 to 5000, and the last 3 of the 5003 cannot be
// reached.
TEST(Viewer, BeyondTheIndexCapacityTheFirstLinesAreShown) {
  ArclistFixture f;
  view(f, rangeTable(5003), "x{End}");
  EXPECT_EQ(trimmedRow(f.screen(), 14), dataLine(4991));
  EXPECT_EQ(trimmedRow(f.screen(), 23), dataLine(5000));
}

}  // namespace
}  // namespace arclist
