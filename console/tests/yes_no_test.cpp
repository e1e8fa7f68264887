/*
 * Checks askYesNo by queueing keys, running the question and looking at the screen, the cursor,
 * the tones and the flags it leaves. ask puts the prompt at row 8, column 24, which the columns in
 * the tests are counted from. The help panel is gone again by the time askYesNo returns, so the
 * tests of its looks and its timeout use KeyScreens, which gives the screen as it stood at a given
 * key.
 */
#include "console/yes_no.h"

#include <gtest/gtest.h>

#include "console/frame.h"
#include "console/tests/console_fixture.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/screen_reader.h"

namespace console {
namespace {

using platform::makeAttribute;
using testing::ConsoleFixture;

constexpr uint8_t NORMAL = makeAttribute(15, 1);

struct Asked {
  // Both flags start at 0; askYesNo sets escaped only on Esc and otherwise leaves it as it was.
  Flag answer = 0;
  Flag escaped = 0;
};

Asked ask(ConsoleFixture& f, const std::string& keys, Flag echo = FALSE_FLAG, Flag allowEscape = FALSE_FLAG) {
  f.console().selectNormalColours();
  f.screen().locate(8, 24);
  // The keys are queued before the question is asked, because askYesNo returns only once it has an
  // answer.
  f.vm().type(keys);
  Asked asked;
  asked.answer = askYesNo(f.console(), "Overwrite?", echo, allowEscape, asked.escaped);
  return asked;
}

TEST(AskYesNo, WritesThePromptWithAHighlightedY) {
  ConsoleFixture f;
  ask(f, "y");
  EXPECT_EQ(textAt(f.screen(), 8, 24, 23), "Overwrite? ([Y] or N)  ");
  EXPECT_EQ(f.screen().cell(8, 35).attribute, NORMAL);
  // The question takes columns 24 to 33 and the blank and bracket 34 and 35, so [Y] stands in 36
  // to 38. The whole prompt is 21 characters, which leaves the cursor at 24 + 21 = 45.
  for (int column = 36; column <= 38; ++column) EXPECT_EQ(f.screen().cell(8, column).attribute, makeAttribute(10, 1));
  EXPECT_EQ(f.screen().cell(8, 39).attribute, NORMAL);
  EXPECT_EQ(f.screen().cursorRow(), 8);
  EXPECT_EQ(f.screen().cursorColumn(), 45);
  EXPECT_FALSE(f.screen().cursorVisible());
}

TEST(AskYesNo, AnswerKeysAndTheirEcho) {
  struct Case {
    std::string keys;
    Flag echo;
    Flag allowEscape;
    Flag answer;
    Flag escaped;
    int tones;
    std::string shown;  // what follows the prompt
  };
  // Each refused key gives one tone: Esc when it is not allowed, and in the last case six keys,
  // the blank among them, before Enter answers. The echo is six blanks and then the key, so it
  // lands in column 51.
  const Case cases[] = {
      {"y", TRUE_FLAG, FALSE_FLAG, TRUE_FLAG, 0, 0, "      Y"},
      {"n", TRUE_FLAG, FALSE_FLAG, FALSE_FLAG, 0, 0, "      N"},
      {"N", FALSE_FLAG, FALSE_FLAG, FALSE_FLAG, 0, 0, "       "},
      {"{Enter}", TRUE_FLAG, FALSE_FLAG, TRUE_FLAG, 0, 0, "      Y"},
      {"{Esc}", TRUE_FLAG, TRUE_FLAG, FALSE_FLAG, TRUE_FLAG, 0, "      \x1B"},
      {"{Esc}y", TRUE_FLAG, FALSE_FLAG, TRUE_FLAG, 0, 1, "      Y"},
      {";{Up}{Down}x 1{Enter}", FALSE_FLAG, FALSE_FLAG, TRUE_FLAG, 0, 6, "       "},
  };
  for (const auto& c : cases) {
    ConsoleFixture f;
    const Asked asked = ask(f, c.keys, c.echo, c.allowEscape);
    EXPECT_EQ(asked.answer, c.answer) << c.keys;
    EXPECT_EQ(asked.escaped, c.escaped) << c.keys;
    EXPECT_EQ(f.vm().speaker().countTones(205), c.tones) << c.keys;
    EXPECT_EQ(textAt(f.screen(), 8, 45, 7), c.shown) << c.keys;
    EXPECT_TRUE(f.vm().keys().empty()) << c.keys;
  }
}

// The question must not empty the keyboard buffer before it waits.
TEST(AskYesNo, AKeyWaitingBeforehandIsTheAnswer) {
  ConsoleFixture f;
  f.vm().type("n");
  f.screen().locate(8, 24);
  Flag escaped = 0;
  EXPECT_EQ(askYesNo(f.console(), "Q", FALSE_FLAG, FALSE_FLAG, escaped), FALSE_FLAG);
}

TEST(AskYesNo, HelpPanelRestoresScreenAndCursorAndTheClosingKeyIsNoAnswer) {
  ConsoleFixture f;
  paintBackdrop(f.console(), BackdropMode::Bars);
  // Asked once beforehand so that the prompt is already part of the screen that is compared.
  ask(f, "y");
  const std::string before = platform::screenText(f.screen());
  const std::string beforeColours = platform::screenAttributes(f.screen());
  f.screen().locate(8, 24);
  // F1 opens the panel, n closes it and y answers. If n were taken as the answer too, the result
  // would be no.
  f.vm().type("{F1}{Wait 1}n{Wait 1}y");
  Flag escaped = 0;
  // The question is written again over itself, so the screen is as before.
  EXPECT_EQ(askYesNo(f.console(), "Overwrite?", FALSE_FLAG, FALSE_FLAG, escaped), TRUE_FLAG);
  EXPECT_EQ(platform::screenText(f.screen()), before);
  EXPECT_EQ(platform::screenAttributes(f.screen()), beforeColours);
  EXPECT_EQ(f.screen().cursorRow(), 8);
  EXPECT_EQ(f.screen().cursorColumn(), 45);
  EXPECT_FALSE(f.screen().cursorVisible());
  EXPECT_EQ(f.screen().attribute(), NORMAL);
}

TEST(AskYesNo, HelpPanelClosesByItselfAfterTenSeconds) {
  ConsoleFixture f;
  f.screen().locate(8, 24);
  // y comes long after the panel's time is up, so it must reach the question instead of closing
  // the panel.
  f.vm().type("{F1}{Wait 30}y");
  // Made before the question is asked, so that it is there when the keys are read.
  platform::KeyScreens screens(f.vm());
  Flag escaped = 0;
  EXPECT_EQ(askYesNo(f.console(), "Q", FALSE_FLAG, FALSE_FLAG, escaped), TRUE_FLAG);
  // Key 1 is F1 and key 2 is y; row 18, column 4 is where the panel's top left corner would be.
  EXPECT_EQ(screens.atKey(2).cell(18, 4).character, ' ') << "the panel was gone before y came";
}

TEST(AskYesNo, HelpPanelGeometryWithAndWithoutEscape) {
  for (Flag allowEscape : {FALSE_FLAG, TRUE_FLAG}) {
    ConsoleFixture f;
    paintBackdrop(f.console(), BackdropMode::Whole);
    f.screen().locate(8, 24);
    f.vm().type("{F1}{Wait 1}n{Wait 1}y");
    platform::KeyScreens screens(f.vm());
    Flag escaped = 0;
    askYesNo(f.console(), "Q", FALSE_FLAG, allowEscape, escaped);
    const platform::Screen& panel = screens.atKey(2);  // the help panel, as it waited for n
    // The Esc line adds one row to the panel.
    const int bottom = allowEscape ? 21 : 20;
    const std::string which = allowEscape ? "with Esc" : "without Esc";
    const uint8_t colours = makeAttribute(15, 3);
    EXPECT_EQ(textAt(panel, 18, 4, 20), "\xD5\xCD\xCD\xB5 Yes or No... \xC6\xCD") << which;
    EXPECT_EQ(panel.cell(18, 68).character, 187) << which;
    EXPECT_EQ(panel.cell(18, 4).attribute, colours) << which;
    // 65 characters are the full width of the panel, columns 4 to 68 with both borders.
    EXPECT_EQ(textAt(panel, 19, 4, 65), "\xB3 \xFE Press Y or N to respond, case insensitive. [Enter] = [Y]es  \xBA")
        << which;
    EXPECT_EQ(panel.cell(19, 40).attribute, colours) << which;
    if (allowEscape) {
      EXPECT_EQ(textAt(panel, 20, 4, 65), "\xB3         [ESC] to cancel this procedure (back up).             \xBA");
    }
    EXPECT_EQ(panel.cell(bottom, 4).character, 192) << which;
    EXPECT_EQ(panel.cell(bottom, 68).character, 189) << which;
    const uint8_t shadow = makeAttribute(8, 0);
    EXPECT_EQ(panel.cell(18, 3).attribute, makeAttribute(0, 1)) << which;
    // The shadow falls one column to the left and one row below: it starts a row under the panel's
    // top and ends a column short of its right edge, and the cells just beyond keep the backdrop's
    // colours.
    for (int row = 19; row <= bottom + 1; ++row) EXPECT_EQ(panel.cell(row, 3).attribute, shadow) << which;
    for (int column = 3; column <= 67; ++column) EXPECT_EQ(panel.cell(bottom + 1, column).attribute, shadow) << which;
    EXPECT_EQ(panel.cell(bottom + 1, 68).attribute, makeAttribute(0, 1)) << which;
    EXPECT_EQ(panel.cell(bottom + 2, 10).attribute, makeAttribute(0, 1)) << which;
  }
}

}  // namespace
}  // namespace console
