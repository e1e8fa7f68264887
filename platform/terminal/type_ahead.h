#pragma once
// The PC's type-ahead buffer: the keyboard BIOS keeps up to 15 keys that the program has
// not read yet, and a key typed while it is full is lost. Keys typed at the terminal
// while a program is busy (sounding an alert for each key it refuses, say) thus cost it
// at most 15 keys' work, however many were typed or pasted.

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keyboard.h"

namespace platform {

class TypeAhead {
 public:
  static constexpr size_t CAPACITY = 15;

  // False when the buffer is full and the key is dropped.
  bool push(KeyEvent key);
  std::optional<KeyEvent> take();

 private:
  std::deque<KeyEvent> keys_;
};

}  // namespace platform
