// The error and question panels, the engine's own notices, and the end of a run.
#include "install/run_panels.h"

#include <gtest/gtest.h>

#include <utility>

#include "install/image/tests/image_bytes.h"
#include "install/tests/install_fixture.h"

namespace install {
namespace {

using platform::Cell;
using platform::makeAttribute;
using testing::cellsOf;
using testing::InstallFixture;

// The message entries the panels below show.
const std::pair<int, const char*> MESSAGES[] = {
    {7, "Press <enter> to retry operation, <ESC> to quit"},
    {8, "Press ESC to quit"},
    {9, "Do you wish to overwrite this file? [Y]es or [N]o"},
    {10, "Press any key to continue"},
    {11, "Cannot locate file"},
    {12, "INSTALL can not find the file shown above. As this file is important"},
    {13, "to a successful installation, please press ESC to quit now, check the"},
    {14, "files on your installation disk and run INSTALL again."},
    {31, "This disk is write-protected"},
    {32, "INSTALL needs to write to this disk and DOS has reported that this"},
    {33, "disk is write-protected. Please quit now and remove any protect"},
    {34, "tabs. Or, when you run INSTALL again, select a different disk."},
    {47, "Not enough free space on disk"},
    {48, "INSTALL needs the number of bytes shown in the upper right."},
    {63, "Unrecognized Error"},
    {64, "INSTALL has encountered an error that cannot be handled. Please"},
    {71, "File already exists"},
    {75, "Printer error"},
    {79, "Directory already exists"},
    {80, "The directory named above is there already."},
};

// Puts the message table into the fixture's image, so a panel's title, lines and prompt come from
// known entries. Tests type their keys before calling show, which returns only with the panel's
// answer; what the panel looked like is then read from the screen kept at a key, since the live
// one has been put back.
class PanelFixture : public InstallFixture {
 public:
  PanelFixture() {
    for (const auto& [entry, text] : MESSAGES) testing_image::setMessageBytes(image(), entry, text);
  }
  // Gives back the ANSWER_ value of the panel. An empty text leaves nothing to append to the
  // title.
  uint16_t show(uint16_t code, std::string_view text = {}) { return showInstallPanel(run(), code, text); }
};

// A text centred in the panel's 75 columns, as the frame row shows it: an odd cell left
// over shows the frame's blank line character.
std::string centredIn75(const std::string& text) {
  // The text may have at most 75 characters, as the subtraction is unsigned. The halves round
  // down: 28 characters get 23 blanks on each side, 74 in all, and the resize below adds the odd
  // cell on the right; 17 characters get 29 on each side and fill the 75 exactly.
  const std::string blanks((75 - text.size()) / 2, ' ');
  std::string row = blanks + text + blanks;
  row.resize(75, ' ');
  return row;
}

TEST(InstallPanel, CodeZeroDrawsNothingAndTakesNoKey) {
  PanelFixture f;
  // A key lies ready although none should be taken, so that the count of zero below shows it was
  // left alone.
  f.type("{Esc}");
  const std::string before = cellsOf(f.screen());
  EXPECT_EQ(f.show(0, "A:\\SETUP.DAT"), ANSWER_NONE);
  EXPECT_EQ(cellsOf(f.screen()), before);
  EXPECT_EQ(f.keysTaken(), 0u);
}

TEST(InstallPanel, LayoutOfTitleLinesPromptCodeAndFrame) {
  PanelFixture f;
  f.type("{Esc}");
  EXPECT_EQ(f.show(150, "ignored, as 150 appends no text"), ANSWER_QUIT);
  // The screen as it stood when the first key was taken, with the panel still up.
  const platform::Screen& shown = f.screens().atKey(1);
  const uint8_t bar = makeAttribute(15, 4);
  const uint8_t text = makeAttribute(0, 7);
  // Cells count columns from 1 but the row's string counts from 0: substr(2, 75) is columns 3 to
  // 77, the inside of a panel whose edges are columns 2 and 78.
  EXPECT_EQ(shown.rowText(17).substr(2, 75), centredIn75("This disk is write-protected"));
  EXPECT_EQ(shown.rowText(23).substr(2, 75), centredIn75("Press <enter> to retry operation, <ESC> to quit"));
  EXPECT_EQ(shown.cell(17, 2), (Cell{' ', bar}));
  EXPECT_EQ(shown.cell(17, 40).attribute, bar);
  EXPECT_EQ(shown.cell(23, 78), (Cell{' ', bar}));
  for (int row = 18; row <= 22; ++row) {
    // The side's half block has the bar's background colour, 4, as its foreground, on the grey of
    // the text area.
    EXPECT_EQ(shown.cell(row, 2), (Cell{LEFT_HALF_BLOCK, makeAttribute(4, 7)})) << row;
    EXPECT_EQ(shown.cell(row, 78), (Cell{RIGHT_HALF_BLOCK, makeAttribute(4, 7)})) << row;
    EXPECT_EQ(shown.cell(row, 3), (Cell{' ', makeAttribute(7, 7)})) << row;
  }
  EXPECT_EQ(shown.rowText(19).substr(5, 66), "INSTALL needs to write to this disk and DOS has reported that this");
  EXPECT_EQ(shown.rowText(20).substr(5, 10), "disk is wr");
  EXPECT_EQ(shown.rowText(21).substr(5, 10), "tabs. Or, ");
  EXPECT_EQ(shown.cell(21, 6).attribute, text);
  // The code starts at column 74 and is written from the left, blanks after it, so shorter codes
  // start in the same place.
  EXPECT_EQ(shown.rowText(22).substr(73, 4), "150 ");
  EXPECT_EQ(shown.cell(22, 74).attribute, text);
  // The rows just above and below are still untouched: the panel takes rows 17 to 23 only.
  EXPECT_EQ(shown.cell(16, 2), (Cell{}));
  EXPECT_EQ(shown.cell(24, 2), (Cell{}));
}

TEST(InstallPanel, ALongPathMakesA77CharacterTitleFromColumn3To79AndAllIsRestored) {
  PanelFixture f;
  const std::string before = f.fillWithPattern();
  std::string path = "C:\\";
  while (path.size() < 70) path += "LONGNAME\\";
  // The loop goes from 66 to 75 characters, so the path is cut back to exactly 70.
  path.resize(70);
  f.type("{Enter}Yn{Esc}");
  EXPECT_EQ(f.show(2, path + "BEYOND70"), ANSWER_QUIT);
  const platform::Screen& shown = f.screens().atKey(1);
  // The 19 characters of the message and its blank plus the 70 of the path make 89; the first 74
  // are kept, and with the dots the title has 77.
  const std::string title = ("Cannot locate file " + path).substr(0, 74) + "...";
  EXPECT_EQ(shown.rowText(17).substr(2, 77), title);
  for (int column = 3; column <= 79; ++column) EXPECT_EQ(shown.cell(17, column).attribute, makeAttribute(15, 4));
  EXPECT_EQ(shown.rowText(22).substr(73, 1), "2");
  EXPECT_EQ(f.keysTaken(), 4u);
  // The title reached column 79, one past the panel's right edge, so the restored area has to
  // include that column too.
  EXPECT_EQ(cellsOf(f.screen()), before);
}

// One panel run: keysTaken counts the refused keys as well as the one that answers, and leaves out
// those still waiting.
struct AnswerCase {
  uint16_t code;
  std::string keys;
  uint16_t answer;
  size_t keysTaken;
};

// Code 150 takes only Enter or Esc, 160 any key, with Esc to quit; 226 and 227 take yes, no or Esc
// in either case of letter, and 2, 221 and 11 only Esc. In the first case Y is refused, Enter
// answers and x stays untaken, hence 2.
TEST(InstallPanel, AnswersByCodeAndKey) {
  const AnswerCase cases[] = {
      {150, "Y{Enter}x", ANSWER_RETRY, 2},
      {150, "y{Esc}", ANSWER_QUIT, 2},
      {160, "a", ANSWER_RETRY, 1},
      {160, "{F1}", ANSWER_RETRY, 1},
      {160, " ", ANSWER_RETRY, 1},
      {160, "{Esc}", ANSWER_QUIT, 1},
      {226, "y", ANSWER_YES, 1},
      {226, "Y", ANSWER_YES, 1},
      {226, "n", ANSWER_NO, 1},
      {226, "N", ANSWER_NO, 1},
      {226, "{Enter}x{Esc}", ANSWER_QUIT, 3},
      {227, "{Enter}y", ANSWER_YES, 2},
      {227, "N", ANSWER_NO, 1},
      {227, "{Esc}", ANSWER_QUIT, 1},
      {2, "{Enter}yN{Esc}", ANSWER_QUIT, 4},
      {221, "{Enter}{Esc}", ANSWER_QUIT, 2},
      {11, "{Enter}Y{Esc}", ANSWER_QUIT, 3},
  };
  for (const auto& c : cases) {
    // A new fixture for each case, so that a key left over, such as the x of the first, neither
    // answers the next panel nor adds to its count.
    PanelFixture f;
    f.type(c.keys);
    EXPECT_EQ(f.show(c.code, "A:\\ZORTA.EXE"), c.answer) << c.code << " " << c.keys;
    EXPECT_EQ(f.keysTaken(), c.keysTaken) << c.code << " " << c.keys;
  }
}

TEST(InstallPanel, TheScriptsYesAndNoKeysTakeOverFromYAndN) {
  PanelFixture f;
  f.run().state.yesKey = 'O';
  f.run().state.noKey = 'S';
  // The keys are set as capitals, yet the small o answers; y and n before it are refused.
  f.type("yno");
  EXPECT_EQ(f.show(226, "C:\\ZORTA330\\ZORTA.EXE"), ANSWER_YES);
  f.type("Ys");
  EXPECT_EQ(f.show(226, "C:\\ZORTA330\\ZORTA.EXE"), ANSWER_NO);
  // The count runs on over both panels: three keys for the first, two for the second.
  EXPECT_EQ(f.keysTaken(), 5u);
  EXPECT_EQ(f.screens().atKey(1).rowText(17).substr(2, 75), centredIn75("File already exists C:\\ZORTA330\\ZORTA.EXE"));
  // The prompt is the message's own text and does not follow the changed keys.
  EXPECT_EQ(f.screens().atKey(1).rowText(23).substr(2, 75),
            centredIn75("Do you wish to overwrite this file? [Y]es or [N]o"));
}

TEST(InstallPanel, NotEnoughSpaceShowsTheNeededBytesInTheTopFrameRow) {
  PanelFixture f;
  f.run().state.neededBytes = 1450000;
  f.type("{Esc}");
  EXPECT_EQ(f.show(221, "not appended"), ANSWER_QUIT);
  const platform::Screen& shown = f.screens().atKey(1);
  EXPECT_EQ(shown.rowText(17).substr(67, 8), "1450000 ");
  for (int column = 68; column <= 74; ++column) EXPECT_EQ(shown.cell(17, column).attribute, makeAttribute(15, 4));
  // The number overwrites part of the title row: 65 cells of it, columns 3 to 67, then 7 digits in
  // 68 to 74 and 3 blanks up to 77.
  EXPECT_EQ(shown.rowText(17).substr(2, 75),
            centredIn75("Not enough free space on disk").substr(0, 65) + "1450000" + std::string(3, ' '));
  EXPECT_EQ(shown.rowText(19).substr(5, 59), "INSTALL needs the number of bytes shown in the upper right.");
}

TEST(InstallPanel, ACodeWithoutAGroupIsAnUnrecognizedErrorWithItsNumber) {
  PanelFixture f;
  f.type("{Esc}");
  // The code is not a message number: entry 11 is the title for code 2, while code 11 falls to
  // entries 63 and 64.
  EXPECT_EQ(f.show(11, "A:\\ZORTA.EXE"), ANSWER_QUIT);
  const platform::Screen& shown = f.screens().atKey(1);
  EXPECT_EQ(shown.rowText(17).substr(2, 75), centredIn75("Unrecognized Error"));
  EXPECT_EQ(shown.rowText(19).substr(5, 20), "INSTALL has encounte");
  EXPECT_EQ(shown.rowText(22).substr(73, 3), "11 ");
  EXPECT_EQ(shown.rowText(23).substr(2, 75), centredIn75("Press ESC to quit"));
}

TEST(InstallPanel, OnAMonochromeScreenThroughTheMapping) {
  PanelFixture f;
  // Set before the panel is drawn. The red background of the bars becomes black and the red of the
  // sides black on grey, while the black on grey text keeps its attribute.
  f.layer().state().colourMode = false;
  f.type("{Esc}");
  f.show(150);
  const platform::Screen& shown = f.screens().atKey(1);
  EXPECT_EQ(shown.cell(17, 10).attribute, makeAttribute(15, 0));
  EXPECT_EQ(shown.cell(18, 2).attribute, makeAttribute(0, 7));
  EXPECT_EQ(shown.cell(19, 6).attribute, makeAttribute(0, 7));
}

TEST(InstallNotice, InThePanelsPlaceItWaitsForAKeyAndRestores) {
  PanelFixture f;
  const std::string before = f.fillWithPattern();
  f.type("x");
  showEngineNotice(f.run(), "Restart your computer", {"The installation is complete.", "Line two", "Line three"},
                   "Press any key");
  // Stops here if no key was taken, as the screen at key 1 is read next.
  ASSERT_EQ(f.keysTaken(), 1u);
  const platform::Screen& shown = f.screens().atKey(1);
  EXPECT_EQ(shown.rowText(17).substr(2, 75), centredIn75("Restart your computer"));
  EXPECT_EQ(shown.rowText(19).substr(5, 29), "The installation is complete.");
  EXPECT_EQ(shown.rowText(21).substr(5, 10), "Line three");
  // Where a panel shows its code, a notice has only blanks.
  EXPECT_EQ(shown.rowText(22).substr(2, 75), std::string(75, ' '));
  EXPECT_EQ(shown.rowText(23).substr(2, 75), centredIn75("Press any key"));
  EXPECT_EQ(cellsOf(f.screen()), before);
}

TEST(InstallQuit, ClearsInLightGreyShowsTheCursorAndEndsWithZero) {
  PanelFixture f;
  // A patterned backdrop and a hidden cursor first, so that the checks below cannot pass on a
  // screen that was already clear.
  f.layer().setBackdrop(std::string(80, '\xB1'), 1, 3);
  f.layer().hideCursor();
  try {
    quitInstall(f.run());
    // The run ends by a thrown ProgramEnd, so coming back from the call is itself a failure.
    FAIL() << "quitInstall returned";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.screen().rowText(row), std::string(80, ' ')) << row;
  // The row texts above say nothing of colour; the last corner cell shows that the clearing
  // attribute reached the end of the screen.
  EXPECT_EQ(f.screen().cell(25, 80).attribute, makeAttribute(7, 0));
  EXPECT_EQ(f.screen().attribute(), makeAttribute(7, 0));
  EXPECT_TRUE(f.screen().cursorVisible());
}

}  // namespace
}  // namespace install
