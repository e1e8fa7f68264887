#include "platform/terminal/terminal_keys.h"

#include <algorithm>

namespace platform {

void TerminalKeys::gather(std::optional<int64_t> deadlineMs) {
  // The encoding is known once the terminal has started.
  if (!decoder_) decoder_.emplace(terminal_.inputEncoding());
  if (const auto held = decoder_->deadline()) deadlineMs = deadlineMs ? std::min(*deadlineMs, *held) : *held;
  decoded_.clear();
  if (terminal_.waitForInput(deadlineMs)) decoder_->feed(terminal_.readInput(), Terminal::monotonicMs(), decoded_);
  decoder_->expire(Terminal::monotonicMs(), decoded_);
  for (const KeyEvent key : decoded_) typeAhead_.push(key);
}

std::optional<KeyEvent> TerminalKeys::pollKey() {
  if (auto key = typeAhead_.take()) return key;
  const int64_t now = Terminal::monotonicMs();
  gather(now);
  if (auto key = typeAhead_.take()) return key;
  const int64_t tickMs = now + clock_.msUntilNextTick();
  while (Terminal::monotonicMs() < tickMs) {
    gather(tickMs);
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
