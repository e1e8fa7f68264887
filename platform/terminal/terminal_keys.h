#pragma once
// Keys from the host terminal, through the PC's type-ahead buffer. An empty poll sleeps
// on the input until the next clock tick, so a program polling in a loop waits instead of
// spinning; a loop that says what it waits for sleeps until a key or its time comes, and
// wakes for nothing else.

#include <optional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/type_ahead.h"

namespace platform {

class TerminalKeys : public KeySource {
 public:
  TerminalKeys(Terminal& terminal, TerminalClock& clock) : terminal_(terminal), clock_(clock) {}

  std::optional<KeyEvent> pollKey() override;
  KeyEvent waitKey() override;
  KeyEvent pollUntilKey() override { return waitKey(); }
  std::optional<KeyEvent> pollKeyWithin(int idleMs) override;

 private:
  // A key, or nothing once the monotonic clock has reached `untilMs`.
  std::optional<KeyEvent> pollUntil(int64_t untilMs);
  // Waits for input until `deadlineMs` (or a held Esc's time, if sooner) and decodes it.
  void gather(std::optional<int64_t> deadlineMs);

  Terminal& terminal_;
  TerminalClock& clock_;
  std::optional<KeyDecoder> decoder_;
  TypeAhead typeAhead_;
  std::vector<KeyEvent> decoded_;
};

}  // namespace platform
