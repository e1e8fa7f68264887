/*
 * Checks that a screen turned into a dump and read back gives the same dump again, and that
 * damaged dumps are refused. One screen with varied cells and an unusual cursor serves both tests,
 * the second of which cuts or replaces single pieces of its dump.
 */
#include "platform/virtual/screen_dump.h"

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

Screen variedScreen() {
  Screen screen;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const int index = (row - 1) * SCREEN_COLUMNS + column;
      // Every code but the two blanks, which a dump cannot tell from the space.
      const auto code = static_cast<uint8_t>(1 + index % 254);
      // The attribute changes every seven cells, so the rows hold many short runs, some cut by a
      // row's end. It wraps to 0 at index 1792, since 1792 / 7 = 256.
      screen.setCell(row, column, Cell{code, static_cast<uint8_t>(index / 7 % 256)});
    }
  }
  screen.locate(7, 33);
  screen.setCursorShape(CursorShape{3, 7});
  return screen;
}

TEST(ScreenDump, ReadsBackTheScreenItWasMadeFrom) {
  const std::string dump = screenDump(variedScreen());
  const auto read = readScreenDump(dump + "exited with code 0\nLPT1: 0 bytes\n");
  ASSERT_TRUE(read);
  // Comparing dumps covers glyphs, attributes and cursor in one go.
  EXPECT_EQ(screenDump(*read), dump);
  Screen hidden;
  hidden.setCursorVisible(false);
  EXPECT_FALSE(readScreenDump(screenDump(hidden))->cursorVisible());
}

TEST(ScreenDump, TextThatIsNotADumpReadsAsNothing) {
  const std::string dump = screenDump(variedScreen());
  // The 1 added steps over the newline, so the offset is the start of the first attribute row and
  // the replacements below swap just that row.
  const size_t attributes = dump.find("\n01: ") + 1;
  const size_t cursor = dump.find("cursor: ");
  const std::array broken = {
      std::string(),
      dump.substr(0, cursor),                                                               // no cursor line
      dump.substr(1),                                                                       // a text row one short
      dump.substr(0, attributes) + "01: 07*81" + dump.substr(dump.find('\n', attributes)),  // a row too long
      dump.substr(0, attributes) + "02: 07*80" + dump.substr(dump.find('\n', attributes)),  // rows out of order
      dump.substr(0, cursor) + "cursor: row 26 column 1 shown shape 6-7\n",
      dump.substr(0, cursor) + "cursor: row 1 column 1 blinking shape 6-7\n",
  };
  for (const std::string& text : broken) EXPECT_FALSE(readScreenDump(text)) << text.substr(0, 200);
}

}  // namespace
}  // namespace platform
