#include "platform/virtual/scripted_keys.h"

namespace platform {

void ScriptedKeys::type(std::string_view script) {
  // The script is parsed completely before anything is queued, so a bad one adds no keys.
  for (auto& item : parseKeyScript(script)) items_.push_back(item);
}

void ScriptedKeys::push(KeyEvent key) { items_.push_back(ScriptItem{ScriptItem::Kind::Key, key, 0}); }

KeyEvent ScriptedKeys::take() {
  const KeyEvent key = items_.front().key;
  items_.pop_front();
  idleSinceMs_ = -1;
  ++keysTaken_;
  // By index: a listener may add another, which is told from the next key on.
  for (size_t i = 0, told = listeners_.size(); i < told; ++i) listeners_[i](key);
  return key;
}

// True when the wait at the front of the script is over (and removes it).
bool ScriptedKeys::waitReached() {
  // The wait starts when it is first reached, not when it was typed.
  if (!waitDeadlineMs_) waitDeadlineMs_ = clock_.nowMs() + items_.front().waitMs;
  if (clock_.nowMs() < *waitDeadlineMs_) return false;
  items_.pop_front();
  waitDeadlineMs_.reset();
  return true;
}

std::optional<KeyEvent> ScriptedKeys::pollKey() {
  if (requestListener_) requestListener_();
  while (!items_.empty() && items_.front().kind == ScriptItem::Kind::Wait) {
    if (!waitReached()) {
      clock_.advanceToNextTick();
      return std::nullopt;
    }
  }
  if (!items_.empty()) return take();
  // Idle time counts from the first poll that finds the queue empty; taking a key resets it.
  if (idleSinceMs_ < 0) idleSinceMs_ = clock_.nowMs();
  if (clock_.nowMs() - idleSinceMs_ > IDLE_LIMIT_MS) throw KeysExhausted();
  clock_.advanceToNextTick();
  return std::nullopt;
}

KeyEvent ScriptedKeys::waitKey() {
  if (requestListener_) requestListener_();
  while (!items_.empty() && items_.front().kind == ScriptItem::Kind::Wait) {
    if (!waitDeadlineMs_) waitDeadlineMs_ = clock_.nowMs() + items_.front().waitMs;
    // If polls have already used part of the wait, only the rest is skipped.
    clock_.advanceMs(*waitDeadlineMs_ - clock_.nowMs());
    waitReached();
  }
  if (items_.empty()) throw KeysExhausted();
  return take();
}

}  // namespace platform
