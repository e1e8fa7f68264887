#pragma once
// The 256 glyphs of code page 437 in the 8x16 cells of the PC's VGA text mode, taken from a
// console font by its Unicode table, so that every code lands on its own glyph whatever
// order the font keeps them in.

#include <array>
#include <cstdint>
#include <string>

#include "tools/screen_picture/picture_error.h"
#include "tools/screen_picture/psf_font.h"

namespace tools {

inline constexpr int GLYPH_WIDTH = 8;
inline constexpr int GLYPH_HEIGHT = 16;

// Sixteen rows, top first; the leftmost pixel is the top bit.
using GlyphBitmap = std::array<uint8_t, GLYPH_HEIGHT>;

class Cp437Font {
 public:
  // Throws PictureError naming `name` when the font's cells are not 8x16, it has no
  // Unicode table, or a code's character has no glyph in it.
  Cp437Font(const PsfFont& font, const std::string& name);

  const GlyphBitmap& glyph(uint8_t code) const { return glyphs_[code]; }

 private:
  std::array<GlyphBitmap, 256> glyphs_{};
};

}  // namespace tools
