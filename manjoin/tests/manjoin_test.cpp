// MANJOIN from its start to the introduction: colours, title screen, missing halves.
#include "manjoin/manjoin.h"

#include <gtest/gtest.h>

#include "manjoin/tests/manjoin_fixture.h"

namespace manjoin {
namespace {

using platform::makeAttribute;
using testing::expectText;
using testing::ManjoinFixture;

const std::string TITLE = "\xAF MANJOIN v3 \xC4\xC4 ZORTA On-Disk Manual Consolidation \xAE";

// The ending shared by the runs that leave without an error code: exit code 0 and each row blank,
// with column 40 standing for the colour of its whole row.
void expectClearedAndEnded(ManjoinFixture& f, const platform::RunOutcome& outcome) {
  EXPECT_EQ(outcome.end, platform::RunOutcome::End::Exited);
  EXPECT_EQ(outcome.exitCode, 0);
  for (int row = 1; row <= platform::SCREEN_ROWS; ++row) {
    EXPECT_EQ(f.screen().rowText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(f.screen().cell(row, 40).attribute, makeAttribute(7, 0)) << row;
  }
}

TEST(Manjoin, MissingHalvesAreNamedAndEndTheProgram) {
  struct Case {
    bool odd;
    bool even;
    const char* message;
  };
  // With both halves missing only the odd one is named, so a run shows one message at most.
  const Case cases[] = {
      {false, false, "Cannot find ZORTAODD.DOC in current directory"},
      {false, true, "Cannot find ZORTAODD.DOC in current directory"},
      {true, false, "Cannot find ZORTAEVN.DOC in current directory"},
  };
  for (const auto& test : cases) {
    // The fixture writes no halves here; each case adds just the ones it wants present.
    ManjoinFixture f({}, false);
    if (test.odd) f.c().write("ZORTAODD.DOC", testing::ODD_TEXT);
    if (test.even) f.c().write("ZORTAEVN.DOC", testing::EVEN_TEXT);
    const auto outcome = f.run("x");
    ASSERT_EQ(f.screens().keysTaken(), 1u);
    EXPECT_EQ(f.errorsShown(), std::vector<std::string>{test.message});
    const auto& shown = f.screens().atKey(1);
    expectText(shown, 15, 17, "    Ensure that ZORTAODD.DOC and ZORTAEVN.DOC ");
    expectText(shown, 16, 17, " are in the current directory and start over. ");
    // The cursor stood on row 10, so the panel fills rows 11-13.
    EXPECT_NE(shown.rowText(11).find("Error"), std::string::npos);
    EXPECT_NE(shown.rowText(12).find(test.message), std::string::npos);
    // Row 10 must hold nothing but the background pattern, which shows that the panel did not
    // spread upwards.
    EXPECT_EQ(shown.rowText(10).find_first_not_of('\xB0'), std::string::npos);
    EXPECT_EQ(f.vm().speaker().countTones(205), 1);
    expectClearedAndEnded(f, outcome);
  }
}

// Without ZORTA.EXE, and with one too short to hold the settings block.
TEST(Manjoin, TitleScreenInTheDefaultColours) {
  // With no halves the run stops at the error panel, so the first key already sees the title row,
  // the background and the bottom row.
  for (bool shortExe : {false, true}) {
    ManjoinFixture f({}, false);
    if (shortExe) f.c().write("ZORTA.EXE", "MZ stub.\r\n");
    f.run("x");
    const auto& shown = f.screens().atKey(1);
    // The title has 52 characters, so centring puts it at column 40 - 26 = 14 and leaves the 13
    // blanks checked next.
    expectText(shown, 1, 14, TITLE);
    EXPECT_EQ(shown.rowText(1).substr(0, 13), std::string(13, ' '));
    // Both edges and the middle stand for the whole row. Rows 2 and 24 are the first and last rows
    // of background, between the title row and the bottom row.
    for (int column : {1, 40, 80}) {
      EXPECT_EQ(shown.cell(1, column).attribute, makeAttribute(15, 1)) << column << shortExe;
      EXPECT_EQ(shown.cell(2, column), (platform::Cell{0xB0, makeAttribute(0, 1)})) << column << shortExe;
      EXPECT_EQ(shown.cell(24, column), (platform::Cell{0xB0, makeAttribute(0, 1)})) << column << shortExe;
      EXPECT_EQ(shown.cell(25, column), (platform::Cell{' ', makeAttribute(15, 7)})) << column << shortExe;
    }
  }
}

// Builds a file of 160 bytes, zero except for eight 16-bit colours stored low byte first from
// offset 61. Colour i takes bytes 61 + 2i and 62 + 2i, so the last one ends at byte 76. The
// offsets must match the place where the program looks for its settings.
std::string settingsFile(const std::array<int16_t, 8>& colours) {
  std::string bytes(160, '\0');
  for (size_t i = 0; i < colours.size(); ++i) {
    bytes[61 + 2 * i] = static_cast<char>(colours[i] & 0xFF);
    bytes[62 + 2 * i] = static_cast<char>((colours[i] >> 8) & 0xFF);
  }
  return bytes;
}

TEST(Manjoin, ColoursComeFromZortaExe) {
  ManjoinFixture f;
  // All eight values differ, so a colour taken from the wrong place shows up. The checks expect
  // the first as the text colour, the second as the background and the third as the background of
  // the bottom row.
  f.c().write("ZORTA.EXE", settingsFile({14, 0, 2, 11, 15, 5, 12, 6}));
  f.run("{Esc}");
  const auto& intro = f.screens().atKey(1);
  EXPECT_EQ(intro.cell(1, 1).attribute, makeAttribute(14, 0));
  EXPECT_EQ(intro.cell(25, 1).attribute, makeAttribute(14, 2));
  EXPECT_EQ(intro.cell(2, 1), (platform::Cell{0xB0, makeAttribute(0, 0)}));
  EXPECT_EQ(intro.cell(4, 15).attribute, makeAttribute(14, 0));
  // The frame's shadow on a black screen is dark grey on light grey.
  EXPECT_EQ(intro.cell(22, 20).attribute, makeAttribute(8, 7));
}

TEST(Manjoin, IntroductionWaitsForWAndRefusesOtherKeys) {
  ManjoinFixture f;
  // x is refused once, F1 (a zero byte and its scan code) twice; W leads to the dialogue.
  const auto outcome = f.run("x{F1}W{Esc}y");
  EXPECT_EQ(f.vm().speaker().countTones(205), 3);
  const auto& intro = f.screens().atKey(1);
  expectText(intro, 4, 15, "\xD5\xCD\xCD\xB5 Using the MANJOIN Utility... \xC6\xCD\xCD");
  expectText(intro, 6, 16, "  MANJOIN reads the supplied ZORTA documentation ");
  expectText(intro, 15, 16, " tant directory; MANJOIN will make the directory ");
  expectText(intro, 19, 16, "  Press [W] to write ZORTASW.DOC ([ESC] exits)  ");
  expectText(intro, 21, 15, "\xC0\xC4");
  // The recorded screens count F1 as a single key although it is refused twice: x is 1, F1 is 2, W
  // is 3 and Esc is 4.
  const auto& dialogue = f.screens().atKey(4);  // at Esc in the drive field
  EXPECT_NE(dialogue.rowText(4).find("Target Drive & Directory"), std::string::npos);
  expectClearedAndEnded(f, outcome);
}

TEST(Manjoin, EscOnTheIntroductionLeavesWithoutWriting) {
  ManjoinFixture f;
  const auto outcome = f.run("{Esc}");
  expectClearedAndEnded(f, outcome);
  // The default target directory must not have been made either.
  EXPECT_FALSE(f.c().exists("ZORTA330"));
}

}  // namespace
}  // namespace manjoin
