#pragma once
// The bytes that bring the terminal up to date with the screen model. The model is the
// truth; the renderer keeps a copy of what it last drew, so an update sends only the cells
// that changed, each run of them after one cursor move, each change of attributes as one
// sequence, and the cursor's visibility and shape only when they change. Nothing is reset
// between updates: the terminal keeps the attributes of the last glyph drawn.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/attribute_state.h"
#include "platform/terminal/cursor_motion.h"
#include "platform/terminal/cursor_style.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_colours.h"

namespace platform {

// Whether a terminal of `rows` by `columns` has room for the PC's screen.
bool holdsScreen(int rows, int columns);

// What a terminal of `columns` by `rows`, too small for the screen, shows instead, in lines
// of at most `width` characters: its size, and that the program goes on once it has room
// and ignores keys until then.
std::vector<std::string> sizeNotice(int columns, int rows, int width);

class Renderer {
 public:
  // `unicode`: the terminal takes UTF-8; otherwise glyphs go in the locale's own encoding,
  // with ASCII stand-ins for those it lacks.
  Renderer(const Screen& screen, const TerminalCapabilities& capabilities, ColourDepth depth, bool unicode,
           bool monochromeAdapter);

  // What brings a terminal of `rows` by `columns` up to date; empty when it is.
  std::string draw(int rows, int columns);
  // Nothing the terminal shows is known any more (after a child program, a resize, a
  // stop): the next draw clears it, repaints every cell and sets every mode.
  void invalidate();
  // What keeps the program's last screen in view once the terminal is back on its own
  // screen, as the PC's screen kept it when the program ended: the rows down to the last
  // that shows anything, each up to its last cell that shows anything, as lines ending in
  // plain attributes. On a terminal with one screen only, where the screen is still there,
  // the cursor goes to the row below them.
  std::string screenLeftBehind(bool oneScreen);

 private:
  void startRepaint(std::string& out);
  bool rowDrawn(int row) const;
  void drawCell(std::string& out, int row, int column);
  void drawLastCell(std::string& out, int row, int column);
  void drawCursor(std::string& out);
  void hideCursor(std::string& out);
  void drawNotice(std::string& out);
  void placeCursor(std::string& out, int row, int column);
  std::optional<std::string> rewriteUpTo(int row, int column) const;
  void glyphWritten(int row, int column);
  const std::string& glyphOf(Cell cell) const;
  // The last row, and a row's last column, whose cell shows anything: 0 when none.
  int lastShowingRow() const;
  int lastShowingColumn(int row) const;
  Cell& drawn(int row, int column) { return drawn_[(row - 1) * SCREEN_COLUMNS + (column - 1)]; }
  const Cell& drawn(int row, int column) const { return drawn_[(row - 1) * SCREEN_COLUMNS + (column - 1)]; }

  const Screen& screen_;
  TerminalCapabilities capabilities_;
  AttributeState attributes_;
  CursorMotion motion_;
  std::array<std::string, 256> glyphs_{};  // the bytes each code is written as
  std::array<TerminalLook, 256> looks_{};
  std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> drawn_{};
  bool valid_ = false;
  bool noticeShown_ = false;
  int rows_ = 0;
  int columns_ = 0;
  CursorPosition cursor_;
  std::optional<bool> cursorShown_;
  std::optional<CursorStyle> shownStyle_;
};

}  // namespace platform
