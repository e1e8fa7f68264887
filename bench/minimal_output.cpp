/*
 * Adds up, without sending anything, the bytes that would turn one screen into another.
 * minimalOutputBytes walks the cells row by row, skips those that already match, and counts cursor
 * move, colour change and glyph for the rest; sgrFor builds the colour change from the attribute
 * last sent.
 */
#include "bench/minimal_output.h"

#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/terminal_colours.h"

namespace platform {
namespace {

// An unknown `current`, or a blink that has to go, takes the reset path: 0 clears the colours too,
// so both are sent again. Bright foregrounds become 90 to 97: 12 gives 82 + 12 = 94.
std::string sgrFor(std::optional<uint8_t> current, uint8_t wanted) {
  const TerminalLook want = lookFor(wanted, ColourDepth::Sixteen, false);
  std::string parameters;
  auto add = [&](int value) { parameters += (parameters.empty() ? "" : ";") + std::to_string(value); };
  bool reset = !current;
  if (current) {
    const TerminalLook have = lookFor(*current, ColourDepth::Sixteen, false);
    reset = have.blink && !want.blink;
    if (!reset) {
      if (want.blink && !have.blink) add(5);
      if (want.foreground != have.foreground) add(want.foreground < 8 ? 30 + want.foreground : 82 + want.foreground);
      if (want.background != have.background) add(40 + want.background);
    }
  }
  if (reset) {
    add(0);
    if (want.blink) add(5);
    add(want.foreground < 8 ? 30 + want.foreground : 82 + want.foreground);
    add(40 + want.background);
  }
  // No parameters must give no sequence, since ESC [ m is itself a reset.
  return parameters.empty() ? std::string() : "\x1b[" + parameters + "m";
}

}  // namespace

size_t minimalOutputBytes(const Screen* from, const Screen& to) {
  size_t bytes = 0;
  std::optional<uint8_t> attribute;
  int cursorRow = 0;
  int cursorColumn = 0;  // 0: where the cursor is does not matter yet
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const Cell cell = to.cell(row, column);
      if (from && from->cell(row, column) == cell) continue;
      // Writing the last column leaves cursorColumn one past SCREEN_COLUMNS, so a run going on at
      // column 1 below needs no full position.
      if (cursorRow == row - 1 && cursorColumn > SCREEN_COLUMNS && column == 1) {
        bytes += 2;  // CR LF
      } else if (cursorRow == row && column > cursorColumn) {
        bytes += ("\x1b[" + std::to_string(column - cursorColumn) + "C").size();
      } else if (cursorRow != row || cursorColumn != column) {
        bytes += ("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H").size();
      }
      bytes += sgrFor(attribute, cell.attribute).size();
      attribute = cell.attribute;
      std::string glyph;
      appendUtf8(glyph, cp437Glyph(cell.character));
      bytes += glyph.size();
      cursorRow = row;
      cursorColumn = column + 1;
    }
  }
  return bytes;
}

}  // namespace platform
