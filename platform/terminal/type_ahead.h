#pragma once
// The keys the program has not read yet. Keys typed while the program is busy go into the
// PC's type-ahead buffer: the keyboard BIOS kept up to 15, and a key typed while it was full
// was lost, so keys typed ahead (sounding an alert for each key the program refuses, say)
// cost it at most 15 keys' work. Keys the program is waiting for, and pasted text, are
// handed over whole and in order: on the PC nobody could type faster than a waiting
// program reads.

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keyboard.h"

namespace platform {

class TypeAhead {
 public:
  static constexpr size_t CAPACITY = 15;

  // A key typed while the program was busy; false when the buffer is full and the key is
  // dropped.
  bool push(KeyEvent key);
  // A key that is never dropped, after those already there.
  void deliver(KeyEvent key) { keys_.push_back(key); }
  std::optional<KeyEvent> take();
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<KeyEvent> keys_;
};

}  // namespace platform
