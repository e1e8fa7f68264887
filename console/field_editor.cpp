/*
 * Edits one text field in place. Each key goes to the FieldBuffer, which changes the text and
 * returns a step; the loop in editField turns that step into drawing, a cursor shape, the help
 * panel or a tone. Only Enter and Esc leave the loop, and both select the normal colours again.
 */
#include "console/field_editor.h"

#include <array>
#include <string>

#include "console/field_buffer.h"
#include "console/frame.h"
#include "console/key_code.h"

namespace console {
namespace {

constexpr int FIELD_FORE = 0;
constexpr int FIELD_BACK = 7;
// The low byte of the CRT controller's port (BIOS data at 0040:0063) on a monochrome adapter,
// whose character cell is 14 scan lines high instead of 8.
constexpr uint8_t MONOCHROME_CRTC_LOW = 0xB4;
constexpr uint8_t SQUARE = 254;

int cursorBottom(Console& console) {
  return console.machine.bios.peek(platform::Bios::CRTC_PORT) == MONOCHROME_CRTC_LOW ? 12 : 7;
}

// An underline in overwrite mode, a half block in insert mode.
platform::CursorShape shapeFor(bool insertMode, int bottom) {
  return insertMode ? platform::CursorShape{bottom / 2, bottom} : platform::CursorShape{bottom - 1, bottom};
}

struct Field {
  Console& console;
  int row;
  int column;  // of the first buffer cell
  FieldBuffer buffer;

  // Cells count from 1 and `last` is included: with the field at column 20, cells 3 to 5 are three
  // characters from index 2, written from column 22.
  void writeCells(int first, int last) {
    const std::string& text = buffer.text();
    writeAt(console, row, column + first - 1,
            std::string_view(text).substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1)),
            FIELD_FORE, FIELD_BACK);
  }
  void showCursor() {
    console.screen().locate(row, column + buffer.position() - 1);
    console.screen().setCursorVisible(true);
  }
  void setShape() { console.screen().setCursorShape(shapeFor(buffer.insertMode(), cursorBottom(console))); }
};

std::array<std::string, 5> helpLines(int width) {
  const std::string square(1, static_cast<char>(SQUARE));
  std::array<std::string, 5> lines;
  if (width >= 2) {
    lines[0] = square + " Enter up to " + std::to_string(width) + " letters or numbers. Edit with ";
    // Codes 27 and 26 show as the left and right arrows in the PC character set.
    lines[1] = "  home/end, backspace, insert/delete, \x1B/\x1A keys.";
    lines[4] = square + " Multiple-level directories are allowed. ";
  } else {
    lines[0] = square + " Enter a one-letter drive designation: A, B, C,";
    lines[1] = "        etc. Upper or lower case OK.";
    lines[4] = square + " Be sure the specified drive exists!     ";
  }
  lines[2] = square + " Press [Enter] to accept displayed default. ";
  lines[3] = "        [ESC] to exit from the utility.   ";
  return lines;
}

void showFieldHelp(Field& field) {
  Console& console = field.console;
  const ColourScheme& colours = console.colours;
  saveScreen(console);
  console.screen().resetTextWindow();
  drawFrame(console, Frame{.left = 4,
                           .right = 55,
                           .top = 15,
                           .bottom = 21,
                           .fore = colours.panelFore,
                           .back = colours.panelBack,
                           .title = "Entering AlphaNumeric Data"});
  // The five lines fill rows 16 to 20, just inside the borders on rows 15 and 21; another line
  // needs a taller frame.
  int row = 16;
  for (const auto& line : helpLines(field.buffer.width())) {
    writeAt(console, row++, 6, line, colours.panelFore, colours.panelBack);
  }
  waitKeyOrTimeout(console, KEY_WAIT_FIELD_HELP);
  restoreScreen(console);
  // Set again after the panel, so that editing goes on with the shape of the current insert mode
  // and in the field's own colours.
  field.setShape();
  console.selectColours(FIELD_FORE, FIELD_BACK);
}

}  // namespace

void editField(Console& console, std::string_view label, std::string& result, int column, int row, int width,
               std::string_view defaultText) {
  // A label of 10 characters at column 5 ends at 14, column 15 stays as it is, and the field
  // starts at 16.
  Field field{console, row, column + static_cast<int>(label.size()) + 1, FieldBuffer(defaultText, width)};
  console.screen().locate(row, column);
  // Written in whatever colours the caller has selected; only the cells bring their own.
  console.screen().write(label);
  field.writeCells(1, field.buffer.width());
  for (;;) {
    field.showCursor();
    const FieldStep step = field.buffer.press(keyCodeOf(waitForKey(console.machine.keyboard)));
    switch (step.kind) {
      case FieldStep::Kind::Moved: break;
      case FieldStep::Kind::Changed:
        // Hidden while the cells are redrawn; showCursor at the top of the loop turns it on again
        // at the new position.
        console.screen().setCursorVisible(false);
        field.writeCells(step.firstCell, step.lastCell);
        break;
      case FieldStep::Kind::InsertToggled: field.setShape(); break;
      case FieldStep::Kind::Help: showFieldHelp(field); break;
      case FieldStep::Kind::Refused: alertTone(console); break;
      case FieldStep::Kind::Accepted:
        result = field.buffer.result();
        console.selectNormalColours();
        return;
      case FieldStep::Kind::Escaped:
        console.selectNormalColours();
        result = std::string(1, static_cast<char>(platform::key::ESCAPE));
        return;
    }
  }
}

}  // namespace console
