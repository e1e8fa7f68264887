#pragma once
// Keys from the host terminal, through the PC's type-ahead buffer. An empty poll sleeps
// on the input until the next clock tick, so a program polling in a loop waits instead of
// spinning; a loop that says what it waits for sleeps until a key or its time comes, and
// wakes for nothing else.
//
// Keys that piled up while the program was busy are held to the buffer's 15; keys that
// come while it waits for one, and pasted text, are all handed over in order. While the
// terminal is too small to show the screen, keys are dropped: nobody can see what they
// would answer.

#include <optional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_clock.h"
#include "platform/terminal/type_ahead.h"

namespace platform {

class TerminalKeys : public KeySource {
 public:
  // A program back for its next key within this long of the last was waiting all along:
  // a loop of polls is away no longer between them, and nobody types 15 keys in a tick.
  static constexpr int64_t WAITING_GAP_MS = TICK_MS;

  // `speaker` sounds the tone of a paste cut short.
  TerminalKeys(Terminal& terminal, TerminalClock& clock, Speaker& speaker)
      : terminal_(terminal), clock_(clock), speaker_(speaker) {}

  std::optional<KeyEvent> pollKey() override;
  KeyEvent waitKey() override;
  KeyEvent pollUntilKey() override { return waitKey(); }
  std::optional<KeyEvent> pollKeyWithin(int idleMs) override;

 private:
  // When the keys of one read came: while the program was busy, or while it waited.
  enum class Arrival { Busy, Waiting };

  // A key, or nothing once the monotonic clock has reached `untilMs`.
  std::optional<KeyEvent> pollUntil(int64_t untilMs);
  // When what is there already, as the program asks again, came.
  Arrival sinceLastAsked() const;
  // The next key, if any, noting when the program last had an answer.
  std::optional<KeyEvent> answer();
  // Waits for input until `deadlineMs` (or a held Esc's time, if sooner) and decodes it.
  void gather(std::optional<int64_t> deadlineMs, Arrival arrival);

  Terminal& terminal_;
  TerminalClock& clock_;
  Speaker& speaker_;
  std::optional<KeyDecoder> decoder_;
  TypeAhead typeAhead_;
  std::vector<DecodedKey> decoded_;
  // Until the program first asks, it is busy starting.
  std::optional<int64_t> lastAnsweredMs_;
};

}  // namespace platform
