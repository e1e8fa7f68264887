#pragma once
// The text screen as the PC's VGA drew it in its 80x25 colour text mode: 720x400 pixels,
// 9x16 cells of the 8x16 font, the 16-colour palette.
//
// How the VGA drew it, where a choice had to be made:
// - The ninth pixel column of a cell is background, except for the line-drawing codes
//   C0h-DFh, which repeat their eighth column there so that lines and blocks join.
// - Blinking cells are drawn in their "on" phase, and so is the cursor. Bit 7 of the
//   attribute is blink, so backgrounds are the eight dark colours only.
// - The cursor is drawn in the foreground colour of the cell under it, across all nine
//   columns. Its shape counts lines of the 8-line cell the programs set it for (the
//   default 6-7 underline); line n of that cell starts at line 2n+1 of the 16-line cell,
//   so 6-7 falls on lines 13-14 as the VGA's own underline does, 3-7 on 7-14 and 0-7 on
//   1-14. A shape that ends past line 7 counts lines of the 16-line cell as they stand.
//   A start line with bit 5 set, or past the end line, shows no cursor, as on the VGA.

#include "platform/screen.h"
#include "tools/screen_picture/cp437_font.h"
#include "tools/screen_picture/picture.h"

namespace tools {

inline constexpr int CELL_WIDTH = 9;
inline constexpr int CELL_HEIGHT = 16;
inline constexpr int PICTURE_WIDTH = platform::SCREEN_COLUMNS * CELL_WIDTH;  // 720
inline constexpr int PICTURE_HEIGHT = platform::SCREEN_ROWS * CELL_HEIGHT;   // 400

// Page 0 and the cursor of `screen`.
Picture drawScreen(const platform::Screen& screen, const Cp437Font& font);

}  // namespace tools
