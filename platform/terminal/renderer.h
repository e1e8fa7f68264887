#pragma once
// Draws the screen model into ncurses. The model is the truth; the renderer keeps a copy of
// what it last drew, so a flush hands ncurses only the cells that changed, and ncurses in
// turn sends the terminal only what differs from what it shows.

#include <array>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/cursor_style.h"
#include "platform/terminal/glyph_table.h"
#include "platform/terminal/terminal_session.h"

namespace platform {

// "needs 80x25, have 60x20": what a terminal too small for the screen shows instead.
std::string sizeNotice(int columns, int rows);

class Renderer {
 public:
  Renderer(const Screen& screen, TerminalSession& session, bool monochromeAdapter);

  // Brings the terminal up to date with the model.
  void draw();
  // The next draw repaints every cell (after a child program, a resize, a stop).
  void invalidate();

 private:
  void drawCells();
  void drawCursor();
  void drawNotice();

  const Screen& screen_;
  TerminalSession& session_;
  GlyphTable glyphs_{};
  std::array<TerminalLook, 256> looks_{};
  std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> drawn_{};
  bool valid_ = false;
  bool noticeShown_ = false;
  std::optional<CursorStyle> shownStyle_;
};

}  // namespace platform
