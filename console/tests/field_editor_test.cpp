/*
 * Drives the field editor with scripted keys on the headless PC and checks the text it returns,
 * the cells it leaves on screen, the cursor and the alert tones. Most tests go through edit(),
 * which types the keys first and then runs the editor until Enter or Esc ends it. What was on
 * screen in the middle of an edit, such as the help panel, is read from the screens kept at each
 * key.
 */
#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/tests/console_fixture.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/screen_reader.h"

namespace console {
namespace {

using platform::CursorShape;
using platform::makeAttribute;
using testing::ConsoleFixture;

constexpr uint8_t NORMAL = makeAttribute(15, 1);
constexpr uint8_t FIELD = makeAttribute(0, 7);

// What one run of the editor leaves behind. `shown` keeps the blanks up to the field's full width,
// while `result` comes back without those at the end.
struct Edited {
  std::string result;
  std::string shown;  // the field's cells afterwards
  int position = 0;   // the cursor's cell in the field
  int tones = 0;      // alert tones
};

// A field on row 7 whose label starts in column 17, as MANJOIN's directory field.
Edited edit(ConsoleFixture& f, int width, const std::string& defaultText, const std::string& keys,
            std::string_view label = "Directory:") {
  f.console().selectNormalColours();
  f.vm().type(keys);
  Edited edited;
  editField(f.console(), label, edited.result, 17, 7, width, defaultText);
  // One blank parts the label from the field: "Directory:" has 10 characters, so its field starts
  // in column 17 + 10 + 1 = 28, and that of "Drive:" in column 24.
  const int fieldColumn = 17 + static_cast<int>(label.size()) + 1;
  edited.shown = textAt(f.screen(), 7, fieldColumn, static_cast<size_t>(width));
  // Counted from 1: with the field at column 28, a cursor in column 40 is at position 13.
  edited.position = f.screen().cursorColumn() - fieldColumn + 1;
  edited.tones = f.vm().speaker().countTones(205);
  return edited;
}

TEST(EditField, DrawsLabelAndFieldAndLeavesTheFieldOnScreen) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  // End goes to position 9, just after the 8 characters of the default, and the four typed there
  // make a text of 12.
  const Edited edited = edit(f, 27, "ZORTA330", "{End}\\doc{Enter}");
  EXPECT_EQ(edited.result, "ZORTA330\\doc");
  EXPECT_EQ(textAt(f.screen(), 7, 17, 11), "Directory: ");
  for (int column = 17; column <= 26; ++column) EXPECT_EQ(f.screen().cell(7, column).attribute, NORMAL) << column;
  EXPECT_EQ(textAt(f.screen(), 7, 28, 27), "ZORTA330\\doc               ");
  for (int column = 28; column <= 54; ++column) EXPECT_EQ(f.screen().cell(7, column).attribute, FIELD) << column;
  EXPECT_EQ(f.screen().cell(7, 55).attribute, makeAttribute(7, 0));  // nothing written past the field
  EXPECT_EQ(f.screen().cursorRow(), 7);
  // Position 13, the cell after the last character typed: 28 + 12.
  EXPECT_EQ(f.screen().cursorColumn(), 40);
  EXPECT_TRUE(f.screen().cursorVisible());
  EXPECT_EQ(f.screen().attribute(), NORMAL);
}

TEST(EditField, KeyTable) {
  struct Case {
    const char* what;
    int width;
    const char* defaultText;
    const char* keys;  // Enter follows
    const char* shown;
    int position;
    const char* result;
    int tones;
  };
  // Positions count from 1 and an edit starts at position 1 in overwrite mode. With "abcde" in 3
  // cells, a and b move the cursor on, then c, d and e replace each other in the last cell, giving
  // "abe". In the insert case the cursor is on C at position 3: x goes in there, C and D move
  // right and E is lost. Blanks at the end are dropped from the result, those at the start or
  // inside are kept. The last case has six refused keys and so six tones.
  const Case cases[] = {
      {"default cut", 3, "ZORTA330", "", "ZOR", 1, "ZOR", 0},
      {"overwrite replaces and moves on", 5, "ABCDE", "xy", "xyCDE", 3, "xyCDE", 0},
      {"insert pushes the last character out", 5, "ABCDE", "{Right}{Right}{Ins}x", "ABxCD", 4, "ABxCD", 0},
      {"typing at the last cell keeps replacing it", 3, "", "abcde", "abe", 3, "abe", 0},
      {"width 1 replaces its character", 1, "C", "aB", "B", 1, "B", 0},
      {"width 1 in insert mode too", 1, "C", "{Ins}a", "a", 1, "a", 0},
      {"delete pulls a blank in", 5, "ABC", "{Right}{Del}", "AC   ", 2, "AC", 0},
      {"backspace in overwrite mode blanks", 5, "ABC", "{Right}{Right}{Bksp}", "A C  ", 2, "A C", 0},
      {"backspace in insert mode closes up", 5, "ABC", "{Right}{Right}{Ins}{Bksp}", "AC   ", 2, "AC", 0},
      {"backspace at position 1 does nothing", 5, "ABC", "{Bksp}", "ABC  ", 1, "ABC", 0},
      {"end on a partly blank buffer", 5, "AB", "{End}", "AB   ", 3, "AB", 0},
      {"end on a full buffer", 5, "ABCDE", "{End}", "ABCDE", 5, "ABCDE", 0},
      {"end on a blank buffer", 5, "", "{Right}{Right}{End}", "     ", 1, "", 0},
      {"home", 5, "ABCDE", "{Right}{Right}{Home}", "ABCDE", 1, "ABCDE", 0},
      {"arrows stop at the ends", 3, "AB", "{Left}{Right}{Right}{Right}", "AB ", 3, "AB", 0},
      {"enter keeps a leading blank", 5, " AB", "", " AB  ", 1, " AB", 0},
      {"refused keys sound and change nothing", 5, "AB", " :.{Up}{PgDn}{Tab}", "AB   ", 1, "AB", 6},
  };
  // A new fixture for each case, so that no tones, keys or cells carry over from the one before.
  for (const auto& test : cases) {
    ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
    const Edited edited = edit(f, test.width, test.defaultText, std::string(test.keys) + "{Enter}");
    EXPECT_EQ(edited.shown, test.shown) << test.what;
    EXPECT_EQ(edited.position, test.position) << test.what;
    EXPECT_EQ(edited.result, test.result) << test.what;
    EXPECT_EQ(edited.tones, test.tones) << test.what;
  }
}

TEST(EditField, EscReturnsCharacter27WhateverWasTyped) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  // The typed letters stay in the cells, but the result is the single character 27, by which a
  // caller can tell Esc from a text.
  const Edited edited = edit(f, 27, "ZORTA330", "{Home}XYZ{Esc}");
  EXPECT_EQ(edited.result, "\x1B");
  EXPECT_EQ(edited.shown.substr(0, 8), "XYZTA330");
  EXPECT_EQ(f.screen().attribute(), NORMAL);
}

TEST(EditField, CursorShapeFollowsInsertModeOnlyWhenToggled) {
  struct Case {
    uint16_t crtcPort;
    CursorShape underline;
    CursorShape halfBlock;
  };
  // 3D4h is the CRT controller's port on a colour adapter and 3B4h on a monochrome one; the editor
  // takes its cursor lines to suit the port the BIOS data area names.
  for (const Case& test : {Case{0x3D4, {6, 7}, {3, 7}}, Case{0x3B4, {11, 12}, {6, 12}}}) {
    ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
    f.vm().bios().pokeWord(platform::Bios::CRTC_PORT, test.crtcPort);
    // A shape that matches neither expected one, so that any change by the editor shows.
    f.screen().setCursorShape(CursorShape{1, 2});
    edit(f, 5, "", "a{Enter}");
    EXPECT_EQ(f.screen().cursorShape(), (CursorShape{1, 2})) << "untouched until toggled";
    edit(f, 5, "", "{Ins}{Enter}");
    EXPECT_EQ(f.screen().cursorShape(), test.halfBlock) << test.crtcPort;
    // The edit before ended in insert mode. Were that mode carried over, two toggles would end in
    // the half block; the underline shows that each edit starts in overwrite mode.
    edit(f, 5, "", "{Ins}{Ins}{Enter}");
    EXPECT_EQ(f.screen().cursorShape(), test.underline) << test.crtcPort;
    // Set back to the odd shape, so that the underline expected next can only come from the return
    // from the help panel, as no Ins is typed.
    f.screen().setCursorShape(CursorShape{1, 2});
    edit(f, 5, "", "{F1}{Esc}{Enter}");
    EXPECT_EQ(f.screen().cursorShape(), test.underline) << "set again after the help panel";
  }
}

// Compares only as many cells as `expected` has characters; the rest of the row is not looked at.
void expectTextAt(const platform::Screen& screen, int row, int column, std::string_view expected) {
  EXPECT_EQ(textAt(screen, row, column, expected.size()), expected) << "row " << row;
}

TEST(EditField, HelpPanelRestoresTheScreenAndTheEdit) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  // Set up before the keys are read, as it keeps the screen as it stood at each one, counted from
  // 1.
  platform::KeyScreens screens(f.vm());
  // Ins is key 1, F1 key 2 and q key 3. Back in the field, Right moves to position 2 and x is
  // inserted before the O, which leaves the cursor at position 3.
  const Edited edited = edit(f, 27, "ZORTA330", "{Ins}{F1}q{Right}x{Enter}");
  const auto& shown = screens.atKey(3);  // when q closed the panel
  expectTextAt(shown, 15, 4, "\xD5\xCD\xCD\xB5 Entering AlphaNumeric Data... \xC6" + std::string(15, '\xCD') + "\xBB");
  // The 27 is the width given to edit() above; the one-cell drive field below gets another text.
  expectTextAt(shown, 16, 4, "\xB3 \xFE Enter up to 27 letters or numbers. Edit with ");
  expectTextAt(shown, 17, 4, "\xB3   home/end, backspace, insert/delete, \x1B/\x1A keys.");
  expectTextAt(shown, 18, 4, "\xB3 \xFE Press [Enter] to accept displayed default. ");
  expectTextAt(shown, 19, 4, "\xB3         [ESC] to exit from the utility.   ");
  expectTextAt(shown, 20, 4, "\xB3 \xFE Multiple-level directories are allowed. ");
  // The text rows are filled with blanks up to the right border in column 55, whatever their own
  // length.
  for (int row = 16; row <= 20; ++row) expectTextAt(shown, row, 53, "  \xBA");
  expectTextAt(shown, 21, 4, "\xC0" + std::string(50, '\xC4') + "\xBD");
  EXPECT_EQ(shown.cell(16, 6).attribute, makeAttribute(15, 3));
  EXPECT_EQ(shown.cell(15, 4).attribute, makeAttribute(15, 3));
  // The frame covers columns 4 to 55 and rows 15 to 21, so this corner lies one column to its left
  // and one row below.
  EXPECT_EQ(shown.cell(22, 3).attribute, makeAttribute(8, 0));  // shadow
  // The closing key is gone; insert mode, its cursor shape and the position are kept.
  EXPECT_EQ(edited.result, "ZxORTA330");
  EXPECT_EQ(edited.position, 3);
  EXPECT_EQ(f.screen().cursorShape(), (CursorShape{3, 7}));
}

TEST(EditField, HelpPanelScreenIsRestoredExactly) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  platform::KeyScreens screens(f.vm());
  edit(f, 27, "ZORTA330", "{F1}{Esc}{Enter}");
  // Key 1 is F1, before the panel opens, and key 3 is Enter, after Esc has closed it. That Enter
  // is still read by the field shows that Esc ended the panel and not the edit.
  EXPECT_EQ(platform::screenDump(screens.atKey(3)), platform::screenDump(screens.atKey(1)));
}

TEST(EditField, DriveFieldHelpTextAndItsThirtySecondWait) {
  ConsoleFixture f(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
  platform::KeyScreens screens(f.vm());
  edit(f, 1, "C", "{F1}x{Enter}", "Drive:");
  // Key 2 is the x that closes the panel, so the panel is still on this screen.
  const auto& panel = screens.atKey(2);
  expectTextAt(panel, 16, 6, "\xFE Enter a one-letter drive designation: A, B, C,");
  expectTextAt(panel, 17, 6, "        etc. Upper or lower case OK.");
  expectTextAt(panel, 20, 6, "\xFE Be sure the specified drive exists!     ");
  // A key within the 30 seconds closes the panel and is gone; after them it is typed.
  for (const auto& [keys, result] : {std::pair{"{F1}{Wait 29.5}x{Enter}", "C"}, {"{F1}{Wait 30.5}x{Enter}", "x"}}) {
    ConsoleFixture g(testing::WAIT_LOOKS_AT_CLOCK_FIRST);
    // Enter ends both runs, so the result tells who took the x: the panel, leaving the default C,
    // or the field, where it replaces the C in the only cell.
    EXPECT_EQ(edit(g, 1, "C", keys, "Drive:").result, result) << keys;
  }
}

}  // namespace
}  // namespace console
