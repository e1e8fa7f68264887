/*
 * Converts between code page 437 bytes and the quoted form in which scripts write them, with
 * backslash escapes and {n} repeats. TextReader takes one element of the source at a time until
 * the text ends or a problem is set. The writers turn each byte into its source form through
 * written(), and writeText also folds long runs into repeats.
 */
#include "tools/script_language/quoted_text.h"

#include <algorithm>
#include <cstdio>

#include "install/image/script_image.h"
#include "platform/cp437.h"

namespace script_language {
namespace {

// Runs shorter than these are written out: a few blanks read better as blanks.
constexpr size_t SHORTEST_BLANK_REPEAT = 10;
// At four, AAAA and A{4} are equally long; from five on the repeat is shorter.
constexpr size_t SHORTEST_REPEAT = 4;
// No text or message holds more; a larger count is surely a slip.
constexpr int LONGEST_REPEAT = install::TEXT_LENGTH;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The length of the UTF-8 sequence a lead byte starts (1 for a broken one).
size_t utf8Length(uint8_t lead) {
  // The lead byte's top bits give the length: C3h starts with 110 and means two bytes, E2h with
  // 1110 three, F0h with 11110 four.
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Keeps only a view of the source, which must outlive the reader. It is meant for a single read(),
// as position and bytes are not reset.
class TextReader {
 public:
  explicit TextReader(std::string_view inside) : inside_(inside) {}

  // Each step either moves at_ forward or sets problem_, so the loop ends. After a problem the
  // bytes gathered so far are dropped.
  tools::Result<std::string> read() {
    while (at_ < inside_.size() && problem_.empty()) step();
    if (!problem_.empty()) return tools::Problem{problem_};
    return bytes_;
  }

 private:
  void step() {
    const auto c = static_cast<uint8_t>(inside_[at_]);
    if (c == '\\') {
      escape();
    } else if (c == '{') {
      repeat();
    } else if (c < 0x20 || c == 0x7F) {
      fail("a control character in a text: write it as \\xHH");
    } else if (c >= 0x80) {
      glyph();
    } else {
      character(c, 1);
    }
  }

  void escape() {
    if (at_ + 1 >= inside_.size()) return fail("a text ends in a lone backslash: write \\\\ for a backslash");
    const char what = inside_[at_ + 1];
    if (what == 'x') {
      // A digit missing at the end of the text counts as a bad one, so \xB is refused without
      // reading past the end.
      const int high = at_ + 2 < inside_.size() ? hexValue(inside_[at_ + 2]) : -1;
      const int low = at_ + 3 < inside_.size() ? hexValue(inside_[at_ + 3]) : -1;
      if (high < 0 || low < 0) return fail("\\x wants two hexadecimal digits, as in \\xB0");
      // \xB0 gives 11 * 16 + 0 = 176 and takes four characters of source.
      return character(static_cast<uint8_t>(high * 16 + low), 4);
    }
    if (what == '\\' || what == '"' || what == '\'' || what == '{') return character(static_cast<uint8_t>(what), 2);
    fail(std::string("unknown escape \\") + what + " (write \\\\ for a backslash)");
  }

  void repeat() {
    const size_t close = inside_.find('}', at_);
    const std::string_view digits = inside_.substr(at_ + 1, close == std::string_view::npos ? 0 : close - at_ - 1);
    // At most three digits, all decimal, are let through, so the stoi below can neither throw nor
    // overflow.
    if (close == std::string_view::npos || digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return fail("{ starts a repeat such as {12}; write \\{ for the character");
    }
    // This also keeps back() off an empty string when a text opens with a repeat.
    if (!repeatable_) return fail("a repeat {n} follows the character it repeats");
    const int count = std::stoi(std::string(digits));
    if (count < 1 || count > LONGEST_REPEAT) return fail("a repeat from 1 to 80, not {" + std::string(digits) + "}");
    // The count includes the character already stored: A{4} appends three more.
    bytes_.append(static_cast<size_t>(count - 1), bytes_.back());
    // A second repeat straight after the first is refused, as in A{2}{3}.
    repeatable_ = false;
    at_ = close + 1;
  }

  void glyph() {
    const size_t length = utf8Length(static_cast<uint8_t>(inside_[at_]));
    const std::string_view sequence = inside_.substr(at_, length);
    // substr shortens a sequence cut off by the end of the text, so its size is compared as well
    // as its continuation bytes.
    const bool whole = length > 1 && sequence.size() == length &&
                       std::all_of(sequence.begin() + 1, sequence.end(),
                                   [](char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; });
    const std::string byte = whole ? platform::utf8ToCp437(sequence) : std::string();
    if (byte.size() != 1) return fail("a character code page 437 does not have: write it as \\xHH");
    // The source position moves by the whole sequence though one byte is stored: ░ is three bytes
    // of UTF-8 and becomes B0h.
    character(static_cast<uint8_t>(byte[0]), sequence.size());
  }

  void character(uint8_t byte, size_t written) {
    bytes_ += static_cast<char>(byte);
    repeatable_ = true;
    at_ += written;
  }

  void fail(std::string message) { problem_ = std::move(message); }

  std::string_view inside_;
  size_t at_ = 0;
  std::string bytes_;
  // True only while the last element read was a character, whether plain, escaped or a glyph.
  bool repeatable_ = false;
  std::string problem_;
};

// One byte as it stands inside double quotes.
std::string written(uint8_t byte, GlyphStyle style) {
  if (byte == '"' || byte == '\\' || byte == '{') return std::string{'\\', static_cast<char>(byte)};
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  // FFh is left out and falls through to \xFF in either style, as do control characters and 7Fh.
  if (style == GlyphStyle::Glyphs && byte >= 0x80 && byte < 0xFF) {
    std::string glyph;
    platform::appendUtf8(glyph, platform::cp437Glyph(byte));
    return glyph;
  }
  // Room for the backslash, the x, two digits and the closing zero.
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  return escape;
}

}  // namespace

tools::Result<std::string> readText(std::string_view inside) { return TextReader(inside).read(); }

// The length is counted after escapes and repeats are resolved, so '\x41' is one character, while
// an empty literal and 'Y{2}' are refused.
tools::Result<uint8_t> readCharacter(std::string_view inside) {
  const tools::Result<std::string> text = readText(inside);
  if (!text) return text.error();
  if (text->size() != 1) return tools::Problem{"a character literal holds one character, as in 'Y'"};
  return static_cast<uint8_t>((*text)[0]);
}

std::string writeText(std::string_view bytes, GlyphStyle style) {
  std::string out = "\"";
  for (size_t at = 0; at < bytes.size();) {
    size_t run = 1;
    while (at + run < bytes.size() && bytes[at + run] == bytes[at]) ++run;
    const auto byte = static_cast<uint8_t>(bytes[at]);
    const std::string one = written(byte, style);
    // Ten blanks become one blank and {10}, nine stay as they are; four zero bytes become \x00{4}.
    if (run >= (byte == ' ' ? SHORTEST_BLANK_REPEAT : SHORTEST_REPEAT)) {
      out += one + "{" + std::to_string(run) + "}";
    } else {
      for (size_t i = 0; i < run; ++i) out += one;
    }
    at += run;
  }
  return out + "\"";
}

// written() escapes for double quotes and leaves an apostrophe bare, which would end this literal
// early.
std::string writeCharacter(uint8_t byte, GlyphStyle style) {
  return "'" + (byte == '\'' ? std::string("\\'") : written(byte, style)) + "'";
}

}  // namespace script_language
