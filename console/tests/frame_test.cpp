/*
 * Checks the shared drawing and waiting routines on the headless PC: frames with titles and
 * shadows, centred text, the backdrop, the alert tone, the timed wait for a key, and saving and
 * restoring the screen. The tests draw or wait through a fixture's console and then read cells,
 * the cursor, the speaker or the simulated clock. Some state carries over between calls on the
 * same console, such as the border characters of the last frame and the saved screen, so the order
 * of calls within a test matters.
 */
#include "console/frame.h"

#include <gtest/gtest.h>

#include "console/tests/console_fixture.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/screen_reader.h"

namespace console {
namespace {

using platform::makeAttribute;
using testing::BACKDROP_KEEPS_TEXT_WINDOW;
using testing::ConsoleFixture;
using testing::WAIT_LOOKS_AT_CLOCK_FIRST;
using testing::WAIT_POLLS_FIRST;

// The light shade character of code page 437, with which the backdrop is painted.
constexpr uint8_t SHADE = 176;
constexpr uint8_t NORMAL = makeAttribute(15, 1);

// A plain frame, 14 on 4, with no title and its flags off; tests switch on what they need.
Frame box(int left, int right, int top, int bottom, FrameStyle style) {
  return Frame{left, right, top, bottom, style, FALSE_FLAG, 14, 4, FALSE_FLAG, "", FALSE_FLAG};
}

struct StyleCase {
  FrameStyle style;
  // Left and right sides are held apart because the Mixed style has a single line at the left and
  // a double one at the right.
  uint8_t topLeft, topRun, topRight, leftSide, rightSide, bottomLeft, bottomRun, bottomRight;
};

TEST(DrawFrame, EachStyleDrawsItsBorderCharacters) {
  const StyleCase cases[] = {
      {FrameStyle::Blank, 32, 32, 32, 32, 32, 32, 32, 32},
      {FrameStyle::Single, 218, 196, 191, 179, 179, 192, 196, 217},
      {FrameStyle::Double, 201, 205, 187, 186, 186, 200, 205, 188},
      {FrameStyle::Solid, 219, 223, 219, 219, 219, 219, 220, 219},
      {FrameStyle::Mixed, 213, 205, 187, 179, 186, 192, 196, 189},
  };
  for (const auto& c : cases) {
    ConsoleFixture f;
    // Shown first, so that the later check proves drawFrame hides it.
    f.screen().setCursorVisible(true);
    drawFrame(f.console(), box(10, 20, 5, 8, c.style));
    const std::string which = "style " + std::to_string(static_cast<int>(c.style));
    EXPECT_EQ(f.screen().cell(5, 10).character, c.topLeft) << which;
    EXPECT_EQ(textAt(f.screen(), 5, 11, 9), std::string(9, static_cast<char>(c.topRun))) << which;
    EXPECT_EQ(f.screen().cell(5, 20).character, c.topRight) << which;
    for (int row : {6, 7}) {
      EXPECT_EQ(f.screen().cell(row, 10).character, c.leftSide) << which;
      EXPECT_EQ(f.screen().cell(row, 20).character, c.rightSide) << which;
      EXPECT_EQ(f.screen().cell(row, 15).character, ' ') << which << ": no fill asked for";
    }
    EXPECT_EQ(f.screen().cell(8, 10).character, c.bottomLeft) << which;
    EXPECT_EQ(textAt(f.screen(), 8, 11, 9), std::string(9, static_cast<char>(c.bottomRun))) << which;
    EXPECT_EQ(f.screen().cell(8, 20).character, c.bottomRight) << which;
    EXPECT_EQ(f.screen().cell(5, 10).attribute, makeAttribute(14, 4)) << which;
    EXPECT_EQ(f.screen().cell(4, 10).character, ' ') << which;
    EXPECT_EQ(f.screen().cell(9, 10).character, ' ') << which;
    EXPECT_FALSE(f.screen().cursorVisible()) << which;
    EXPECT_EQ(f.screen().attribute(), NORMAL) << which;
  }
}

TEST(DrawFrame, TitleSitsFromTheFourthColumnBetweenTheStyleBrackets) {
  ConsoleFixture f;
  Frame frame = box(10, 40, 5, 8, FrameStyle::Mixed);
  frame.title = "Error";
  drawFrame(f.console(), frame);
  // The left bracket stands at 10 + 3 = 13; a blank, the title, three dots and a blank fill
  // columns 14 to 23, and the right bracket follows at 24.
  EXPECT_EQ(textAt(f.screen(), 5, 10, 15), "\xD5\xCD\xCD\xB5 Error... \xC6");
  EXPECT_EQ(f.screen().cell(5, 24).character, 198);
  EXPECT_EQ(f.screen().cell(5, 25).character, 205);
  EXPECT_EQ(f.screen().cell(5, 16).attribute, makeAttribute(14, 4));
}

// Blank and Solid have no title brackets of their own and use those left by an earlier frame on
// the same console. After Double they are B5h and C6h, after Single B4h and C3h.
TEST(DrawFrame, BlankAndSolidStylesKeepTheBracketsOfTheLastLinedFrame) {
  ConsoleFixture fresh;
  Frame solid = box(10, 40, 5, 8, FrameStyle::Solid);
  solid.title = "T";
  drawFrame(fresh.console(), solid);
  EXPECT_EQ(fresh.screen().cell(5, 13).character, 0) << "no lined frame yet: code 0";
  EXPECT_EQ(fresh.screen().cell(5, 20).character, 0);

  ConsoleFixture f;
  drawFrame(f.console(), box(2, 8, 1, 3, FrameStyle::Double));
  drawFrame(f.console(), solid);
  EXPECT_EQ(textAt(f.screen(), 5, 13, 8), "\xB5 T... \xC6");
  Frame blank = solid;
  blank.style = FrameStyle::Blank;
  blank.top = 12;
  blank.bottom = 14;
  drawFrame(f.console(), box(2, 8, 1, 3, FrameStyle::Single));
  drawFrame(f.console(), blank);
  EXPECT_EQ(textAt(f.screen(), 12, 10, 11), "   \xB4 T... \xC3");
}

TEST(DrawFrame, UnknownStyleDrawsWithThePreviousCharacters) {
  ConsoleFixture f;
  drawFrame(f.console(), box(2, 8, 1, 3, FrameStyle::Single));
  // 9 is none of the styles, so the single-line characters of the frame before stay in use.
  drawFrame(f.console(), box(10, 14, 5, 7, static_cast<FrameStyle>(9)));
  EXPECT_EQ(textAt(f.screen(), 5, 10, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(textAt(f.screen(), 7, 10, 5), "\xC0\xC4\xC4\xC4\xD9");
}

TEST(DrawFrame, WidthZeroAndHeightOne) {
  ConsoleFixture narrow;
  // Adjacent columns leave no interior, so even with fill on nothing may be written between or
  // beyond the two borders.
  Frame thin = box(10, 11, 5, 8, FrameStyle::Single);
  thin.fill = TRUE_FLAG;
  drawFrame(narrow.console(), thin);
  EXPECT_EQ(textAt(narrow.screen(), 5, 10, 3), "\xDA\xBF ");
  EXPECT_EQ(textAt(narrow.screen(), 6, 10, 3), "\xB3\xB3 ");
  EXPECT_EQ(textAt(narrow.screen(), 8, 10, 3), "\xC0\xD9 ");

  ConsoleFixture flat;
  paintBackdrop(flat.console(), BackdropMode::Whole);
  Frame low = box(10, 14, 5, 6, FrameStyle::Single);
  low.shadow = TRUE_FLAG;
  low.fill = TRUE_FLAG;
  drawFrame(flat.console(), low);
  EXPECT_EQ(textAt(flat.screen(), 5, 10, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(textAt(flat.screen(), 6, 10, 5), "\xC0\xC4\xC4\xC4\xD9");
  // The shadow is the frame moved one column left and one row down: columns 10 to 14 and rows 5 to
  // 6 give columns 9 to 13 and rows 6 to 7.
  const uint8_t shadow = makeAttribute(8, 0);
  const uint8_t backdrop = makeAttribute(0, 1);
  EXPECT_EQ(flat.screen().cell(5, 9).attribute, backdrop) << "the left shadow covers only the bottom row";
  EXPECT_EQ(flat.screen().cell(6, 9).attribute, shadow);
  EXPECT_EQ(flat.screen().cell(7, 9).attribute, shadow);
  EXPECT_EQ(flat.screen().cell(7, 13).attribute, shadow);
  EXPECT_EQ(flat.screen().cell(7, 14).attribute, backdrop);
}

TEST(DrawFrame, ShadowRecoloursTheBackdropInDarkGrey) {
  for (int normalBack : {1, 0}) {
    ColourScheme colours;
    colours.normalBack = static_cast<int16_t>(normalBack);
    ConsoleFixture f(WAIT_POLLS_FIRST, colours);
    paintBackdrop(f.console(), BackdropMode::Middle);
    Frame frame = box(10, 30, 5, 9, FrameStyle::Mixed);
    frame.shadow = TRUE_FLAG;
    frame.fill = TRUE_FLAG;
    drawFrame(f.console(), frame);
    // A black shadow would not stand out from a black normal background, so the expected
    // background there is 7. The backdrop's character stays; only its colours change.
    const platform::Cell shadow{SHADE, makeAttribute(8, normalBack == 0 ? 7 : 0)};
    for (int row = 6; row <= 10; ++row) EXPECT_EQ(f.screen().cell(row, 9), shadow) << "row " << row;
    for (int column = 9; column <= 29; ++column) EXPECT_EQ(f.screen().cell(10, column), shadow) << "column " << column;
    // The two corners that a shifted shadow leaves free: beside the top row and below the right
    // border.
    EXPECT_EQ(f.screen().cell(5, 9), (platform::Cell{SHADE, makeAttribute(0, normalBack)}));
    EXPECT_EQ(f.screen().cell(10, 30), (platform::Cell{SHADE, makeAttribute(0, normalBack)}));
    EXPECT_EQ(f.screen().cell(7, 20), (platform::Cell{' ', makeAttribute(14, 4)})) << "filled";
  }
}

TEST(DrawFrame, NoTopOnlyAtMinusOneExtendsAFrameDownwards) {
  ConsoleFixture f;
  Frame upper = box(10, 30, 5, 8, FrameStyle::Mixed);
  upper.fill = TRUE_FLAG;
  drawFrame(f.console(), upper);
  f.screen().locate(6, 12);
  f.screen().write("kept");
  // Starts on row 7, inside the upper frame, whose bottom border on row 8 must give way to blank
  // interior.
  Frame lower = box(10, 30, 7, 11, FrameStyle::Mixed);
  lower.fill = TRUE_FLAG;
  lower.noTop = TRUE_FLAG;
  drawFrame(f.console(), lower);
  EXPECT_EQ(textAt(f.screen(), 6, 12, 4), "kept");
  EXPECT_EQ(f.screen().cell(7, 10).character, 179) << "the old rows below top become side rows";
  EXPECT_EQ(textAt(f.screen(), 8, 11, 19), std::string(19, ' ')) << "the old bottom border is filled over";
  EXPECT_EQ(f.screen().cell(11, 10).character, 192);

  Frame one = lower;
  one.noTop = 1;  // only -1 leaves the top out
  one.top = 14;
  one.bottom = 16;
  drawFrame(f.console(), one);
  EXPECT_EQ(f.screen().cell(14, 10).character, 213);
}

TEST(PrintCentred, EvenLengthsLeanRightAndShortRowsStartAtColumnOne) {
  struct Case {
    int column;
    std::string text;
    int start;
  };
  // The start is the column less half the length, the half rounded down: 40 - 3 / 2 = 39 and 40 -
  // 4 / 2 = 38. For ten characters at 3 it would be -2, so it is held at 1.
  const Case cases[] = {{40, "ABC", 39}, {40, "ABCD", 38}, {40, "", 40}, {3, "ABCDEF", 1}, {3, "ABCDEFGHIJ", 1}};
  for (const auto& c : cases) {
    ConsoleFixture f;
    f.console().selectColours(14, 2);
    printCentred(f.console(), 7, c.column, c.text);
    EXPECT_EQ(f.screen().cursorRow(), 7) << c.text;
    EXPECT_EQ(f.screen().cursorColumn(), c.start + static_cast<int>(c.text.size())) << c.text;
    EXPECT_FALSE(f.screen().cursorVisible());
    if (!c.text.empty()) {
      EXPECT_EQ(textAt(f.screen(), 7, c.start, c.text.size()), c.text);
      EXPECT_EQ(f.screen().cell(7, c.start).attribute, makeAttribute(14, 2));
    }
    // Column 0 does not exist, so text at column 1 has no left neighbour to check.
    if (c.start > 1) {
      EXPECT_EQ(f.screen().cell(7, c.start - 1).character, ' ');
    }
    EXPECT_EQ(f.screen().attribute(), makeAttribute(14, 2)) << "colours stay as they were";
  }
}

TEST(PaintBackdrop, ModesShadeRowsAndClearBars) {
  struct Case {
    BackdropMode mode;
    bool edgeShaded;
    bool edgeBlanked;
  };
  // Rows 2 to 24 are shaded in each mode; the modes differ in rows 1 and 25. The unlisted value 7
  // acts as Middle does and leaves them alone.
  const Case cases[] = {{BackdropMode::Whole, true, false},
                        {BackdropMode::Middle, false, false},
                        {static_cast<BackdropMode>(7), false, false},
                        {BackdropMode::Bars, false, true}};
  for (const auto& c : cases) {
    ConsoleFixture f;
    // A mark in colours the backdrop does not use, to tell an untouched edge row from a painted
    // one.
    const platform::Cell before{'x', makeAttribute(4, 2)};
    for (int column = 1; column <= 80; ++column) {
      f.screen().setCell(1, column, before);
      f.screen().setCell(25, column, before);
    }
    paintBackdrop(f.console(), c.mode);
    const int mode = static_cast<int>(c.mode);
    const platform::Cell shade{SHADE, makeAttribute(0, 1)};
    for (int column : {1, 40, 80}) {
      for (int row : {2, 13, 24}) EXPECT_EQ(f.screen().cell(row, column), shade) << "mode " << mode;
      for (int row : {1, 25}) {
        const platform::Cell edge = c.edgeShaded ? shade : c.edgeBlanked ? platform::Cell{' ', NORMAL} : before;
        EXPECT_EQ(f.screen().cell(row, column), edge) << "mode " << mode << " row " << row;
      }
    }
    EXPECT_EQ(f.screen().attribute(), NORMAL);
  }
}

TEST(PaintBackdrop, OnlyLptpickKeepsANarrowedTextWindow) {
  for (const ToolVariant& tool : {WAIT_POLLS_FIRST, WAIT_LOOKS_AT_CLOCK_FIRST, BACKDROP_KEEPS_TEXT_WINDOW}) {
    ConsoleFixture f(tool);
    // The window is narrowed to rows 5 to 20 beforehand; a tool whose switch is off must find it
    // so, the others get rows 1 to 25 back.
    f.screen().setTextWindow(5, 20);
    paintBackdrop(f.console(), BackdropMode::Bars);
    const bool kept = !tool.backdropResetsTextWindow;
    EXPECT_EQ(f.screen().windowTop(), kept ? 5 : 1) << kept;
    EXPECT_EQ(f.screen().windowBottom(), kept ? 20 : 25) << kept;
  }
}

TEST(AlertTone, TwoNotesOfOneTickEach) {
  ConsoleFixture f;
  alertTone(f.console());
  const auto& sounds = f.vm().speaker().sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].frequencyHz, 205);
  EXPECT_EQ(sounds[1].frequencyHz, 200);
  EXPECT_EQ(sounds[0].durationMs, platform::TICK_MS);
  EXPECT_EQ(sounds[1].durationMs, platform::TICK_MS);
  // The second note starts one tick after the first, so there is neither overlap nor gap.
  EXPECT_EQ(sounds[1].atMs - sounds[0].atMs, platform::TICK_MS);
}

TEST(WaitKeyOrTimeout, AKeyEndsTheWaitAndIsGone) {
  for (const ToolVariant& tool : {WAIT_POLLS_FIRST, WAIT_LOOKS_AT_CLOCK_FIRST}) {
    ConsoleFixture f(tool);
    // The key comes two seconds into a wait of six, so an end near 2000 ms shows that the key
    // ended it and not the limit.
    f.vm().type("{Wait 2}{F1}x");
    const int64_t start = f.vm().clock().nowMs();
    waitKeyOrTimeout(f.console(), 6);
    const bool pollsFirst = tool.waitPollsBeforeClock;
    EXPECT_NEAR(static_cast<double>(f.vm().clock().nowMs() - start), 2000, 60) << pollsFirst;
    const auto next = f.vm().machine().keyboard.poll();
    ASSERT_TRUE(next) << pollsFirst;
    EXPECT_EQ(next->character, 'x') << pollsFirst << ": the whole extended key was taken";
  }
}

TEST(WaitKeyOrTimeout, RunsOutAfterItsSeconds) {
  for (const ToolVariant& tool : {WAIT_POLLS_FIRST, BACKDROP_KEEPS_TEXT_WINDOW}) {
    ConsoleFixture f(tool);
    // Due long after the limit, so that the script is not empty but no key can end the wait.
    f.vm().type("{Wait 20}x");
    const int64_t start = f.vm().clock().nowMs();
    waitKeyOrTimeout(f.console(), 6);
    EXPECT_NEAR(static_cast<double>(f.vm().clock().nowMs() - start), 6000, 120) << tool.waitPollsBeforeClock;
  }
}

// With a limit of zero, the order inside the loop decides whether a waiting key is taken. Looking
// at the clock first ends the wait with the key still queued; polling first takes the key.
TEST(WaitKeyOrTimeout, ZeroSecondsPollsOnlyInArclist) {
  ConsoleFixture other(WAIT_LOOKS_AT_CLOCK_FIRST);
  other.vm().type("k");
  waitKeyOrTimeout(other.console(), 0);
  EXPECT_TRUE(other.vm().machine().keyboard.poll()) << "returned at once, the key is still there";

  ConsoleFixture arclist(WAIT_POLLS_FIRST);
  arclist.vm().type("k");
  waitKeyOrTimeout(arclist.console(), 0);
  EXPECT_TRUE(arclist.vm().keys().empty()) << "polled before the clock, so the key ended the wait";

  ConsoleFixture idle(WAIT_POLLS_FIRST);
  idle.vm().type("{Wait 1}k");
  const int64_t start = idle.vm().clock().nowMs();
  waitKeyOrTimeout(idle.console(), 0);
  EXPECT_LE(idle.vm().clock().nowMs() - start, 2 * platform::TICK_MS) << "over at the clock's next tick";
}

TEST(WaitKeyOrTimeout, AWaitAcrossMidnightEndsOnTime) {
  // Both loops: ARCLIST's, which polls before it looks at the clock, and the others'.
  for (const ToolVariant& tool : {WAIT_LOOKS_AT_CLOCK_FIRST, WAIT_POLLS_FIRST}) {
    ConsoleFixture f(tool);
    // The simulated clock starts at noon. A limit kept as seconds since midnight would be 86397 +
    // 6 = 86403, which is never reached because the count starts again at 0 after 86400.
    f.vm().clock().advanceMs(12LL * 3600 * 1000 - 3000);  // three seconds to midnight
    f.vm().type("{Wait 30}x");
    const int64_t start = f.vm().clock().nowMs();
    waitKeyOrTimeout(f.console(), 6);
    EXPECT_NEAR(static_cast<double>(f.vm().clock().nowMs() - start), 6000, 120) << tool.waitPollsBeforeClock;
  }
}

TEST(SaveScreen, RestoreBringsBackEveryCellButNotCursorOrColours) {
  ConsoleFixture f;
  paintBackdrop(f.console(), BackdropMode::Bars);
  printCentred(f.console(), 3, 40, "before");
  const std::string text = platform::screenText(f.screen());
  const std::string attributes = platform::screenAttributes(f.screen());
  saveScreen(f.console());
  drawFrame(f.console(), Frame{4, 68, 18, 21, FrameStyle::Mixed, TRUE_FLAG, 15, 3, TRUE_FLAG, "Panel", FALSE_FLAG});
  // The cursor and colours are changed after the save, so that a restore that also reset them
  // would be caught.
  f.screen().locate(20, 20);
  f.console().selectColours(2, 3);
  restoreScreen(f.console());
  EXPECT_EQ(platform::screenText(f.screen()), text);
  EXPECT_EQ(platform::screenAttributes(f.screen()), attributes);
  EXPECT_EQ(f.screen().cursorRow(), 20);
  EXPECT_EQ(f.screen().cursorColumn(), 20);
  EXPECT_EQ(f.screen().attribute(), makeAttribute(2, 3));
}

}  // namespace
}  // namespace console
