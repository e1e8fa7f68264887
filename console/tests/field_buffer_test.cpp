/*
 * Drives the edit buffer of an input field by key codes alone, with no screen or keyboard. One
 * table checks the text and position left by a run of keys, another test the range of cells a key
 * reports for redrawing, and the last the text finally returned. Positions and cells count from 1.
 */
#include "console/field_buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace console {
namespace {

// Plain keys are their character codes; extended keys are the negated scan code, so F1, scan code
// 59, is -59.
constexpr int16_t BKSP = 8, ENTER = 13, ESC = 27, F1 = -59, HOME = -71, LEFT = -75, RIGHT = -77, END = -79,
                  INS = -82, DEL = -83;

struct EditCase {
  const char* what;
  int width;
  const char* defaultText;
  std::vector<int16_t> keys;
  const char* text;
  int position;
};

// Each case starts from a fresh buffer; positions are reached with the arrow keys.
TEST(FieldBuffer, KeyTable) {
  // The text is padded or cut to the width. For a to e in a width of 3, a and b fill cells 1 and
  // 2, then c, d and e each land in cell 3, giving "abe" at position 3. End goes to the cell after
  // the last non-blank, or to the last cell of a full field.
  const std::vector<EditCase> cases = {
      {"default padded", 5, "AB", {}, "AB   ", 1},
      {"default cut", 3, "ZORTA330", {}, "ZOR", 1},
      {"overwrite replaces and moves", 5, "ABCDE", {'x', 'y'}, "xyCDE", 3},
      {"insert pushes the last character out", 5, "ABCDE", {RIGHT, RIGHT, INS, 'x'}, "ABxCD", 4},
      {"typing at the last cell keeps replacing it", 3, "", {'a', 'b', 'c', 'd', 'e'}, "abe", 3},
      {"width 1 replaces its character", 1, "C", {'a', 'B'}, "B", 1},
      {"width 1 insert still replaces", 1, "C", {INS, 'a'}, "a", 1},
      {"delete pulls a blank in", 5, "ABC", {RIGHT, DEL}, "AC   ", 2},
      {"delete at the last cell", 3, "ABC", {END, DEL}, "AB ", 3},
      {"backspace in overwrite blanks", 5, "ABC", {RIGHT, RIGHT, BKSP}, "A C  ", 2},
      {"backspace in insert closes up", 5, "ABC", {RIGHT, RIGHT, INS, BKSP}, "AC   ", 2},
      {"backspace at position 1 does nothing", 5, "ABC", {BKSP}, "ABC  ", 1},
      {"end on partly blank", 5, "AB", {END}, "AB   ", 3},
      {"end on full", 5, "ABCDE", {END}, "ABCDE", 5},
      {"end on blank", 5, "", {RIGHT, RIGHT, END}, "     ", 1},
      {"end after a leading blank", 5, " AB", {END}, " AB  ", 4},
      {"home", 5, "ABCDE", {RIGHT, RIGHT, HOME}, "ABCDE", 1},
      {"left stops at 1", 5, "AB", {LEFT, LEFT}, "AB   ", 1},
      {"right stops at width", 3, "AB", {RIGHT, RIGHT, RIGHT, RIGHT}, "AB ", 3},
      {"insert toggles back to overwrite", 5, "ABCDE", {INS, INS, 'x'}, "xBCDE", 2},
      {"lower case is kept", 5, "", {'z', '\\', '9'}, "z\\9  ", 4},
      {"refused characters change nothing", 5, "AB", {' ', ':', '.', '-', -72, 9}, "AB   ", 1},
  };
  for (const auto& test : cases) {
    FieldBuffer buffer(test.defaultText, test.width);
    for (int16_t key : test.keys) buffer.press(key);
    EXPECT_EQ(buffer.text(), test.text) << test.what;
    EXPECT_EQ(buffer.position(), test.position) << test.what;
  }
}

TEST(FieldBuffer, StepsNameTheCellsToRedraw) {
  FieldBuffer buffer("ABCDE", 5);
  auto step = buffer.press('x');
  EXPECT_EQ(step.kind, FieldStep::Kind::Changed);
  EXPECT_EQ(step.firstCell, 1);
  EXPECT_EQ(step.lastCell, 1);
  EXPECT_EQ(buffer.press(INS).kind, FieldStep::Kind::InsertToggled);
  // In insert mode the rest shifts: "xBCDE" becomes "xyBCD", so cells 2 to 5 all change.
  step = buffer.press('y');
  EXPECT_EQ(step.firstCell, 2);
  EXPECT_EQ(step.lastCell, 5);
  // Backspace takes y out again and closes up, leaving "xBCD " at position 2.
  step = buffer.press(BKSP);
  EXPECT_EQ(step.firstCell, 2);
  EXPECT_EQ(step.lastCell, 5);
  EXPECT_EQ(buffer.press(BKSP).firstCell, 1);
  EXPECT_EQ(buffer.press(BKSP).kind, FieldStep::Kind::Moved);  // at position 1
  EXPECT_EQ(buffer.press(' ').kind, FieldStep::Kind::Refused);
  EXPECT_EQ(buffer.press(F1).kind, FieldStep::Kind::Help);
  EXPECT_EQ(buffer.press(ENTER).kind, FieldStep::Kind::Accepted);
  EXPECT_EQ(buffer.press(ESC).kind, FieldStep::Kind::Escaped);
}

TEST(FieldBuffer, ResultKeepsLeadingBlanksOnly) {
  EXPECT_EQ(FieldBuffer(" AB", 5).result(), " AB");
  EXPECT_EQ(FieldBuffer("", 5).result(), "");
  EXPECT_EQ(FieldBuffer("ABCDE", 5).result(), "ABCDE");
}

}  // namespace
}  // namespace console
