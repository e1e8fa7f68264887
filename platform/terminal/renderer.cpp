#include "platform/terminal/renderer.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <utility>

#include "platform/cp437.h"
#include "platform/terminal/glyph_table.h"

namespace platform {
namespace {

// Beyond this many cells a relative move is always the shorter way over them.
constexpr int MOST_CELLS_REWRITTEN = 8;
// The notice's lines are no wider, so it reads as a short block in the middle.
constexpr int NOTICE_WIDTH = 40;

// A blank on black shows nothing, whatever its foreground.
bool shows(Cell cell) {
  const bool blank = cell.character == ' ' || cell.character == 0x00 || cell.character == 0xFF;
  return !blank || backgroundOf(cell.attribute) != 0;
}

bool localeCanShow(char32_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) != static_cast<size_t>(-1);
}

std::string encoded(char32_t glyph, bool unicode) {
  std::string bytes;
  if (unicode) {
    appendUtf8(bytes, glyph);
    return bytes;
  }
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  const size_t length = std::wcrtomb(buffer, static_cast<wchar_t>(glyph), &state);
  return length == static_cast<size_t>(-1) ? std::string("?") : std::string(buffer, length);
}

// `text` in lines of at most `width` characters, broken between words; a word longer than
// a line is broken where the line ends.
void wrapInto(std::vector<std::string>& lines, const std::string& text, size_t width) {
  if (width == 0) return;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
    for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
    line += line.empty() ? word : " " + word;
  }
  if (!line.empty()) lines.push_back(line);
}

std::string sizeText(int columns, int rows) {
  return std::to_string(columns) + " columns by " + std::to_string(rows) + " rows";
}

}  // namespace

bool holdsScreen(int rows, int columns) { return rows >= SCREEN_ROWS && columns >= SCREEN_COLUMNS; }

std::vector<std::string> sizeNotice(int columns, int rows, int width) {
  std::vector<std::string> lines;
  const size_t room = static_cast<size_t>(std::max(0, width));
  wrapInto(lines, "This terminal is " + sizeText(columns, rows) + ".", room);
  wrapInto(lines, "The program goes on when the terminal is at least " + sizeText(SCREEN_COLUMNS, SCREEN_ROWS) + ".",
           room);
  wrapInto(lines, "Keys are ignored until then.", room);
  return lines;
}

Renderer::Renderer(const Screen& screen, const TerminalCapabilities& capabilities, ColourDepth depth, bool unicode,
                   bool monochromeAdapter)
    : screen_(screen), capabilities_(capabilities), attributes_(capabilities, depth), motion_(capabilities) {
  const GlyphTable glyphs = buildGlyphTable(unicode ? [](char32_t) { return true; } : localeCanShow);
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = encoded(glyphs[code], unicode);
    looks_[code] = attributes_.showable(lookFor(static_cast<uint8_t>(code), depth, monochromeAdapter));
  }
}

// The copy of what was drawn is laid out as video memory is, a character and an attribute
// for each cell, so a row is compared in one go.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, character) == 0 && offsetof(Cell, attribute) == 1);

bool Renderer::rowDrawn(int row) const {
  const std::span<const uint8_t, SCREEN_COLUMNS* 2> now = screen_.rowBytes(row);
  return std::memcmp(&drawn(row, 1), now.data(), now.size()) == 0;
}

void Renderer::invalidate() {
  valid_ = false;
  noticeShown_ = false;
  cursor_ = {};
  cursorShown_.reset();
  shownStyle_.reset();
  attributes_.forget();
}

std::string Renderer::draw(int rows, int columns) {
  std::string out;
  if (rows != rows_ || columns != columns_) {
    // A terminal that changes size may move its cursor and lines about.
    rows_ = rows;
    columns_ = columns;
    valid_ = false;
    noticeShown_ = false;
    cursor_ = {};
  }
  if (!holdsScreen(rows, columns)) {
    drawNotice(out);
    return out;
  }
  if (noticeShown_) {
    // Grown back to full size: everything under the notice comes back.
    noticeShown_ = false;
    valid_ = false;
  }
  hideCursor(out);
  if (!valid_) startRepaint(out);
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    if (valid_ && rowDrawn(row)) continue;
    // Straight from video memory's bytes: a checked look-up for each cell of a changed
    // row cost more than the compare.
    const std::span<const uint8_t, SCREEN_COLUMNS* 2> now = screen_.rowBytes(row);
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      if (!valid_ || std::memcmp(&drawn(row, column), &now[(column - 1) * 2], 2) != 0) drawCell(out, row, column);
    }
  }
  valid_ = true;
  drawCursor(out);
  return out;
}

// Whatever the terminal shows is cleared, so what lies beyond the PC's screen is blank.
void Renderer::startRepaint(std::string& out) {
  attributes_.setPlain(out);
  if (capabilities_.clear.empty()) return;
  out += capabilities_.clear;
  cursor_ = CursorPosition{1, 1};
}

void Renderer::drawCell(std::string& out, int row, int column) {
  const Cell cell = screen_.cell(row, column);
  drawn(row, column) = cell;
  if (row == rows_ && column == columns_ && capabilities_.am && !capabilities_.xenl) {
    drawLastCell(out, row, column);
    return;
  }
  placeCursor(out, row, column);
  attributes_.set(out, looks_[cell.attribute]);
  out += glyphOf(cell);
  glyphWritten(row, column);
}

// The terminal's last cell, on a terminal that wraps as soon as it is written: the wrap
// would scroll the whole screen up a row. Either the wrap is switched off around it, or the
// glyph goes one cell to the left and the one that belongs there is inserted before it.
// A terminal that can do neither keeps its old glyph there.
void Renderer::drawLastCell(std::string& out, int row, int column) {
  const Cell cell = drawn(row, column);
  if (!capabilities_.rmam.empty() && !capabilities_.smam.empty()) {
    placeCursor(out, row, column);
    attributes_.set(out, looks_[cell.attribute]);
    out += capabilities_.rmam + glyphOf(cell) + capabilities_.smam;
    cursor_ = {};
    return;
  }
  const bool inserts = !capabilities_.ich1.empty() || !capabilities_.ich.empty() ||
                       (!capabilities_.smir.empty() && !capabilities_.rmir.empty());
  if (!inserts) return;
  placeCursor(out, row, column - 1);
  attributes_.set(out, looks_[cell.attribute]);
  out += glyphOf(cell);
  glyphWritten(row, column - 1);
  placeCursor(out, row, column - 1);
  const Cell left = drawn(row, column - 1);
  attributes_.set(out, looks_[left.attribute]);
  if (!capabilities_.ich1.empty()) out += capabilities_.ich1 + glyphOf(left);
  else if (!capabilities_.ich.empty()) out += parameterised(capabilities_.ich, 1) + glyphOf(left);
  else out += capabilities_.smir + glyphOf(left) + capabilities_.rmir;
  glyphWritten(row, column - 1);
}

void Renderer::placeCursor(std::string& out, int row, int column) {
  if (cursor_ == CursorPosition{row, column}) return;
  attributes_.prepareMove(out);
  out += motion_.move(cursor_, row, column, rewriteUpTo(row, column));
  cursor_ = CursorPosition{row, column};
}

// The cells the cursor would pass over, written again: they are already drawn and
// unchanged, so this is only worth it where they show in the current attributes, and
// where a move over them is longer than they are (each glyph takes a byte at least).
std::optional<std::string> Renderer::rewriteUpTo(int row, int column) const {
  const bool onTheRow = cursor_.known() && !cursor_.pastEnd && cursor_.row == row;
  if (!valid_ || !onTheRow || column <= cursor_.column || column - cursor_.column > MOST_CELLS_REWRITTEN) {
    return std::nullopt;
  }
  if (static_cast<size_t>(column - cursor_.column) >= motion_.acrossSize(cursor_.column, column)) return std::nullopt;
  std::string bytes;
  for (int between = cursor_.column; between < column; ++between) {
    const Cell cell = drawn(row, between);
    if (!attributes_.shows(looks_[cell.attribute])) return std::nullopt;
    bytes += glyphOf(cell);
  }
  return bytes;
}

void Renderer::glyphWritten(int row, int column) {
  if (column < columns_) {
    cursor_ = CursorPosition{row, column + 1};
  } else if (!capabilities_.am || capabilities_.xenl) {
    cursor_ = CursorPosition{row, column, true};
  } else {
    cursor_ = {};  // wrapped to the next row, or scrolled
  }
}

const std::string& Renderer::glyphOf(Cell cell) const {
  return glyphs_[looks_[cell.attribute].blank ? uint8_t{' '} : cell.character];
}

int Renderer::lastShowingColumn(int row) const {
  for (int column = SCREEN_COLUMNS; column >= 1; --column) {
    if (shows(screen_.cell(row, column))) return column;
  }
  return 0;
}

int Renderer::lastShowingRow() const {
  for (int row = SCREEN_ROWS; row >= 1; --row) {
    if (lastShowingColumn(row) > 0) return row;
  }
  return 0;
}

std::string Renderer::screenLeftBehind(bool oneScreen) {
  const int rows = lastShowingRow();
  std::string out;
  if (oneScreen) {
    if (rows < rows_) out += parameterised(capabilities_.cup, rows, 0);
    return out;
  }
  const int columns = columns_ > 0 ? std::min(columns_, SCREEN_COLUMNS) : SCREEN_COLUMNS;
  // Leaving the alternate screen may have set attributes of its own.
  attributes_.forget();
  for (int row = 1; row <= rows; ++row) {
    const int last = std::min(lastShowingColumn(row), columns);
    for (int column = 1; column <= last; ++column) {
      const Cell cell = screen_.cell(row, column);
      attributes_.set(out, looks_[cell.attribute]);
      out += glyphOf(cell);
    }
    attributes_.setPlain(out);
    // A terminal that wraps as soon as its last column is written is on the next row.
    const bool wrapped = last == columns_ && capabilities_.am && !capabilities_.xenl;
    if (!wrapped) out += "\r\n";
  }
  return out;
}

void Renderer::hideCursor(std::string& out) {
  if (cursorStyle(screen_.cursorVisible(), screen_.cursorShape()) != CursorStyle::Hidden) return;
  if (cursorShown_ == false) return;
  out += capabilities_.civis;
  cursorShown_ = false;
}

void Renderer::drawCursor(std::string& out) {
  const CursorStyle style = cursorStyle(screen_.cursorVisible(), screen_.cursorShape());
  if (style == CursorStyle::Hidden) return;
  placeCursor(out, screen_.cursorRow(), screen_.cursorColumn());
  if (cursorShown_ != true) {
    out += capabilities_.cnorm;
    cursorShown_ = true;
    // Showing the cursor may set its blinking back (xterm's cnorm does).
    shownStyle_.reset();
  }
  if (style != shownStyle_ && !capabilities_.Ss.empty()) {
    out += parameterised(capabilities_.Ss, cursorShapeCode(style));
    shownStyle_ = style;
  }
}

void Renderer::drawNotice(std::string& out) {
  if (noticeShown_) return;
  attributes_.setPlain(out);
  out += capabilities_.clear.empty() ? parameterised(capabilities_.cup, 0, 0) : capabilities_.clear;
  // On a terminal that wraps at once, a glyph in the last column of the last row would
  // scroll it.
  const int room = columns_ - (capabilities_.am && !capabilities_.xenl ? 1 : 0);
  const std::vector<std::string> lines = sizeNotice(columns_, rows_, std::min(room, NOTICE_WIDTH));
  const int shown = std::min(static_cast<int>(lines.size()), rows_);
  const int top = (rows_ - shown) / 2;
  for (int line = 0; line < shown; ++line) {
    const int left = (columns_ - static_cast<int>(lines[line].size())) / 2;
    out += parameterised(capabilities_.cup, top + line, left) + lines[line];
  }
  if (cursorShown_ != false) out += capabilities_.civis;
  cursorShown_ = false;
  cursor_ = {};
  valid_ = false;
  noticeShown_ = true;
}

}  // namespace platform
