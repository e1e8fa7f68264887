#pragma once
// Waiting for a key with no time limit, the way the tools poll. The loop of polls is the
// keyboard's, so the terminal sleeps until the key comes, with no wake-up meanwhile.

#include "platform/keyboard.h"

namespace console {

inline platform::KeyEvent waitForKey(platform::Keyboard& keyboard) { return keyboard.pollUntilKey(); }

}  // namespace console
