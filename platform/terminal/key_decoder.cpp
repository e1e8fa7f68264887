#include "platform/terminal/key_decoder.h"

#include "platform/cp437.h"
#include "platform/terminal/key_table.h"

namespace platform {
namespace {

constexpr char ESC = '\x1b';
constexpr std::string_view PASTE_END = "\x1b[201~";
// Longer than any key sequence; a run this long without its final byte is noise.
constexpr size_t LONGEST_SEQUENCE = 32;

struct Parse {
  enum class Step { Key, Skip, Incomplete, PasteStart, PasteEnd };
  Step step = Step::Skip;
  size_t length = 1;
  KeyEvent key{};
};

Parse keyOf(size_t length, std::optional<KeyEvent> key) {
  if (!key) return Parse{Parse::Step::Skip, length, {}};
  return Parse{Parse::Step::Key, length, *key};
}

constexpr Parse INCOMPLETE{Parse::Step::Incomplete, 0, {}};

bool inRange(char c, int low, int high) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= low && byte <= high;
}

// ESC [ parameters intermediates final. Modifiers (the parameters after the first) are
// dropped, so Shift+F1 and Ctrl+Up count as F1 and Up.
Parse parseCsi(std::string_view bytes) {
  if (bytes.size() < 3) return INCOMPLETE;
  if (bytes[2] == '[') {  // the Linux console's F1-F5
    if (bytes.size() < 4) return INCOMPLETE;
    return keyOf(4, keyForSequence(std::string("[[") + bytes[3]));
  }
  size_t end = 2;
  while (end < bytes.size() && inRange(bytes[end], 0x30, 0x3F)) ++end;
  const size_t parametersEnd = end;
  while (end < bytes.size() && inRange(bytes[end], 0x20, 0x2F)) ++end;
  if (end >= bytes.size()) {
    return bytes.size() > LONGEST_SEQUENCE ? Parse{Parse::Step::Skip, bytes.size(), {}} : INCOMPLETE;
  }
  if (!inRange(bytes[end], 0x40, 0x7E)) return Parse{Parse::Step::Skip, end, {}};
  if (parametersEnd != end) return Parse{Parse::Step::Skip, end + 1, {}};
  const std::string_view parameters = bytes.substr(2, parametersEnd - 2);
  std::string_view first = parameters.substr(0, parameters.find(';'));
  const char final = bytes[end];
  if (final == '~' && parameters == "200") return Parse{Parse::Step::PasteStart, end + 1, {}};
  if (final != '~' && first == "1") first = {};
  return keyOf(end + 1, keyForSequence("[" + std::string(first) + final));
}

Parse parseEscape(std::string_view bytes) {
  if (bytes.size() < 2) return INCOMPLETE;
  if (bytes[1] == '[') return parseCsi(bytes);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) return INCOMPLETE;
    return keyOf(3, keyForSequence(bytes.substr(1, 2)));
  }
  // Esc followed by anything else (Alt+letter, a second Esc) is Esc, then that key.
  return Parse{Parse::Step::Key, 1, ESCAPE_KEY};
}

// Only characters CP437 keeps above 127 are typed letters; a character whose CP437 code
// is a control code (U+2190 is the glyph of Esc) would turn into a key nobody pressed.
Parse characterKey(size_t length, char32_t character) {
  const auto code = cp437FromUnicode(character);
  if (!code || *code < 0x80) return Parse{Parse::Step::Skip, length, {}};
  return Parse{Parse::Step::Key, length, KeyEvent{*code, 0}};
}

Parse parseUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0) return Parse{};
  if (bytes.size() < length) {
    for (size_t i = 1; i < bytes.size(); ++i) {
      if (!inRange(bytes[i], 0x80, 0xBF)) return Parse{};
    }
    return INCOMPLETE;
  }
  char32_t character = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if (!inRange(bytes[i], 0x80, 0xBF)) return Parse{};
    character = (character << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return characterKey(length, character);
}

Parse parseFront(std::string_view bytes, InputEncoding encoding) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == ESC) return parseEscape(bytes);
  if (byte < 0x80) return Parse{Parse::Step::Key, 1, keyForByte(byte)};
  switch (encoding) {
    case InputEncoding::Utf8: return parseUtf8(bytes);
    case InputEncoding::Latin1: return characterKey(1, byte);
    case InputEncoding::Ascii: break;
  }
  return Parse{};
}

// Inside a paste: its text, its line ends, and its end.
Parse parsePasted(std::string_view bytes, InputEncoding encoding) {
  switch (bytes[0]) {
    case ESC:
      if (bytes.starts_with(PASTE_END)) return Parse{Parse::Step::PasteEnd, PASTE_END.size(), {}};
      return PASTE_END.starts_with(bytes) ? INCOMPLETE : Parse{};
    case '\r':
      if (bytes.size() < 2) return INCOMPLETE;
      return Parse{Parse::Step::Key, bytes[1] == '\n' ? size_t{2} : size_t{1}, ENTER_KEY};
    case '\n': return Parse{Parse::Step::Key, 1, ENTER_KEY};
    case '\t': return Parse{Parse::Step::Key, 1, TAB_KEY};
    default: break;
  }
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 0x20 || byte == 0x7F) return Parse{};
  return parseFront(bytes, encoding);
}

// Time is up for what is held. Typed, a held Esc is the Esc key, and what followed it is
// read afresh. Pasted, a CR is the paste's last line end, and anything else (a part of the
// paste's end, half a character) is dropped whole: it was never a key.
Parse givenUp(std::string_view held, bool inPaste) {
  if (!inPaste) return held[0] == ESC ? Parse{Parse::Step::Key, 1, ESCAPE_KEY} : Parse{};
  if (held[0] == '\r') return Parse{Parse::Step::Key, 1, ENTER_KEY};
  return Parse{Parse::Step::Skip, held.size(), {}};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, int64_t nowMs, std::vector<DecodedKey>& keys) {
  if (bytes.empty()) return;
  // A paste that fell quiet is over, whether or not expire was called in time to say so.
  if (inPaste_) expire(nowMs, keys);
  lastByteMs_ = nowMs;
  const size_t before = held_.size();
  const bool wasEmpty = held_.empty();
  held_ += bytes;
  decode(keys, false);
  // What is still held began arriving now, unless it is the same bytes held before.
  if (wasEmpty || held_.size() < before + bytes.size()) heldSinceMs_ = nowMs;
}

void KeyDecoder::expire(int64_t nowMs, std::vector<DecodedKey>& keys) {
  if (!deadline() || nowMs < *deadline()) return;
  const bool pasteFellQuiet = inPaste_;
  decode(keys, true);
  if (pasteFellQuiet) inPaste_ = false;
}

// Inside a paste no held Esc is timed out: the rest of the text and its end are on their
// way, however a slow link splits them, unless the link has gone quiet.
std::optional<int64_t> KeyDecoder::deadline() const {
  if (inPaste_) return lastByteMs_ + PASTE_QUIET_MS;
  if (held_.empty()) return std::nullopt;
  return heldSinceMs_ + ESC_TIMEOUT_MS;
}

void KeyDecoder::reset() {
  held_.clear();
  inPaste_ = false;
}

void KeyDecoder::decode(std::vector<DecodedKey>& keys, bool final) {
  size_t position = 0;
  while (position < held_.size()) {
    const std::string_view rest = std::string_view(held_).substr(position);
    Parse parse = inPaste_ ? parsePasted(rest, encoding_) : parseFront(rest, encoding_);
    if (parse.step == Parse::Step::Incomplete) {
      if (!final) break;
      parse = givenUp(rest, inPaste_);
    }
    switch (parse.step) {
      case Parse::Step::Key:
        if (inPaste_) pasted(parse.key, keys);
        else keys.push_back(DecodedKey{parse.key, DecodedKey::Origin::Typed});
        break;
      case Parse::Step::PasteStart:
        inPaste_ = true;
        pastedCount_ = 0;
        break;
      case Parse::Step::PasteEnd: inPaste_ = false; break;
      default: break;
    }
    position += parse.length;
  }
  held_.erase(0, position);
}

void KeyDecoder::pasted(KeyEvent key, std::vector<DecodedKey>& keys) {
  if (pastedCount_ < PASTE_LIMIT) keys.push_back(DecodedKey{key, DecodedKey::Origin::Pasted});
  else if (pastedCount_ == PASTE_LIMIT) keys.push_back(DecodedKey{{}, DecodedKey::Origin::PasteCut});
  if (pastedCount_ <= PASTE_LIMIT) ++pastedCount_;
}

}  // namespace platform
