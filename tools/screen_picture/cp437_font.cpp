/*
 * Rearranges a console font so that a code page 437 code indexes its glyph directly. The
 * constructor checks the cell size and the Unicode table, then takes each code to its character,
 * the character to the font's glyph number, and copies that glyph's rows. A code without a glyph
 * throws, so a finished object has all 256 filled in.
 */
#include "tools/screen_picture/cp437_font.h"

#include <cstdio>
#include <unordered_map>

#include "platform/cp437.h"
#include "tools/screen_picture/picture_error.h"

namespace tools {
namespace {

// Where two glyphs claim one character, the first is taken.
std::unordered_map<char32_t, int> glyphsByCharacter(const PsfFont& font) {
  std::unordered_map<char32_t, int> glyphs;
  for (int glyph = 0; glyph < static_cast<int>(font.characters.size()); ++glyph) {
    for (const char32_t character : font.characters[static_cast<size_t>(glyph)]) glyphs.emplace(character, glyph);
  }
  return glyphs;
}

std::string missingGlyph(uint8_t code, char32_t character) {
  char text[64];
  std::snprintf(text, sizeof text, "has no glyph for code %02Xh (U+%04X)", code, static_cast<unsigned>(character));
  return text;
}

}  // namespace

Cp437Font::Cp437Font(const PsfFont& font, const std::string& name) {
  const std::string prefix = "the console font " + name + " ";
  if (font.width != GLYPH_WIDTH || font.height != GLYPH_HEIGHT) {
    throw PictureError(prefix + "has " + std::to_string(font.width) + "x" + std::to_string(font.height) +
                       " cells, not the VGA's 8x16");
  }
  if (!font.hasUnicodeTable()) throw PictureError(prefix + "has no Unicode table to place the codes by");
  const auto glyphs = glyphsByCharacter(font);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code < 256; ++code) {
    // 00h and FFh show as blanks on the PC, and the code page table gives them the space.
    const char32_t character = platform::cp437Glyph(static_cast<uint8_t>(code));
    const auto found = glyphs.find(character);
    if (found == glyphs.end()) throw PictureError(prefix + missingGlyph(static_cast<uint8_t>(code), character));
    for (int row = 0; row < GLYPH_HEIGHT; ++row) {
      // One byte holds the whole row because the width was checked to be 8 above; a wider font
      // would need more bytes per row.
      glyphs_[static_cast<size_t>(code)][row] = *font.row(found->second, row);
    }
  }
}

}  // namespace tools
