/*
 * Draws the console's backdrop, centred text and framed windows, and runs the timed key wait and
 * the page copies that let a panel appear and vanish. drawFrame loads the style's characters into
 * the console's shared BorderSet, then writes the top edge, title, sides, bottom edge, filling and
 * shadow in that order. Colours are selected on the console before text is written, and both
 * drawFrame and paintBackdrop end with the normal colours, so a caller must select its own again
 * before writing inside a frame. A temporary panel calls saveScreen, draws, waits and then calls
 * restoreScreen.
 */
#include "console/frame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/screen.h"
#include "platform/speaker.h"

namespace console {
namespace {

// Lies outside the byte range, so it cannot be mistaken for a character; that is why the table
// holds int and not uint8_t.
constexpr int KEPT = -1;

struct StyleRow {
  FrameStyle style;
  std::array<int, BORDER_COUNT> characters;  // in Border order; KEPT leaves the entry alone
};

constexpr std::array FRAME_STYLES = {
    StyleRow{FrameStyle::Blank, {32, 32, 32, 32, 32, 32, 32, 32, KEPT, KEPT}},
    StyleRow{FrameStyle::Single, {218, 191, 192, 217, 179, 179, 196, 196, 180, 195}},
    StyleRow{FrameStyle::Double, {201, 187, 200, 188, 186, 186, 205, 205, 181, 198}},
    StyleRow{FrameStyle::Solid, {219, 219, 219, 219, 219, 219, 223, 220, KEPT, KEPT}},
    StyleRow{FrameStyle::Mixed, {213, 187, 192, 189, 179, 186, 205, 196, 181, 198}},
};

constexpr uint8_t SHADE = 176;
constexpr int SHADOW_FORE = 8;

// Changes the set in place, so entries marked KEPT carry over from earlier frames: a Solid frame
// drawn after a Double one still has title brackets 181 and 198.
void applyStyle(BorderSet& borders, FrameStyle style) {
  for (const auto& row : FRAME_STYLES) {
    if (row.style != style) continue;
    for (int i = 0; i < BORDER_COUNT; ++i) {
      if (row.characters[i] != KEPT) borders.characters[i] = static_cast<uint8_t>(row.characters[i]);
    }
  }
}

// The run fills the space between the corners, so the line is width + 2 characters long: 52 for a
// width of 50. A width of zero or less gives the two corners alone.
std::string edge(const BorderSet& borders, Border first, Border run, Border last, int width) {
  std::string line(1, static_cast<char>(borders[first]));
  line.append(static_cast<size_t>(width > 0 ? width : 0), static_cast<char>(borders[run]));
  line += static_cast<char>(borders[last]);
  return line;
}

void writeHere(Console& console, int row, int column, std::string_view text) {
  console.screen().locate(row, column);
  console.screen().write(text);
}

// Reads the cell first so that its character survives; only the colours change, and the text under
// a shadow stays readable.
void recolour(platform::Screen& screen, int row, int column, uint8_t attribute) {
  platform::Cell cell = screen.cell(row, column);
  cell.attribute = attribute;
  screen.setCell(row, column, cell);
}

// The shadow falls to the left and below. For a frame at columns 4-55 and rows 15-21 it covers
// column 3 on rows 16-21 and columns 3-54 on row 22, so the frame needs a free column on its left
// and a free row beneath it.
void drawShadow(Console& console, const Frame& frame) {
  // On a black normal background a black shadow would not show, so light grey is used there
  // instead.
  const int back = console.colours.normalBack == 0 ? 7 : 0;
  console.selectColours(SHADOW_FORE, back);
  auto& screen = console.screen();
  // Selecting the colours first lets the screen work out the attribute byte that recolour then
  // stores.
  const uint8_t attribute = screen.attribute();
  for (int row = frame.top + 1; row <= frame.bottom; ++row) recolour(screen, row, frame.left - 1, attribute);
  for (int column = frame.left - 1; column <= frame.right - 1; ++column) {
    recolour(screen, frame.bottom + 1, column, attribute);
  }
}

}  // namespace

void writeAt(Console& console, int row, int column, std::string_view text, int fore, int back) {
  console.selectColours(fore, back);
  writeHere(console, row, column, text);
}

void paintBackdrop(Console& console, BackdropMode mode) {
  auto& screen = console.screen();
  if (console.tool.backdropResetsTextWindow) screen.resetTextWindow();
  console.selectColours(0, console.colours.normalBack);
  // Middle and Bars both spare the first and last rows; Bars then blanks them in the normal
  // colours, while Middle leaves them as they were.
  const int firstRow = mode == BackdropMode::Whole ? 1 : 2;
  const int lastRow = mode == BackdropMode::Whole ? platform::SCREEN_ROWS : platform::SCREEN_ROWS - 1;
  const std::string shade(1, static_cast<char>(SHADE));
  // Column by column from the left, as the screen filled on the PC.
  for (int column = 1; column <= platform::SCREEN_COLUMNS; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) writeHere(console, row, column, shade);
  }
  console.selectNormalColours();
  if (mode == BackdropMode::Bars) {
    const std::string blanks(platform::SCREEN_COLUMNS, ' ');
    writeHere(console, 1, 1, blanks);
    writeHere(console, platform::SCREEN_ROWS, 1, blanks);
  }
}

void printCentred(Console& console, int row, int column, std::string_view text) {
  // Half the length is rounded down: four characters centred on column 40 start at 38 and end at
  // 41. A text too long for its left half starts at column 1 instead.
  int start = column - static_cast<int>(text.size() / 2);
  if (start < 1) start = 1;
  console.screen().locate(row, start);
  console.screen().setCursorVisible(false);
  console.screen().write(text);
}

void drawFrame(Console& console, const Frame& frame) {
  BorderSet& borders = console.borders;
  applyStyle(borders, frame.style);
  const int width = frame.right - frame.left - 1;
  console.selectColours(frame.fore, frame.back);
  if (frame.noTop != TRUE_FLAG) {
    writeHere(console, frame.top, frame.left, edge(borders, Border::TopLeft, Border::TopRun, Border::TopRight, width));
  }
  // Goes over the top edge, so it must be written after it. The brackets, blanks and dots add 7
  // characters: a 26-letter title in a frame with left 4 takes columns 7-39.
  if (!frame.title.empty()) {
    std::string title(1, static_cast<char>(borders[Border::TitleLeft]));
    title += ' ' + frame.title + "... ";
    title += static_cast<char>(borders[Border::TitleRight]);
    writeHere(console, frame.top, frame.left + 3, title);
  }
  const std::string leftSide(1, static_cast<char>(borders[Border::LeftSide]));
  const std::string rightSide(1, static_cast<char>(borders[Border::RightSide]));
  for (int row = frame.top + 1; row <= frame.bottom - 1; ++row) {
    writeHere(console, row, frame.left, leftSide);
    writeHere(console, row, frame.right, rightSide);
  }
  writeHere(console, frame.bottom, frame.left,
            edge(borders, Border::BottomLeft, Border::BottomRun, Border::BottomRight, width));
  // Blanks whatever stood inside the borders, so a window's text has to be written after drawFrame
  // returns.
  if (frame.fill != FALSE_FLAG && width > 0) {
    const std::string blanks(static_cast<size_t>(width), ' ');
    for (int row = frame.top + 1; row <= frame.bottom - 1; ++row) writeHere(console, row, frame.left + 1, blanks);
  }
  if (frame.shadow != FALSE_FLAG) drawShadow(console, frame);
  console.screen().setCursorVisible(false);
  console.selectNormalColours();
}

void alertTone(Console& console) {
  console.machine.speaker.tone(205, platform::TICK_MS);
  console.machine.speaker.tone(200, platform::TICK_MS);
}

namespace {

constexpr float SECONDS_PER_DAY = 86400.0f;

// The clock restarts at midnight; a wait that spans it goes on counting from the old day
// instead of waiting for a key that may never come.
float elapsedSince(float start, float now) { return now < start ? now + SECONDS_PER_DAY : now; }

// One poll of the wait, which may sleep until its end: the terminal wakes for the key or
// the time, not for every tick between.
bool keyTaken(Console& console, float start, float end) {
  // With start 86398 and a 6-second wait, end is 86404; a clock reading of 1 after midnight counts
  // as 86401, which leaves 3 seconds. The cap of one day keeps the milliseconds within an int.
  const float left = std::min(end - elapsedSince(start, console.machine.clock.timerSeconds()), SECONDS_PER_DAY);
  // Rounded up so that a last fraction of a millisecond is still waited for, not turned into a
  // wait of 0.
  return console.machine.keyboard.pollWithin(static_cast<int>(std::ceil(left * 1000.0f))).has_value();
}

}  // namespace

void waitKeyOrTimeout(Console& console, float seconds) {
  platform::Clock& clock = console.machine.clock;
  const float start = clock.timerSeconds();
  const float end = start + seconds;
  // This variant polls at least once, even for a wait of 0 seconds, and goes on while the clock
  // equals the end. The other checks the clock first and may return without polling.
  if (console.tool.waitPollsBeforeClock) {
    do {
      if (keyTaken(console, start, end)) return;
    } while (end >= elapsedSince(start, clock.timerSeconds()));
    return;
  }
  while (end > elapsedSince(start, clock.timerSeconds())) {
    if (keyTaken(console, start, end)) return;
  }
}

// There is one spare page, so saves do not nest: a second save before the restore overwrites the
// first.
void saveScreen(Console& console) { console.screen().copyPage(0, SPARE_PAGE); }

void restoreScreen(Console& console) { console.screen().copyPage(SPARE_PAGE, 0); }

}  // namespace console
