#pragma once
// A key source fed from a key script. An empty poll lets one clock tick pass; a program
// that goes on waiting long after the script has run out, or that blocks on a key when
// none is left, ends the run with KeysExhausted instead of hanging the test.

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/virtual/key_script.h"
#include "platform/virtual/virtual_clock.h"

namespace platform {

// The program waits for a key and the key script has run out. Deliberately no
// std::exception, so that no catch in a program under test can swallow it.
struct KeysExhausted {};

class ScriptedKeys : public KeySource {
 public:
  // Virtual seconds a program may go on polling after the script has run out.
  static constexpr int64_t IDLE_LIMIT_MS = 15LL * 60 * 1000;

  explicit ScriptedKeys(VirtualClock& clock) : clock_(clock) {}

  void type(std::string_view script);
  void push(KeyEvent key);
  bool empty() const { return items_.empty(); }
  // How many keys the program has taken so far.
  int keysTaken() const { return keysTaken_; }
  // Told of every key taken, as it is taken, in the order added: the machine adds its own
  // first (virtual printers recover "after a key"), and the observers of a run add theirs.
  void addKeyListener(std::function<void(KeyEvent)> listener) { listeners_.push_back(std::move(listener)); }
  // Told each time the program asks for a key, before it gets one: the moment it has done
  // all it does for the keys before.
  void setRequestListener(std::function<void()> listener) { requestListener_ = std::move(listener); }

  std::optional<KeyEvent> pollKey() override;
  KeyEvent waitKey() override;

 private:
  KeyEvent take();
  bool waitReached();

  VirtualClock& clock_;
  std::deque<ScriptItem> items_;
  std::optional<int64_t> waitDeadlineMs_;
  int64_t idleSinceMs_ = -1;
  int keysTaken_ = 0;
  std::deque<std::function<void(KeyEvent)>> listeners_;  // a deque: one added while told stays put
  std::function<void()> requestListener_;
};

}  // namespace platform
