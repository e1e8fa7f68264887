// The one-line input field: what it shows, its keys, and what it leaves behind.
#include "install/screen/input_field.h"

#include <gtest/gtest.h>

#include "install/tests/install_fixture.h"
#include "platform/virtual/screen_reader.h"

namespace install {
namespace {

using platform::makeAttribute;
using testing::InstallFixture;

void setField(InstallFixture& f, int length, std::string text) {
  InputField& field = f.layer().state().inputField;
  field.column = 30;
  field.row = 12;
  field.length = length;
  field.fore = 14;
  field.back = 1;
  field.text = std::move(text);
}

TEST(InstallField, ShowsTheDefaultPaddedAndEnterReturnsItWithoutTheBlanks) {
  InstallFixture f;
  f.layer().hideCursor();
  setField(f, 20, "ABC");
  f.type("{Enter}");
  EXPECT_EQ(editInputField(f.layer(), f.keyboard()), platform::key::ENTER);
  const platform::Screen& shown = f.screens().atKey(1);
  EXPECT_EQ(shown.rowText(12).substr(29, 20), "ABC" + std::string(17, ' '));
  for (int column = 30; column <= 49; ++column) EXPECT_EQ(shown.cell(12, column).attribute, makeAttribute(14, 1));
  EXPECT_EQ(shown.cell(12, 50).attribute, makeAttribute(7, 0));
  EXPECT_TRUE(shown.cursorVisible());
  EXPECT_EQ(shown.cursorRow(), 12);
  EXPECT_EQ(shown.cursorColumn(), 30);
  EXPECT_FALSE(f.screen().cursorVisible());
  EXPECT_EQ(f.layer().state().inputField.text, "ABC" + std::string(17, ' '));
  EXPECT_EQ(inputResult(f.layer().state().inputField), "ABC");
}

struct KeysCase {
  int length;
  std::string text;
  std::string keys;
  std::string shown;  // the field's cells afterwards
  int cursorColumn;   // while the last key was waited for, from 1 at the field's start
};

TEST(InstallField, EditingKeys) {
  const KeysCase cases[] = {
      {5, "ABC", "xy", "xyC  ", 3},                             // overwrite
      {5, "ABCDE", "{Ins}z", "zABCD", 2},                       // insert pushes the last one out
      {5, "ABCDE", "{Ins}{Ins}z", "zBCDE", 2},                  // Insert toggles back
      {5, "ABC", "{Right}{Right}q{Home}w", "wBq  ", 2},         // Home
      {5, "ABC", "{Right}{Left}{Left}w", "wBC  ", 2},           // Left stops at the start
      {3, "ABC", "{Right}{Right}{Right}{Right}z", "ABz", 3},    // Right stops at the end
      {3, "", "abcde", "abe", 3},                               // the last position goes on being replaced
      {5, "ABCDE", "{Right}{Del}", "ACDE ", 2},                 // Delete
      {5, "ABCDE", "{Bksp}{Right}{Right}{Bksp}", "ACDE ", 2},   // Backspace, not at the start
      {5, "ABC", "{F1}{Tab}{Char 200}{Up}{End}x", "xBC  ", 2},  // other keys
      {4, "ABCDEFG", "{Del}", "BCDE", 1},                       // a longer text: only length shown
  };
  for (const auto& c : cases) {
    InstallFixture f;
    setField(f, c.length, c.text);
    f.type(c.keys + "{Enter}");
    EXPECT_EQ(editInputField(f.layer(), f.keyboard()), platform::key::ENTER) << c.keys;
    EXPECT_EQ(textAt(f.screen(), 12, 30, static_cast<size_t>(c.length)), c.shown) << c.keys;
    EXPECT_EQ(f.screens().atKey(f.keysTaken()).cursorColumn(), 29 + c.cursorColumn) << c.keys;
  }
}

TEST(InstallField, TheEditedTextStaysInTheFieldWholeAndEscapeSaysSo) {
  InstallFixture f;
  setField(f, 4, "ABCDEFG");
  f.type("{Del}x{Esc}");
  EXPECT_EQ(editInputField(f.layer(), f.keyboard()), platform::key::ESCAPE);
  EXPECT_EQ(f.layer().state().inputField.text, "xCDEFG ");
  EXPECT_EQ(textAt(f.screen(), 12, 30, 4), "xCDE");
  EXPECT_EQ(inputResult(f.layer().state().inputField), "xCDEFG");
  EXPECT_FALSE(f.screen().cursorVisible());
}

}  // namespace
}  // namespace install
