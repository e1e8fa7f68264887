/*
 * Queues keys first in, first out; a sixteenth is refused, so the fifteen already waiting are
 * never displaced.
 */
#include "platform/terminal/type_ahead.h"

namespace platform {

bool TypeAhead::push(KeyEvent key) {
  if (keys_.size() >= CAPACITY) return false;
  keys_.push_back(key);
  return true;
}

std::optional<KeyEvent> TypeAhead::take() {
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace platform
