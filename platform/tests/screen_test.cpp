/*
 * Checks the text screen as a program sees it: writing and wrapping, scrolling within a window,
 * colours, spare pages and the refusal of bad positions. Rows and columns count from 1 on a page
 * of 25 by 80. Most cases place the cursor, write, and then compare cells, trimmed rows and the
 * cursor. The wrap cases tell apart the two modes, in which a full row moves the cursor on at once
 * or only with the next character.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/virtual/screen_reader.h"

namespace platform {
namespace {

TEST(Screen, WritesInCurrentColoursAndAdvances) {
  Screen screen;
  screen.setColours(15, 1);
  screen.locate(3, 10);
  screen.write("AB");
  // The attribute holds the background in the high half and the foreground in the low one: 1 * 16
  // + 15 = 0x1F.
  EXPECT_EQ(screen.cell(3, 10), (Cell{'A', 0x1F}));
  EXPECT_EQ(screen.cell(3, 11), (Cell{'B', 0x1F}));
  EXPECT_EQ(screen.cursorColumn(), 12);
}

// A terminal reads its clock each time it is told of a change: a text is one change, even
// one that wraps and scrolls the window.
TEST(Screen, AnObserverHearsOfEachWriteOnce) {
  struct Counter : ScreenObserver {
    int changes = 0;
    void screenChanged() override { ++changes; }
  } counter;
  Screen screen;
  screen.setObserver(&counter);
  screen.setTextWindow(20, 25);
  screen.locate(25, 70);
  // Placing the window and the cursor may have been reported too, so the count starts afresh here.
  counter.changes = 0;
  screen.write("a text that runs past column 80 and scrolls the window");
  EXPECT_EQ(counter.changes, 1);
  // Columns 70 to 80 take the first 11 characters, "a text that". The rest wraps below the bottom
  // row, so the window scrolls and this part moves from row 25 to 24.
  EXPECT_EQ(trimmedRow(screen, 24), std::string(69, ' ') + "a text that");
  screen.write("");
  EXPECT_EQ(counter.changes, 1);
  screen.writeCharacter('x');
  screen.lineEnd();
  screen.teletype('y');
  // The empty write added nothing; the character, the line end and the teletype byte added one
  // each to the first write's 1.
  EXPECT_EQ(counter.changes, 4);
}

TEST(Screen, ColoursFromSixteenUpBlink) {
  Screen screen;
  screen.setColours(16 + 14, 4);
  // 30 is colour 14 with blink: 0x80 for the blink, 4 * 16 = 0x40 for the background and 0x0E for
  // the foreground make 0xCE.
  EXPECT_EQ(screen.attribute(), 0xCE);
  EXPECT_TRUE(blinkOf(screen.attribute()));
  EXPECT_EQ(foregroundOf(screen.attribute()), 14);
  EXPECT_EQ(backgroundOf(screen.attribute()), 4);
}

TEST(Screen, TextEndingInColumn80OfTheBottomRowDoesNotScroll) {
  Screen screen;
  screen.locate(1, 1);
  screen.write("top");
  screen.locate(25, 1);
  screen.write(std::string(80, '='));
  EXPECT_EQ(trimmedRow(screen, 1), "top");
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_TRUE(screen.wrapPending());
  screen.write("x");  // only the next character wraps, and the bottom row scrolls
  EXPECT_EQ(trimmedRow(screen, 24), std::string(80, '='));
  EXPECT_EQ(trimmedRow(screen, 25), "x");
}

// One write across rows: each row filled to its end in the write's colours, the rest on.
TEST(Screen, OneWriteRunsOnAcrossRowsInItsColours) {
  for (const bool immediate : {false, true}) {
    Screen screen;
    screen.setImmediateWrap(immediate);
    screen.setColours(14, 1);
    screen.locate(3, 71);
    // Ten characters fill columns 71 to 80 of row 3, eighty fill row 4, and two start row 5,
    // leaving the cursor in column 3. Both wrap modes must agree, because more text follows each
    // full row.
    screen.write(std::string(10, 'a') + std::string(80, 'b') + "cc");
    EXPECT_EQ(trimmedRow(screen, 3), std::string(70, ' ') + std::string(10, 'a'));
    EXPECT_EQ(trimmedRow(screen, 4), std::string(80, 'b'));
    EXPECT_EQ(trimmedRow(screen, 5), "cc");
    EXPECT_EQ(screen.cell(4, 80), (Cell{'b', screen.attribute()}));
    EXPECT_EQ(screen.cell(5, 2), (Cell{'c', screen.attribute()}));
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 3);
  }
}

TEST(Screen, ImmediateWrapMovesOnAtOnce) {
  Screen screen;
  screen.setImmediateWrap(true);
  screen.locate(5, 79);
  screen.write("ab");
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, LineEndScrollsOnlyTheTextWindow) {
  Screen screen;
  for (int row = 1; row <= 25; ++row) {
    screen.locate(row, 1);
    screen.write(std::to_string(row));
  }
  screen.setTextWindow(14, 24);
  screen.locate(24, 1);
  screen.lineEnd();
  // Row 14's text is lost, 15 to 24 move up by one and the window's last row comes up blank, while
  // rows 13 and 25 outside it stay put.
  EXPECT_EQ(trimmedRow(screen, 13), "13");
  EXPECT_EQ(trimmedRow(screen, 14), "15");
  EXPECT_EQ(trimmedRow(screen, 23), "24");
  EXPECT_EQ(trimmedRow(screen, 24), "");
  EXPECT_EQ(trimmedRow(screen, 25), "25");
  EXPECT_EQ(screen.cursorRow(), 24);
}

TEST(Screen, LineEndOutsideTheWindowMovesDownWithoutScrolling) {
  Screen screen;
  screen.setTextWindow(4, 19);
  screen.locate(25, 5);
  screen.write("status");
  screen.lineEnd();
  // Row 25 is the last of the page, so the cursor has nowhere to go and stays; from row 2, above
  // the window, it just moves down.
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(trimmedRow(screen, 25), "    status");
  screen.locate(2, 1);
  screen.lineEnd();
  EXPECT_EQ(screen.cursorRow(), 3);
}

TEST(Screen, TeletypeInterpretsTheFourControls) {
  Screen screen;
  int bells = 0;
  screen.setBellHandler([&] { ++bells; });
  screen.locate(2, 1);
  // The backspace only moves the cursor, so c overwrites b and leaves "ac". 0x01 is none of the
  // four controls and is written as a character.
  for (uint8_t byte : std::string("ab\bc\r\nd\a\x01")) screen.teletype(byte);
  EXPECT_EQ(trimmedRow(screen, 2), "ac");
  EXPECT_EQ(screen.rowText(3).substr(0, 2), "d\x01");
  EXPECT_EQ(bells, 1);
}

TEST(Screen, ScrollRectangleBothWays) {
  Screen screen;
  for (int row = 1; row <= 5; ++row) screen.setCell(row, 2, Cell{static_cast<uint8_t>('0' + row), 0x07});
  // Up by two: rows 1 to 3 now hold 3, 4 and 5, and the two freed rows are blank in the given
  // attribute. The negative count below moves them down by one.
  screen.scroll(1, 2, 5, 2, 2, 0x70);
  EXPECT_EQ(screen.cell(1, 2).character, '3');
  EXPECT_EQ(screen.cell(3, 2).character, '5');
  EXPECT_EQ(screen.cell(4, 2), (Cell{' ', 0x70}));
  screen.scroll(1, 2, 5, 2, -1, 0x07);
  EXPECT_EQ(screen.cell(1, 2), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.cell(2, 2).character, '3');
}

TEST(Screen, SparePagesAndVideoMemory) {
  Screen screen;
  screen.setColours(14, 4);
  screen.locate(2, 3);
  screen.write("Z");
  screen.copyPage(0, 1);
  screen.clear();
  EXPECT_EQ(screen.cell(2, 3).character, ' ');
  // Video memory has two bytes a cell, character then attribute, row by row from 0. Row 2, column
  // 3 is cell 1 * 80 + 2 = 82, so its bytes are 164 and 165. The copy on page 1 is untouched by
  // the clear.
  EXPECT_EQ(screen.peekVideo(1, (1 * 80 + 2) * 2), 'Z');
  EXPECT_EQ(screen.peekVideo(1, (1 * 80 + 2) * 2 + 1), 0x4E);
  screen.copyPage(1, 0);
  EXPECT_EQ(screen.cell(2, 3), (Cell{'Z', 0x4E}));
  screen.pokeVideo(0, 0, 'Q');
  EXPECT_EQ(screen.cell(1, 1).character, 'Q');
}

TEST(Screen, ClearUsesCurrentColoursAndHomesTheCursor) {
  Screen screen;
  screen.setColours(7, 0);
  screen.locate(10, 10);
  screen.clear();
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, PositionsOutsideThePageAreRefused) {
  Screen screen;
  EXPECT_THROW(screen.locate(26, 1), std::out_of_range);
  EXPECT_THROW(screen.cell(1, 81), std::out_of_range);
  EXPECT_THROW(screen.setTextWindow(10, 5), std::out_of_range);
}

}  // namespace
}  // namespace platform
