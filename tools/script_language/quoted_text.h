#pragma once
// Texts and characters as a script's source writes them. Between double quotes, code page
// 437 bytes: printable ASCII as it stands; \xHH for any byte; \\, \", \' and \{ for those
// characters; a code page 437 glyph in UTF-8 (the box and shade characters, say) for its
// byte; and c{n} for n of the character c, so "\xB2{70}" is seventy dark shades. A
// character between single quotes is written the same way: 'Y', ' ', '\xDD'.

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/tool_support/problem.h"

namespace script_language {

// How a written text shows the bytes from 80h up: as \xHH, or as their glyphs.
enum class GlyphStyle : uint8_t { Escapes, Glyphs };

// The bytes of the inside of a pair of double quotes.
tools::Result<std::string> readText(std::string_view inside);
// The byte of the inside of a pair of single quotes: one character.
tools::Result<uint8_t> readCharacter(std::string_view inside);

// Quoted, in the form readText reads back to the same bytes.
std::string writeText(std::string_view bytes, GlyphStyle style);
std::string writeCharacter(uint8_t byte, GlyphStyle style);

}  // namespace script_language
