// The edit block on a start-up file: what each kind of member does to the file's lines,
// what is logged, and that the file is either as it was or wholly rewritten.
#include "install/files/edit_block.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/files/tests/file_steps_support.h"
#include "install/tests/script_run.h"
#include "platform/virtual/file_size_limit.h"

namespace install {
namespace {

using platform::RunOutcome;
using testing::done;
using testing::logLines;
using testing::panelCode;
using testing::ScriptRun;
using Lines = std::vector<std::string>;

// The last line gets a CR LF too, so a case whose input ends without one still expects it in the
// rewritten file.
std::string crlf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Lists the drive's root in byte order, so expected lists must be sorted; a work file left behind
// shows up as an extra name.
std::vector<std::string> hostNames(const platform::TempDirectory& drive) { return testing::hostNamesIn(drive.path()); }

// `members` has to end with a newline, or MODIFY_END would land on the last member's line. A
// backslash is doubled in the script itself, so one in a DOS path takes four in an ordinary C++
// literal and two in a raw one.
std::string editScript(const std::string& members) {
  return "    OPEN_LOG \"C:\\\\INSTALL.LOG\"\n"
         "    MODIFY_BEGIN\n"
         "        MODIFY_FILE \"C:\\\\AUTOEXEC.BAT\"\n" +
         members + "    MODIFY_END\n    TEXT_AT 1, 1, 7, 0, \"done\"\n";
}

// PATH_ADD goes by how a line starts, whatever its case, so PATHS.BAT is extended as well; it puts
// a semicolon before the new directory only where the line lacks one, and leaves nothing in the
// log.
TEST(EditBlock, EachKindOfMemberOnTheLinesOfAStartUpFile) {
  const struct {
    const char* what;
    std::string members;
    std::string before;
    // Line ends come out as CR LF even where the input had LF alone. Of seven ADD_LINE_TOP members
    // the first six arrive, in script order, above the old first line.
    Lines after;
    // A line that two patterns match is handled twice: the first match logs the bare line and puts
    // REM before it, the second logs it with that REM and adds another. Added lines are logged top
    // ones first, though a bottom one stands between them in the script.
    Lines logged;  // after "Modified file: C:\AUTOEXEC.BAT"
  } cases[] = {
      {"a PATH line without its final semicolon",
       "PATH_ADD \"C:\\\\ZORTA330\"\n",
       "@ECHO OFF\r\nPATH C:\\DOS\r\n",
       {"@ECHO OFF", "PATH C:\\DOS;C:\\ZORTA330;"},
       {}},
      {"a PATH line that has it",
       "PATH_ADD \"C:\\\\ZORTA330\"\n",
       "path=c:\\dos;\r\n",
       {"path=c:\\dos;C:\\ZORTA330;"},
       {}},
      {"SET PATH, however it is spaced",
       "PATH_ADD \"C:\\\\ZORTA330\"\n",
       "set  path = c:\\dos\r\nPATHS.BAT\r\n",
       {"set  path = c:\\dos;C:\\ZORTA330;", "PATHS.BAT;C:\\ZORTA330;"},
       {}},
      {"a line two patterns match",
       "DISABLE_PREFIX \"REM\"\nDISABLE_MATCHING \"zshell\"\nDISABLE_MATCHING \"C:\\\\OLD\"\n",
       "C:\\OLD\\ZSHELL.EXE /Q\r\nC:\\DOS\\MOUSE\r\n",
       {"REM REM C:\\OLD\\ZSHELL.EXE /Q", "C:\\DOS\\MOUSE"},
       {"Disable line: C:\\OLD\\ZSHELL.EXE /Q", "Disable line: REM C:\\OLD\\ZSHELL.EXE /Q"}},
      {"a pattern with a trailing blank matches only at a line's end",
       "DISABLE_PREFIX \"REM\"\nDISABLE_MATCHING \"ZSHELL \"\n",
       "C:\\ZSHELL\r\nC:\\ZSHELL /Q\r\n",
       {"REM C:\\ZSHELL", "C:\\ZSHELL /Q"},
       {"Disable line: C:\\ZSHELL"}},
      {"a pattern with a blank inside never matches",
       "DISABLE_PREFIX \"REM\"\nDISABLE_MATCHING \"SET PATH\"\n",
       "SET PATH=C:\\DOS\r\n",
       {"SET PATH=C:\\DOS"},
       {}},
      {"lines at the top and the bottom, the seventh of a kind ignored",
       "ADD_LINE_TOP \"REM one\"\nADD_LINE_BOTTOM \"CALL ZORTA\"\nADD_LINE_TOP \"REM two\"\n"
       "ADD_LINE_TOP \"3\"\nADD_LINE_TOP \"4\"\nADD_LINE_TOP \"5\"\nADD_LINE_TOP \"6\"\nADD_LINE_TOP \"seven\"\n",
       "C:\\DOS\\MOUSE\r\n",
       {"REM one", "REM two", "3", "4", "5", "6", "C:\\DOS\\MOUSE", "CALL ZORTA"},
       {"Added line: REM one", "Added line: REM two", "Added line: 3", "Added line: 4", "Added line: 5",
        "Added line: 6", "Added line: CALL ZORTA"}},
      {"lines ended by LF alone, and a last line without an end",
       "PATH_ADD \"C:\\\\ZORTA330\"\n",
       "@ECHO OFF\nPATH C:\\DOS",
       {"@ECHO OFF", "PATH C:\\DOS;C:\\ZORTA330;"},
       {}},
      {"a line longer than 255 characters stays whole",
       "DISABLE_PREFIX \"REM\"\nDISABLE_MATCHING \"TAIL\"\n",
       "SET LONG=" + std::string(300, 'x') + "TAIL\r\n",
       {"REM SET LONG=" + std::string(300, 'x') + "TAIL"},
       {"Disable line: SET LONG=" + std::string(300, 'x') + "TAIL"}},
  };
  for (const auto& test : cases) {
    ScriptRun run(editScript(test.members));
    run.drive().write("AUTOEXEC.BAT", test.before);
    EXPECT_EQ(run.run().end, RunOutcome::End::Exited) << test.what;
    EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"), crlf(test.after)) << test.what;
    Lines logged = {"Modified file: C:\\AUTOEXEC.BAT"};
    logged.insert(logged.end(), test.logged.begin(), test.logged.end());
    EXPECT_EQ(logLines(run.drive(), "INSTALL.LOG"), logged) << test.what;
    EXPECT_EQ(hostNames(run.drive()), (Lines{"AUTOEXEC.BAT", "INSTALL.LOG"})) << test.what;  // no FMODTEMP.X2X
  }
}

// DOS reads a text file up to its first Ctrl-Z: the path goes on the PATH line's text, the
// bottom lines before the mark, and the mark, with nothing after it, stays at the end.
TEST(EditBlock, TheTextEndsAtTheFirstCtrlZWhichStaysAtTheEnd) {
  // The added path follows the old text after a semicolon and ends with another, then comes the
  // added line; every case must arrive at this text, whatever stood behind its PATH line.
  const std::string edited = "PATH C:\\DOS;C:\\ZTOUR;\r\nCALL ZT\r\n";
  const struct {
    const char* what;
    // In the fourth case a second PATH line and two more marks lie behind the first mark: they are
    // dropped, not edited, and a single mark is written back.
    std::string before;
    std::string after;
  } cases[] = {
      {"the mark right after the PATH line's text", "PATH C:\\DOS\x1A", edited + "\x1A"},
      {"the mark after CR LF", "PATH C:\\DOS\r\n\x1A", edited + "\x1A"},
      {"the mark after a CR alone", "PATH C:\\DOS\r\x1A", edited + "\x1A"},
      {"a line of only the mark, and lines after it", "PATH C:\\DOS\r\n\x1A\r\nPATH C:\\JUNK\r\n\x1A\x1A",
       edited + "\x1A"},
      {"no mark", "PATH C:\\DOS\r\n", edited},
  };
  for (const auto& test : cases) {
    ScriptRun run(editScript("        PATH_ADD \"C:\\\\ZTOUR\"\n        ADD_LINE_BOTTOM \"CALL ZT\"\n"));
    run.drive().write("AUTOEXEC.BAT", test.before);
    EXPECT_EQ(run.run().end, RunOutcome::End::Exited) << test.what;
    EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"), test.after) << test.what;
    EXPECT_EQ(logLines(run.drive(), "INSTALL.LOG"), (Lines{"Modified file: C:\\AUTOEXEC.BAT", "Added line: CALL ZT"}))
        << test.what;
  }
}

TEST(EditBlock, NoMatchWithABackupLeavesTheOldLinesAndACopyOfThem) {
  ScriptRun run(editScript(R"(
        BACKUP_NAME "AUTOEXEC.ZOR"
        DISABLE_PREFIX "REM"
        DISABLE_MATCHING "NOTHERE"
        ADD_LINE_BOTTOM "C:\\ZORTA330\\ZORTA"
)"));
  const std::string before = "@ECHO OFF\r\nPROMPT $P$G\r\n";
  run.drive().write("AUTOEXEC.BAT", before);
  run.drive().write(EDIT_WORK_FILE, "left by an edit that was cut short");  // the work file's name
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_EQ(run.drive().read("AUTOEXEC.ZOR"), before);
  EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"), before + "C:\\ZORTA330\\ZORTA\r\n");
  EXPECT_EQ(logLines(run.drive(), "INSTALL.LOG"),
            (Lines{"Backup file: C:\\AUTOEXEC.BAT TO: C:\\AUTOEXEC.ZOR", "Modified file: C:\\AUTOEXEC.BAT",
                   "Added line: C:\\ZORTA330\\ZORTA"}));
  // The leftover work file is missing from this list: it neither stopped the edit nor outlived it.
  EXPECT_EQ(hostNames(run.drive()), (Lines{"AUTOEXEC.BAT", "AUTOEXEC.ZOR", "INSTALL.LOG"}));
}

TEST(EditBlock, AFailureMidEditLeavesTheFileAsItWasAndNoWorkFile) {
  ScriptRun run(editScript("        ADD_LINE_BOTTOM \"C:\\\\ZORTA330\\\\ZORTA\"\n"));
  // 1900 + 2 and 300 + 2 bytes make 2204, over the limit of 2000 set below, while the first line
  // alone would fit: the new text can be begun but not stored whole.
  const std::string before = std::string(1900, 'x') + "\r\n" + std::string(300, 'y') + "\r\n";
  run.drive().write("AUTOEXEC.BAT", before);
  {
    platform::FileSizeLimit full(2000);
    run.run("{Esc}");
  }
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "101");
  EXPECT_FALSE(done(run));
  EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"), before);
  EXPECT_EQ(hostNames(run.drive()), (Lines{"AUTOEXEC.BAT", "INSTALL.LOG"}));
  // logLines gives an empty list for a missing log as well; the names checked just above show that
  // this one is there.
  EXPECT_EQ(logLines(run.drive(), "INSTALL.LOG"), Lines{});  // an edit that did not happen
}

TEST(EditBlock, AMissingFileShowsPanel2WithItsNameAndLeavesNoWorkFile) {
  ScriptRun run(editScript("        ADD_LINE_TOP \"REM\"\n"));
  run.run("{Esc}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "2");
  EXPECT_TRUE(run.panelTitleAtKey(1, "Cannot locate file AUTOEXEC.BAT"));
  // The log exists because OPEN_LOG ran before the edit failed; the attempt does not create
  // AUTOEXEC.BAT.
  EXPECT_EQ(hostNames(run.drive()), Lines{"INSTALL.LOG"});
}

TEST(EditBlock, AReadOnlyFileIsRefusedWithPanel5AndStaysAsItWas) {
  ScriptRun run(editScript("        ADD_LINE_TOP \"REM\"\n"));
  run.drive().write("AUTOEXEC.BAT", "@ECHO OFF\r\n");
  // Takes write permission from everyone on the host but leaves the file readable, so the panel
  // shows 5, AccessDenied, and not the 2 of a missing file.
  chmod(run.drive().file("AUTOEXEC.BAT").c_str(), 0444);
  run.run("{Esc}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "5");
  EXPECT_EQ(run.drive().read("AUTOEXEC.BAT"), "@ECHO OFF\r\n");
  EXPECT_EQ(hostNames(run.drive()), (Lines{"AUTOEXEC.BAT", "INSTALL.LOG"}));
}

}  // namespace
}  // namespace install
