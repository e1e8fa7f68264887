#pragma once
// The test screen of the terminal probe: every character code and every attribute byte,
// each code on a different attribute, so one screen shows the whole glyph and colour map.

#include "platform/screen.h"

namespace platform {

void drawProbePattern(Screen& screen);

}  // namespace platform
