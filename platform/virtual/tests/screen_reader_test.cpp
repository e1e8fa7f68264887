/*
 * Checks the trimming helpers on plain strings, then reads rows back from a screen with text at
 * both edges.
 */
#include "platform/virtual/screen_reader.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScreenReader, TrimsBlanksOnlyWhereAsked) {
  struct Case {
    std::string_view text;
    std::string_view withoutEnd;
    std::string_view withoutEither;
  };
  for (const Case& c : {Case{"", "", ""}, Case{"    ", "", ""}, Case{"word", "word", "word"},
                        Case{"  two words  ", "  two words", "two words"}}) {
    EXPECT_EQ(trimEnd(c.text), c.withoutEnd) << '"' << c.text << '"';
    EXPECT_EQ(trim(c.text), c.withoutEither) << '"' << c.text << '"';
  }
}

// Columns count from 1, so the last one is 80; a row the program left alone reads empty.
TEST(ScreenReader, ReadsRowsAndColumnsAsTheProgramsCountThem) {
  Screen screen;
  screen.locate(3, 1);
  screen.write("  left");
  screen.locate(3, 78);
  screen.write("end");
  EXPECT_EQ(textAt(screen, 3, 3, 4), "left");
  // Ten characters are asked for but only columns 78 to 80 remain, so the result is cut at the
  // row's end.
  EXPECT_EQ(textAt(screen, 3, 78, 10), "end");
  // Leading blanks and the gap stay: 6 + 71 + 3 = 80 characters.
  EXPECT_EQ(trimmedRow(screen, 3), "  left" + std::string(71, ' ') + "end");
  EXPECT_EQ(trimmedRow(screen, 4), "");
}

}  // namespace
}  // namespace platform
