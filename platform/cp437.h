#pragma once
// Code page 437, the PC's character set. Texts inside the programs are CP437 bytes; these
// tables turn them into Unicode at the edges (terminal, host file names, screen dumps).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph the PC shows for a byte: every code, control codes included, has one
// (0x01 is a smiling face, 0x1B a left arrow); 0x00 and 0xFF show as a blank.
char32_t cp437Glyph(uint8_t code);

// The byte that shows the given character, if CP437 has one. Control glyphs map back to
// their codes, so cp437FromUnicode(cp437Glyph(c)) == c for every c but 0x00 and 0xFF.
std::optional<uint8_t> cp437FromUnicode(char32_t character);

// CP437 bytes to UTF-8 text, one glyph per byte.
std::string cp437ToUtf8(std::string_view text);

// UTF-8 text to CP437 bytes; characters CP437 lacks (and broken UTF-8) become `missing`,
// or are dropped when `missing` is empty. Plain ASCII maps to itself, controls included.
std::string utf8ToCp437(std::string_view text, std::optional<uint8_t> missing = std::nullopt);

// UTF-8 text as its characters; broken UTF-8 becomes U+FFFD, one for each byte it spoils.
std::u32string utf8ToUnicode(std::string_view text);

// Appends the UTF-8 form of one character.
void appendUtf8(std::string& out, char32_t character);

}  // namespace platform
