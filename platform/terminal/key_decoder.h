#pragma once
// Terminal input bytes to PC keys. Pure: bytes and the time they arrived go in, keys come
// out; nothing here reads a descriptor or a clock. An Esc byte alone is held for
// ESC_TIMEOUT_MS in case the rest of an escape sequence follows.
//
// A bracketed paste (the terminal sends ESC[200~ before the pasted text and ESC[201~ after
// it) is text, not keys pressed: its characters and Tabs come out as typed keys, each line
// end (CR, LF or the pair) as one Enter, and its other control bytes, Esc among them, are
// dropped, so a paste can never press Esc or Backspace. A paste whose end never comes (a
// link that broke, a terminal gone mid-paste) ends after PASTE_QUIET_MS without a byte, so
// the keys typed after it are keys again.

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

// A key as the terminal sent it: typed, or a character of a pasted text. A PasteCut
// carries no key: it stands where a paste went beyond PASTE_LIMIT characters, the rest of
// which is dropped.
struct DecodedKey {
  enum class Origin { Typed, Pasted, PasteCut };
  KeyEvent key{};
  Origin origin = Origin::Typed;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

class KeyDecoder {
 public:
  // Short enough that Esc reaches the program well inside 50 ms even when the wait for it
  // starts just before a clock tick; long enough for a sequence split by a slow link.
  static constexpr int64_t ESC_TIMEOUT_MS = 25;
  // Pages of text, more than any field or answer takes, yet few enough that a paste of a
  // whole file by mistake costs the program no more than a moment's work.
  static constexpr size_t PASTE_LIMIT = 4096;
  // Far longer than any pause inside one paste over a slow link, short enough that a user
  // whose Esc did nothing tries again just after.
  static constexpr int64_t PASTE_QUIET_MS = 1000;

  explicit KeyDecoder(InputEncoding encoding = InputEncoding::Utf8) : encoding_(encoding) {}

  // Bytes that arrived at `nowMs`; the keys they complete are appended to `keys`.
  void feed(std::string_view bytes, int64_t nowMs, std::vector<DecodedKey>& keys);
  // Gives up on a held sequence whose time is over at `nowMs`: a held Esc becomes the Esc
  // key, a broken character is dropped. A paste quiet for PASTE_QUIET_MS ends: a CR held
  // in it is its last Enter, anything else held (a part of its end) is dropped.
  void expire(int64_t nowMs, std::vector<DecodedKey>& keys);
  // When `expire` should next be called, if bytes are held or a paste is under way.
  std::optional<int64_t> deadline() const;
  // Forgets held bytes and a paste under way (after the terminal was handed to a child
  // program).
  void reset();

 private:
  void decode(std::vector<DecodedKey>& keys, bool final);
  void pasted(KeyEvent key, std::vector<DecodedKey>& keys);

  InputEncoding encoding_;
  bool inPaste_ = false;
  size_t pastedCount_ = 0;
  int64_t lastByteMs_ = 0;
  std::string held_;
  int64_t heldSinceMs_ = 0;
};

}  // namespace platform
