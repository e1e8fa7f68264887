#include "platform/terminal/renderer.h"

#include <curses.h>

#include <climits>
#include <cstdlib>
#include <cwchar>

namespace platform {
namespace {

bool localeCanShow(char32_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) != static_cast<size_t>(-1);
}

attr_t attributesOf(const TerminalLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.underline) attributes |= A_UNDERLINE;
  return attributes;
}

}  // namespace

std::string sizeNotice(int columns, int rows) {
  return "needs " + std::to_string(SCREEN_COLUMNS) + "x" + std::to_string(SCREEN_ROWS) + ", have " +
         std::to_string(columns) + "x" + std::to_string(rows);
}

Renderer::Renderer(const Screen& screen, TerminalSession& session, bool monochromeAdapter)
    : screen_(screen), session_(session) {
  glyphs_ = buildGlyphTable(session.unicode() ? [](char32_t) { return true; } : localeCanShow);
  for (int attribute = 0; attribute < 256; ++attribute) {
    looks_[attribute] = lookFor(static_cast<uint8_t>(attribute), session.colourDepth(), monochromeAdapter);
  }
}

void Renderer::invalidate() {
  valid_ = false;
  noticeShown_ = false;
}

void Renderer::draw() {
  if (!session_.active()) return;
  if (session_.rows() < SCREEN_ROWS || session_.columns() < SCREEN_COLUMNS) {
    drawNotice();
    return;
  }
  if (noticeShown_) {
    // Grown back to full size: everything under the notice comes back.
    noticeShown_ = false;
    valid_ = false;
  }
  if (!valid_) {
    // Whatever the terminal shows is forgotten: the next update repaints it whole.
    wbkgdset(stdscr, ' ' | COLOR_PAIR(0));
    werase(stdscr);
    clearok(curscr, TRUE);
    shownStyle_.reset();
  }
  drawCells();
  valid_ = true;
  drawCursor();
  wnoutrefresh(stdscr);
  doupdate();
  const CursorStyle style = cursorStyle(screen_.cursorVisible(), screen_.cursorShape());
  if (style != CursorStyle::Hidden && style != shownStyle_) session_.setCursorShape(cursorShapeCode(style));
  if (style != CursorStyle::Hidden) shownStyle_ = style;
}

void Renderer::drawCells() {
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const Cell cell = screen_.cell(row, column);
      Cell& drawn = drawn_[(row - 1) * SCREEN_COLUMNS + (column - 1)];
      if (valid_ && drawn == cell) continue;
      drawn = cell;
      const TerminalLook& look = looks_[cell.attribute];
      const wchar_t text[2] = {static_cast<wchar_t>(look.blank ? U' ' : glyphs_[cell.character]), 0};
      cchar_t shown;
      setcchar(&shown, text, attributesOf(look), look.pair, nullptr);
      mvwadd_wch(stdscr, row - 1, column - 1, &shown);
    }
  }
}

void Renderer::drawCursor() {
  const bool visible = cursorStyle(screen_.cursorVisible(), screen_.cursorShape()) != CursorStyle::Hidden;
  curs_set(visible ? 1 : 0);
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, screen_.cursorRow() - 1, screen_.cursorColumn() - 1);
}

void Renderer::drawNotice() {
  if (!noticeShown_) {
    wbkgdset(stdscr, ' ' | COLOR_PAIR(0));
    werase(stdscr);
    const std::string notice = sizeNotice(session_.columns(), session_.rows());
    mvwaddnstr(stdscr, 0, 0, notice.c_str(), session_.columns());
    curs_set(0);
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    noticeShown_ = true;
  }
}

}  // namespace platform
