#pragma once
// A key as one 16-bit number: an ordinary key is its character code, an extended key the
// negative of its scan code. Keys known by their character are platform::key's codes.

#include <cstdint>

#include "platform/keyboard.h"

namespace console {

using KeyCode = int16_t;

inline constexpr KeyCode KEY_F1 = -platform::scan::F1;
inline constexpr KeyCode KEY_HOME = -platform::scan::HOME;
inline constexpr KeyCode KEY_UP = -platform::scan::UP;
inline constexpr KeyCode KEY_PAGE_UP = -platform::scan::PAGE_UP;
inline constexpr KeyCode KEY_LEFT = -platform::scan::LEFT;
inline constexpr KeyCode KEY_RIGHT = -platform::scan::RIGHT;
inline constexpr KeyCode KEY_END = -platform::scan::END;
inline constexpr KeyCode KEY_DOWN = -platform::scan::DOWN;
inline constexpr KeyCode KEY_PAGE_DOWN = -platform::scan::PAGE_DOWN;
inline constexpr KeyCode KEY_INSERT = -platform::scan::INSERT;
inline constexpr KeyCode KEY_DELETE = -platform::scan::DELETE;

inline KeyCode keyCodeOf(platform::KeyEvent key) {
  return key.extended() ? static_cast<KeyCode>(-key.scanCode) : static_cast<KeyCode>(key.character);
}

}  // namespace console
