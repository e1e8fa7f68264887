// INSTALL's screen layer: colours, the backdrop and the bars, texts, and windows that put
// back exactly what they covered.
#include "install/screen/screen_layer.h"

#include <gtest/gtest.h>

#include "install/tests/install_fixture.h"
#include "platform/virtual/screen_reader.h"

namespace install {
namespace {

using platform::Cell;
using platform::makeAttribute;
using testing::cellsOf;
using testing::InstallFixture;

struct ColourCase {
  bool colourMode;
  int fore;
  int back;
  uint8_t attribute;
};

TEST(InstallColours, MonochromeRulesAndColourModeBlinkAndBackground) {
  const ColourCase cases[] = {
      {false, 0, 7, makeAttribute(0, 7)},       {false, 15, 1, makeAttribute(15, 0)},
      {false, 7, 7, makeAttribute(7, 7)},       {false, 14, 0, makeAttribute(7, 0)},
      {false, 4, 3, makeAttribute(0, 7)},       {false, 15, 15, makeAttribute(7, 7)},
      {true, 14, 1, makeAttribute(14, 1)},      {true, 20, 9, makeAttribute(4, 1, true)},
      {true, 32, 7, makeAttribute(0, 7, true)},
  };
  for (const auto& c : cases) {
    InstallFixture f;
    f.layer().state().colourMode = c.colourMode;
    f.layer().setColours(c.fore, c.back);
    f.layer().writeAt(3, 4, "x");
    EXPECT_EQ(f.screen().cell(4, 3).attribute, c.attribute) << c.colourMode << " " << c.fore << " on " << c.back;
  }
}

// A line whose first and last characters differ, so the bottom-right cell shows which it got.
std::string backdropLine() {
  std::string line;
  for (int i = 0; i < 80; ++i) line += static_cast<char>(i == 0 ? '\xB0' : 'a' + i % 26);
  return line;
}

TEST(InstallBackdrop, FillsEveryRowWithoutScrollingAndThenLeavesRow25Alone) {
  InstallFixture f;
  const std::string line = backdropLine();
  f.layer().setBackdrop(line, 1, 3);
  for (int row = 1; row <= 24; ++row) {
    ASSERT_EQ(f.screen().rowText(row), line) << row;
    ASSERT_EQ(f.screen().cell(row, 80).attribute, makeAttribute(1, 3)) << row;
  }
  // Row 25 takes the first 79 characters, and its last cell the line's first character.
  EXPECT_EQ(f.screen().rowText(25), line.substr(0, 79) + '\xB0');
  EXPECT_EQ(f.screen().cell(25, 80).attribute, makeAttribute(1, 3));
  EXPECT_TRUE(f.layer().state().bottomBarOn);
  EXPECT_FALSE(f.layer().state().topBarOn);

  f.layer().writeAt(1, 25, "kept");
  f.layer().repaintBackdrop();
  EXPECT_EQ(textAt(f.screen(), 25, 1, 4), "kept");
}

TEST(InstallBackdrop, BarsStayThroughARepaintUntilClearScreenAndANewBackdrop) {
  InstallFixture f;
  const std::string line(80, '\xB1');
  f.layer().setBackdrop(line, 7, 1);
  f.layer().topBar(0, 7, "Top bar");
  f.layer().bottomBar(14, 4, std::string(85, 'B'));
  EXPECT_EQ(textAt(f.screen(), 1, 1, 9), "Top bar  ");
  EXPECT_EQ(f.screen().cell(1, 80), (Cell{' ', makeAttribute(0, 7)}));
  // The bar's text stops at column 79; its last cell is a blank in the bar's colours.
  EXPECT_EQ(f.screen().rowText(25), std::string(79, 'B') + ' ');
  EXPECT_EQ(f.screen().cell(25, 80).attribute, makeAttribute(14, 4));
  EXPECT_EQ(f.screen().cursorRow(), 25);

  f.layer().repaintBackdrop();
  EXPECT_EQ(textAt(f.screen(), 1, 1, 7), "Top bar");
  EXPECT_EQ(f.screen().rowText(2), line);
  EXPECT_EQ(f.screen().rowText(25), std::string(79, 'B') + ' ');

  f.layer().clearScreen();
  EXPECT_EQ(f.screen().rowText(1), std::string(80, ' '));
  EXPECT_EQ(f.screen().cell(13, 40).attribute, makeAttribute(7, 0));
  EXPECT_FALSE(f.layer().state().topBarOn);
  EXPECT_FALSE(f.layer().state().bottomBarOn);
  f.layer().setBackdrop(line, 7, 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.screen().rowText(row), line) << row;
}

TEST(InstallTextAt, WritesInItsColoursAndNothingOffTheScreen) {
  InstallFixture f;
  f.layer().textAt(70, 3, 10, 2, "Drive C:");
  EXPECT_EQ(textAt(f.screen(), 3, 70, 8), "Drive C:");
  EXPECT_EQ(f.screen().cell(3, 77).attribute, makeAttribute(10, 2));
  const std::string before = cellsOf(f.screen());
  f.layer().textAt(0, 3, 10, 2, "lost");
  f.layer().textAt(5, 26, 10, 2, "lost");
  EXPECT_EQ(cellsOf(f.screen()), before);
}

WindowRecord windowAt(int column, int row, int width, int height, int fill, int frameColour = -1, bool shadow = false) {
  WindowRecord window;
  window.column = column;
  window.row = row;
  window.width = width;
  window.height = height;
  window.fillColour = fill;
  window.frame = frameColour >= 0;
  window.frameColour = frameColour;
  window.shadow = shadow;
  return window;
}

WindowRecord framedShadowedWindow() {
  WindowRecord window = windowAt(12, 6, 55, 11, 1, 3, true);
  window.topTitle = " Options ";
  window.bottomTitle = " Esc ";
  return window;
}

bool insideArea(int row, int column) { return row >= 5 && row <= 18 && column >= 11 && column <= 68; }

struct Adapter {
  bool colourMode;
  uint16_t videoSegment;
};

class InstallFramedWindow : public ::testing::TestWithParam<Adapter> {};

// The PC's windows read video memory at B000h with "BW"; ours save what the screen shows,
// whatever the adapter.
TEST_P(InstallFramedWindow, SavesAndRestoresColumns11To68AndRows5To18Exactly) {
  InstallFixture f;
  f.layer().state().colourMode = GetParam().colourMode;
  f.layer().state().videoSegment = GetParam().videoSegment;
  f.fillWithPattern();
  f.layer().state().backdropLine = backdropLine();
  const platform::Screen before = f.screen();
  WindowRecord window = framedShadowedWindow();
  f.layer().openWindow(window);
  int changedCells = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (f.screen().cell(row, column) == before.cell(row, column)) continue;
      ++changedCells;
      EXPECT_TRUE(insideArea(row, column)) << row << "," << column;
    }
  }
  EXPECT_GT(changedCells, 13 * 57);
  f.layer().closeWindow(window);
  EXPECT_EQ(cellsOf(f.screen()), cellsOf(before));
  EXPECT_TRUE(window.saved.empty());
}

INSTANTIATE_TEST_SUITE_P(Adapters, InstallFramedWindow,
                         ::testing::Values(Adapter{true, 0xB800}, Adapter{false, 0xB000}, Adapter{true, 0xB000}));

TEST(InstallWindow, FrameTitlesFillAndShadowCells) {
  InstallFixture f;
  f.fillWithPattern();
  const std::string line = backdropLine();
  f.layer().state().backdropLine = line;
  WindowRecord window = framedShadowedWindow();
  f.layer().openWindow(window);
  const uint8_t frame = makeAttribute(15, 3);
  const uint8_t fill = makeAttribute(1, 1);
  // Blank corners and line, then the title over the line from the inside's first column.
  EXPECT_EQ(f.screen().cell(5, 11), (Cell{' ', frame}));
  EXPECT_EQ(textAt(f.screen(), 5, 12, 9), " Options ");
  EXPECT_EQ(f.screen().cell(5, 12).attribute, frame);
  EXPECT_EQ(f.screen().cell(5, 67), (Cell{' ', frame}));
  EXPECT_EQ(textAt(f.screen(), 17, 12, 5), " Esc ");
  // Half-block sides in the frame colour on light grey.
  for (int row = 6; row <= 16; ++row) {
    EXPECT_EQ(f.screen().cell(row, 11), (Cell{LEFT_HALF_BLOCK, makeAttribute(3, 7)})) << row;
    EXPECT_EQ(f.screen().cell(row, 67), (Cell{RIGHT_HALF_BLOCK, makeAttribute(3, 7)})) << row;
    EXPECT_EQ(textAt(f.screen(), row, 12, 55), std::string(55, ' ')) << row;
    EXPECT_EQ(f.screen().cell(row, 66).attribute, fill) << row;
  }
  // The shadow: the line's first 56 characters under the box from its second column, and
  // the line's first character down the column right of it.
  const uint8_t shadow = makeAttribute(8, 0);
  EXPECT_EQ(textAt(f.screen(), 18, 12, 56), line.substr(0, 56));
  for (int column = 12; column <= 67; ++column) EXPECT_EQ(f.screen().cell(18, column).attribute, shadow);
  for (int row = 6; row <= 18; ++row) EXPECT_EQ(f.screen().cell(row, 68), (Cell{0xB0, shadow})) << row;
  EXPECT_NE(f.screen().cell(18, 11).attribute, shadow);
  EXPECT_NE(f.screen().cell(5, 68).attribute, shadow);
}

TEST(InstallWindow, OtherSideCharactersKeepTheFrameColours) {
  InstallFixture f;
  f.layer().openScriptWindow(windowAt(5, 5, 4, 2, 0, 2), frameCharsOf({0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xB3}));
  EXPECT_EQ(textAt(f.screen(), 4, 4, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(textAt(f.screen(), 5, 4, 6), "\xBA    \xB3");
  EXPECT_EQ(textAt(f.screen(), 7, 4, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(f.screen().cell(5, 4).attribute, makeAttribute(15, 2));
  EXPECT_EQ(f.screen().cell(6, 9).attribute, makeAttribute(15, 2));
}

TEST(InstallWindow, WhiteFillIsFullBlocksAndClearWindowFillsAgain) {
  InstallFixture f;
  f.layer().openScriptWindow(windowAt(20, 10, 6, 2, 15), FrameChars{});
  for (int row = 10; row <= 11; ++row) {
    for (int column = 20; column <= 25; ++column) {
      EXPECT_EQ(f.screen().cell(row, column), (Cell{FULL_BLOCK, makeAttribute(15, 7)})) << row << "," << column;
    }
  }
  f.layer().textAt(21, 10, 0, 7, "abc");
  f.layer().clearScriptWindow();
  EXPECT_EQ(textAt(f.screen(), 10, 20, 6), std::string(6, '\xDB'));
  EXPECT_EQ(f.screen().cell(10, 21).attribute, makeAttribute(15, 7));
}

TEST(InstallScriptWindows, ASeventhIsIgnoredAndCloseAndClearWithNoneOpenDoNothing) {
  InstallFixture f;
  const std::string before = f.fillWithPattern();
  const platform::Screen patterned = f.screen();
  f.layer().closeScriptWindow();
  f.layer().clearScriptWindow();
  EXPECT_EQ(cellsOf(f.screen()), before);
  for (int i = 0; i < 6; ++i) {
    f.layer().openScriptWindow(windowAt(2 + 10 * i, 2, 5, 3, 2), FrameChars{});
  }
  const std::string withSix = cellsOf(f.screen());
  FrameChars seventh;
  seventh.topLeft = '+';
  f.layer().openScriptWindow(windowAt(30, 12, 10, 4, 5, 0, true), seventh);
  EXPECT_EQ(cellsOf(f.screen()), withSix);
  EXPECT_EQ(f.layer().state().windows.size(), 6u);
  EXPECT_EQ(f.layer().state().frameChars.topLeft, ' ');
  f.layer().closeScriptWindow();
  EXPECT_EQ(f.screen().cell(2, 52), patterned.cell(2, 52));
  EXPECT_NE(f.screen().cell(2, 42), patterned.cell(2, 42));
  f.layer().clearScreen();
  EXPECT_TRUE(f.layer().state().windows.empty());
}

TEST(InstallScriptWindows, ClosingThemAllGoesTopFirstAndANewBackdropDoesSo) {
  InstallFixture f;
  f.fillWithPattern();
  const platform::Screen before = f.screen();
  // Overlapping windows: only closing the top one first puts the pattern back.
  auto openTwo = [&f] {
    f.layer().openScriptWindow(windowAt(10, 5, 20, 6, 1, -1, true), FrameChars{});
    f.layer().openScriptWindow(windowAt(15, 8, 20, 6, 2, 4, true), FrameChars{});
  };
  openTwo();
  f.layer().closeAllWindows();
  EXPECT_EQ(cellsOf(f.screen()), cellsOf(before));
  openTwo();
  f.layer().setBackdrop(std::string(80, ' '), 7, 0);
  EXPECT_TRUE(f.layer().state().windows.empty());
}

TEST(InstallCursor, HideAndShowKeepTheShape) {
  InstallFixture f(true);
  const platform::CursorShape shape = f.screen().cursorShape();
  f.layer().hideCursor();
  EXPECT_FALSE(f.screen().cursorVisible());
  f.layer().showCursor();
  EXPECT_TRUE(f.screen().cursorVisible());
  EXPECT_EQ(f.screen().cursorShape(), shape);
}

}  // namespace
}  // namespace install
