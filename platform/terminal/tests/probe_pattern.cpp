#include "platform/terminal/tests/probe_pattern.h"

namespace platform {

// Cell i holds code i mod 256 on attribute 5i + i/256 mod 256: 5 is odd, so every 256
// cells in a row run through all attributes, and each lap pairs the codes differently.
void drawProbePattern(Screen& screen) {
  for (int i = 0; i < SCREEN_ROWS * SCREEN_COLUMNS; ++i) {
    const auto code = static_cast<uint8_t>(i & 0xFF);
    const auto attribute = static_cast<uint8_t>((i * 5 + i / 256) & 0xFF);
    screen.setCell(i / SCREEN_COLUMNS + 1, i % SCREEN_COLUMNS + 1, Cell{code, attribute});
  }
  screen.setCursorVisible(false);
}

}  // namespace platform
