#pragma once
// The screen frame: the shaded backdrop, centred text, framed windows, the alert tone,
// the timed key wait, and the one spare page that temporary panels save the screen to.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/flag.h"

namespace console {

enum class BackdropMode : int16_t { Whole = 1, Middle = 2, Bars = 3 };

// A style number outside 0-4 keeps every border character of the previous frame.
enum class FrameStyle : int16_t { Blank = 0, Single = 1, Double = 2, Solid = 3, Mixed = 4 };

struct Frame {
  int left = 1;
  int right = 80;
  int top = 1;
  int bottom = 25;
  FrameStyle style = FrameStyle::Mixed;
  Flag shadow = FALSE_FLAG;
  int fore = 15;
  int back = 1;
  Flag fill = FALSE_FLAG;
  std::string title;
  Flag noTop = FALSE_FLAG;  // only -1 leaves the top border out
};

// The display page that saveScreen and restoreScreen use.
inline constexpr int SPARE_PAGE = 2;

inline constexpr float KEY_WAIT_ERROR = 6;
inline constexpr float KEY_WAIT_HELP = 10;
inline constexpr float KEY_WAIT_FIELD_HELP = 30;

void paintBackdrop(Console& console, BackdropMode mode);
void printCentred(Console& console, int row, int column, std::string_view text);
void drawFrame(Console& console, const Frame& frame);
void alertTone(Console& console);
void waitKeyOrTimeout(Console& console, float seconds);
void saveScreen(Console& console);
void restoreScreen(Console& console);

// Writes text at a cell in the given colours (the cursor ends just after it).
void writeAt(Console& console, int row, int column, std::string_view text, int fore, int back);

}  // namespace console
