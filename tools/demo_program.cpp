/*
 * Paints a framed screen once, then reads keys in a loop and logs each one until Esc makes run()
 * return 0. A DemoRun made in run() goes through every helper: it ties the machine to the palette
 * chosen for its adapter and counts the keys read. That count gives both the number printed and
 * the row it is printed on. paintScreen must run before the first logKey, because it clears the
 * screen and draws the frame the log scrolls inside.
 */
#include "tools/demo_program.h"

#include <cstdio>

namespace demo {
namespace {

using platform::Cell;
using platform::makeAttribute;

constexpr int FRAME_TOP = 3;
constexpr int FRAME_BOTTOM = 21;
constexpr int FRAME_LEFT = 10;
constexpr int FRAME_RIGHT = 71;
constexpr int LOG_TOP = 8;  // the key log scrolls between this row and the frame's bottom
constexpr int LOG_BOTTOM = FRAME_BOTTOM - 1;
// Counted from 0: "Key " fills 0-3, the count 4-7, blanks 8-10, "character " 11-20 and its code
// 21-23, so 25 is the second of the five blanks before "scan code".
constexpr int GLYPH_OFFSET = 25;  // in a key's log line
constexpr int TAIL_ROW = 23;
constexpr int STATUS_ROW = 25;

// Colours for a colour adapter and for a monochrome one, which has only normal, bright
// and reverse.
struct Palette {
  uint8_t backdrop;
  uint8_t frame;
  uint8_t text;
  uint8_t log;
  uint8_t status;
};
constexpr Palette COLOUR = {makeAttribute(15, 1), makeAttribute(14, 1), makeAttribute(15, 1), makeAttribute(11, 1),
                            makeAttribute(0, 3)};
constexpr Palette MONOCHROME = {makeAttribute(7, 0), makeAttribute(15, 0), makeAttribute(7, 0), makeAttribute(15, 0),
                                makeAttribute(0, 7)};

// Double-line box characters.
constexpr uint8_t TOP_LEFT = 0xC9, TOP_RIGHT = 0xBB, BOTTOM_LEFT = 0xC8, BOTTOM_RIGHT = 0xBC;
constexpr uint8_t HORIZONTAL = 0xCD, VERTICAL = 0xBA, TEE_LEFT = 0xC7, TEE_RIGHT = 0xB6, THIN_HORIZONTAL = 0xC4;

struct DemoRun {
  platform::Machine& machine;
  Palette palette;
  int keysRead = 0;
};

// Columns count from 1. Text that would pass the last column is cut there and does not wrap; the
// row is not checked.
void put(DemoRun& run, int row, int column, std::string_view text, uint8_t attribute) {
  for (const char c : text) {
    if (column > platform::SCREEN_COLUMNS) break;
    run.machine.screen.setCell(row, column++, Cell{static_cast<uint8_t>(c), attribute});
  }
}

// On an 80-column row the 6 characters of " DEMO " start at column 1 + 74 / 2 = 38. An odd blank
// left over falls on the right.
void putCentred(DemoRun& run, int row, std::string_view text, uint8_t attribute) {
  put(run, row, 1 + (platform::SCREEN_COLUMNS - static_cast<int>(text.size())) / 2, text, attribute);
}

void drawFrame(DemoRun& run) {
  const uint8_t attribute = run.palette.frame;
  // 71 - 10 - 1 = 60 columns lie between the two side borders.
  const int inner = FRAME_RIGHT - FRAME_LEFT - 1;
  put(run, FRAME_TOP, FRAME_LEFT, std::string(1, TOP_LEFT) + std::string(inner, HORIZONTAL) + char(TOP_RIGHT),
      attribute);
  for (int row = FRAME_TOP + 1; row < FRAME_BOTTOM; ++row) {
    put(run, row, FRAME_LEFT, std::string(1, VERTICAL), attribute);
    put(run, row, FRAME_RIGHT, std::string(1, VERTICAL), attribute);
  }
  // Drawn after the sides, because its tees replace the plain verticals already standing on row 7.
  put(run, LOG_TOP - 1, FRAME_LEFT, std::string(1, TEE_LEFT) + std::string(inner, THIN_HORIZONTAL) + char(TEE_RIGHT),
      attribute);
  put(run, FRAME_BOTTOM, FRAME_LEFT, std::string(1, BOTTOM_LEFT) + std::string(inner, HORIZONTAL) + char(BOTTOM_RIGHT),
      attribute);
  putCentred(run, FRAME_TOP, " DEMO ", attribute);
}

void paintScreen(DemoRun& run, const std::string& commandTail) {
  platform::Screen& screen = run.machine.screen;
  screen.setAttribute(run.palette.backdrop);
  screen.clear();
  screen.setCursorVisible(false);
  drawFrame(run);
  putCentred(run, FRAME_TOP + 2, "Every key read is shown with its character and scan code.", run.palette.text);
  putCentred(run, FRAME_TOP + 3, "Esc ends the demo.", run.palette.text);
  if (!commandTail.empty()) put(run, TAIL_ROW, FRAME_LEFT, "Command tail: " + commandTail, run.palette.text);
  // The blank bar comes first: put() colours only the cells its text covers, so the message alone
  // would leave the rest of the row in the backdrop.
  put(run, STATUS_ROW, 1, std::string(platform::SCREEN_COLUMNS, ' '), run.palette.status);
  put(run, STATUS_ROW, 2, "ZORTA companion tools - headless machine demo", run.palette.status);
}

// The newest key goes on the log's bottom row; older ones move up and off.
void logKey(DemoRun& run, platform::KeyEvent key) {
  ++run.keysRead;
  // 20 - 8 + 1 = 13 rows: key 1 goes on row 8, key 13 on row 20, and from key 14 on the log
  // scrolls first and row 20 is written again.
  const int rows = LOG_BOTTOM - LOG_TOP + 1;
  const int row = run.keysRead <= rows ? LOG_TOP + run.keysRead - 1 : LOG_BOTTOM;
  if (run.keysRead > rows) {
    // Only columns 11 to 70 move, so the side borders stay in place.
    run.machine.screen.scroll(LOG_TOP, FRAME_LEFT + 1, LOG_BOTTOM, FRAME_RIGHT - 1, 1, run.palette.text);
  }
  char line[64];
  std::snprintf(line, sizeof line, "Key %4d   character %3d     scan code %3d", run.keysRead, key.character,
                key.scanCode);
  // The character itself goes beside its code, as the screen shows that code.
  if (key.character != 0) line[GLYPH_OFFSET] = static_cast<char>(key.character);
  put(run, row, FRAME_LEFT + 3, line, run.palette.log);
}

}  // namespace

int run(platform::Machine& machine, const std::string& commandTail) {
  DemoRun demo{machine, machine.bios.monochrome() ? MONOCHROME : COLOUR};
  paintScreen(demo, commandTail);
  for (;;) {
    const platform::KeyEvent key = machine.keyboard.read();
    // Logged before the test for Esc, so the closing key is shown and counted too.
    logKey(demo, key);
    if (key.character == platform::key::ESCAPE) return 0;
  }
}

}  // namespace demo
