// Calls, returns, jumps and the end of a script, as the user sees where a script goes.
#include <gtest/gtest.h>

#include <string>

#include "install/tests/script_run.h"
#include "platform/virtual/screen_reader.h"

namespace install {
namespace {

using testing::ScriptRun;

// CALL stands at 4 and keeps 4 in its return slot; RETURN puts 4 back, and the main loop's step
// onwards lands on 8, the TEXT_AT after the call. The RETURN at 0 must fall through for any text
// to appear.
TEST(ControlFlow, ReturnAtDepthZeroDoesNothingAndACallReturnsAfterItself) {
  ScriptRun run(R"(
    RETURN
    CALL sub
    TEXT_AT 1, 2, 7, 0, "returned"
    END_SCRIPT
sub:
    TEXT_AT 1, 1, 7, 0, "in the subroutine"
    RETURN
)");
  EXPECT_EQ(run.run().end, platform::RunOutcome::End::Exited);
  EXPECT_EQ(trimmedRow(run.screen(), 1), "in the subroutine");
  EXPECT_EQ(trimmedRow(run.screen(), 2), "returned");
}

// Four calls, each to the step after it: what follows runs at depth four.
const std::string AT_DEPTH_FOUR = R"(
    CALL one
one:
    CALL two
two:
    CALL three
three:
    CALL four
four:
)";

// Both paths write to row 1 and then end, so the text there tells which one ran.
TEST(ControlFlow, AFifthCallIsPassedOverUnread) {
  ScriptRun run(AT_DEPTH_FOUR + R"(
    CALL never
    TEXT_AT 1, 1, 7, 0, "the fifth call was passed over"
    END_SCRIPT
never:
    TEXT_AT 1, 1, 7, 0, "called at depth four"
    END_SCRIPT
)");
  run.run();
  EXPECT_EQ(trimmedRow(run.screen(), 1), "the fifth call was passed over");
}

// At depth four the menu's call takes the last slot, so RETURN comes back after the item
// list rather than to the fourth call.
TEST(ControlFlow, AMenuCallAtDepthFourOverwritesTheLastSlot) {
  // The slot gets the position of MENU_END, so RETURN goes on with the TEXT_AT after it. Had the
  // fourth call's slot been kept, RETURN would lead back to MENU_BEGIN and open the menu again.
  ScriptRun run(AT_DEPTH_FOUR + R"(
    MENU_BEGIN 5, 10, 10, 1, 15, 1, 7, 0, 2, 0, 99
        MENU_ITEM "One", "first choice", chosen
    MENU_END
    TEXT_AT 1, 2, 7, 0, "after the menu"
    END_SCRIPT
chosen:
    TEXT_AT 1, 1, 7, 0, "$CHOICERESULT"
    RETURN
)");
  EXPECT_EQ(run.run("{Enter}").end, platform::RunOutcome::End::Exited);
  EXPECT_EQ(trimmedRow(run.screen(), 1), "first choice");
  EXPECT_EQ(trimmedRow(run.screen(), 2), "after the menu");
}

TEST(ControlFlow, JumpIfKeyTellsAFieldLeftWithEscapeFromOneLeftWithEnter) {
  const char* source = R"(
    INPUT_FIELD 10, 5, 20, 15, 1, "C:\\ZORTA330"
    JUMP_IF_KEY 27, escaped
    TEXT_AT 1, 1, 7, 0, "entered $INPUTRESULT"
    END_SCRIPT
escaped:
    TEXT_AT 1, 1, 7, 0, "escaped [$INPUTRESULT]"
    END_SCRIPT
)";
  // The typed D replaces the C at the start of the field. Only Enter copies the field to
  // $INPUTRESULT, so after Escape the variable is still empty although the field was edited.
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"{Enter}", "entered C:\\ZORTA330"},
      {"D{Enter}", "entered D:\\ZORTA330"},
      {"D{Esc}", "escaped []"},
  };
  for (const auto& test : cases) {
    ScriptRun run(source);
    run.run(test.keys);
    EXPECT_EQ(trimmedRow(run.screen(), 1), test.shown) << test.keys;
  }
}

// The script's value is 3 throughout: mode 0 calls on an equal exit word, 1 on one up to 3, 2 on
// one from 3 upwards, and mode 3 on none. 0x0100 is 256, so it passes only mode 2; a comparison of
// the low byte alone would see 0 and pass mode 1.
TEST(ControlFlow, CallIfExitCodeComparesTheWholeExitWordInItsThreeModes) {
  const struct {
    uint16_t exitWord;
    int mode;
    bool called;
  } cases[] = {
      {3, 0, true},
      {3, 1, true},
      {3, 2, true},
      {4, 0, false},
      {2, 1, true},
      {4, 1, false},
      {2, 2, false},
      {3, 3, false},
      // A program that a signal ended has 1 in its high byte: it equals no value.
      {0x0100, 0, false},
      {0x0100, 1, false},
      {0x0100, 2, true},
  };
  for (const auto& test : cases) {
    ScriptRun run("    RUN_PROGRAM \"TOOL.EXE\"\n    CALL_IF_EXIT_CODE called, 3, " + std::to_string(test.mode) +
                  "\n    END_SCRIPT\ncalled:\n    TEXT_AT 1, 1, 7, 0, \"called\"\n    RETURN\n");
    run.answerExec({platform::ExecResult{platform::DosError::None, test.exitWord}});
    run.run();
    EXPECT_EQ(trimmedRow(run.screen(), 1), test.called ? "called" : "") << test.exitWord << " mode " << test.mode;
  }
}

// The second test must clear the flag the first one set, or row 2 would be filled: an empty text
// counts as not found. No step here tests for a file, so the exists flag still has its starting
// value, false.
TEST(ControlFlow, ContainsAndExistsFlagsDecideTheirCalls) {
  ScriptRun run(R"(
    SET_USERVAR1 "Express Setup"
    TEST_CONTAINS "$USERVAR1", "press"
    CALL_IF_CONTAINS contains
    TEST_CONTAINS "$USERVAR1", ""
    CALL_IF_CONTAINS empty
    CALL_IF_EXISTS exists
    END_SCRIPT
contains:
    TEXT_AT 1, 1, 7, 0, "contains"
    RETURN
empty:
    TEXT_AT 1, 2, 7, 0, "an empty text was found"
    RETURN
exists:
    TEXT_AT 1, 3, 7, 0, "exists"
    RETURN
)");
  run.run();
  EXPECT_EQ(trimmedRow(run.screen(), 1), "contains");
  EXPECT_EQ(trimmedRow(run.screen(), 2), "");
  EXPECT_EQ(trimmedRow(run.screen(), 3), "");
}

// A target only a damaged image can hold: INSTALL names the step and the target and quits.
TEST(ControlFlow, ATargetThatIsNoStepStopsTheScriptWithANotice) {
  // A target is high * 250 + low: 4 and 0 give 1000, 3 and 227 give 977. 1000 is a multiple of 4
  // but lies outside the instruction area; 6 and 977 lie inside it but between two steps.
  const struct {
    uint8_t high;
    uint8_t low;
    const char* named;
  } cases[] = {{4, 0, "to 1000"}, {0, 6, "to 6"}, {3, 227, "to 977"}};
  for (const auto& test : cases) {
    ScriptRun run(R"(
    TEXT_AT 1, 1, 7, 0, "before"
    CALL there
    END_SCRIPT
there:
    TEXT_AT 1, 1, 7, 0, "went there"
    END_SCRIPT
)");
    // CALL's target is the pool's entries 5 and 6, after TEXT_AT's four operands.
    run.image().bytes()[OPERAND_POOL_OFFSET + 4] = test.high;
    run.image().bytes()[OPERAND_POOL_OFFSET + 5] = test.low;
    const auto outcome = run.run("x");
    EXPECT_EQ(outcome.end, platform::RunOutcome::End::Exited) << test.named;
    // The one key taken is the one that dismisses the notice. This must hold before the screen at
    // key 1 is looked up below.
    ASSERT_EQ(run.keysTaken(), 1u) << test.named;
    // The two rows are joined so that the phrase is found in whichever of them it stands.
    const std::string shown = run.screens().atKey(1).rowText(19) + run.screens().atKey(1).rowText(20);
    EXPECT_NE(shown.find("from step 4 " + std::string(test.named)), std::string::npos) << shown;
    EXPECT_EQ(trimmedRow(run.screen(), 1), "") << "quitInstall clears the screen";
  }
}

// In the first script a step run after END_SCRIPT would overwrite "one" with "two". The second has
// its only step at 976, the last place in the area, and no END_SCRIPT: the run must end by itself
// once the program counter leaves the area.
TEST(ControlFlow, TheScriptEndsAtEndScriptOrAtTheEndOfTheArea) {
  ScriptRun ended(R"(
    TEXT_AT 1, 1, 7, 0, "one"
    END_SCRIPT
    TEXT_AT 1, 1, 7, 0, "two"
)");
  ended.run();
  EXPECT_EQ(trimmedRow(ended.screen(), 1), "one");
  ScriptRun last(R"(
.at 976
    TEXT_AT 1, 1, 7, 0, "the last step runs"
)");
  EXPECT_EQ(last.run().end, platform::RunOutcome::End::Exited);
  EXPECT_EQ(trimmedRow(last.screen(), 1), "the last step runs");
}

}  // namespace
}  // namespace install
