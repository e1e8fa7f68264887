#include "platform/terminal/locale_text.h"

#include <climits>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/glyph_table.h"

// The locale's wide characters are taken as Unicode code points, as the C library says
// they are.
#ifndef __STDC_ISO_10646__
#error "wchar_t must hold Unicode code points"
#endif

namespace platform {
namespace {

// The character's bytes in the locale's set, or nothing when the set lacks it.
std::string inLocale(char32_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  const size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  return length == static_cast<size_t>(-1) ? std::string() : std::string(bytes, length);
}

uint8_t cp437Of(wchar_t character, uint8_t missing) {
  if (character >= 0 && character < 0x80) return static_cast<uint8_t>(character);
  return cp437FromUnicode(static_cast<char32_t>(character)).value_or(missing);
}

}  // namespace

std::string localeToCp437(std::string_view bytes, uint8_t missing) {
  std::string text;
  std::mbstate_t state{};
  size_t at = 0;
  while (at < bytes.size()) {
    wchar_t character = 0;
    const size_t length = std::mbrtowc(&character, bytes.data() + at, bytes.size() - at, &state);
    if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2)) {
      // One stand-in for each byte that is no character, then a fresh start after it.
      text += static_cast<char>(missing);
      state = std::mbstate_t{};
      ++at;
      continue;
    }
    text += static_cast<char>(cp437Of(character, missing));
    at += length == 0 ? 1 : length;
  }
  return text;
}

std::string cp437ToLocale(std::string_view text) {
  const GlyphTable glyphs = buildGlyphTable([](char32_t glyph) { return !inLocale(glyph).empty(); });
  std::string out;
  for (const char byte : text) out += inLocale(glyphs[static_cast<unsigned char>(byte)]);
  return out;
}

}  // namespace platform
