/*
 * Checks the error panel on the headless PC: where it is drawn and in which colours, that it
 * sounds its tone and puts the screen back, that it closes on a key or after six seconds, and that
 * a bad message index throws. The tests place the cursor on row 6 and show the second message. The
 * panel is gone when the call returns, so its look is read from the screen kept at the key that
 * closed it.
 */
#include "console/error_panel.h"

#include <gtest/gtest.h>

#include "console/tests/console_fixture.h"
#include "platform/runtime_failure.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_dump.h"

namespace console {
namespace {

using platform::makeAttribute;
using testing::ConsoleFixture;

// Messages are numbered from 1, so index 2 is the drive message and 1 and 2 are the only valid
// ones.
const MessageTable MESSAGES = {"First", "Selected drive is not ready"};

void showOnRow6(ConsoleFixture& f, std::string& keyText) {
  f.console().selectNormalColours();
  f.screen().locate(6, 24);
  showErrorPanel(f.console(), 2, MESSAGES, keyText);
}

TEST(ErrorPanel, OpensBelowTheCursorRowCentredOnColumn40) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  platform::KeyScreens screens(f.vm());
  // Each row gets its own letter, 'a' plus the row (row 8 is all 'i'), so a cell restored from the
  // wrong row would show.
  for (int row = 5; row <= 11; ++row) {
    f.screen().locate(row, 1);
    f.screen().write(std::string(80, static_cast<char>('a' + row)));
  }
  const std::string cellsBefore = platform::screenText(f.screen()) + platform::screenAttributes(f.screen());
  f.vm().type("x");
  // Not empty at the start, so that the check for an empty text below proves the panel cleared it.
  std::string keyText = "N";
  showOnRow6(f, keyText);
  const platform::Screen& shown = screens.atKey(1);
  // 27 characters: text from column 27, frame from 25 to 55, shadow in column 24 and row 10.
  EXPECT_EQ(shown.rowText(7).substr(24, 31), "\xD5\xCD\xCD\xB5 Error... \xC6" + std::string(15, '\xCD') + "\xBB");
  // substr counts from 0, so 24 is screen column 25; the 31 cells are the 27 of the message, a
  // blank on each side and the two borders.
  EXPECT_EQ(shown.rowText(8).substr(24, 31), "\xB3 Selected drive is not ready \xBA");
  EXPECT_EQ(shown.rowText(9).substr(24, 31), "\xC0" + std::string(29, '\xC4') + "\xBD");
  EXPECT_EQ(shown.cell(7, 25).attribute, makeAttribute(14, 4));
  EXPECT_EQ(shown.cell(8, 26).attribute, makeAttribute(14, 4));
  EXPECT_EQ(shown.cell(8, 27).attribute, makeAttribute(15, 4));
  EXPECT_EQ(shown.cell(8, 53).attribute, makeAttribute(15, 4));
  EXPECT_EQ(shown.cell(8, 54).attribute, makeAttribute(14, 4));
  for (int row = 8; row <= 10; ++row) {
    // The shadow changes only the colours: the letter written on the row before still shows
    // through.
    EXPECT_EQ(shown.cell(row, 24), (platform::Cell{uint8_t('a' + row), makeAttribute(8, 0)})) << row;
  }
  for (int column = 24; column <= 54; ++column) EXPECT_EQ(shown.cell(10, column).attribute, makeAttribute(8, 0));
  // The shadow lies one column to the left of the frame, so it ends at 54 and the cell under the
  // right border keeps its colours.
  EXPECT_EQ(shown.cell(10, 55).attribute, makeAttribute(7, 0));
  EXPECT_EQ(shown.cell(6, 24).attribute, makeAttribute(7, 0));
  EXPECT_EQ(shown.cursorRow(), 9);
  EXPECT_EQ(shown.cursorColumn(), 1);
  EXPECT_FALSE(shown.cursorVisible());
  // The tone, the emptied key, the closing key consumed and the screen as it was.
  EXPECT_EQ(f.vm().speaker().countTones(205), 1);
  EXPECT_EQ(f.vm().speaker().countTones(200), 1);
  EXPECT_EQ(keyText, "");
  EXPECT_FALSE(f.vm().machine().keyboard.poll());
  EXPECT_EQ(platform::screenText(f.screen()) + platform::screenAttributes(f.screen()), cellsBefore);
  // The drawing colour is back to the normal one chosen before the panel opened.
  EXPECT_EQ(f.screen().attribute(), makeAttribute(15, 1));
}

TEST(ErrorPanel, ClosesByItselfAfterSixSeconds) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  // No key is typed in this test, so only the time limit can end the wait.
  const int64_t start = f.vm().clock().nowMs();
  std::string keyText;
  showOnRow6(f, keyText);
  const int64_t waited = f.vm().clock().nowMs() - start;
  EXPECT_GE(waited, 6000);
  EXPECT_LT(waited, 6000 + 2 * platform::TICK_MS + 120);  // the tone's two ticks, then the wait
}

TEST(ErrorPanel, AnIndexOutsideTheTableIsSubscriptOutOfRange) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  std::string keyText;
  // The numbers just below and just above the table's two entries.
  for (int index : {0, 3}) {
    try {
      showErrorPanel(f.console(), index, MESSAGES, keyText);
      ADD_FAILURE() << index;
    } catch (const platform::RuntimeFailure& failure) {
      EXPECT_EQ(failure.condition(), platform::RuntimeCondition::SubscriptOutOfRange);
    }
  }
}

}  // namespace
}  // namespace console
