/*
 * Runs a libvterm terminal and reads back what it would show. Bytes enter through feed(), which
 * holds back a character cut short at the end; while libvterm works through the rest it calls the
 * callbacks, which record bells and the cursor's look in the object. Cells, size and cursor
 * position are asked of libvterm at each call, with its 0-based positions turned into 1-based
 * ones.
 */
#include "platform/terminal/tests/emulated_terminal.h"

#include <vterm.h>

#include <algorithm>
#include <cstdint>

#include "platform/cp437.h"

namespace platform {

// Nested in the class to reach its private fields; `user` is the object the constructor
// registered. Returning 1 tells libvterm the event was handled.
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

// Entries go by position, so the order must stay libvterm's. It keeps the pointer, not a copy,
// hence an object that outlives each terminal.
const VTermScreenCallbacks SCREEN_CALLBACKS = {
    nullptr, nullptr, nullptr, &EmulatedTerminal::Callbacks::setTermProp, &EmulatedTerminal::Callbacks::bell,
    nullptr, nullptr, nullptr,
};

// Where the whole characters of `bytes` end: before a UTF-8 lead byte at the end that
// still lacks some of its continuation bytes.
size_t wholeCharactersEnd(std::string_view bytes) {
  // Looks back at most four bytes, the longest UTF-8 character. "a\xC3" gives 1, as the lead wants
  // two bytes and has one; "\xC3\xA9" gives 2.
  const size_t size = bytes.size();
  for (size_t back = 1; back <= std::min<size_t>(size, 4); ++back) {
    const auto byte = static_cast<uint8_t>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: its lead is further back
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return back < length ? size - back : size;
  }
  // Empty input, or only continuation bytes at the end: there is no lead to wait for, so nothing
  // is held.
  return size;
}

// -1 is the terminal's default, -2 a direct RGB colour. The default is tested first because such a
// colour also carries an indexed or RGB value.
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
  // Without this libvterm has no second buffer, and a switch to the alternate screen would change
  // nothing.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &SCREEN_CALLBACKS, this);
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() { vterm_free(vterm_); }

// libvterm 0.1 loses a character whose UTF-8 bytes reach it in two writes, and a read
// from a pseudo-terminal may end anywhere.
void EmulatedTerminal::feed(std::string_view bytes) {
  incomplete_.append(bytes);
  const size_t end = wholeCharactersEnd(incomplete_);
  vterm_input_write(vterm_, incomplete_.data(), end);
  incomplete_.erase(0, end);
}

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
  // A cell never written to holds 0 and reads as a blank.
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
