#include "platform/terminal/terminal_keys.h"

#include <algorithm>

namespace platform {

void TerminalKeys::gather(std::optional<int64_t> deadlineMs) {
  // The encoding is known once the terminal has started.
  if (!decoder_) decoder_.emplace(terminal_.inputEncoding());
  if (const auto held = decoder_->deadline()) deadlineMs = deadlineMs ? std::min(*deadlineMs, *held) : *held;
  decoded_.clear();
  const std::string input = terminal_.waitForInput(deadlineMs);
  if (!input.empty()) decoder_->feed(input, Terminal::monotonicMs(), decoded_);
  decoder_->expire(Terminal::monotonicMs(), decoded_);
  for (const KeyEvent key : decoded_) typeAhead_.push(key);
}

std::optional<KeyEvent> TerminalKeys::pollKey() {
  return pollUntil(Terminal::monotonicMs() + clock_.msUntilNextTick());
}

// Never short of the next tick: the loop's own test of the clock must find it moved on.
std::optional<KeyEvent> TerminalKeys::pollKeyWithin(int idleMs) {
  return pollUntil(Terminal::monotonicMs() + std::max(idleMs, clock_.msUntilNextTick()));
}

std::optional<KeyEvent> TerminalKeys::pollUntil(int64_t untilMs) {
  if (auto key = typeAhead_.take()) return key;
  gather(Terminal::monotonicMs());
  if (auto key = typeAhead_.take()) return key;
  while (Terminal::monotonicMs() < untilMs) {
    gather(untilMs);
    if (auto key = typeAhead_.take()) return key;
  }
  return std::nullopt;
}

KeyEvent TerminalKeys::waitKey() {
  while (true) {
    if (auto key = typeAhead_.take()) return *key;
    gather(std::nullopt);
  }
}

}  // namespace platform
