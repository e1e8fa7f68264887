#include "platform/terminal/tests/emulated_terminal.h"

#include <vterm.h>

#include "platform/cp437.h"

namespace platform {

struct EmulatedTerminal::Callbacks {
  static int bell(void* user) {
    ++static_cast<EmulatedTerminal*>(user)->bells_;
    return 1;
  }
  static int setTermProp(VTermProp property, VTermValue* value, void* user) {
    auto* terminal = static_cast<EmulatedTerminal*>(user);
    if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursorVisible_ = value->boolean != 0;
    if (property == VTERM_PROP_CURSORSHAPE) terminal->cursorShape_ = value->number;
    return 1;
  }
};

namespace {

const VTermScreenCallbacks SCREEN_CALLBACKS = {
    nullptr, nullptr, nullptr, &EmulatedTerminal::Callbacks::setTermProp, &EmulatedTerminal::Callbacks::bell,
    nullptr, nullptr,  nullptr,
};

int colourIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns) {
  vterm_ = vterm_new(rows, columns);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &SCREEN_CALLBACKS, this);
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() { vterm_free(vterm_); }

void EmulatedTerminal::feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

void EmulatedTerminal::resize(int rows, int columns) { vterm_set_size(vterm_, rows, columns); }

int EmulatedTerminal::rows() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  return rows;
}

int EmulatedTerminal::columns() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  return columns;
}

EmulatedCell EmulatedTerminal::cell(int row, int column) const {
  VTermScreenCell shown{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &shown);
  EmulatedCell cell;
  cell.character = shown.chars[0] ? shown.chars[0] : U' ';
  cell.foreground = colourIndex(shown.fg, true);
  cell.background = colourIndex(shown.bg, false);
  cell.bold = shown.attrs.bold;
  cell.blink = shown.attrs.blink;
  cell.reverse = shown.attrs.reverse;
  cell.underline = shown.attrs.underline != 0;
  return cell;
}

std::string EmulatedTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns(); ++column) appendUtf8(text, cell(row, column).character);
  return text;
}

int EmulatedTerminal::cursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

int EmulatedTerminal::cursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

}  // namespace platform
