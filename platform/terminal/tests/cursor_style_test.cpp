/*
 * Checks that a PC cursor, given as a visibility flag and a pair of scan lines, becomes an
 * underline, a block or no cursor on the terminal, and that the first two have their shape
 * numbers.
 */
#include "platform/terminal/cursor_style.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CursorStyle, ScanLinesGiveTheNearestTerminalShape) {
  struct Row {
    bool visible;
    CursorShape shape;
    CursorStyle style;
  };
  // The start line matters as much as the end: with end 7, starts 6 and 7 give an underline, 4 and
  // 0 a block.
  const Row rows[] = {
      {true, {6, 7}, CursorStyle::Underline},                                        // colour adapter's normal cursor
      {true, {11, 12}, CursorStyle::Underline},                                      // monochrome adapter's
      {true, {7, 7}, CursorStyle::Underline},   {true, {4, 7}, CursorStyle::Block},  // half block
      {true, {0, 7}, CursorStyle::Block},       {true, {0, 13}, CursorStyle::Block},
      {true, {6, 2}, CursorStyle::Block},                                                // two-part cursor
      {false, {6, 7}, CursorStyle::Hidden},     {true, {0x20, 0}, CursorStyle::Hidden},  // the BIOS way of hiding it
  };
  for (const auto& row : rows) {
    EXPECT_EQ(cursorStyle(row.visible, row.shape), row.style)
        << "lines " << row.shape.startLine << "-" << row.shape.endLine << (row.visible ? "" : " hidden");
  }
  EXPECT_EQ(cursorShapeCode(CursorStyle::Underline), 3);
  EXPECT_EQ(cursorShapeCode(CursorStyle::Block), 1);
}

}  // namespace
}  // namespace platform
