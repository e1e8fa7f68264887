/*
 * Fills a Screen with two fixed pictures, one that covers the character codes and attributes and
 * one that looks like a real program. Both write cells straight into the Screen they are given and
 * hide the cursor at the end. The second paints from back to front, so later calls cover what
 * earlier ones drew.
 */
#include "platform/terminal/tests/probe_pattern.h"

#include <string>
#include <string_view>

namespace platform {

// Cell i holds code i mod 256 on attribute 5i + i/256 mod 256: 5 is odd, so every 256
// cells in a row run through all attributes, and each lap pairs the codes differently.
void drawProbePattern(Screen& screen) {
  for (int i = 0; i < SCREEN_ROWS * SCREEN_COLUMNS; ++i) {
    const auto code = static_cast<uint8_t>(i & 0xFF);
    // Cell 0 has code 0 on attribute 0; cell 256 has code 0 again, but 1280 + 1 leaves attribute
    // 1.
    const auto attribute = static_cast<uint8_t>((i * 5 + i / 256) & 0xFF);
    screen.setCell(i / SCREEN_COLUMNS + 1, i % SCREEN_COLUMNS + 1, Cell{code, attribute});
  }
  screen.setCursorVisible(false);
}

}  // namespace platform

namespace platform {
namespace {

// All four bounds are 1-based and inclusive, so a line is a fill with equal rows or columns.
void fill(Screen& screen, int top, int left, int bottom, int right, uint8_t code, uint8_t attribute) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) screen.setCell(row, column, Cell{code, attribute});
  }
}

void text(Screen& screen, int row, int column, std::string_view line, uint8_t attribute) {
  for (size_t i = 0; i < line.size(); ++i) {
    // Each byte is taken as a PC character code, so the text must be ASCII, and it must fit its
    // row since nothing wraps.
    screen.setCell(row, column + static_cast<int>(i), Cell{static_cast<uint8_t>(line[i]), attribute});
  }
}

}  // namespace

void drawTypicalScreen(Screen& screen) {
  const uint8_t backdrop = makeAttribute(7, 1);
  const uint8_t panel = makeAttribute(15, 3);
  fill(screen, 1, 1, 25, 80, 0xB0, backdrop);
  fill(screen, 1, 1, 1, 80, ' ', makeAttribute(0, 7));
  text(screen, 1, 30, "RANGE TABLE READER", makeAttribute(0, 7));
  fill(screen, 6, 15, 17, 64, ' ', panel);
  fill(screen, 6, 15, 6, 64, 0xCD, panel);
  fill(screen, 17, 15, 17, 64, 0xCD, panel);
  fill(screen, 6, 15, 17, 15, 0xBA, panel);
  fill(screen, 6, 64, 17, 64, 0xBA, panel);
  // The corners come after the edges, whose fills ran through these four cells.
  screen.setCell(6, 15, Cell{0xC9, panel});
  screen.setCell(6, 64, Cell{0xBB, panel});
  screen.setCell(17, 15, Cell{0xC8, panel});
  screen.setCell(17, 64, Cell{0xBC, panel});
  // The shadow lies one row down and two columns right of the panel: columns 65 and 66 beside it,
  // then row 18 beneath.
  fill(screen, 7, 65, 18, 66, 0xB0, makeAttribute(8, 0));
  fill(screen, 18, 17, 18, 66, 0xB0, makeAttribute(8, 0));
  text(screen, 8, 20, "Tables in this directory:", panel);
  for (int i = 0; i < 5; ++i) {
    // The first pass writes " 1  RANGE.R01" in row 10, the last "RANGE.R05" in row 14.
    text(screen, 10 + i, 20, " " + std::to_string(i + 1) + "  RANGE.R0" + std::to_string(i + 1), makeAttribute(14, 3));
  }
  text(screen, 16, 20, "Type a table number:", makeAttribute(10, 3));
  text(screen, 25, 1, " ESC Quit   P Print   PgUp PgDn Home End ", makeAttribute(14, 4));
  screen.setCursorVisible(false);
}

}  // namespace platform
