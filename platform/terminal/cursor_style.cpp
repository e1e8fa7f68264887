#include "platform/terminal/cursor_style.h"

namespace platform {
namespace {

constexpr int CURSOR_OFF_BIT = 0x20;  // the BIOS hides the cursor with this bit of the start line
constexpr int COLOUR_CELL_LINES = 8;
constexpr int MONOCHROME_CELL_LINES = 14;

}  // namespace

// A cursor up to a third of the cell high reads as an underline; the half-block and full
// block of insert modes, and the two-part cursor of a start line below the end line, as a
// block.
CursorStyle cursorStyle(bool visible, CursorShape shape) {
  if (!visible || (shape.startLine & CURSOR_OFF_BIT) != 0) return CursorStyle::Hidden;
  if (shape.startLine > shape.endLine) return CursorStyle::Block;
  const int cellLines = shape.endLine >= COLOUR_CELL_LINES ? MONOCHROME_CELL_LINES : COLOUR_CELL_LINES;
  const int lines = shape.endLine - shape.startLine + 1;
  return lines * 3 <= cellLines ? CursorStyle::Underline : CursorStyle::Block;
}

int cursorShapeCode(CursorStyle style) { return style == CursorStyle::Underline ? 3 : 1; }

}  // namespace platform
