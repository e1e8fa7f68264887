/*
 * Builds the table from code page 437 to terminal characters for three kinds of terminal, each
 * described by a function that says which characters it can show. A glyph the terminal lacks must
 * come out as an ASCII look-alike, or as '?' where there is none.
 */
#include "platform/terminal/glyph_table.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace platform {
namespace {

// These accept control characters too, so the Unicode and ASCII tests check for themselves that
// none gets into the table.
bool anything(char32_t) { return true; }
bool asciiOnly(char32_t c) { return c < 0x80; }
bool latin1(char32_t c) { return c < 0x100; }

TEST(GlyphTable, UnicodeTerminalShowsEveryCodeAsItsGlyph) {
  const GlyphTable table = buildGlyphTable(anything);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(table[code], cp437Glyph(static_cast<uint8_t>(code))) << "code " << code;
    EXPECT_FALSE(table[code] < 0x20 || table[code] == 0x7F || (table[code] >= 0x80 && table[code] < 0xA0))
        << "code " << code << " would reach the terminal as a control character";
  }
  // Both blanks must be the plain space; a no-break space, U+00A0, would pass the range check
  // above.
  EXPECT_EQ(table[0x00], U' ');
  EXPECT_EQ(table[0xFF], U' ');
  EXPECT_EQ(table[0x01], U'\u263A');
  EXPECT_EQ(table[0x1B], U'\u2190');
  EXPECT_EQ(table[0x7F], U'\u2302');
}

TEST(GlyphTable, AsciiTerminalKeepsFramesShadesAndBlocksReadable) {
  const GlyphTable table = buildGlyphTable(asciiOnly);
  const std::pair<int, char32_t> expected[] = {
      {0xC9, U'+'}, {0xCD, U'='}, {0xBB, U'+'}, {0xBA, U'|'}, {0xC8, U'+'}, {0xBC, U'+'}, {0xDA, U'+'},
      {0xC4, U'-'}, {0xB3, U'|'}, {0xC5, U'+'}, {0xB0, U'.'}, {0xB1, U':'}, {0xB2, U'#'}, {0xDB, U'#'},
      {0xDC, U'#'}, {0xDF, U'#'}, {0xFE, U'#'}, {0x01, U'?'}, {0x82, U'?'}, {0x7F, U'?'}, {0x00, U' '},
      {0xFF, U' '}, {'A', U'A'},  {'~', U'~'},  {0xAF, U'>'}, {0xAE, U'<'}, {0x18, U'^'}, {0x19, U'v'},
      {0x1A, U'>'}, {0x1B, U'<'}, {0x1E, U'^'}, {0x1F, U'v'}, {0x10, U'>'}, {0x11, U'<'},
  };
  for (const auto& [code, shown] : expected) EXPECT_EQ(table[code], shown) << "code " << code;
  // Covers the codes the list above leaves out.
  for (int code = 0; code < 256; ++code) {
    EXPECT_TRUE(table[code] >= 0x20 && table[code] < 0x7F) << "code " << code << " is not printable ASCII";
  }
}

TEST(GlyphTable, EightBitLocaleKeepsTheLettersItHas) {
  const GlyphTable table = buildGlyphTable(latin1);
  EXPECT_EQ(table[0x82], U'\u00E9');
  EXPECT_EQ(table[0xE1], U'\u00DF');
  // The frame corner lies beyond U+00FF and falls back as on an ASCII terminal, while é, U+00E9,
  // stays itself.
  EXPECT_EQ(table[0xC9], U'+');
  EXPECT_EQ(table[0xE0], U'?');  // alpha
  EXPECT_EQ(table[0xAF], U'\u00BB') << "Latin-1 has the guillemets";
  EXPECT_EQ(table[0x18], U'^');
}

}  // namespace
}  // namespace platform
