#pragma once
// The PC colour text screen: 80x25 cells of CP437 character and attribute, the current
// colours, the cursor, the text window band that teletype output scrolls in, and the
// adapter's further display pages (page 0 is visible). The model is the truth; a terminal
// only shows it.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_PAGES = 8;
inline constexpr int PAGE_BYTES = SCREEN_ROWS * SCREEN_COLUMNS * 2;

// Attribute byte as the adapter holds it: blink in bit 7, background in bits 4-6,
// foreground in bits 0-3.
constexpr uint8_t makeAttribute(int fore, int back, bool blink = false) {
  return static_cast<uint8_t>((blink ? 0x80 : 0) | ((back & 7) << 4) | (fore & 15));
}
constexpr int foregroundOf(uint8_t attribute) { return attribute & 15; }
constexpr int backgroundOf(uint8_t attribute) { return (attribute >> 4) & 7; }
constexpr bool blinkOf(uint8_t attribute) { return (attribute & 0x80) != 0; }

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = makeAttribute(7, 0);
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Start and end scan lines of the text cursor within the character cell.
struct CursorShape {
  int startLine = 6;
  int endLine = 7;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

// Told after every change of cells or cursor, so a view can bring itself up to date: once
// for each call that changes them, however many cells it writes.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void screenChanged() = 0;
};

class Screen {
 public:
  Screen();

  // --- cells (rows 1-25, columns 1-80) ---
  Cell cell(int row, int column) const;
  void setCell(int row, int column, Cell cell);
  Cell pageCell(int page, int row, int column) const;
  void setPageCell(int page, int row, int column, Cell cell);
  // Copies every cell of one page onto another; cursor and colours stay.
  void copyPage(int fromPage, int toPage);
  // Video memory of a page as the adapter lays it out: 160 bytes a row, character then
  // attribute. Offsets run 0 to PAGE_BYTES - 1.
  uint8_t peekVideo(int page, int offset) const;
  void pokeVideo(int page, int offset, uint8_t value);
  // The characters of one row of page 0 (80 CP437 bytes), for tests and readers.
  std::string rowText(int row) const;
  // One row of page 0 as video memory holds it (character then attribute, 80 times): a
  // view compares whole rows with what it showed before it looks at cells.
  std::span<const uint8_t, SCREEN_COLUMNS * 2> rowBytes(int row) const;

  // --- current colours ---
  // fore 0-15 (16-31: the same colours blinking, as BASIC counts them), back 0-7.
  void setColours(int fore, int back);
  void setAttribute(uint8_t attribute) { attribute_ = attribute; }
  uint8_t attribute() const { return attribute_; }

  // --- cursor ---
  void locate(int row, int column);
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  void setCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }
  void setCursorShape(CursorShape shape);
  CursorShape cursorShape() const { return cursorShape_; }

  // --- text window band: line ends at its bottom row scroll rows top..bottom only ---
  void setTextWindow(int top, int bottom);
  void resetTextWindow() { setTextWindow(1, SCREEN_ROWS); }
  int windowTop() const { return windowTop_; }
  int windowBottom() const { return windowBottom_; }

  // --- teletype output in the current colours ---
  // Every byte is placed as its glyph at the cursor, which advances. Past column 80 the
  // output goes on at column 1 of the next row. By default that wrap waits for the next
  // character (so a text that ends in column 80 of the bottom row does not scroll, as with
  // BASIC's PRINT); with immediate wrap the cursor moves on at once, as the BIOS does.
  void write(std::string_view text);
  void writeCharacter(uint8_t character);
  // Carriage return and line feed: column 1 of the next row; at the bottom row of the band
  // the band scrolls up one row. Outside the band the cursor moves down without scrolling
  // and stays on row 25 at the bottom.
  void lineEnd();
  // As the BIOS teletype: 7 rings the bell, 8 moves back, 10 line feed, 13 carriage
  // return; every other byte is written as its glyph.
  void teletype(uint8_t byte);
  void setImmediateWrap(bool immediate) { immediateWrap_ = immediate; }
  bool wrapPending() const { return wrapPending_; }

  // Blanks every cell of page 0 in the current colours and homes the cursor to (1, 1).
  void clear();
  // Blanks the text window band and puts the cursor on its top row, column 1.
  void clearTextWindow();
  // Scrolls a rectangle of page 0 up (lines > 0) or down (lines < 0), filling the rows
  // that come free with blanks in `fillAttribute`; lines == 0 blanks the whole rectangle.
  void scroll(int top, int left, int bottom, int right, int lines, uint8_t fillAttribute);

  // --- hooks for the machine ---
  void setObserver(ScreenObserver* observer) { observer_ = observer; }
  void setBellHandler(std::function<void()> bell) { bell_ = std::move(bell); }

 private:
  using Page = std::array<uint8_t, PAGE_BYTES>;
  static int offsetOf(int row, int column) { return ((row - 1) * SCREEN_COLUMNS + (column - 1)) * 2; }
  void changed();
  // The steps of the calls above, without telling the observer.
  void place(uint8_t character);
  void newLine();
  void lineFeed();
  void scrollCells(int top, int left, int bottom, int right, int lines, uint8_t fillAttribute);

  std::array<Page, SCREEN_PAGES> pages_{};
  uint8_t attribute_ = makeAttribute(7, 0);
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  CursorShape cursorShape_{};
  int windowTop_ = 1;
  int windowBottom_ = SCREEN_ROWS;
  bool immediateWrap_ = false;
  bool wrapPending_ = false;
  ScreenObserver* observer_ = nullptr;
  std::function<void()> bell_;
};

}  // namespace platform
