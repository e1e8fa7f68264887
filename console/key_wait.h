#pragma once
// Waiting for a key with no time limit, the way the tools poll: an empty poll lets the
// machine idle until the next clock tick, so the wait costs no CPU to speak of.

#include "platform/keyboard.h"

namespace console {

inline platform::KeyEvent waitForKey(platform::Keyboard& keyboard) {
  for (;;) {
    if (auto key = keyboard.poll()) return *key;
  }
}

}  // namespace console
