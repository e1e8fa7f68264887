/*
 * Keeps the text pages as byte arrays, character then attribute, and carries out all output on
 * page 0. Text comes in through write, writeCharacter or teletype, which fill cells in the current
 * attribute and move one shared cursor; a line feed on the bottom row of the text window becomes a
 * scroll of that window. The private steps change state silently, and the public calls around them
 * tell the observer when they are done, so that it sees only finished states. Changes to pages
 * other than 0 are not announced.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace {

void checkPosition(int page, int row, int column) {
  if (page < 0 || page >= SCREEN_PAGES || row < 1 || row > SCREEN_ROWS || column < 1 || column > SCREEN_COLUMNS) {
    throw std::out_of_range("screen position outside the 80x25 page");
  }
}

}  // namespace

Screen::Screen() {
  for (auto& page : pages_) {
    for (int i = 0; i < PAGE_BYTES; i += 2) {
      page[i] = ' ';
      page[i + 1] = makeAttribute(7, 0);
    }
  }
}

Cell Screen::cell(int row, int column) const { return pageCell(0, row, column); }

void Screen::setCell(int row, int column, Cell value) { setPageCell(0, row, column, value); }

Cell Screen::pageCell(int page, int row, int column) const {
  checkPosition(page, row, column);
  const int offset = offsetOf(row, column);
  return Cell{pages_[page][offset], pages_[page][offset + 1]};
}

void Screen::setPageCell(int page, int row, int column, Cell value) {
  checkPosition(page, row, column);
  const int offset = offsetOf(row, column);
  pages_[page][offset] = value.character;
  pages_[page][offset + 1] = value.attribute;
  if (page == 0) changed();
}

void Screen::copyPage(int fromPage, int toPage) {
  // Row and column 1 are in range anyway, so this checks the page number alone.
  checkPosition(fromPage, 1, 1);
  checkPosition(toPage, 1, 1);
  pages_[toPage] = pages_[fromPage];
  if (toPage == 0) changed();
}

uint8_t Screen::peekVideo(int page, int offset) const {
  checkPosition(page, 1, 1);
  if (offset < 0 || offset >= PAGE_BYTES) throw std::out_of_range("video offset outside the page");
  return pages_[page][offset];
}

void Screen::pokeVideo(int page, int offset, uint8_t value) {
  checkPosition(page, 1, 1);
  if (offset < 0 || offset >= PAGE_BYTES) throw std::out_of_range("video offset outside the page");
  pages_[page][offset] = value;
  if (page == 0) changed();
}

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(SCREEN_COLUMNS);
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) text += static_cast<char>(cell(row, column).character);
  return text;
}

// The span looks straight into page 0 and is no copy: it shows later writes and must not outlive
// the Screen.
std::span<const uint8_t, SCREEN_COLUMNS * 2> Screen::rowBytes(int row) const {
  checkPosition(0, row, 1);
  return std::span<const uint8_t, SCREEN_COLUMNS * 2>(pages_[0].data() + offsetOf(row, 1), SCREEN_COLUMNS * 2);
}

// Bit 4 of `fore` asks for blinking. With fore 20 and back 1, 20 & 15 is colour 4 and the
// attribute becomes 0x80 | 0x10 | 0x04 = 0x94.
void Screen::setColours(int fore, int back) { attribute_ = makeAttribute(fore & 15, back, (fore & 16) != 0); }

void Screen::locate(int row, int column) {
  checkPosition(0, row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
  // An explicit move cancels a wrap still owed; otherwise the next character would land on the row
  // after this one.
  wrapPending_ = false;
  changed();
}

void Screen::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  changed();
}

void Screen::setCursorShape(CursorShape shape) {
  cursorShape_ = shape;
  changed();
}

// The cursor stays where it is, even outside the new band, and since no cell changes the observer
// is not told.
void Screen::setTextWindow(int top, int bottom) {
  if (top < 1 || bottom > SCREEN_ROWS || top > bottom) throw std::out_of_range("text window outside rows 1-25");
  windowTop_ = top;
  windowBottom_ = bottom;
}

// The observer hears of a text once, when it is all on the page: a view that reads the
// clock when told would otherwise read it for every character.
void Screen::write(std::string_view text) {
  if (text.empty()) return;
  size_t next = 0;
  while (next < text.size()) {
    // Column 80 goes through place, which handles the wrap. While a wrap is pending the cursor
    // still stands in column 80 of the row just filled.
    if (wrapPending_ || cursorColumn_ == SCREEN_COLUMNS) {
      place(static_cast<uint8_t>(text[next++]));
      continue;
    }
    // Short of the row's last column a byte only fills its cell and moves on, so the run
    // up to there goes in one pass: a viewer writes whole rows on every key.
    const size_t run = std::min(text.size() - next, static_cast<size_t>(SCREEN_COLUMNS - cursorColumn_));
    // From column 75 a text of 10 bytes gives a run of 80 - 75 = 5: columns 75 to 79 are filled,
    // the cursor stops on 80, and the sixth byte goes through place.
    uint8_t* cell = pages_[0].data() + offsetOf(cursorRow_, cursorColumn_);
    for (size_t i = 0; i < run; ++i, cell += 2) {
      cell[0] = static_cast<uint8_t>(text[next + i]);
      cell[1] = attribute_;
    }
    cursorColumn_ += static_cast<int>(run);
    next += run;
  }
  changed();
}

void Screen::writeCharacter(uint8_t character) {
  place(character);
  changed();
}

void Screen::place(uint8_t character) {
  // The owed wrap is made before the glyph is stored, so a full bottom row scrolls only once
  // something follows it.
  if (wrapPending_) newLine();
  const int offset = offsetOf(cursorRow_, cursorColumn_);
  pages_[0][offset] = character;
  pages_[0][offset + 1] = attribute_;
  if (cursorColumn_ < SCREEN_COLUMNS) {
    ++cursorColumn_;
  } else if (immediateWrap_) {
    newLine();
  } else {
    wrapPending_ = true;
  }
}

// Scrolls only when the cursor is exactly on the window's bottom row; the cursor then stays and
// the text moves up, the freed row taking the current attribute.
void Screen::lineFeed() {
  if (cursorRow_ == windowBottom_) {
    scrollCells(windowTop_, 1, windowBottom_, SCREEN_COLUMNS, 1, attribute_);
  } else if (cursorRow_ < SCREEN_ROWS) {
    ++cursorRow_;
  }
}

void Screen::newLine() {
  wrapPending_ = false;
  cursorColumn_ = 1;
  lineFeed();
}

void Screen::lineEnd() {
  newLine();
  changed();
}

void Screen::teletype(uint8_t byte) {
  switch (byte) {
    case 7:
      // No cell or cursor changes, so the observer is not told. The test is needed because calling
      // an empty std::function throws.
      if (bell_) bell_();
      return;
    case 8:
      // Backspace erases nothing. With a wrap pending in column 80 it drops the wrap and goes to
      // column 79.
      wrapPending_ = false;
      if (cursorColumn_ > 1) --cursorColumn_;
      break;
    case 10:
      wrapPending_ = false;
      lineFeed();
      break;
    case 13:
      wrapPending_ = false;
      cursorColumn_ = 1;
      break;
    default: writeCharacter(byte); return;
  }
  changed();
}

void Screen::clear() {
  for (int i = 0; i < PAGE_BYTES; i += 2) {
    pages_[0][i] = ' ';
    pages_[0][i + 1] = attribute_;
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  wrapPending_ = false;
  changed();
}

void Screen::clearTextWindow() {
  scrollCells(windowTop_, 1, windowBottom_, SCREEN_COLUMNS, 0, attribute_);
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  wrapPending_ = false;
  changed();
}

void Screen::scroll(int top, int left, int bottom, int right, int lines, uint8_t fillAttribute) {
  scrollCells(top, left, bottom, right, lines, fillAttribute);
  changed();
}

void Screen::scrollCells(int top, int left, int bottom, int right, int lines, uint8_t fillAttribute) {
  checkPosition(0, top, left);
  checkPosition(0, bottom, right);
  const int height = bottom - top + 1;
  // With no row left to keep, both cases become an upward scroll by the full height: the copy loop
  // below does not run and the blanking loop covers every row.
  if (lines == 0 || std::abs(lines) >= height) lines = height;
  auto copyRow = [&](int from, int to) {
    std::copy_n(pages_[0].begin() + offsetOf(from, left), (right - left + 1) * 2,
                pages_[0].begin() + offsetOf(to, left));
  };
  auto blankRow = [&](int row) {
    for (int column = left; column <= right; ++column) {
      pages_[0][offsetOf(row, column)] = ' ';
      pages_[0][offsetOf(row, column) + 1] = fillAttribute;
    }
  };
  if (lines > 0) {
    for (int row = top; row + lines <= bottom; ++row) copyRow(row + lines, row);
    for (int row = std::max(top, bottom - lines + 1); row <= bottom; ++row) blankRow(row);
  } else {
    const int down = -lines;
    // Downwards the copy must start at the bottom for the same reason. For rows 5 to 10 and lines
    // -2, row 8 goes to 10 first, row 5 to 7 last, then 5 and 6 are blanked.
    for (int row = bottom; row - down >= top; --row) copyRow(row - down, row);
    for (int row = top; row <= std::min(bottom, top + down - 1); ++row) blankRow(row);
  }
}

void Screen::changed() {
  if (observer_) observer_->screenChanged();
}

}  // namespace platform
