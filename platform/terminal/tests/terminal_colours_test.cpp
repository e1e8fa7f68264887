/*
 * Pins down how a PC attribute byte becomes what a terminal is told to show. ansiColour is checked
 * against a written-out table first, and the colour tests then use it for their expected values,
 * so a wrong mapping shows up in the first test. The rest call lookFor with an attribute, a colour
 * depth and a flag that selects the monochrome adapter's reading of the byte.
 */
#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace platform {
namespace {

TEST(ColourMapping, PcColourNumbersBecomeAnsiOnes) {
  // PC: blue, green, cyan, red, magenta, brown, light grey; ANSI counts red first.
  const short ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two numberings swap the red and blue bits and keep green and bright: PC 1 is ANSI 4, PC 3
  // is 6, and PC 14 is 11.
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColour(pc), ansi[pc]) << "PC colour " << pc;
}

// Backgrounds stop at 7 because the attribute's top bit means blink, not a bright ground.
TEST(ColourMapping, SixteenColoursShowEveryForegroundAsItsOwnColour) {
  for (int back = 0; back < 8; ++back) {
    for (int fore = 0; fore < 16; ++fore) {
      const TerminalLook look = lookFor(makeAttribute(fore, back), ColourDepth::Sixteen, false);
      EXPECT_EQ(look.foreground, ansiColour(fore));
      EXPECT_EQ(look.background, ansiColour(back));
      EXPECT_FALSE(look.bold);
    }
  }
}

TEST(ColourMapping, EightColoursShowBrightAsBold) {
  for (int back = 0; back < 8; ++back) {
    for (int fore = 0; fore < 8; ++fore) {
      const TerminalLook dark = lookFor(makeAttribute(fore, back), ColourDepth::Eight, false);
      // Adding 8 sets the bright bit. Yellow, 14, must give the same ANSI 3 as brown, 6, and
      // differ only in bold.
      const TerminalLook bright = lookFor(makeAttribute(fore + 8, back), ColourDepth::Eight, false);
      EXPECT_EQ(dark.foreground, ansiColour(fore));
      EXPECT_EQ(bright.foreground, ansiColour(fore));
      EXPECT_EQ(bright.background, ansiColour(back));
      EXPECT_FALSE(dark.bold);
      EXPECT_TRUE(bright.bold);
    }
  }
}

TEST(ColourMapping, BlinkIsBlinkAtEveryDepth) {
  for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight, ColourDepth::None}) {
    EXPECT_TRUE(lookFor(makeAttribute(14, 4, true), depth, false).blink);
    EXPECT_FALSE(lookFor(makeAttribute(14, 4), depth, false).blink);
  }
}

// Read as a monochrome screen reads colours: intense is bold, a light ground reverse, and
// a bright colour beside white text on a coloured ground (a marked line, 10 on 1, among
// lines in 15 on 1) reverse too, so that it still stands out.
TEST(ColourMapping, NoColourTerminalKeepsLightOnDarkAndHighlightsApart) {
  struct Row {
    uint8_t attribute;
    bool bold, reverse, blank;
  };
  // High digit ground, low digit text. 0x1A is bright green on blue, so bold and reverse; 0x0A has
  // a black ground and stays merely bold, as does 0x18, dark grey on blue. Equal digits, as in
  // 0x11, hide the text, hence blank.
  const Row rows[] = {
      {0x07, false, false, false}, {0x0F, true, false, false}, {0x70, false, true, false},  {0x1F, true, false, false},
      {0x30, false, true, false},  {0x00, false, false, true}, {0x11, false, false, true},  {0x1A, true, true, false},
      {0x4E, true, true, false},   {0x3F, true, false, false}, {0x17, false, false, false}, {0x0A, true, false, false},
      {0x18, true, false, false},  {0x71, false, true, false},
  };
  for (const auto& row : rows) {
    const TerminalLook look = lookFor(row.attribute, ColourDepth::None, false);
    // The braces widen the byte to int, since a uint8_t would print as a character.
    EXPECT_EQ(look.bold, row.bold) << std::hex << int{row.attribute};
    EXPECT_EQ(look.reverse, row.reverse) << std::hex << int{row.attribute};
    EXPECT_EQ(look.blank, row.blank) << std::hex << int{row.attribute};
  }
}

TEST(ColourMapping, MonochromeAdapterAttributesShowAsUnderlineReverseAndBright) {
  const TerminalLook underline = lookFor(0x01, ColourDepth::Sixteen, true);
  EXPECT_TRUE(underline.underline);
  EXPECT_EQ(underline.foreground, 7);
  EXPECT_EQ(underline.background, 0);
  // 0x09 is 0x01 with the bright bit: still underlined, but in 15 instead of 7.
  EXPECT_TRUE(lookFor(0x09, ColourDepth::Sixteen, true).underline);
  EXPECT_EQ(lookFor(0x09, ColourDepth::Sixteen, true).foreground, 15);
  const TerminalLook reverse = lookFor(0x70, ColourDepth::Sixteen, true);
  EXPECT_EQ(reverse.foreground, 0);
  EXPECT_EQ(reverse.background, 7);
  EXPECT_FALSE(reverse.underline);
  EXPECT_EQ(lookFor(0x00, ColourDepth::Sixteen, true).foreground, 0);
  EXPECT_EQ(lookFor(0x1F, ColourDepth::Sixteen, true).background, 0);  // no colour on the adapter
  // Without colours the same attributes must come out as flags, not as the swapped 0 and 7 above.
  EXPECT_TRUE(lookFor(0x70, ColourDepth::None, true).reverse);
  EXPECT_TRUE(lookFor(0x00, ColourDepth::None, true).blank);
}

}  // namespace
}  // namespace platform
