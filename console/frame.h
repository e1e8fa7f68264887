#pragma once
// The screen frame: the shaded backdrop, centred text, framed windows, the alert tone,
// the key waits, and the one spare page that temporary panels save the screen to.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/flag.h"
#include "platform/keyboard.h"

namespace console {

enum class BackdropMode : int16_t { Whole = 1, Middle = 2, Bars = 3 };

// A style number outside 0-4 keeps every border character of the previous frame. That is
// deliberate: the library's border set worked so, as styles 0 and 3 keep the title
// brackets; no tool passes such a number, and the frame tests hold the set to it.
enum class FrameStyle : int16_t { Blank = 0, Single = 1, Double = 2, Solid = 3, Mixed = 4 };

// Written with designated initialisers: where and in what colours are always given, the
// rest defaults to the tools' usual window (style 4, shadow, filled, top border, no
// title) and is named only where a frame differs.
struct Frame {
  int left;
  int right;
  int top;
  int bottom;
  FrameStyle style = FrameStyle::Mixed;
  Flag shadow = TRUE_FLAG;
  int fore;
  int back;
  Flag fill = TRUE_FLAG;
  std::string title{};
  // Only -1 leaves the top border out; another set value still draws it, unlike every
  // other flag. Deliberate, and pinned by the frame tests; MANJOIN passes -1 to extend its
  // dialogue frame downwards.
  Flag noTop = FALSE_FLAG;
};

// The display page that saveScreen and restoreScreen use.
inline constexpr int SPARE_PAGE = 2;

inline constexpr float KEY_WAIT_ERROR = 6;
inline constexpr float KEY_WAIT_HELP = 10;
inline constexpr float KEY_WAIT_FIELD_HELP = 30;

void paintBackdrop(Console& console, BackdropMode mode);
// A text of even length has one character more right of `column` than left of it, and
// nothing is clipped: the tools' screens are laid out on exactly that.
void printCentred(Console& console, int row, int column, std::string_view text);
// Neither clips nor checks: a title runs over the border it is written on, even where the
// top border is left out, and the caller keeps every cell on the screen. Deliberate, as
// the library drew; the callers size their frames and titles for it.
void drawFrame(Console& console, const Frame& frame);
void alertTone(Console& console);
void waitKeyOrTimeout(Console& console, float seconds);
// Waiting for a key with no time limit, the way the tools poll. The loop of polls is the
// keyboard's, so the terminal sleeps until the key comes, with no wake-up meanwhile.
inline platform::KeyEvent waitForKey(platform::Keyboard& keyboard) { return keyboard.pollUntilKey(); }
void saveScreen(Console& console);
void restoreScreen(Console& console);

// Writes text at a cell in the given colours (the cursor ends just after it).
void writeAt(Console& console, int row, int column, std::string_view text, int fore, int back);

}  // namespace console
