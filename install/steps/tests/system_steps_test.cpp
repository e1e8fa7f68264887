// Keys, waits, variables, the space and version checks, programs, directories and
// restarts, each as the script's user meets it.
#include <gtest/gtest.h>

#include <string>

#include "install/tests/script_run.h"
#include "platform/virtual/screen_reader.h"

namespace install {
namespace {

using platform::DosError;
using platform::ExecResult;
using platform::RunOutcome;
using testing::ScriptRun;

// Looks only at the text of each row, from 1 to SCREEN_ROWS, and gives up at the first that still
// holds something after trimming. The tests below use it to show both that the screen was cleared
// and that a later TEXT_AT never ran.
bool blank(const platform::Screen& screen) {
  for (int number = 1; number <= platform::SCREEN_ROWS; ++number) {
    if (!trimmedRow(screen, number).empty()) return false;
  }
  return true;
}

TEST(KeySteps, WaitKeyTakesOnlyItsKeysUpperCasedAndAFunctionKeysZero) {
  // The keys "xAy{F1}" are used up in order: 'x' and 'A' match nothing and are dropped, and 'y'
  // becomes 'Y' and ends the first wait. F1 then serves two waits, its 0 matching a zero in the
  // second list and its 59 matching ';' in the third.
  ScriptRun run(R"(
    WAIT_KEY 'Y', 'N', 0, 0
    JUMP_IF_KEY 'N', no
    TEXT_AT 1, 1, 7, 0, "yes"
    ; F1 is a 0 and then its scan code, 59, which the next wait takes as ';'
    WAIT_KEY 13, 0, 0, 0
    WAIT_KEY ';', 'Q', 1, 2
    JUMP_IF_KEY ';', scan
    END_SCRIPT
no:
    TEXT_AT 1, 1, 7, 0, "no"
    END_SCRIPT
scan:
    TEXT_AT 1, 2, 7, 0, "the scan code was left for the next wait"
    END_SCRIPT
)");
  EXPECT_EQ(run.run("xAy{F1}").end, RunOutcome::End::Exited);
  EXPECT_EQ(trimmedRow(run.screen(), 1), "yes");
  EXPECT_EQ(trimmedRow(run.screen(), 2), "the scan code was left for the next wait");
}

TEST(KeySteps, WaitSecondsCountsSixteenBitMillisecondsAndBeepSoundsTenTimesItsOperand) {
  const struct {
    int seconds;
    // The length of the wait wraps at 65536: 65 seconds is 65000 and still fits, while 66 gives
    // 66000 - 65536 = 464 milliseconds.
    int64_t milliseconds;
  } cases[] = {{2, 2000}, {65, 65000}, {66, 464}};
  for (const auto& test : cases) {
    ScriptRun run("    WAIT_SECONDS " + std::to_string(test.seconds) + "\n    BEEP 44\n");
    run.run();
    const auto& sounds = run.vm().speaker().sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].frequencyHz, 440);
    EXPECT_EQ(sounds[0].durationMs, 300);
    // The run's clock stands at twelve hours when the script starts, so taking those off leaves
    // only the length of the wait. The beep is there just to mark when the wait ended.
    EXPECT_EQ(sounds[0].atMs - 12LL * 3600 * 1000, test.milliseconds) << test.seconds;
  }
}

// The last drive letter in COMSPEC that begins a path wins, so "A:\X;E:\COMMAND.COM" gives E:\. A
// lower-case letter is not recognised and falls back to C:\, as does a COMSPEC that was not set.
// USERVAR5 is left unset on purpose: it becomes nothing, which leaves the two blanks in "four
// six".
TEST(VariableSteps, UserVariablesAndTheBootDriveFromComspec) {
  const struct {
    const char* comspec;
    const char* bootDrive;
  } cases[] = {{nullptr, "C:\\"},
               {"D:\\DOS\\COMMAND.COM", "D:\\"},
               {"A:\\X;E:\\COMMAND.COM", "E:\\"},
               {"d:\\command.com", "C:\\"}};
  for (const auto& test : cases) {
    ScriptRun run(R"(
    SET_USERVAR4 "four"
    SET_USERVAR6 "six"
    FIND_BOOT_DRIVE
    TEXT_AT 1, 1, 7, 0, "$USERVAR4 $USERVAR5 $USERVAR6 [$BOOTDRIVE]"
)");
    if (test.comspec) run.config().environment["COMSPEC"] = test.comspec;
    run.run();
    EXPECT_EQ(trimmedRow(run.screen(), 1), std::string("four  six [") + test.bootDrive + "]") << test.bootDrive;
  }
}

TEST(SystemSteps, NeededBytesAreShownWhenTheDriveHasTooLittle) {
  // The operands are decimal digits with the lowest first: 0, 0, 0, 0, 5, 4, 1, 0 reads backwards
  // as 01450000. The drive below is given 1449999 bytes, one too few, so the check has to fail at
  // the exact boundary.
  ScriptRun run(R"(
    SET_NEEDED_BYTES 0, 0, 0, 0, 5, 4, 1, 0
    CHECK_FREE_SPACE "C:"
    TEXT_AT 1, 1, 7, 0, "there was room"
)");
  run.config().drives[2]->freeBytes = 1449999;
  EXPECT_EQ(run.run("{Enter}{Esc}").end, RunOutcome::End::Exited);
  ASSERT_EQ(run.keysTaken(), 2u);
  EXPECT_TRUE(run.panelTitleAtKey(2, "Not enough free space on disk"));
  // rowText counts from 0, so these seven characters are columns 68 to 74 of row 17, where the
  // panel prints the number of bytes needed.
  EXPECT_EQ(run.screens().atKey(2).rowText(17).substr(67, 7), "1450000");
  EXPECT_TRUE(blank(run.screen()));
}

// "Last" goes by the alphabet, not by the place in the text. Drive A: has 10 bytes and C: has
// 2000000, and both "A: to C:" and "C: to A:" find room for 1000000, so C: is checked each time.
// D:, with 500000, is too small, and its lower-case letter counts. The unmapped Q: gives a panel
// only when some bytes are needed.
TEST(SystemSteps, TheFreeSpaceCheckTakesTheLastDriveNamedAndReadsNothingWhenNothingIsNeeded) {
  const struct {
    const char* needed;
    const char* text;
    const char* title;  // the panel shown, or nothing
  } cases[] = {
      {"0, 0, 0, 0, 0, 0, 1, 0", "A: to C:", nullptr},
      {"0, 0, 0, 0, 0, 0, 1, 0", "C: to A:", nullptr},
      {"0, 0, 0, 0, 0, 0, 1, 0", "to d:", "Not enough free space on disk"},
      {"0, 0, 0, 0, 0, 0, 1, 0", "Q:\\\\", "Access denied"},
      {"0, 0, 0, 0, 0, 0, 0, 0", "Q:\\\\", nullptr},
  };
  for (const auto& test : cases) {
    ScriptRun run(std::string("    SET_NEEDED_BYTES ") + test.needed + "\n    CHECK_FREE_SPACE \"" + test.text +
                  "\"\n    TEXT_AT 1, 1, 7, 0, \"there was room\"\n");
    run.mapDrive('A', 10);
    run.mapDrive('D', 500000);
    run.config().drives[2]->freeBytes = 2000000;
    // Escape is offered in every case but is taken only where a panel waits for it, so cases
    // without a panel reach the text unhindered.
    run.run("{Esc}");
    if (test.title) {
      ASSERT_EQ(run.keysTaken(), 1u) << test.text;
      EXPECT_TRUE(run.panelTitleAtKey(1, test.title)) << test.text;
    } else {
      EXPECT_EQ(trimmedRow(run.screen(), 1), "there was room") << test.text;
    }
  }
}

TEST(SystemSteps, NothingNeededMeansTheTextIsNotEvenRead) {
  ScriptRun run("    CHECK_FREE_SPACE \"Q:\"\n");
  // The text is made to stand past the string table, so reading it would leave the mark
  // on row 25.
  run.image().bytes()[INSTRUCTION_AREA_OFFSET + 3] = STRING_COUNT;
  run.run();
  EXPECT_EQ(run.screen().cell(25, 1).character, ' ');
}

TEST(SystemSteps, AnOlderDosEndsTheInstallation) {
  // The cases lie around a DOS that reports 6.22. The major number decides first, so 5.50 is
  // accepted although 50 is more than 22; the minor number matters only when the majors are equal,
  // as with 6.30.
  const struct {
    const char* required;
    bool refused;
  } cases[] = {{"6, 22", false}, {"6, 0", false}, {"5, 50", false}, {"6, 30", true}, {"7, 0", true}};
  for (const auto& test : cases) {
    ScriptRun run(std::string("    REQUIRE_DOS_VERSION ") + test.required + "\n    TEXT_AT 1, 1, 7, 0, \"ran\"\n");
    run.run("{Esc}");
    EXPECT_EQ(run.keysTaken(), test.refused ? 1u : 0u) << test.required;
    if (test.refused) {
      EXPECT_TRUE(run.panelTitleAtKey(1, "Incompatible DOS version"));
    }
    EXPECT_EQ(trimmedRow(run.screen(), 1), test.refused ? "" : "ran") << test.required;
  }
}

TEST(SystemSteps, ProgramsRunDirectlyOrThroughTheCommandInterpreter) {
  // Leading blanks are dropped, then the first word is the program and the rest its arguments.
  // RUN_SHELL instead starts the interpreter named by COMSPEC and hands it the whole line after
  // /C.
  ScriptRun run(R"(
    RUN_PROGRAM "  TOOL.EXE /S /Q"
    RUN_SHELL "  TOOL.EXE /S /Q"
    RUN_PROGRAM "TOOL.EXE"
    TEXT_AT 1, 1, 7, 0, "[$BOOTDRIVE]"
)");
  run.config().environment["COMSPEC"] = "D:\\COMMAND.COM";
  run.answerExec({ExecResult{DosError::None, 0}});
  run.run();
  const std::vector<std::pair<std::string, std::string>> calls = {
      {"TOOL.EXE", "/S /Q"}, {"D:\\COMMAND.COM", "/C TOOL.EXE /S /Q"}, {"TOOL.EXE", ""}};
  EXPECT_EQ(run.execCalls(), calls);
  // The script has no FIND_BOOT_DRIVE, yet the variable is filled: running the programs sets it
  // from COMSPEC as a side effect.
  EXPECT_EQ(trimmedRow(run.screen(), 1), "[D:\\]");
}

TEST(SystemSteps, AProgramThatCannotBeFoundIsNamedAndQuitsOnEscape) {
  ScriptRun run(R"(
    RUN_PROGRAM "C:\\NOWHERE.EXE /X"
    TEXT_AT 1, 1, 7, 0, "went on"
)");
  // Enter and Y are taken but do not answer this panel; only the third key, Escape, ends it. A
  // retry on Enter is offered for other codes, as the next test shows.
  EXPECT_EQ(run.run("{Enter}Y{Esc}").end, RunOutcome::End::Exited);
  ASSERT_EQ(run.keysTaken(), 3u);
  EXPECT_TRUE(run.panelTitleAtKey(3, "Cannot locate program C:\\NOWHERE.EXE"));
  EXPECT_TRUE(blank(run.screen()));
}

TEST(SystemSteps, ARetryStartsTheProgramAgain) {
  ScriptRun run(R"(
    RUN_PROGRAM "A:\\SETUP.EXE"
    TEXT_AT 1, 1, 7, 0, "ran"
)");
  // 152, drive not ready, is a code whose panel offers a retry.
  run.answerExec({ExecResult{static_cast<DosError>(152), 0}, ExecResult{DosError::None, 0}});
  run.run("{Enter}");
  EXPECT_EQ(run.execCalls().size(), 2u);
  EXPECT_TRUE(run.panelTitleAtKey(1, "Drive is not ready"));
  EXPECT_EQ(trimmedRow(run.screen(), 1), "ran");
}

// As DOS's drive-then-directory order has it, a missing directory still leaves its drive
// the current one; a drive that does not exist changes nothing.
TEST(SystemSteps, ChangeDirTakesTheDriveAndPassesOverFailures) {
  ScriptRun run(R"(
    CHANGE_DIR " d : \\ work "
    TEXT_AT 1, 1, 7, 0, "$CURRENTPATH"
    CHANGE_DIR "C:\\MISSING"
    TEXT_AT 1, 2, 7, 0, "$CURRENTPATH"
    CHANGE_DIR "q:\\"
    TEXT_AT 1, 3, 7, 0, "$CURRENTPATH"
)");
  run.mapDrive('D');
  run.drive().makeDirectory("drive-D/WORK");
  run.run();
  EXPECT_EQ(trimmedRow(run.screen(), 1), "D:\\WORK");
  EXPECT_EQ(trimmedRow(run.screen(), 2), "C:\\");
  EXPECT_EQ(trimmedRow(run.screen(), 3), "C:\\");
}

TEST(SystemSteps, RestartsEndInstallWithANoticeAndRestartNothing) {
  const struct {
    const char* step;
    // The word expected at RESET_FLAG in the virtual BIOS is all that tells the two steps apart
    // here, as both show the same panel and end the run on a key.
    uint16_t flag;
  } cases[] = {{"COLD_RESTART", 0x1200}, {"WARM_RESTART", 0x1234}};
  for (const auto& test : cases) {
    ScriptRun run(std::string("    ") + test.step + "\n    TEXT_AT 1, 1, 7, 0, \"went on\"\n");
    EXPECT_EQ(run.run("x").end, RunOutcome::End::Exited);
    ASSERT_EQ(run.keysTaken(), 1u);
    EXPECT_TRUE(run.panelTitleAtKey(1, "Restart your computer"));
    EXPECT_TRUE(blank(run.screen()));
    EXPECT_EQ(run.vm().bios().peekWord(platform::Bios::RESET_FLAG), test.flag);
  }
}

}  // namespace
}  // namespace install
