// The copy block as the script's user meets it: the destination made level by level, the
// install disk's label, single files and patterns, the overwrite question, dates, a disk
// that fills up, and the log lines of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/files/floppy_letter.h"
#include "install/files/plain_files.h"
#include "install/files/tests/file_steps_support.h"
#include "install/packed/tests/hand_streams.h"
#include "install/tests/script_run.h"
#include "platform/dos/fat/tests/fat_images.h"
#include "platform/virtual/file_size_limit.h"
#include "tools/script_language/quoted_text.h"

namespace install {
namespace {

using platform::RunOutcome;
using testing::done;
using testing::logLines;
using testing::packedFile;
using testing::panelCode;
using testing::ScriptRun;
using Lines = std::vector<std::string>;

// A script that logs into C:\INSTALL.LOG, then runs `block`, then writes "done".
std::string logged(const std::string& block) {
  // An installation that ends inside `block` never reaches the last line, so a missing "done" is
  // how the tests tell a quit from a block that went on.
  return "    OPEN_LOG \"C:\\\\INSTALL.LOG\"\n" + block + "    TEXT_AT 1, 1, 7, 0, \"done\"\n";
}

// A DOS path as a text of the script's source.
std::string scriptText(std::string_view path) {
  // The result carries its own quotation marks and doubled backslashes, so callers put it straight
  // after the step's name. C:\TAKEN becomes "C:\\TAKEN", quotes included.
  return script_language::writeText(path, script_language::GlyphStyle::Escapes);
}

Lines logOf(ScriptRun& run) { return logLines(run.drive(), "INSTALL.LOG"); }

TEST(DestDir, TwoLevelsAreMadeOneByOneAndTheSecondTimeFoundThere) {
  // The first path reaches the step as " c:\games\\zorta ", with blanks, small letters and a
  // doubled backslash. It is tidied to the same C:\GAMES\ZORTA as the second, and making two
  // levels still logs one line with the full path.
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR " c:\\games\\\\zorta "
    COPY_END
    COPY_BEGIN
        DEST_DIR "C:\\GAMES\\ZORTA"
    COPY_END
)"));
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_TRUE(std::filesystem::is_directory(run.drive().file("GAMES/ZORTA")));
  EXPECT_EQ(logOf(run), (Lines{"Created directory: C:\\GAMES\\ZORTA", "Directory exists: C:\\GAMES\\ZORTA"}));
}

TEST(DestDir, TheMarkAsksAboutADirectoryThatIsThereAndOnlyYesGoesOn) {
  const struct {
    const char* key;
    bool goesOn;
  } cases[] = {{"y", true}, {"n", false}, {"{Esc}", false}};
  for (const auto& test : cases) {
    ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "!C:\\ZORTA330"
    COPY_END
)"));
    run.drive().makeDirectory("ZORTA330");
    run.run(test.key);
    ASSERT_EQ(run.keysTaken(), 1u) << test.key;
    EXPECT_EQ(panelCode(run.screens().atKey(1)), "227") << test.key;
    EXPECT_TRUE(run.panelTitleAtKey(1, "C:\\ZORTA330")) << test.key;
    EXPECT_EQ(done(run), test.goesOn) << test.key;
    // A refusal leaves the log empty: the "Directory exists" line is written only after the
    // question has been answered with yes.
    EXPECT_EQ(logOf(run), test.goesOn ? Lines{"Directory exists: C:\\ZORTA330"} : Lines{}) << test.key;
  }
  // Without the mark, and for a directory made now, nothing is asked.
  ScriptRun fresh(logged("    COPY_BEGIN\n        DEST_DIR \"!C:\\\\NEW\"\n    COPY_END\n"));
  fresh.drive().makeDirectory("OLD");
  EXPECT_EQ(fresh.run().end, RunOutcome::End::Exited);
  EXPECT_EQ(fresh.keysTaken(), 0u);
  // The "!" is not part of the name, so neither the directory nor its log line carries it.
  EXPECT_EQ(logOf(fresh), Lines{"Created directory: C:\\NEW"});
}

TEST(DestDir, AMissingDriveOrADirectoryThatCannotBeMadeShowsItsPanel) {
  const struct {
    const char* destination;
    const char* code;
  } cases[] = {
      {"E:\\ZORTA330", "15"},        // no such drive
      {"C:\\TAKEN\\ZORTA330", "3"},  // a file where a level should be
      {"C:\\TAKEN", "5"},            // a file of the name
  };
  for (const auto& test : cases) {
    ScriptRun run(logged("    COPY_BEGIN\n        DEST_DIR " + scriptText(test.destination) +
                         "\n        COPY_FILES \"C:\\\\FILE.DAT\"\n    COPY_END\n"));
    // TAKEN is a plain file, which serves two cases: as a middle level it gives code 3, the path
    // not found, and as the last level it gives code 5, access denied.
    run.drive().write("TAKEN", "a file");
    run.drive().write("FILE.DAT", "data");
    run.run("{Enter}{Esc}");
    ASSERT_EQ(run.keysTaken(), 2u) << test.destination;  // Enter is no answer here
    EXPECT_EQ(panelCode(run.screens().atKey(2)), test.code) << test.destination;
    EXPECT_FALSE(done(run)) << test.destination;
    EXPECT_EQ(logOf(run), Lines{}) << test.destination;
  }
}

TEST(DestDir, ADriveThatIsNotReadyIsRetriedOnceTheDiskIsIn) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "D:\\ZORTA330"
        COPY_FILES "C:\\FILE.DAT"
    COPY_END
)"));
  run.drive().write("FILE.DAT", "data");
  const std::string floppy = run.mapDrive('D');
  // Removing the host directory behind D: is what makes the drive "not ready". The key hook puts
  // it back as Enter is pressed, before the retry looks again, so a single key is enough.
  std::filesystem::remove(floppy);
  run.onKey([&](size_t, platform::VirtualMachine&) { std::filesystem::create_directory(floppy); });
  run.run("{Enter}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "152");
  EXPECT_TRUE(done(run));
  EXPECT_EQ(run.drive().read("drive-D/ZORTA330/FILE.DAT"), "data");
  EXPECT_EQ(logOf(run), (Lines{"Created directory: D:\\ZORTA330", "Copied file: D:\\ZORTA330\\FILE.DAT"}));
}

TEST(LabelCheck, RepeatsAfterEachEnterUntilTheRightDiskIsInTheDrive) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        SOURCE_LABEL "ZORTA 330_2"
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "A:\\ONE.DAT"
        COPY_FILES "A:\\TWO.DAT"
    COPY_END
)"));
  run.mapDrive('A');
  run.drive().write("drive-A/ONE.DAT", "one");
  run.drive().write("drive-A/TWO.DAT", "two");
  // The label starts wrong, so the first panel comes up without any key. The first Enter only
  // swaps one wrong label for another and brings the panel back; the second sets the right one.
  run.config().drives[0]->label = "WRONG";
  // The right disk goes in as the second Enter is pressed; once checked, the block does
  // not look again.
  run.onKey([](size_t key, platform::VirtualMachine& vm) {
    // Drives are numbered from 0 here, so 0 is A:, the same drive as drives[0] above.
    vm.dos().setVolumeLabel(0, key == 2 ? "ZORTA330_2" : "WRONG AGAIN");
  });
  run.run("{Enter}{Enter}");
  ASSERT_EQ(run.keysTaken(), 2u);
  for (size_t key = 1; key <= 2; ++key) {
    EXPECT_EQ(panelCode(run.screens().atKey(key)), "222");
    EXPECT_TRUE(run.panelTitleAtKey(key, "ZORTA330_2"));  // the label looked for, without its blank
  }
  EXPECT_TRUE(done(run));
  EXPECT_EQ(run.drive().read("ZORTA330/TWO.DAT"), "two");
}

// Drive A: holds a set of disk images: Enter on the panel is the user putting in the disk
// with the label asked for, which the set finds among its images.
TEST(LabelCheck, WithASetOfImagesTheRetryFindsTheDiskOfTheLabel) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        SOURCE_LABEL "ZORTA330_2"
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "A:\\TWO.DAT"
    COPY_END
)"));
  const platform::TempDirectory images;
  const std::string first = images.file("disk1.img");
  const std::string second = images.file("disk2.img");
  platform::fat_images::mustRun("mkfs.fat -C -n ZORTA330_1 " + platform::fat_images::quote(first) + " 360");
  platform::fat_images::mustRun("mkfs.fat -C -n ZORTA330_2 " + platform::fat_images::quote(second) + " 360");
  // Only the second image holds TWO.DAT, so the copy can succeed only if the disk was really
  // changed and not merely accepted.
  platform::fat_images::putFile(second, "TWO.DAT", {'t', 'w', 'o'}, images.path());
  run.config().drives[0] = platform::DriveMapping{first, "", std::nullopt};
  // The first image is the one in the drive at the start; moreImages holds the others that a retry
  // may choose from.
  run.config().drives[0]->moreImages = {second};
  run.run("{Enter}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "222");
  EXPECT_TRUE(done(run));
  EXPECT_EQ(run.drive().read("ZORTA330/TWO.DAT"), "two");
  // The position in the set is counted from 1, with the image named at the mapping as the first,
  // so disk2.img is 2 of 2.
  EXPECT_EQ(run.vm().dos().disksInDrives(), std::vector<std::string>{"A: disk2.img (2 of 2)"});
}

// With no label asked for, Enter on "drive not ready" is the user putting in another disk:
// each retry takes the next image of the set. The first two images are gone from the host
// by the time the copy looks.
TEST(CopyFiles, EachRetryOfADriveNotReadyTakesTheNextImageOfTheSet) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "A:\\TWO.DAT"
    COPY_END
)"));
  const platform::TempDirectory images;
  std::vector<std::string> disks;
  for (const char* name : {"disk1.img", "disk2.img", "disk3.img"}) {
    disks.push_back(images.file(name));
    // The images are made without a label, and the script has no SOURCE_LABEL, so nothing but the
    // order of the set can decide which disk comes next.
    platform::fat_images::mustRun("mkfs.fat -C " + platform::fat_images::quote(disks.back()) + " 360");
  }
  platform::fat_images::putFile(disks[2], "TWO.DAT", {'t', 'w', 'o'}, images.path());
  run.config().drives[0] = platform::DriveMapping{disks[0], "", std::nullopt};
  run.config().drives[0]->moreImages = {disks[1], disks[2]};
  // The images are removed only once the run has begun, when the drive has already been set up
  // with them. Taking them away earlier would test the mapping instead of the copy.
  run.whenRunBegins([&](platform::VirtualMachine&) {
    std::filesystem::remove(disks[0]);
    std::filesystem::remove(disks[1]);
  });
  run.run("{Enter}{Enter}");
  ASSERT_EQ(run.keysTaken(), 2u);
  // disk1.img is gone and gives the first panel, Enter moves on to disk2.img, which is gone too
  // and gives the second, and the next Enter reaches disk3.img.
  for (size_t key = 1; key <= 2; ++key) EXPECT_EQ(panelCode(run.screens().atKey(key)), "152");
  EXPECT_TRUE(done(run));
  EXPECT_EQ(run.drive().read("ZORTA330/TWO.DAT"), "two");
  EXPECT_EQ(run.vm().dos().disksInDrives(), std::vector<std::string>{"A: disk3.img (3 of 3)"});
}

TEST(LabelCheck, EscapeQuitsAndTheCurrentDriveIsCheckedForAPathWithoutOne) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        SOURCE_LABEL "DISK1"
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "ONE.DAT"
    COPY_END
)"));
  run.drive().write("ONE.DAT", "one");
  // ONE.DAT is named without a drive, so the label is looked for on the current drive, C:, which
  // is drives[2]. Its DISK2 is not the DISK1 asked for.
  run.config().drives[2]->label = "DISK2";
  run.run("{Esc}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "222");
  EXPECT_FALSE(done(run));
  EXPECT_FALSE(run.drive().exists("ZORTA330/ONE.DAT"));
}

TEST(CopyFiles, APatternCopiesPlainFilesInTheOrderOfTheSearch) {
  // The second pattern matches nothing and passes without a panel or a log line. In the first,
  // FOLDER.DOC is a directory and "a long name.doc" has no valid DOS name, so neither is copied.
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\DOCS"
        COPY_FILES "C:\\DISK\\*.DOC"
        COPY_FILES "C:\\DISK\\*.TXT"
    COPY_END
)"));
  run.drive().write("DISK/ZEBRA.DOC", "z");
  run.drive().write("DISK/apple.doc", "a");
  run.drive().write("DISK/MANGO.DOC", "m");
  run.drive().write("DISK/NOTES.DAT", "n");
  run.drive().makeDirectory("DISK/FOLDER.DOC");
  run.drive().write("DISK/a long name.doc", "never seen by DOS");
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  // The names come out raised to capitals and in alphabetical order, not in the order the files
  // were written above.
  EXPECT_EQ(logOf(run), (Lines{"Created directory: C:\\DOCS", "Copied file: C:\\DOCS\\APPLE.DOC",
                               "Copied file: C:\\DOCS\\MANGO.DOC", "Copied file: C:\\DOCS\\ZEBRA.DOC"}));
  EXPECT_EQ(run.drive().read("DOCS/APPLE.DOC"), "a");
  EXPECT_FALSE(run.drive().exists("DOCS/FOLDER.DOC"));
}

TEST(CopyFiles, HiddenAndSystemFilesAndDirectoriesThatASearchReturnsArePassedOver) {
  using platform::attr::ARCHIVE;
  using platform::attr::DIRECTORY;
  using platform::attr::HIDDEN;
  using platform::attr::READ_ONLY;
  using platform::attr::SYSTEM;
  using platform::attr::VOLUME_LABEL;
  const auto entry = [](const char* name, uint8_t attributes) { return platform::DirEntry{name, attributes, 1, {}}; };
  const platform::DirSearch search({entry(".", DIRECTORY), entry("IO.SYS", HIDDEN | SYSTEM | READ_ONLY),
                                    entry("ZORTA.EXE", ARCHIVE), entry("SECRET.DAT", HIDDEN),
                                    entry("KERNEL.BIN", SYSTEM), entry("DOCS", DIRECTORY), entry("DISK1", VOLUME_LABEL),
                                    entry("FIXED.DAT", READ_ONLY | ARCHIVE), entry("PLAIN.DAT", 0)},
                                   platform::DosError::None);
  // HIDDEN, SYSTEM, DIRECTORY and VOLUME_LABEL each shut an entry out on their own, as KERNEL.BIN
  // with SYSTEM alone shows. READ_ONLY and ARCHIVE do not, so FIXED.DAT stays, and the order of
  // the search is kept.
  EXPECT_EQ(plainFiles(search), (Lines{"ZORTA.EXE", "FIXED.DAT", "PLAIN.DAT"}));
  // A search that succeeded may still leave no plain file; the result is then an empty list, the
  // same as for a pattern without a match.
  const platform::DirSearch onlyHidden({entry("A.DOC", HIDDEN), entry("B.DOC", HIDDEN | SYSTEM)},
                                       platform::DosError::None);
  EXPECT_EQ(plainFiles(onlyHidden), Lines{});
}

TEST(CopyFiles, APatternThatMatchesNothingCopiesNothingAndAMissingFileShowsPanel2) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "C:\\*.XYZ"
        COPY_FILES "C:\\MISSING.DAT"
    COPY_END
)"));
  // The pattern without a match takes no key, so both keys go to the panel for MISSING.DAT. Enter
  // does not answer it, and Escape quits.
  run.run("{Enter}{Esc}");
  ASSERT_EQ(run.keysTaken(), 2u);
  EXPECT_EQ(panelCode(run.screens().atKey(2)), "2");
  EXPECT_TRUE(run.panelTitleAtKey(2, "Cannot locate file C:\\MISSING.DAT"));
  EXPECT_EQ(logOf(run), Lines{"Created directory: C:\\ZORTA330"});
}

TEST(CopyFiles, ANameThatWouldTakeTheDestinationPastEightyIsPassedOver) {
  // 69 characters of directory: with "\" and an 11-character name the path is 81 long,
  // but the limit counts the directory and the name only.
  const std::string directory = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHH";
  // The count matters to the byte: 69 + 11 = 80 is still allowed and 69 + 12 = 81 is not. A
  // changed directory name would move the limit away from the two files.
  ASSERT_EQ(directory.size(), 69u);
  ScriptRun run(logged("    COPY_BEGIN\n        DEST_DIR " + scriptText(directory) +
                       "\n        COPY_FILES \"C:\\\\ELEVEN1.DAT\"\n        COPY_FILES \"C:\\\\TWELVE12.DAT\"\n"
                       "    COPY_END\n"));
  run.drive().write("ELEVEN1.DAT", "fits");
  run.drive().write("TWELVE12.DAT", "too long");
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  // The name that is too long is skipped without a panel or a log line, and the installation still
  // ends normally.
  EXPECT_EQ(logOf(run), (Lines{"Created directory: " + directory, "Copied file: " + directory + "\\ELEVEN1.DAT"}));
}

TEST(CopyFiles, EachNameIsShownOverTheLastInTwelveCells) {
  ScriptRun run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        SHOW_NAME_AT 34, 12, 15, 1
        COPY_FILES "C:\\DISK\\LONGNAME.TXT"
        COPY_FILES "C:\\DISK\\A.B"
    COPY_END
    WAIT_KEY 13, 0, 0, 0
)");
  run.drive().write("DISK/LONGNAME.TXT", "");
  run.drive().write("DISK/A.B", "");
  run.run("{Enter}");
  const platform::Screen& shown = run.screens().atKey(1);
  // Columns count from 1 in the script and from 0 in substr, so 33 is column 34. "A.B" is padded
  // with nine blanks to twelve cells, which wipes out the rest of LONGNAME.TXT; the thirteenth
  // cell, column 46, was never written.
  EXPECT_EQ(shown.rowText(12).substr(33, 13), "A.B          ");
  // The attribute holds the background in the high four bits and the foreground in the low four: 1
  // * 16 + 15 = 0x1F. The cell after the field keeps 0x07.
  for (int column = 34; column < 46; ++column) EXPECT_EQ(shown.cell(12, column).attribute, 0x1F) << column;
  EXPECT_EQ(shown.cell(12, 46).attribute, 0x07);
}

// A ";" at the end of the destination turns the question off for its files, and is not part of the
// directory's name. Enter is no answer, and Escape ends the installation with the old file kept.
TEST(CopyFile, AnExistingDestinationIsAskedAboutUnlessTheDirectorySaidNotTo) {
  const struct {
    const char* destination;
    const char* keys;
    size_t asked;
    const char* kept;
    bool goesOn;
  } cases[] = {
      {"C:\\ZORTA330", "y", 1, "new", true},
      {"C:\\ZORTA330", "n", 1, "old", true},  // and logged all the same
      {"C:\\ZORTA330", "{Enter}{Esc}", 2, "old", false},
      {"C:\\ZORTA330;", "", 0, "new", true},
  };
  for (const auto& test : cases) {
    ScriptRun run(logged("    COPY_BEGIN\n        DEST_DIR " + scriptText(test.destination) +
                         "\n        COPY_FILES \"C:\\\\DISK\\\\ZORTA.EXE\"\n    COPY_END\n"));
    run.drive().write("DISK/ZORTA.EXE", "new");
    run.drive().write("ZORTA330/ZORTA.EXE", "old");
    run.run(test.keys);
    ASSERT_EQ(run.keysTaken(), test.asked) << test.keys;
    if (test.asked > 0) {
      EXPECT_EQ(panelCode(run.screens().atKey(1)), "226");
      EXPECT_TRUE(run.panelTitleAtKey(1, "File already exists C:\\ZORTA330\\ZORTA.EXE"));
    }
    EXPECT_EQ(run.drive().read("ZORTA330/ZORTA.EXE"), test.kept) << test.keys;
    EXPECT_EQ(done(run), test.goesOn) << test.keys;
    const Lines copied = {"Directory exists: C:\\ZORTA330", "Copied file: C:\\ZORTA330\\ZORTA.EXE"};
    // The "Copied file" line follows a "n" as well as a "y", so the log does not prove that the
    // file was replaced. Only Escape leaves the line out.
    EXPECT_EQ(logOf(run), test.goesOn ? copied : Lines{"Directory exists: C:\\ZORTA330"}) << test.keys;
  }
}

TEST(CopyFile, ACopyKeepsTheSourcesDateAndTimeAndOnTheHostItsExecutePermission) {
  ScriptRun run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "C:\\DISK\\*.*"
    COPY_END
)");
  run.drive().write("DISK/LPTPICK.EXE", std::string(300000, 'p'));
  run.drive().write("DISK/PRINTERS.DAT", "makers");
  chmod(run.drive().file("DISK/LPTPICK.EXE").c_str(), 0755);
  chmod(run.drive().file("DISK/PRINTERS.DAT").c_str(), 0644);
  // DOS stamps count seconds in twos, so the even 30 comes back unchanged, where an odd number
  // could not be held.
  const platform::DosStamp stamp = platform::packStamp({1995, 1, 15, 0}, {10, 20, 30, 0});
  // The times are set after the contents are written, because writing would move them to the
  // present.
  testing::setHostStamp(run.drive().file("DISK/LPTPICK.EXE"), stamp);
  testing::setHostStamp(run.drive().file("DISK/PRINTERS.DAT"), stamp);
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  for (const char* name : {"LPTPICK.EXE", "PRINTERS.DAT"}) {
    EXPECT_EQ(testing::hostModified(run.drive().file(std::string("ZORTA330/") + name)),
              platform::hostTimeOfStamp(stamp).tv_sec)
        << name;
  }
  EXPECT_EQ(run.drive().read("ZORTA330/LPTPICK.EXE"), std::string(300000, 'p'));
  // The mask 0111 picks the execute bits of owner, group and others. All three must be carried
  // over for the program, and none may appear on the data file.
  EXPECT_EQ(testing::hostMode(run.drive().file("ZORTA330/LPTPICK.EXE")) & 0111, 0111u);
  EXPECT_EQ(testing::hostMode(run.drive().file("ZORTA330/PRINTERS.DAT")) & 0111, 0u);
}

TEST(CopyFile, AFullDiskShowsPanel101AndLeavesNoPartOfTheCopyAndTheOldFileWhole) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330;"
        COPY_FILES "C:\\DISK\\SMALL.DAT"
        COPY_FILES "C:\\DISK\\NEW.DAT"
        COPY_FILES "C:\\DISK\\OLD.DAT"
    COPY_END
)"));
  run.drive().write("DISK/SMALL.DAT", "small");
  run.drive().write("DISK/NEW.DAT", std::string(3000, 'n'));
  run.drive().write("DISK/OLD.DAT", std::string(3000, 'o'));
  run.drive().write("ZORTA330/OLD.DAT", "the old file");
  // Nothing makes the panels go on here but Escape; the second copy is tried on a fresh
  // run below.
  {
    // No file may grow past 2000 bytes while this object lives, so the 5 bytes of SMALL.DAT fit
    // and the 3000 of NEW.DAT do not. The braces lift the limit before the checks that follow.
    platform::FileSizeLimit full(2000);
    run.run("{Enter}{Esc}");
  }
  ASSERT_EQ(run.keysTaken(), 2u);
  EXPECT_EQ(panelCode(run.screens().atKey(2)), "101");
  EXPECT_TRUE(run.panelTitleAtKey(2, "This disk is full!"));
  EXPECT_FALSE(done(run));
  EXPECT_EQ(testing::hostNamesIn(run.drive().file("ZORTA330")), (Lines{"OLD.DAT", "SMALL.DAT"}));
  EXPECT_EQ(run.drive().read("ZORTA330/OLD.DAT"), "the old file");
  EXPECT_EQ(logOf(run), (Lines{"Directory exists: C:\\ZORTA330", "Copied file: C:\\ZORTA330\\SMALL.DAT"}));

  // The first run ends at NEW.DAT and never comes to OLD.DAT, so replacing an existing file on a
  // full disk needs a script of its own.
  ScriptRun over(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330;"
        COPY_FILES "C:\\DISK\\OLD.DAT"
    COPY_END
)");
  over.drive().write("DISK/OLD.DAT", std::string(3000, 'o'));
  over.drive().write("ZORTA330/OLD.DAT", "the old file");
  {
    platform::FileSizeLimit full(2000);
    over.run("{Esc}");
  }
  EXPECT_EQ(panelCode(over.screens().atKey(1)), "101");
  EXPECT_EQ(over.drive().read("ZORTA330/OLD.DAT"), "the old file");
  EXPECT_EQ(testing::hostNamesIn(over.drive().file("ZORTA330")), Lines{"OLD.DAT"});
}

TEST(CopyFile, AReadOnlyDestinationIsRefusedWithItsPanelAndStaysAsItWas) {
  ScriptRun run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330;"
        COPY_FILES "C:\\DISK\\FIXED.DAT"
    COPY_END
)");
  run.drive().write("DISK/FIXED.DAT", "new");
  run.drive().write("ZORTA330/FIXED.DAT", "old");
  // The read-only mode on the host stands for the DOS attribute. The ";" has already switched the
  // question off, yet the copy is still refused: not asking does not mean forcing.
  chmod(run.drive().file("ZORTA330/FIXED.DAT").c_str(), 0444);
  run.run("{Esc}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "5");
  EXPECT_EQ(run.drive().read("ZORTA330/FIXED.DAT"), "old");
}

// What a copy into C:\ZORTA330 meets in the middle, once the first part of the file is
// on the disk: the host names there at that moment (all that a kill would leave) are kept,
// and from then on every DOS call is given to `act` with its number (0 the first), which
// plays a signal that ends the program or another program.
struct Midway {
  Lines namesSeen;
  // Stays -1 until the copy is seen in progress, is 0 for the call at that moment, and then goes
  // up by one with each DOS call.
  int calls = -1;
};

// Only plants the hook; nothing happens until the caller starts the run. The hook keeps a
// reference to `midway`, which therefore has to outlive the run, while the directory and `act` are
// copied into it.
void watchTheCopy(ScriptRun& run, Midway& midway, std::function<void(int call)> act) {
  const std::string directory = run.drive().file("ZORTA330");
  run.whenRunBegins([&midway, directory, act](platform::VirtualMachine& vm) {
    vm.dos().setServiceHook([&midway, directory, act] {
      // Once the moment has been found, each later call goes only to `act`, so namesSeen keeps the
      // names from the middle of the copy and is not overwritten during the clean-up.
      if (midway.calls >= 0) {
        act(++midway.calls);
        return;
      }
      if (!std::filesystem::is_directory(directory) || !testing::writingIn(getpid(), directory, "OLD.DAT")) return;
      // Set before `act` is called, because `act` may throw. The calls made by the clean-up then
      // arrive as 1, 2 and so on, instead of being taken for the middle of the copy again.
      midway.calls = 0;
      midway.namesSeen = testing::hostNamesIn(directory);
      act(0);
    });
  });
}

// Not a std::exception, as the terminal's request to end is not.
struct ProgramEnded {};

// Comes to 393216 + 5 = 393221 bytes, large enough that DOS calls still follow after the first
// part has been written, which is what the hook needs to catch a copy half done.
constexpr size_t BIG = 3 * 128 * 1024 + 5;

TEST(CopyFile, ACopyEndedInTheMiddleLeavesNoPartUnderTheRealNameAndNoWorkFile) {
  const struct {
    const char* name;
    // Calls numbered below this throw: with 1 only the call in the middle of the copy does, with 2
    // the next one does as well.
    int ends;      // the first DOS call of the clean-up is ended too: a second request
    Lines midway;  // a new file has no name at all until it is whole
  } cases[] = {{"NEW.DAT", 1, {"OLD.DAT"}},
               {"OLD.DAT", 1, {"OLD.DAT", "ZTWORK00.TMP"}},
               {"NEW.DAT", 2, {"OLD.DAT"}},
               {"OLD.DAT", 2, {"OLD.DAT", "ZTWORK00.TMP"}}};
  for (const auto& test : cases) {
    const std::string what = std::string(test.name) + " ended " + std::to_string(test.ends);
    ScriptRun run("    COPY_BEGIN\n        DEST_DIR \"C:\\\\ZORTA330;\"\n        COPY_FILES \"C:\\\\DISK\\\\" +
                  std::string(test.name) + "\"\n    COPY_END\n");
    run.drive().write(std::string("DISK/") + test.name, std::string(BIG, 'n'));
    run.drive().write("ZORTA330/OLD.DAT", "the old file");
    Midway midway;
    watchTheCopy(run, midway, [&test](int call) {
      if (call < test.ends) throw ProgramEnded{};
    });
    // The exception has to come out of run() itself: nothing on the way may turn it into a panel
    // or swallow it.
    EXPECT_THROW(run.run(), ProgramEnded) << what;
    // What a kill at that moment would leave, then what the end leaves.
    EXPECT_EQ(midway.namesSeen, test.midway) << what;
    // Whether the copy was of a new name or over an old one, and even when the clean-up was
    // interrupted, the directory is left with the old file alone.
    EXPECT_EQ(testing::hostNamesIn(run.drive().file("ZORTA330")), Lines{"OLD.DAT"}) << what;
    EXPECT_EQ(run.drive().read("ZORTA330/OLD.DAT"), "the old file") << what;
  }
}

// The name was free when the copy began: a file put there meanwhile is someone's.
TEST(CopyFile, AFileThatTurnsUpUnderANewNameDuringTheCopyIsNotReplaced) {
  ScriptRun run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "C:\\DISK\\NEW.DAT"
    COPY_END
)");
  run.drive().write("DISK/NEW.DAT", std::string(BIG, 'n'));
  Midway midway;
  watchTheCopy(run, midway, [&run](int call) {
    // Writes the other file at call 0 only, while the copy is still unfinished and NEW.DAT has not
    // yet appeared in the directory.
    if (call == 0) run.drive().write("ZORTA330/NEW.DAT", "theirs");
  });
  run.run("{Esc}");
  ASSERT_EQ(run.keysTaken(), 1u);
  // The clash is noticed when the finished copy is to get its name. It is refused with code 5, no
  // question is asked, and the copy's own data leaves nothing behind.
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "5");
  EXPECT_EQ(testing::hostNamesIn(run.drive().file("ZORTA330")), Lines{"NEW.DAT"});
  EXPECT_EQ(run.drive().read("ZORTA330/NEW.DAT"), "theirs");
}

// Work files of a run that was killed go with the next copy into their directory; names
// that only look like one, and what DOS cannot remove, stay.
TEST(CopyFile, WorkFilesLeftByAKilledRunAreRemovedAndOnlyThose) {
  ScriptRun run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "C:\\DISK\\NEW.DAT"
    COPY_END
)");
  run.drive().write("DISK/NEW.DAT", "new");
  // Has the name of a work file but lies in the source directory, and so must survive: only the
  // destination is cleared.
  run.drive().write("DISK/ZTWORK01.TMP", "the disk's");
  // A work file is ZTWORK, exactly two digits and .TMP, in capitals or small letters.
  const Lines stale = {"ZTWORK00.TMP", "ztwork42.tmp"};
  // Each name misses the pattern in one way, such as one digit, three digits, letters for digits
  // or another extension. The exception is ZTWORK05.TMP, which fits it and is kept only because it
  // is made read-only below.
  const Lines users = {"00000001",      "ZTWORK1.TMP",  "ZTWORKAB.TMP", "ZTWORK01.TXT",
                       "ZTWORK011.TMP", "XZTWORK0.TMP", "ZTWORK99.TM",  "ZTWORK05.TMP"};
  for (const std::string& name : stale) run.drive().write("ZORTA330/" + name, std::string(1000, 'w'));
  for (const std::string& name : users) run.drive().write("ZORTA330/" + name, "user's");
  chmod(run.drive().file("ZORTA330/ZTWORK05.TMP").c_str(), 0444);
  // A directory whose name fits the pattern must stay too, so it is added to the expected names
  // further down.
  run.drive().makeDirectory("ZORTA330/ZTWORK07.TMP");
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  Lines expected = users;
  expected.push_back("NEW.DAT");
  expected.push_back("ZTWORK07.TMP");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testing::hostNamesIn(run.drive().file("ZORTA330")), expected);
  for (const std::string& name : users) EXPECT_EQ(run.drive().read("ZORTA330/" + name), "user's") << name;
  EXPECT_EQ(run.drive().read("ZORTA330/NEW.DAT"), "new");
  EXPECT_EQ(run.drive().read("DISK/ZTWORK01.TMP"), "the disk's");
}

// DOS paths never leave the mapped drives: ".." stops at a drive's root, and a host link
// that leads out of them is not there for DOS.
TEST(CopyFiles, NothingOutsideTheDrivesIsEverCopiedFromOrTo) {
  platform::TempDirectory outside;
  outside.write("SECRET.DAT", "secret");
  // The ".." steps stop at the root, so C:\..\..\ZORTA330 is made as C:\ZORTA330. The pattern
  // passes over LINK.DAT without a word, while the file named through OUT brings up a panel, which
  // the Escape answers.
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\..\\..\\ZORTA330"
        COPY_FILES "C:\\..\\..\\DISK\\*.*"
        COPY_FILES "C:\\OUT\\SECRET.DAT"
    COPY_END
)"));
  run.drive().write("DISK/PLAIN.DAT", "plain");
  std::filesystem::create_symlink(outside.file("SECRET.DAT"), run.drive().file("DISK/LINK.DAT"));
  std::filesystem::create_directory_symlink(outside.path(), run.drive().file("OUT"));
  run.run("{Esc}");
  EXPECT_EQ(run.drive().read("ZORTA330/PLAIN.DAT"), "plain");
  EXPECT_FALSE(run.drive().exists("ZORTA330/LINK.DAT"));
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "2");  // the file beyond the link is not there
  // The log names the paths as the script wrote them.
  EXPECT_EQ(logOf(run),
            (Lines{"Created directory: C:\\..\\..\\ZORTA330", "Copied file: C:\\..\\..\\ZORTA330\\PLAIN.DAT"}));
  EXPECT_EQ(outside.read("SECRET.DAT"), "secret");
  // Looks on the host beside the directory that stands for C:, where the destination would have
  // landed had ".." been followed literally.
  EXPECT_FALSE(std::filesystem::exists(run.drive().path() + "/../ZORTA330"));
}

TEST(ExtractArchive, EveryMemberIsWrittenShownAndLoggedAndTheBlockGoesOn) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        SHOW_NAME_AT 34, 12, 15, 1
        EXTRACT_ARCHIVE " c:\\disk\\files.pak"
        COPY_FILES "C:\\DISK\\PLAIN.DAT"
    COPY_END
)"));
  run.drive().write("DISK/FILES.PAK", packedFile({{"ZTREADME.BAT", "@echo off\r\n"}, {"TABLES\\RANGE.R01", "300 yd"}}));
  run.drive().write("DISK/PLAIN.DAT", "plain");
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  EXPECT_TRUE(done(run));
  EXPECT_EQ(run.drive().read("ZORTA330/ZTREADME.BAT"), "@echo off\r\n");
  // The member was packed as TABLES\RANGE.R01, but only its last part is used: the file goes
  // straight into the destination and no TABLES directory is made.
  EXPECT_EQ(run.drive().read("ZORTA330/RANGE.R01"), "300 yd");
  EXPECT_EQ(run.drive().read("ZORTA330/PLAIN.DAT"), "plain");
  EXPECT_EQ(logOf(run), (Lines{"Created directory: C:\\ZORTA330", "Extracted file: C:\\ZORTA330\\ZTREADME.BAT",
                               "Extracted file: C:\\ZORTA330\\RANGE.R01", "Copied file: C:\\ZORTA330\\PLAIN.DAT"}));
  // The names of extracted and copied files share one field, so the last file copied is left
  // there, padded with three blanks to twelve cells.
  EXPECT_EQ(run.screen().rowText(12).substr(33, 12), "PLAIN.DAT   ");
}

TEST(ExtractArchive, ADamagedPackedFileShowsPanel223AndEscapeEndsTheInstallation) {
  ScriptRun run(logged(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        SHOW_NAME_AT 34, 12, 15, 1
        EXTRACT_ARCHIVE "C:\\DISK\\FILES.PAK"
    COPY_END
)"));
  const std::string whole = packedFile({{"FIRST.TXT", "first"}, {"SECOND.TXT", std::string(3000, 'x') + "y"}});
  // Cutting three bytes off the end damages only the second member. The first is complete by then
  // and stays on the disk, while nothing is left under the name of the second.
  run.drive().write("DISK/FILES.PAK", whole.substr(0, whole.size() - 3));
  run.run("{Esc}");
  ASSERT_EQ(run.keysTaken(), 1u);
  EXPECT_EQ(panelCode(run.screens().atKey(1)), "223");
  EXPECT_TRUE(run.panelTitleAtKey(1, "Compressed file error"));
  EXPECT_FALSE(done(run));
  EXPECT_EQ(run.drive().read("ZORTA330/FIRST.TXT"), "first");
  EXPECT_FALSE(run.drive().exists("ZORTA330/SECOND.TXT"));
}

// The search is for a capital A or B followed by ":\" anywhere in the path. So "C:\A:\X" gives 1,
// while "A:ZORTA.EXE", without the backslash, and the lower-case "a:\x" give nothing.
TEST(FloppyLetter, APathOnAOrBNamesItsLetter) {
  const struct {
    const char* path;
    std::optional<int> letter;
  } cases[] = {{"A:\\ZORTA.EXE", 1},          {"B:\\DISK\\X.DAT", 2}, {"C:\\ZORTA330\\X", std::nullopt},
               {"A:ZORTA.EXE", std::nullopt}, {"C:\\A:\\X", 1},       {"a:\\x", std::nullopt}};
  for (const auto& test : cases) EXPECT_EQ(floppyLetterOf(test.path), test.letter) << test.path;
  // No two letters share a drive on this host, so the copy between A: and C: needs no
  // swap and goes through.
  ScriptRun run(R"(
    COPY_BEGIN
        DEST_DIR "C:\\ZORTA330"
        COPY_FILES "A:\\DISK.DAT"
    COPY_END
)");
  run.mapDrive('A');
  run.drive().write("drive-A/DISK.DAT", "from the floppy");
  EXPECT_EQ(run.run().end, RunOutcome::End::Exited);
  // Drives count from 1 in this call, so 1 is A:, and the 0 that comes back means that no second
  // letter shares the drive.
  EXPECT_EQ(run.vm().dos().logicalDriveMap(1).value(), 0);
  EXPECT_EQ(run.drive().read("ZORTA330/DISK.DAT"), "from the floppy");
}

}  // namespace
}  // namespace install
