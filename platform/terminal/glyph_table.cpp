#include "platform/terminal/glyph_table.h"

#include "platform/cp437.h"

namespace platform {
namespace {

struct FallbackRange {
  unsigned char first;
  unsigned char last;
  char32_t ascii;
};

// Frames keep their shape in ASCII: single and double verticals as '|', horizontals as
// '-' and '=', every corner, tee and cross as '+'; shades thicken from '.' to '#'. Arrows,
// pointers and guillemets point the same way in one cell each: the screens put them side
// by side where they want two (the "»» Reading ... ««" line reads ">> Reading ... <<").
constexpr FallbackRange FALLBACKS[] = {
    {0xB0, 0xB0, U'.'}, {0xB1, 0xB1, U':'}, {0xB2, 0xB2, U'#'}, {0xB3, 0xB3, U'|'}, {0xB4, 0xB9, U'+'},
    {0xBA, 0xBA, U'|'}, {0xBB, 0xC3, U'+'}, {0xC4, 0xC4, U'-'}, {0xC5, 0xCC, U'+'}, {0xCD, 0xCD, U'='},
    {0xCE, 0xDA, U'+'}, {0xDB, 0xDF, U'#'}, {0xFE, 0xFE, U'#'}, {0x00, 0x00, U' '}, {0xFF, 0xFF, U' '},
    {0x10, 0x10, U'>'}, {0x11, 0x11, U'<'}, {0x12, 0x12, U'|'}, {0x18, 0x18, U'^'}, {0x19, 0x19, U'v'},
    {0x1A, 0x1A, U'>'}, {0x1B, 0x1B, U'<'}, {0x1D, 0x1D, U'-'}, {0x1E, 0x1E, U'^'}, {0x1F, 0x1F, U'v'},
    {0xAE, 0xAE, U'<'}, {0xAF, 0xAF, U'>'},
};

}  // namespace

char32_t asciiFallback(unsigned char code) {
  for (const auto& range : FALLBACKS) {
    if (code >= range.first && code <= range.last) return range.ascii;
  }
  const char32_t glyph = cp437Glyph(code);
  return glyph >= 0x20 && glyph < 0x7F ? glyph : U'?';
}

GlyphTable buildGlyphTable(const std::function<bool(char32_t)>& encodable) {
  GlyphTable table{};
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = cp437Glyph(static_cast<unsigned char>(code));
    const bool plain = glyph >= 0x20 && glyph < 0x7F;
    table[code] = plain || encodable(glyph) ? glyph : asciiFallback(static_cast<unsigned char>(code));
  }
  return table;
}

}  // namespace platform
