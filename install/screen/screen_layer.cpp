/*
 * Draws the script's backdrop, bars and texts, and keeps the stack of script windows. The colours
 * are set first and apply to the writes that follow. The two bar flags in the state tell
 * paintBackground which rows to leave alone, and windows are closed before the backdrop or the
 * whole screen is redrawn, because closing one puts back the cells it covered.
 */
#include "install/screen/screen_layer.h"

#include <algorithm>

#include "platform/screen.h"

namespace install {
namespace {

struct Colours {
  int fore;
  int back;
};

// Each rule overrides the ones before it.
Colours monochromeColours(int fore, int back) {
  Colours colours{0, 7};
  if (back == 0) colours = {7, 0};
  if (fore == 15) colours = {15, 0};
  // Comes last so that equal colours win over the rules above: 0 on 0 gives 7 on 7, not 7 on 0.
  if (fore == back) colours = {7, 7};
  return colours;
}

// The attribute a pair of script colours gives. Colour mode: fore 16 and above is its low
// four bits blinking; back keeps its low three bits. Monochrome: dark backgrounds read as
// normal text, light ones as inverse text, white text as bright, and filled areas (fore
// equal to back) as solid blocks.
uint8_t mappedAttribute(bool colourMode, int fore, int back) {
  if (colourMode) return platform::makeAttribute(fore & 15, back & 7, fore >= 16);
  const Colours colours = monochromeColours(fore, back);
  return platform::makeAttribute(colours.fore, colours.back);
}

constexpr int LAST_ROW = platform::SCREEN_ROWS;
constexpr int LAST_COLUMN = platform::SCREEN_COLUMNS;

bool onScreen(int column, int row) { return column >= 1 && column <= LAST_COLUMN && row >= 1 && row <= LAST_ROW; }

// A negative count gives an empty view, and a text shorter than the count is returned whole.
std::string_view firstCharacters(std::string_view text, int count) {
  return text.substr(0, static_cast<size_t>(std::max(count, 0)));
}

}  // namespace

// Operand 4 is the line character, stored as 80 copies of it; operands 5 and 6 are the left and
// right sides.
FrameChars frameCharsOf(const std::array<uint8_t, 7>& operands) {
  return FrameChars{operands[0], operands[1], operands[2], operands[3], std::string(80, static_cast<char>(operands[4])),
                    operands[5], operands[6]};
}

void ScreenLayer::setColours(int fore, int back) {
  screen_.setAttribute(mappedAttribute(state_.colourMode, fore, back));
}

void ScreenLayer::placeCursor(int column, int row) {
  if (onScreen(column, row)) screen_.locate(row, column);
}

// Only the starting position is checked; the text is written whole, so a caller that has to stop
// short of an edge cuts it first.
void ScreenLayer::writeAt(int column, int row, std::string_view text) {
  if (!onScreen(column, row)) return;
  screen_.locate(row, column);
  screen_.write(text);
}

void ScreenLayer::fillBottomRightCell(uint8_t character, int attributeRow, int attributeColumn) {
  const uint8_t attribute = screen_.cell(attributeRow, attributeColumn).attribute;
  screen_.setCell(LAST_ROW, LAST_COLUMN, platform::Cell{character, attribute});
}

// The last row gets 79 characters by writing and its last cell by setCell, since writing into that
// cell would scroll the screen.
void ScreenLayer::paintBackground() {
  setColours(state_.backdropFore, state_.backdropBack);
  const std::string& line = state_.backdropLine;
  for (int row = state_.topBarOn ? 2 : 1; row < LAST_ROW; ++row) writeAt(1, row, line);
  if (state_.bottomBarOn) return;
  writeAt(1, LAST_ROW, firstCharacters(line, LAST_COLUMN - 1));
  // The line's first character, not its 80th, in the attribute of row 24's last cell.
  fillBottomRightCell(line.empty() ? ' ' : static_cast<uint8_t>(line[0]), LAST_ROW - 1, LAST_COLUMN);
  // From now on the last row counts as taken: repaintBackdrop leaves it alone until setBackdrop or
  // clearScreen resets the flag.
  state_.bottomBarOn = true;
}

void ScreenLayer::hideCursor() { screen_.setCursorVisible(false); }

void ScreenLayer::showCursor() { screen_.setCursorVisible(true); }

void ScreenLayer::setBackdrop(std::string_view line, int fore, int back) {
  // Closing after the painting would put old cells back over the new backdrop.
  closeAllWindows();
  state_.topBarOn = false;
  state_.bottomBarOn = false;
  state_.backdropLine = std::string(line);
  state_.backdropFore = fore;
  state_.backdropBack = back;
  paintBackground();
}

// Keeps both bar flags, so rows in use by the bars are not painted over.
void ScreenLayer::repaintBackdrop() {
  closeAllWindows();
  paintBackground();
}

void ScreenLayer::clearScreen() {
  closeAllWindows();
  setColours(7, 0);
  screen_.clear();
  state_.topBarOn = false;
  state_.bottomBarOn = false;
}

void ScreenLayer::topBar(int fore, int back, std::string_view text) {
  state_.topBarOn = true;
  setColours(fore, back);
  writeAt(1, 1, std::string(LAST_COLUMN, ' '));
  writeAt(1, 1, text);
}

void ScreenLayer::bottomBar(int fore, int back, std::string_view text) {
  state_.bottomBarOn = true;
  setColours(fore, back);
  writeAt(1, LAST_ROW, std::string(LAST_COLUMN - 1, ' '));
  // Takes its attribute from the cell to its left, so the blanks have to be written first.
  fillBottomRightCell(' ', LAST_ROW, LAST_COLUMN - 1);
  writeAt(1, LAST_ROW, firstCharacters(text, LAST_COLUMN - 1));
}

void ScreenLayer::textAt(int column, int row, int fore, int back, std::string_view text) {
  setColours(fore, back);
  writeAt(column, row, text);
}

void ScreenLayer::openScriptWindow(WindowRecord window, const FrameChars& frameChars) {
  // Checked before the frame characters are stored, so a refused window leaves the current ones
  // unchanged.
  if (state_.windows.size() >= static_cast<size_t>(MAX_SCRIPT_WINDOWS)) return;
  state_.frameChars = frameChars;
  state_.windows.push_back(std::move(window));
  // Opened as the record on the stack, not the parameter, so the cells saved in it are there when
  // closeScriptWindow needs them.
  openWindow(state_.windows.back());
}

void ScreenLayer::closeScriptWindow() {
  if (state_.windows.empty()) return;
  closeWindow(state_.windows.back());
  state_.windows.pop_back();
}

void ScreenLayer::clearScriptWindow() {
  if (!state_.windows.empty()) refillWindow(state_.windows.back());
}

// Goes from the top window down, so that where windows overlap each one puts back the cells as
// they were when it opened.
void ScreenLayer::closeAllWindows() {
  while (!state_.windows.empty()) closeScriptWindow();
}

}  // namespace install
