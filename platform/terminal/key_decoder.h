#pragma once
// Terminal input bytes to PC keys. Pure: bytes and the time they arrived go in, keys come
// out; nothing here reads a descriptor or a clock. An Esc byte alone is held for
// ESC_TIMEOUT_MS in case the rest of an escape sequence follows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform {

// How the terminal sends characters beyond ASCII.
enum class InputEncoding {
  Utf8,
  Latin1,  // one byte per character, ISO 8859-1
  Ascii,   // bytes above 127 mean nothing and are dropped
};

class KeyDecoder {
 public:
  // Short enough that Esc reaches the program well inside 50 ms even when the wait for it
  // starts just before a clock tick; long enough for a sequence split by a slow link.
  static constexpr int64_t ESC_TIMEOUT_MS = 25;

  explicit KeyDecoder(InputEncoding encoding = InputEncoding::Utf8) : encoding_(encoding) {}

  // Bytes that arrived at `nowMs`; the keys they complete are appended to `keys`.
  void feed(std::string_view bytes, int64_t nowMs, std::vector<KeyEvent>& keys);
  // Gives up on a held sequence whose time is over at `nowMs`: a held Esc becomes the Esc
  // key, a broken character is dropped.
  void expire(int64_t nowMs, std::vector<KeyEvent>& keys);
  // When `expire` should next be called, if bytes are held.
  std::optional<int64_t> deadline() const;
  // Forgets held bytes (after the terminal was handed to a child program).
  void reset();

 private:
  void decode(std::vector<KeyEvent>& keys, bool final);

  InputEncoding encoding_;
  std::string held_;
  int64_t heldSinceMs_ = 0;
};

}  // namespace platform
