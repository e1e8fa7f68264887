/*
 * Hands a program its keys from a source, whole or byte by byte. A read looks first at the scan
 * code that `split` kept back from an extended key, so the bytes stay in order even when a program
 * mixes the two ways of reading.
 */
#include "platform/keyboard.h"

namespace platform {

KeyEvent KeySource::pollUntilKey() {
  for (;;) {
    if (auto key = pollKey()) return *key;
  }
}

std::optional<KeyEvent> KeySource::pollKeyWithin(int) { return pollKey(); }

std::optional<KeyEvent> Keyboard::poll() {
  if (auto left = pendingScanKey()) return left;
  return source_.pollKey();
}

KeyEvent Keyboard::pollUntilKey() {
  if (auto left = pendingScanKey()) return *left;
  return source_.pollUntilKey();
}

std::optional<KeyEvent> Keyboard::pollWithin(int idleMs) {
  if (auto left = pendingScanKey()) return left;
  return source_.pollKeyWithin(idleMs);
}

// The scan code of a half-read extended key, which comes back as a character key.
std::optional<KeyEvent> Keyboard::pendingScanKey() {
  if (!pendingScan_) return std::nullopt;
  const KeyEvent left{*pendingScan_, 0};
  pendingScan_.reset();
  return left;
}

KeyEvent Keyboard::read() {
  if (auto key = poll()) return *key;
  return source_.waitKey();
}

// F1, (0, 59), returns 0 here and leaves 59 for the next read. The callers have emptied
// pendingScan_ before they come here, so no kept code is overwritten.
uint8_t Keyboard::split(KeyEvent key) {
  if (key.extended()) pendingScan_ = key.scanCode;
  return key.character;
}

std::optional<uint8_t> Keyboard::pollCharacter() {
  if (auto left = pendingScanKey()) return left->character;
  if (auto key = source_.pollKey()) return split(*key);
  return std::nullopt;
}

uint8_t Keyboard::readCharacter() {
  if (auto code = pollCharacter()) return *code;
  return split(source_.waitKey());
}

}  // namespace platform
