/*
 * Checks the code page 437 conversions both ways, for single codes and for whole texts. Some
 * glyphs are pinned by value, since a table wrong in the same way in both directions would still
 * round-trip. Characters without a code are dropped or replaced, as the caller asks.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, EveryCodeButTheTwoBlanksRoundTrips) {
  for (int code = 1; code < 255; ++code) {
    auto back = cp437FromUnicode(cp437Glyph(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    // 0x00, 0x20 and 0xFF share the blank glyph, so its way back is not held to one code.
    if (code != 0x20) {
      EXPECT_EQ(*back, code) << code;
    }
  }
  EXPECT_EQ(cp437Glyph(0x00), U' ');
  EXPECT_EQ(cp437Glyph(0xFF), U' ');
}

TEST(Cp437, ControlCodesHaveGlyphs) {
  EXPECT_EQ(cp437Glyph(0x01), U'\u263A');
  EXPECT_EQ(cp437Glyph(0x1B), U'\u2190');
  EXPECT_EQ(cp437Glyph(0x7F), U'\u2302');
  EXPECT_EQ(cp437Glyph(0xB0), U'\u2591');
  EXPECT_EQ(cp437Glyph(0xFE), U'\u25A0');
}

TEST(Cp437, ConvertsTextBothWays) {
  const std::string bytes = "\xC9\xCD\xBB caf\x82";
  EXPECT_EQ(cp437ToUtf8(bytes), "\u2554\u2550\u2557 caf\u00E9");
  EXPECT_EQ(utf8ToCp437("\u2554\u2550\u2557 caf\u00E9"), bytes);
  EXPECT_EQ(utf8ToCp437("a\u20ACb"), "ab");  // no euro sign in CP437
  EXPECT_EQ(utf8ToCp437("a\u20ACb", uint8_t{'?'}), "a?b");
  EXPECT_EQ(utf8ToCp437("a\xFF"
                        "b",
                        uint8_t{'?'}),
            "a?b");  // broken UTF-8
}

}  // namespace
}  // namespace platform
