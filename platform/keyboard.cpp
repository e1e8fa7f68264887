#include "platform/keyboard.h"

namespace platform {

std::optional<KeyEvent> Keyboard::poll() {
  if (pendingScan_) {
    KeyEvent left{*pendingScan_, 0};
    pendingScan_.reset();
    return left;
  }
  return source_.pollKey();
}

KeyEvent Keyboard::read() {
  if (auto key = poll()) return *key;
  return source_.waitKey();
}

uint8_t Keyboard::split(KeyEvent key) {
  if (key.extended()) pendingScan_ = key.scanCode;
  return key.character;
}

std::optional<uint8_t> Keyboard::pollCharacter() {
  if (pendingScan_) {
    const uint8_t code = *pendingScan_;
    pendingScan_.reset();
    return code;
  }
  if (auto key = source_.pollKey()) return split(*key);
  return std::nullopt;
}

uint8_t Keyboard::readCharacter() {
  if (auto code = pollCharacter()) return *code;
  return split(source_.waitKey());
}

}  // namespace platform
