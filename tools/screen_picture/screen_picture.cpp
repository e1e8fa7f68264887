/*
 * Paints a text screen into a picture cell by cell, each from its font bitmap and two palette
 * colours, then lays the cursor over the finished cells. Screen rows and columns count from 1 and
 * pixels from 0, so both drawing steps subtract one before scaling. The cursor's shape is first
 * turned into an inclusive range of pixel lines, or into nothing when no cursor shows.
 */
#include "tools/screen_picture/screen_picture.h"

#include <algorithm>
#include <optional>

#include "tools/screen_picture/vga_palette.h"

namespace tools {
namespace {

constexpr uint8_t LINE_GRAPHICS_FIRST = 0xC0;
constexpr uint8_t LINE_GRAPHICS_LAST = 0xDF;
constexpr int CURSOR_OFF_BIT = 0x20;
constexpr int SHAPE_CELL_LAST_LINE = 7;

struct CursorLines {
  int first;
  int last;
};

bool repeatsEighthColumn(uint8_t code) { return code >= LINE_GRAPHICS_FIRST && code <= LINE_GRAPHICS_LAST; }

// A column of -1 stands for a ninth pixel that stays background, and testing it first keeps the
// shift from getting a negative count. At x = 8, code C4h reads column 7 (mask 01h), while 'A'
// gets -1.
bool glyphPixel(const GlyphBitmap& glyph, uint8_t code, int x, int line) {
  const int column = x < GLYPH_WIDTH ? x : (repeatsEighthColumn(code) ? GLYPH_WIDTH - 1 : -1);
  return column >= 0 && (glyph[static_cast<size_t>(line)] & (0x80 >> column)) != 0;
}

void drawCell(Picture& picture, int row, int column, platform::Cell cell, const Cp437Font& font) {
  const Rgb fore = vgaColour(platform::foregroundOf(cell.attribute));
  const Rgb back = vgaColour(platform::backgroundOf(cell.attribute));
  const GlyphBitmap& glyph = font.glyph(cell.character);
  const int left = (column - 1) * CELL_WIDTH;
  const int top = (row - 1) * CELL_HEIGHT;
  for (int line = 0; line < CELL_HEIGHT; ++line) {
    for (int x = 0; x < CELL_WIDTH; ++x) {
      picture.setPixel(left + x, top + line, glyphPixel(glyph, cell.character, x, line) ? fore : back);
    }
  }
}

std::optional<CursorLines> cursorLines(const platform::Screen& screen) {
  const platform::CursorShape shape = screen.cursorShape();
  if (!screen.cursorVisible() || (shape.startLine & CURSOR_OFF_BIT) != 0 || shape.startLine > shape.endLine) {
    return std::nullopt;
  }
  if (shape.endLine > SHAPE_CELL_LAST_LINE) {
    if (shape.startLine >= CELL_HEIGHT) return std::nullopt;
    return CursorLines{shape.startLine, std::min(shape.endLine, CELL_HEIGHT - 1)};
  }
  const int first = 2 * shape.startLine + 1;
  return CursorLines{first, std::max(first, 2 * shape.endLine)};
}

void drawCursor(Picture& picture, const platform::Screen& screen) {
  const auto lines = cursorLines(screen);
  if (!lines) return;
  const int row = screen.cursorRow();
  const int column = screen.cursorColumn();
  const Rgb colour = vgaColour(platform::foregroundOf(screen.cell(row, column).attribute));
  const int left = (column - 1) * CELL_WIDTH;
  const int top = (row - 1) * CELL_HEIGHT;
  for (int line = lines->first; line <= lines->last; ++line) {
    for (int x = 0; x < CELL_WIDTH; ++x) picture.setPixel(left + x, top + line, colour);
  }
}

}  // namespace

Picture drawScreen(const platform::Screen& screen, const Cp437Font& font) {
  Picture picture(PICTURE_WIDTH, PICTURE_HEIGHT);
  for (int row = 1; row <= platform::SCREEN_ROWS; ++row) {
    for (int column = 1; column <= platform::SCREEN_COLUMNS; ++column) {
      drawCell(picture, row, column, screen.cell(row, column), font);
    }
  }
  // Must follow the cells, since drawCell sets every pixel of its cell and would paint over the
  // cursor.
  drawCursor(picture, screen);
  return picture;
}

}  // namespace tools
