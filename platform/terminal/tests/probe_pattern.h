#pragma once
// The test screen of the terminal probe: every character code and every attribute byte,
// each code on a different attribute, so one screen shows the whole glyph and colour map.

#include "platform/screen.h"

namespace platform {

void drawProbePattern(Screen& screen);

}  // namespace platform

namespace platform {

// A screen as the programs draw them: a shaded backdrop, a framed panel with a shadow, a
// title bar and a few lines of text.
void drawTypicalScreen(Screen& screen);

}  // namespace platform
