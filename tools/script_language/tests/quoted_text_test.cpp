// Texts and characters as the script source writes them.
#include "tools/script_language/quoted_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script_language {
namespace {

// Holds the reader and the writer of quoted literals to each other. Tables first pin what readText
// and readCharacter make of the characters between the quotes, both the bytes and the exact
// wording of each refusal. The writer's output is then stripped of its quotes and read back, so a
// byte the writer spells wrongly shows up as a difference. The last test fixes the spelling
// itself, which a round trip alone would leave open.
TEST(QuotedText, WhatTheSourceWritesAndTheBytesItMeans) {
  struct Row {
    std::string inside;
    std::string bytes;
  };
  // The C++ compiler takes off one level of backslashes before readText sees the rest. A repeat
  // counts the one character before it, escaped or not: " {5}\xC4{44} {5}" gives 5 + 44 + 5 = 54
  // bytes, and "ab{1}c" doubles nothing.
  const std::vector<Row> rows = {
      {"Press ESC to quit", "Press ESC to quit"},
      {"", ""},
      {"$CURRENTPATH\\\\LPTPICK.EXE", "$CURRENTPATH\\LPTPICK.EXE"},
      {"a \\\"quoted\\\" word, it's", "a \"quoted\" word, it's"},
      {"\\xB0\\xb1\\x00\\xFF", "\xB0\xB1" + std::string(1, '\0') + "\xFF"},
      {"\\xB2{70}", std::string(70, '\xB2')},
      {" {5}\\xC4{44} {5}", std::string(5, ' ') + std::string(44, '\xC4') + std::string(5, ' ')},
      {"ab{1}c", "abc"},
      {"\\{not a repeat}", "{not a repeat}"},
      {"═║╔░▒▓", "\xCD\xBA\xC9\xB0\xB1\xB2"},
      {"═{3}", "\xCD\xCD\xCD"},
      {"\\\\{3}", "\\\\\\"},
      {"}", "}"},
  };
  for (const auto& row : rows) {
    const tools::Result<std::string> read = readText(row.inside);
    // The assertion has to come before *read, which has no value to give when the reading failed.
    ASSERT_TRUE(read) << row.inside << ": " << read.error().message;
    EXPECT_EQ(*read, row.bytes) << row.inside;
  }
}

TEST(QuotedText, WhatTheSourceCannotWrite) {
  struct Row {
    std::string inside;
    std::string problem;
  };
  // A repeat needs a character straight before it, so "{3}" and the second repeat of "a{3}{2}" get
  // the same message. The lone \xC9 is an incomplete UTF-8 sequence and is refused like a
  // character the code page lacks.
  const std::vector<Row> rows = {
      {"C:\\ZORTA", "unknown escape \\Z (write \\\\ for a backslash)"},
      {"ends in \\", "a text ends in a lone backslash: write \\\\ for a backslash"},
      {"\\xG0", "\\x wants two hexadecimal digits, as in \\xB0"},
      {"\\x4", "\\x wants two hexadecimal digits, as in \\xB0"},
      {"{3}", "a repeat {n} follows the character it repeats"},
      {"a{3}{2}", "a repeat {n} follows the character it repeats"},
      {"a{0}", "a repeat from 1 to 80, not {0}"},
      {"a{81}", "a repeat from 1 to 80, not {81}"},
      {"a{", "{ starts a repeat such as {12}; write \\{ for the character"},
      {"a{x}", "{ starts a repeat such as {12}; write \\{ for the character"},
      {"tab\there", "a control character in a text: write it as \\xHH"},
      {"\xE2\x82\xAC uro", "a character code page 437 does not have: write it as \\xHH"},  // the euro sign
      {"\xC9 broken", "a character code page 437 does not have: write it as \\xHH"},
  };
  for (const auto& row : rows) {
    const tools::Result<std::string> read = readText(row.inside);
    ASSERT_FALSE(read) << row.inside;
    EXPECT_EQ(read.error().message, row.problem) << row.inside;
  }
  EXPECT_EQ(readCharacter("YN").error().message, "a character literal holds one character, as in 'Y'");
  EXPECT_EQ(readCharacter("").error().message, "a character literal holds one character, as in 'Y'");
}

TEST(QuotedText, EveryByteWrittenReadsBackInBothStyles) {
  std::string every;
  // The counter is an int because a byte-sized one would wrap before reaching 256 and never end
  // the loop.
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  const std::vector<std::string> texts = {
      every,        std::string(80, '\xB0'), std::string(9, ' ') + "x" + std::string(10, ' '), "{{{{}}}}",
      "\\\\\\\\\"", "\xFE\xFE\xFF"};
  for (const auto style : {GlyphStyle::Escapes, GlyphStyle::Glyphs}) {
    for (const auto& text : texts) {
      const std::string written = writeText(text, style);
      ASSERT_EQ(written.front(), '"');
      ASSERT_EQ(written.back(), '"');
      // readText takes the inside only; the two assertions above make sure that it is quotes that
      // are cut off here.
      const tools::Result<std::string> read = readText(written.substr(1, written.size() - 2));
      ASSERT_TRUE(read) << written << ": " << read.error().message;
      EXPECT_EQ(*read, text) << written;
    }
    for (int byte = 0; byte < 256; ++byte) {
      const std::string written = writeCharacter(static_cast<uint8_t>(byte), style);
      const tools::Result<uint8_t> read = readCharacter(written.substr(1, written.size() - 2));
      ASSERT_TRUE(read) << written << ": " << read.error().message;
      EXPECT_EQ(*read, byte) << written;
    }
  }
}

// Three equal bytes stay as they are and four become {4}, while the five leading spaces stay
// beside a trailing run written as {42}.
TEST(QuotedText, LongRunsAreWrittenAsRepeatsShortOnesAsTheyStand) {
  EXPECT_EQ(writeText(std::string(70, '\xB2'), GlyphStyle::Escapes), "\"\\xB2{70}\"");
  EXPECT_EQ(writeText("\xC4\xC4\xC4", GlyphStyle::Escapes), "\"\\xC4\\xC4\\xC4\"");
  EXPECT_EQ(writeText("     later." + std::string(42, ' '), GlyphStyle::Escapes), "\"     later. {42}\"");
  EXPECT_EQ(writeText("\xC9\xCD\xCD\xCD\xCD\xBB", GlyphStyle::Glyphs), "\"╔═{4}╗\"");
  EXPECT_EQ(writeText("C:\\ZORTA330", GlyphStyle::Glyphs), "\"C:\\\\ZORTA330\"");
  EXPECT_EQ(writeCharacter('Y', GlyphStyle::Escapes), "'Y'");
  EXPECT_EQ(writeCharacter('\'', GlyphStyle::Escapes), "'\\''");
  EXPECT_EQ(writeCharacter(0xDD, GlyphStyle::Escapes), "'\\xDD'");
}

}  // namespace
}  // namespace script_language
