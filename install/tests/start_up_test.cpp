// INSTALL's start: the adapter and the command line, the identification, the cursor.
#include <gtest/gtest.h>

#include <string>

#include "install/interpreter.h"
#include "install/tests/script_run.h"

namespace install {
namespace {

using platform::makeAttribute;
using testing::ScriptRun;

// The brackets make an empty variable visible as [], and the colours 14 on 1 tell a colour run
// from a monochrome one.
const char* const SHOW_COLOURS_AND_VARIABLES = R"(
    TEXT_AT 1, 1, 14, 1, "[$USERVAR1][$USERVAR2][$USERVAR3]"
)";

// The first word decides: bw, whatever its case, or onecolor selects monochrome and leaves the
// variables empty, even with another word after it. Otherwise the words become the variables in
// capitals, and a fourth word is dropped.
TEST(StartUp, TheCommandLineChoosesMonochromeOrSetsTheFirstThreeUserVariables) {
  const struct {
    const char* tail;
    bool monochrome;
    const char* variables;
  } cases[] = {
      {"", false, "[][][]"},
      {" bw", true, "[][][]"},
      {" Bw extra", true, "[][][]"},
      {" onecolor", true, "[][][]"},
      {" express c:\\zorta", false, "[EXPRESS][C:\\ZORTA][]"},
      {" one two three four", false, "[ONE][TWO][THREE]"},
  };
  for (const auto& test : cases) {
    ScriptRun run(SHOW_COLOURS_AND_VARIABLES);
    run.run({}, test.tail);
    EXPECT_EQ(run.screen().rowText(1).substr(0, std::string(test.variables).size()), test.variables) << test.tail;
    // Yellow on blue reads as inverse text on a monochrome screen.
    EXPECT_EQ(run.screen().cell(1, 1).attribute, test.monochrome ? makeAttribute(0, 7) : makeAttribute(14, 1))
        << test.tail;
  }
}

TEST(StartUp, AMonochromeAdapterSelectsTheMonochromeColours) {
  ScriptRun run(SHOW_COLOURS_AND_VARIABLES);
  run.useMonochromeAdapter();
  run.run();
  EXPECT_EQ(run.screen().cell(1, 1).attribute, makeAttribute(0, 7));
}

// The script would write on row 1, so a blank row 1 proves that it did not run. Its identification
// stands on row 2, and the cursor is left on row 3.
TEST(StartUp, TheIdentificationCodeShowsTheScriptsTextInsteadOfRunningIt) {
  ScriptRun run(R"(
.identification "Sample script for tests"
    TEXT_AT 1, 1, 7, 0, "the script ran"
)");
  const auto outcome = run.run({}, std::string(" ") + static_cast<char>(IDENTIFICATION_CODE));
  EXPECT_EQ(outcome.end, platform::RunOutcome::End::Exited);
  EXPECT_EQ(run.screen().rowText(2).substr(0, 23), "Sample script for tests");
  EXPECT_EQ(run.screen().cell(2, 1).attribute, makeAttribute(15, 1));
  EXPECT_EQ(run.screen().rowText(1), std::string(80, ' '));
  EXPECT_TRUE(run.screen().cursorVisible());
  EXPECT_EQ(run.screen().cursorRow(), 3);
}

TEST(StartUp, TheCursorIsHiddenWhileTheScriptRunsAndShownAtItsEnd) {
  ScriptRun run("    WAIT_KEY 13, 0, 0, 0\n");
  run.run("{Enter}");
  // The screen at key 1 was kept while WAIT_KEY still held the script, so it has the cursor as the
  // script runs with it. The assertion ends the test before atKey(1) if no key was taken.
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_FALSE(run.screens().atKey(1).cursorVisible());
  EXPECT_TRUE(run.screen().cursorVisible());
}

}  // namespace
}  // namespace install
