#pragma once
// A key as one 16-bit number: an ordinary key is its character code, an extended key the
// negative of its scan code.

#include <cstdint>

#include "platform/keyboard.h"

namespace console {

using KeyCode = int16_t;

inline constexpr KeyCode KEY_BACKSPACE = 8;
inline constexpr KeyCode KEY_ENTER = 13;
inline constexpr KeyCode KEY_ESCAPE = 27;
inline constexpr KeyCode KEY_F1 = -59;
inline constexpr KeyCode KEY_HOME = -71;
inline constexpr KeyCode KEY_UP = -72;
inline constexpr KeyCode KEY_PAGE_UP = -73;
inline constexpr KeyCode KEY_LEFT = -75;
inline constexpr KeyCode KEY_RIGHT = -77;
inline constexpr KeyCode KEY_END = -79;
inline constexpr KeyCode KEY_DOWN = -80;
inline constexpr KeyCode KEY_PAGE_DOWN = -81;
inline constexpr KeyCode KEY_INSERT = -82;
inline constexpr KeyCode KEY_DELETE = -83;

inline KeyCode keyCodeOf(platform::KeyEvent key) {
  return key.extended() ? static_cast<KeyCode>(-key.scanCode) : static_cast<KeyCode>(key.character);
}

}  // namespace console
