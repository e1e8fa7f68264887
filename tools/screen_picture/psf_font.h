#pragma once
// Linux console fonts in PC Screen Font form, versions 1 and 2: the glyph bitmaps and the
// Unicode table that says which characters each glyph shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/screen_picture/picture_error.h"

namespace tools {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  // One glyph after another, `height` rows of `bytesPerRow` bytes, leftmost pixel in the
  // top bit.
  std::vector<uint8_t> bitmaps;
  // The characters each glyph shows, by glyph; empty when the font has no Unicode table.
  // Sequences (a character with combining marks) are left out: a screen cell holds one.
  std::vector<std::vector<char32_t>> characters;

  int glyphCount() const { return height == 0 ? 0 : static_cast<int>(bitmaps.size()) / (height * bytesPerRow); }
  bool hasUnicodeTable() const { return !characters.empty(); }
  // Row `row` (0 at the top) of glyph `glyph`, as its bytes.
  const uint8_t* row(int glyph, int row) const;
};

// The bytes of a whole font file (already uncompressed). Throws PictureError naming `name`
// on anything that is not a well-formed PSF font.
PsfFont parsePsfFont(std::string_view bytes, const std::string& name);

}  // namespace tools
