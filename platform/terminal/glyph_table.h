#pragma once
// The character the terminal shows for each CP437 code: its glyph where the terminal's
// character set has it, otherwise a plain ASCII stand-in. Nothing in the table is a
// control character, so no byte of a file or a name reaches the terminal as it stands.

#include <array>
#include <functional>

namespace platform {

using GlyphTable = std::array<char32_t, 256>;

// `encodable` says whether the terminal's locale can show a character.
GlyphTable buildGlyphTable(const std::function<bool(char32_t)>& encodable);

// The ASCII stand-in used when a glyph cannot be shown: line, shade and block glyphs
// keep their look ('|', '-', '+', '#' ...), arrows and guillemets their direction ('^',
// 'v', '<', '>'), anything else becomes '?'.
char32_t asciiFallback(unsigned char code);

}  // namespace platform
