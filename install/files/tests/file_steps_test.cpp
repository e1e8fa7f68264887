// Text files written, deleted and tested, the action log, and the panel codes of file
// failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "install/files/file_errors.h"
#include "install/files/tests/file_steps_support.h"
#include "install/tests/script_run.h"
#include "platform/virtual/file_size_limit.h"

namespace install {
namespace {

using platform::DosError;
using platform::RunOutcome;
using testing::done;
using testing::logLines;
using testing::panelCode;
using testing::ScriptRun;
using Lines = std::vector<std::string>;

// The critical errors' codes lie 131 above DOS's own numbers: write protection is 19 there and 150
// here, general failure 31 and 162. A full disk has a code of its own, 101, and the others keep
// their DOS number, such as 2 for FileNotFound.
TEST(FilePanelCodes, CriticalErrorsAsTheRunTimeNumberedThemAFullDiskAndTheRestAsTheyAre) {
  const struct {
    DosError error;
    uint16_t code;
  } cases[] = {
      {DosError::WriteProtected, 150}, {DosError::DriveNotReady, 152},  {DosError::CrcError, 154},
      {DosError::SeekError, 156},      {DosError::SectorNotFound, 158}, {DosError::WriteFault, 160},
      {DosError::GeneralFailure, 162}, {DosError::DiskFull, 101},       {DosError::FileNotFound, 2},
      {DosError::PathNotFound, 3},     {DosError::TooManyOpenFiles, 4}, {DosError::AccessDenied, 5},
      {DosError::InvalidDrive, 15},    {DosError::FileExists, 80},
  };
  for (const auto& test : cases) EXPECT_EQ(filePanelCode(test.error), test.code) << dosErrorNumber(test.error);
}

TEST(WriteTextFile, WritesItsLinesAndAsksAboutAFileThatIsThere) {
  const struct {
    // With the file there, y writes over it, n keeps it and lets the script go on, and Esc keeps
    // it and ends the script. Without it no key is taken.
    const char* keys;
    bool there;
    std::string after;
    bool goesOn;
  } cases[] = {
      {"", false, "FILES=30\r\nBUFFERS=20\r\n", true},
      {"y", true, "FILES=30\r\nBUFFERS=20\r\n", true},
      {"n", true, "old", true},
      {"{Esc}", true, "old", false},
  };
  for (const auto& test : cases) {
    // The path has a blank at each end in the script; the panel title and the file's name come out
    // without them.
    ScriptRun run(R"(
    WRITE_TEXT_FILE " C:\\ZORTA.CFG ", ["FILES=30", "BUFFERS=20"]
    TEXT_AT 1, 1, 7, 0, "done"
)");
    if (test.there) run.drive().write("ZORTA.CFG", "old");
    run.run(test.keys);
    ASSERT_EQ(run.keysTaken(), test.there ? 1u : 0u) << test.keys;
    if (test.there) {
      EXPECT_TRUE(run.panelTitleAtKey(1, "File already exists C:\\ZORTA.CFG"));
    }
    EXPECT_EQ(run.drive().read("ZORTA.CFG"), test.after) << test.keys;
    EXPECT_EQ(done(run), test.goesOn) << test.keys;
  }
}

TEST(WriteTextFile, AFileThatCannotBeWrittenShowsItsPanelAndAnOldOneStaysWhole) {
  ScriptRun missing(R"(
    WRITE_TEXT_FILE "C:\\NOWHERE\\ZORTA.CFG", ["FILES=30"]
    TEXT_AT 1, 1, 7, 0, "done"
)");
  // Enter does not get past the failure: a panel is up again at the second key, with 3 for
  // PathNotFound, and Esc ends the script there.
  missing.run("{Enter}{Esc}");
  ASSERT_EQ(missing.keysTaken(), 2u);
  EXPECT_EQ(panelCode(missing.screens().atKey(2)), "3");
  EXPECT_FALSE(done(missing));

  // Left as they stand, the two lines would take 38 + 6 = 44 bytes and fit the limit of 50 below.
  // With twenty x's for each of the four $USERVAR1 the first line alone passes 80, so the disk is
  // full only because the variable is replaced before writing.
  ScriptRun full(R"(
    WRITE_TEXT_FILE "C:\\ZORTA.CFG", ["$USERVAR1$USERVAR1$USERVAR1$USERVAR1", "more"]
)");
  full.drive().write("ZORTA.CFG", "old");
  {
    platform::FileSizeLimit limit(50);
    full.run("y{Esc}", " " + std::string(20, 'x'));
  }
  ASSERT_EQ(full.keysTaken(), 2u);
  EXPECT_EQ(panelCode(full.screens().atKey(2)), "101");
  EXPECT_EQ(full.drive().read("ZORTA.CFG"), "old");
  EXPECT_EQ(testing::hostNamesIn(full.drive().path()), Lines{"ZORTA.CFG"});
}

TEST(DeleteFiles, DeletesWhatOpensForReadingAndPassesOverTheRest) {
  ScriptRun run(R"(
    DELETE_FILES "C:\\OLD\\*.TMP"
    DELETE_FILES "C:\\OLD\\README.TXT"
    DELETE_FILES "C:\\OLD\\MISSING.TXT"
    DELETE_FILES "C:\\OLD\\FIXED.DAT"
    TEXT_AT 1, 1, 7, 0, "done"
)");
  run.drive().write("OLD/ONE.TMP", "");
  run.drive().write("OLD/two.tmp", "");
  run.drive().write("OLD/README.TXT", "");
  run.drive().write("OLD/KEEP.DAT", "");
  run.drive().write("OLD/FIXED.DAT", "");
  run.drive().makeDirectory("OLD/DIR.TMP");
  // FIXED.DAT can be read but not deleted. Neither it nor the missing file brings up a panel, as
  // the script reaches "done" with no keys given.
  chmod(run.drive().file("OLD/FIXED.DAT").c_str(), 0444);
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_TRUE(done(run));
  // DIR.TMP fits *.TMP but is a directory; two.tmp is gone, so lower-case host names match too; no
  // pattern covers KEEP.DAT.
  EXPECT_EQ(testing::hostNamesIn(run.drive().file("OLD")), (Lines{"DIR.TMP", "FIXED.DAT", "KEEP.DAT"}));
}

TEST(DeleteFiles, NothingOutsideItsDirectoryOrTheDrivesIsDeleted) {
  platform::TempDirectory outside;
  outside.write("KEEP.TMP", "");
  ScriptRun run(R"(
    DELETE_FILES "C:\\..\\..\\*.TMP"
    DELETE_FILES "C:\\OUT\\*.*"
    DELETE_FILES "C:\\LINK.TMP"
)");
  run.drive().write("SUB/INSIDE.TMP", "");
  run.drive().write("ROOT.TMP", "");
  std::filesystem::create_directory_symlink(outside.path(), run.drive().file("OUT"));
  // This link fits the first step's *.TMP, which ends up in the root, and the third step names it
  // outright: two steps meet it, and both must leave the link and its target alone.
  std::filesystem::create_symlink(outside.file("KEEP.TMP"), run.drive().file("LINK.TMP"));
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_FALSE(run.drive().exists("ROOT.TMP"));  // ".." stops at the root
  EXPECT_TRUE(run.drive().exists("SUB/INSIDE.TMP"));
  EXPECT_TRUE(outside.exists("KEEP.TMP"));
  EXPECT_TRUE(std::filesystem::is_symlink(run.drive().file("LINK.TMP")));
}

TEST(FileSteps, NothingOutsideTheDrivesIsWrittenOrEdited) {
  platform::TempDirectory outside;
  outside.write("AUTOEXEC.BAT", "outside\r\n");
  const struct {
    const char* step;
    // The same LINK.BAT gives two codes: a write finds the name taken, 5, while an edit looks for
    // a file to read and finds none, 2.
    const char* code;
  } cases[] = {
      {"WRITE_TEXT_FILE \"C:\\\\OUT\\\\NEW.TXT\", [\"line\"]", "3"},  // the link to a directory is not there
      {"WRITE_TEXT_FILE \"C:\\\\LINK.BAT\", [\"line\"]", "5"},        // its name is taken
      {"MODIFY_BEGIN\n MODIFY_FILE \"C:\\\\LINK.BAT\"\n ADD_LINE_TOP \"REM\"\n MODIFY_END", "2"},
      {"MODIFY_BEGIN\n MODIFY_FILE \"C:\\\\OUT\\\\AUTOEXEC.BAT\"\n ADD_LINE_TOP \"REM\"\n MODIFY_END", "5"},
  };
  for (const auto& test : cases) {
    ScriptRun run("    " + std::string(test.step) + "\n");
    std::filesystem::create_directory_symlink(outside.path(), run.drive().file("OUT"));
    std::filesystem::create_symlink(outside.file("AUTOEXEC.BAT"), run.drive().file("LINK.BAT"));
    run.run("{Enter}{Esc}");
    ASSERT_GE(run.keysTaken(), 1u) << test.step;
    // Read at the last key taken, because the steps need not all take the same number of keys; the
    // ASSERT above makes sure there was at least one.
    EXPECT_EQ(panelCode(run.screens().atKey(run.keysTaken())), test.code) << test.step;
    EXPECT_EQ(outside.read("AUTOEXEC.BAT"), "outside\r\n") << test.step;
    EXPECT_FALSE(outside.exists("NEW.TXT")) << test.step;
    EXPECT_TRUE(std::filesystem::is_symlink(run.drive().file("LINK.BAT"))) << test.step;
  }
}

TEST(TestFileExists, SetsTheFlagForAFileThatOpensForReading) {
  // The first test leaves the flag set, so the second, on a directory, must clear it or `wrong`
  // would be called and write on row 3. Row 2 shows that the script got past both calls.
  ScriptRun run(R"(
    TEST_FILE_EXISTS "C:\\ZORTA330\\ZORTA.EXE"
    CALL_IF_EXISTS there
    TEST_FILE_EXISTS "C:\\ZORTA330"
    CALL_IF_EXISTS wrong
    TEXT_AT 1, 2, 7, 0, "a directory is no file"
    END_SCRIPT
there:
    TEXT_AT 1, 1, 7, 0, "there"
    RETURN
wrong:
    TEXT_AT 1, 3, 7, 0, "wrong"
    RETURN
)");
  run.drive().write("ZORTA330/ZORTA.EXE", "");
  run.run();
  EXPECT_TRUE(run.screen().rowText(1).starts_with("there"));
  EXPECT_TRUE(run.screen().rowText(2).starts_with("a directory is no file"));
  EXPECT_FALSE(run.screen().rowText(3).starts_with("wrong"));
}

TEST(ActionLog, EveryKindOfLineInOrderAndTheLogClosedAtTheEnd) {
  ScriptRun run(R"(
    OPEN_LOG "C:\\OLD.LOG"
    OPEN_LOG "C:\\INSTALL.LOG"
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "C:\\DISK\\ZORTA.EXE"
    COPY_END
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
    COPY_END
    MODIFY_BEGIN
        MODIFY_FILE "C:\\AUTOEXEC.BAT"
        BACKUP_NAME "AUTOEXEC.ZOR"
        ADD_LINE_TOP "REM ZORTA"
        DISABLE_PREFIX "REM"
        DISABLE_MATCHING "OLDZORTA"
    MODIFY_END
)");
  run.drive().write("DISK/ZORTA.EXE", "program");
  run.drive().write("AUTOEXEC.BAT", "C:\\OLDZORTA\\GO\r\n");
  // Opening the log empties an old one. Were it appended to, the first line read back would begin
  // with these words, since they have no CR LF of their own.
  run.drive().write("INSTALL.LOG", "an old log");
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_EQ(logLines(run.drive(), "INSTALL.LOG"),
            (Lines{"Created directory: C:\\ZORTA330", "Copied file: C:\\ZORTA330\\ZORTA.EXE",
                   "Directory exists: C:\\ZORTA330", "Backup file: C:\\AUTOEXEC.BAT TO: C:\\AUTOEXEC.ZOR",
                   "Modified file: C:\\AUTOEXEC.BAT", "Added line: REM ZORTA", "Disable line: C:\\OLDZORTA\\GO"}));
  // The second OPEN_LOG took over before anything was logged, so the first log was created but
  // holds nothing.
  EXPECT_EQ(run.drive().read("OLD.LOG"), "");
  // Closed: its handle is free again, so fifteen files open at once.
  std::vector<platform::FileHandle> handles;
  // No handle is closed inside the loop, so all fifteen are open together; one still held by the
  // log would leave too few for the last of them.
  for (int i = 0; i < 15; ++i) {
    const auto handle = run.vm().dos().open("C:\\INSTALL.LOG", platform::OpenMode::Read);
    ASSERT_TRUE(handle) << i;
    handles.push_back(*handle);
  }
}

TEST(ActionLog, ALogThatCannotBeWrittenIsSimplyOff) {
  ScriptRun run(R"(
    OPEN_LOG "C:\\NOWHERE\\INSTALL.LOG"
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
    COPY_END
    TEXT_AT 1, 1, 7, 0, "done"
)");
  // C:\NOWHERE does not exist, so no log can be made; no keys are given, and the script still
  // reaches its end and makes the directory.
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_TRUE(done(run));
  EXPECT_TRUE(std::filesystem::is_directory(run.drive().file("ZORTA330")));

  // A log whose disk fills up stops where the disk did; the installation goes on.
  ScriptRun filling(R"(
    OPEN_LOG "C:\\INSTALL.LOG"
    COPY_BEGIN
        DEST_DIR "C:\\A2345678\\B2345678\\C2345678\\D2345678"
        DEST_DIR "C:\\A2345678\\B2345678\\C2345678\\D2345678"
        DEST_DIR "C:\\A2345678\\B2345678\\C2345678\\D2345678"
    COPY_END
    TEXT_AT 1, 1, 7, 0, "done"
)");
  {
    // The first log line takes 19 + 38 characters and CR LF, 59 bytes. The second, "Directory
    // exists: " and the same path, takes 58 and would end at 117, over the limit of 100. Whatever
    // part of it was written has no CR LF, so logLines leaves it out and one line remains.
    platform::FileSizeLimit limit(100);
    EXPECT_EQ(filling.run().end, RunOutcome::End::Exited);
  }
  EXPECT_TRUE(done(filling));
  EXPECT_EQ(logLines(filling.drive(), "INSTALL.LOG"),
            Lines{"Created directory: C:\\A2345678\\B2345678\\C2345678\\D2345678"});
}

}  // namespace
}  // namespace install
