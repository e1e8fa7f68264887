#include "platform/terminal/terminal_keys.h"

#include <algorithm>

namespace platform {

void TerminalKeys::gather(std::optional<int64_t> deadlineMs, Arrival arrival) {
  // The encoding is known once the terminal has started.
  if (!decoder_) decoder_.emplace(terminal_.inputEncoding());
  if (const auto held = decoder_->deadline()) deadlineMs = deadlineMs ? std::min(*deadlineMs, *held) : *held;
  decoded_.clear();
  const std::string input = terminal_.waitForInput(deadlineMs);
  if (!input.empty()) decoder_->feed(input, Terminal::monotonicMs(), decoded_);
  decoder_->expire(Terminal::monotonicMs(), decoded_);
  if (terminal_.tooSmall()) return;
  for (const DecodedKey& decoded : decoded_) {
    switch (decoded.origin) {
      case DecodedKey::Origin::Typed:
        if (arrival == Arrival::Busy) typeAhead_.push(decoded.key);
        else typeAhead_.deliver(decoded.key);
        break;
      case DecodedKey::Origin::Pasted: typeAhead_.deliver(decoded.key); break;
      case DecodedKey::Origin::PasteCut: speaker_.bell(); break;
    }
  }
}

TerminalKeys::Arrival TerminalKeys::sinceLastAsked() const {
  const bool back = lastAnsweredMs_ && Terminal::monotonicMs() - *lastAnsweredMs_ <= WAITING_GAP_MS;
  return back ? Arrival::Waiting : Arrival::Busy;
}

std::optional<KeyEvent> TerminalKeys::answer() {
  lastAnsweredMs_ = Terminal::monotonicMs();
  return typeAhead_.take();
}

std::optional<KeyEvent> TerminalKeys::pollKey() {
  return pollUntil(Terminal::monotonicMs() + clock_.msUntilNextTick());
}

// Never short of the next tick: the loop's own test of the clock must find it moved on.
std::optional<KeyEvent> TerminalKeys::pollKeyWithin(int idleMs) {
  return pollUntil(Terminal::monotonicMs() + std::max(idleMs, clock_.msUntilNextTick()));
}

std::optional<KeyEvent> TerminalKeys::pollUntil(int64_t untilMs) {
  if (typeAhead_.empty()) gather(Terminal::monotonicMs(), sinceLastAsked());
  while (typeAhead_.empty() && Terminal::monotonicMs() < untilMs) gather(untilMs, Arrival::Waiting);
  return answer();
}

KeyEvent TerminalKeys::waitKey() {
  // Back within a tick, the program was waiting all along: what is there now and what comes
  // are alike, and one wait finds both, without a look first.
  const Arrival arrival = sinceLastAsked();
  if (typeAhead_.empty() && arrival == Arrival::Busy) gather(Terminal::monotonicMs(), arrival);
  while (typeAhead_.empty()) gather(std::nullopt, Arrival::Waiting);
  return *answer();
}

}  // namespace platform
