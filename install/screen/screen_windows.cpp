// Pop-up windows: the cells they cover are saved when they open and put back when they
// close, straight from and to the screen the user sees.
#include <algorithm>

#include "install/screen/screen_layer.h"

namespace install {
namespace {

constexpr int SHADOW_FORE = 8;
constexpr int SHADOW_BACK = 0;
constexpr int FRAME_FORE = 15;
constexpr int HALF_BLOCK_SIDES_BACK = 7;  // the half of a half-block side that faces the inside

int frameCells(const WindowRecord& window) { return window.frame ? 1 : 0; }

size_t longestTitle(const WindowRecord& window) {
  return window.frame ? std::max(window.topTitle.size(), window.bottomTitle.size()) : 0;
}

// The inside, grown by the frame, then by the shadow to the right and below; a title that
// runs past the right edge widens it, so closing takes the title's tail away too.
ScreenArea windowArea(const WindowRecord& window) {
  const int frame = frameCells(window);
  const int shadow = window.shadow ? 1 : 0;
  ScreenArea area{window.column - frame, window.row - frame, window.column + window.width - 1 + frame + shadow,
                  window.row + window.height - 1 + frame + shadow};
  area.right = std::max(area.right, window.column + static_cast<int>(longestTitle(window)) - 1);
  area.left = std::max(area.left, 1);
  area.top = std::max(area.top, 1);
  area.right = std::min(area.right, platform::SCREEN_COLUMNS);
  area.bottom = std::min(area.bottom, platform::SCREEN_ROWS);
  return area;
}

std::string repeated(int count, uint8_t character) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(character));
}

std::string edge(uint8_t first, std::string_view line, int width, uint8_t last) {
  std::string text(1, static_cast<char>(first));
  text += line.substr(0, static_cast<size_t>(std::max(width, 0)));
  text += static_cast<char>(last);
  return text;
}

}  // namespace

void ScreenLayer::putText(int column, int row, std::string_view text) {
  if (row < 1 || row > platform::SCREEN_ROWS) return;
  if (column < 1) {
    const size_t hidden = static_cast<size_t>(1 - column);
    if (hidden >= text.size()) return;
    text.remove_prefix(hidden);
    column = 1;
  }
  if (column > platform::SCREEN_COLUMNS) return;
  writeAt(column, row, text.substr(0, static_cast<size_t>(platform::SCREEN_COLUMNS - column + 1)));
}

void ScreenLayer::openWindow(WindowRecord& window) {
  const ScreenArea area = windowArea(window);
  window.savedArea = area;
  window.saved.clear();
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) window.saved.push_back(screen_.cell(row, column));
  }
  fillInside(window);
  if (window.frame) drawFrame(window);
  if (window.shadow) drawShadow(window);
}

void ScreenLayer::closeWindow(WindowRecord& window) {
  const ScreenArea& area = window.savedArea;
  auto cell = window.saved.begin();
  for (int row = area.top; row <= area.bottom && cell != window.saved.end(); ++row) {
    for (int column = area.left; column <= area.right && cell != window.saved.end(); ++column) {
      screen_.setCell(row, column, *cell++);
    }
  }
  window.saved.clear();
  window.savedArea = ScreenArea{};
}

void ScreenLayer::refillWindow(const WindowRecord& window) { fillInside(window); }

// White fills are full blocks, as a white background does not exist among the eight.
void ScreenLayer::fillInside(const WindowRecord& window) {
  setColours(window.fillColour, window.fillColour);
  const std::string line = repeated(window.width, window.fillColour == 15 ? FULL_BLOCK : ' ');
  for (int row = window.row; row < window.row + window.height; ++row) putText(window.column, row, line);
}

void ScreenLayer::drawFrame(const WindowRecord& window) {
  const FrameChars& chars = state_.frameChars;
  const int left = window.column - 1;
  const int right = window.column + window.width;
  const int top = window.row - 1;
  const int bottom = window.row + window.height;
  setColours(FRAME_FORE, window.frameColour);
  putText(left, top, edge(chars.topLeft, chars.line, window.width, chars.topRight));
  putText(left, bottom, edge(chars.bottomLeft, chars.line, window.width, chars.bottomRight));
  if (chars.left == LEFT_HALF_BLOCK && chars.right == RIGHT_HALF_BLOCK) {
    setColours(window.frameColour, HALF_BLOCK_SIDES_BACK);
  }
  for (int row = window.row; row < bottom; ++row) {
    putText(left, row, repeated(1, chars.left));
    putText(right, row, repeated(1, chars.right));
  }
  setColours(FRAME_FORE, window.frameColour);
  if (!window.topTitle.empty()) putText(window.column, top, window.topTitle);
  if (!window.bottomTitle.empty()) putText(window.column, bottom, window.bottomTitle);
}

// The shadow repeats the start of the backdrop line in dark grey, below the box and down
// its right side.
void ScreenLayer::drawShadow(const WindowRecord& window) {
  const int frame = frameCells(window);
  const int boxLeft = window.column - frame;
  const int boxTop = window.row - frame;
  const int boxRight = window.column + window.width - 1 + frame;
  const int shadowRow = window.row + window.height + frame;
  const std::string_view line = state_.backdropLine;
  setColours(SHADOW_FORE, SHADOW_BACK);
  putText(boxLeft + 1, shadowRow, line.substr(0, static_cast<size_t>(std::max(window.width + frame, 0))));
  for (int row = boxTop + 1; row <= shadowRow; ++row) putText(boxRight + 1, row, line.substr(0, 1));
}

}  // namespace install
