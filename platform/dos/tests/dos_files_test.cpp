// Handles on host files: open, create, read, write, seek, stamps, delete and rename.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/dos/dos_stamp.h"
#include "platform/dos/tests/dos_test_drive.h"
#include "platform/virtual/file_size_limit.h"

namespace platform {
namespace {

using DosFiles = DosDriveTest;

// Reads the host directory itself and not through the DOS layer, so a test sees the spelling on
// disk, which DOS lookups ignore. Subdirectories are listed beside files, but nothing inside them
// is.
std::vector<std::string> hostNames(const TempDirectory& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no promised order, so they are sorted before a test
  // compares them with a literal list. The sort is by byte value: upper case comes before lower,
  // which puts "SUB" ahead of "zorta.exe".
  std::sort(names.begin(), names.end());
  return names;
}

// Follows one handle's position through each call. Ten bytes written leave it at 10; the seeks
// then take it to 2, to 2 + 3 = 5, and to 10 - 1 = 9, so a read of four bytes finds only the '9'.
TEST_F(DosFiles, CreateWriteSeekAndReadBack) {
  const FileHandle handle = created("c:\\new.txt");
  EXPECT_EQ(dos->write(handle, "0123456789").value(), 10u);
  EXPECT_EQ(dos->seek(handle, 2, SeekOrigin::Start).value(), 2u);
  EXPECT_EQ(dos->seek(handle, 3, SeekOrigin::Current).value(), 5u);
  EXPECT_EQ(dos->seek(handle, -1, SeekOrigin::End).value(), 9u);
  std::vector<uint8_t> buffer(4);
  EXPECT_EQ(dos->read(handle, buffer).value(), 1u);  // short at the end
  EXPECT_EQ(buffer[0], '9');
  EXPECT_EQ(dos->read(handle, buffer).value(), 0u);  // nothing at the end
  // Past the end is allowed and a write there fills the gap; before the start is not.
  EXPECT_EQ(dos->seek(handle, 12, SeekOrigin::Start).value(), 12u);
  // The file is ten bytes long and the position is 12, so this one byte lands at offset 12,
  // offsets 10 and 11 become zeros, and the length is 13.
  EXPECT_EQ(dos->write(handle, "X").value(), 1u);
  // 13 - 14 is -1, one byte before the start.
  EXPECT_EQ(dos->seek(handle, -14, SeekOrigin::End).error(), DosError::InvalidFunction);
  EXPECT_EQ(dos->length(handle).value(), 13u);
  EXPECT_EQ(dos->close(handle), DosError::None);
  // The length is given because the expected text holds zero bytes: built from the literal alone,
  // the string would end after the ten digits. The file was created as "new.txt" and is read back
  // here by its host name.
  EXPECT_EQ(c.read("NEW.TXT"), std::string("0123456789\0\0X", 13));  // new files get upper-case names
}

// Two handles on one file each keep to their own mode, then a table pins which error each kind of
// refusal gives. The errors matter in themselves, since a DOS program tells a missing file from a
// missing directory by the number.
TEST_F(DosFiles, OpenModesAndWhatEachRefuses) {
  c.write("DATA.TXT", "data");
  c.write("LOCKED.TXT", "locked");
  makeReadOnly(c.file("LOCKED.TXT"));
  c.makeDirectory("SUB");
  const FileHandle reading = opened("DATA.TXT", OpenMode::Read);
  const FileHandle writing = opened("DATA.TXT", OpenMode::Write);
  std::vector<uint8_t> buffer(4);
  EXPECT_EQ(dos->write(reading, "x").error(), DosError::AccessDenied);
  EXPECT_EQ(dos->read(writing, buffer).error(), DosError::AccessDenied);
  EXPECT_EQ(dos->write(writing, "DA").value(), 2u);  // opening for writing does not empty the file
  dos->close(writing);
  // The reading handle was opened before the write and still sees it: "DA" over the first two
  // bytes of "data" gives "DAta".
  EXPECT_EQ(readAll(reading), "DAta");
  dos->close(reading);
  // The rule behind the table: PathNotFound when something before the last name is missing or is a
  // file, FileNotFound when the directory is there but the last name is missing, malformed or a
  // pattern, and AccessDenied when the name exists but is a directory, or is read-only and asked
  // for with writing.
  const struct {
    const char* path;
    OpenMode mode;
    DosError error;
  } refusals[] = {
      {"MISSING.TXT", OpenMode::Read, DosError::FileNotFound},
      {"NOWHERE\\DATA.TXT", OpenMode::Read, DosError::PathNotFound},
      {"DATA.TXT\\X", OpenMode::Read, DosError::PathNotFound},
      {"SUB", OpenMode::Read, DosError::AccessDenied},
      {"C:\\", OpenMode::Read, DosError::AccessDenied},
      {"LOCKED.TXT", OpenMode::Write, DosError::AccessDenied},
      {"LOCKED.TXT", OpenMode::ReadWrite, DosError::AccessDenied},
      {"BAD+NAME.TXT", OpenMode::Read, DosError::FileNotFound},
      {"*.TXT", OpenMode::Read, DosError::FileNotFound},
  };
  for (const auto& test : refusals) EXPECT_EQ(dos->open(test.path, test.mode).error(), test.error) << test.path;
  EXPECT_EQ(contents("LOCKED.TXT"), "locked");  // reading a read-only file is fine
  // A refused create differs from a refused open in one case: the malformed name BAD+NAME.TXT is
  // PathNotFound here but FileNotFound from open.
  EXPECT_EQ(dos->create("LOCKED.TXT").error(), DosError::AccessDenied);
  EXPECT_EQ(dos->create("SUB").error(), DosError::AccessDenied);
  EXPECT_EQ(dos->create("NOWHERE\\NEW.TXT").error(), DosError::PathNotFound);
  EXPECT_EQ(dos->create("BAD+NAME.TXT").error(), DosError::PathNotFound);
  // Create empties the file it is given, so the contents are checked again to show that the
  // refusal came before anything was cut.
  EXPECT_EQ(c.read("LOCKED.TXT"), "locked");
}

// The read-only attribute binds later opens, not the handle that create returns. The loop covers a
// name that is new and one that exists, where "written" must replace "old" through the same
// handle.
TEST_F(DosFiles, CreatingWithTheReadOnlyAttributeStillWritesThroughItsHandle) {
  c.write("OLD.TXT", "old");
  for (const char* name : {"NEW.TXT", "OLD.TXT"}) {
    const DosResult<FileHandle> handle = dos->create(name, attr::READ_ONLY);
    ASSERT_TRUE(handle) << name;
    EXPECT_EQ(dos->write(*handle, "written").value(), 7u) << name;
    dos->close(*handle);
    EXPECT_EQ(c.read(name), "written");
    EXPECT_EQ(dos->open(name, OpenMode::Write).error(), DosError::AccessDenied) << name;
    // The archive bit appears although create was asked for READ_ONLY alone, and a search with
    // attribute 0 still finds the read-only file.
    EXPECT_EQ(dos->findFirst(name, 0).entry().attributes, attr::ARCHIVE | attr::READ_ONLY) << name;
  }
}

// Takes three kinds of bad handle: one that was open and has been closed, a number below those the
// tests are given (0), and one beyond them (99). The first close must succeed, or the second would
// not prove that closing frees the handle.
TEST_F(DosFiles, HandlesThatAreNotOpenAreInvalid) {
  const FileHandle handle = created("ONCE.TXT");
  EXPECT_EQ(dos->close(handle), DosError::None);
  std::vector<uint8_t> buffer(1);
  EXPECT_EQ(dos->close(handle), DosError::InvalidHandle);
  EXPECT_EQ(dos->read(handle, buffer).error(), DosError::InvalidHandle);
  EXPECT_EQ(dos->write(0, "x").error(), DosError::InvalidHandle);
  EXPECT_EQ(dos->seek(99, 0, SeekOrigin::Start).error(), DosError::InvalidHandle);
}

// The lookup ignores case, so create has to reuse "notes.txt" and not put a NOTES.TXT beside it;
// the one-entry listing shows that. "new" is shorter than the old contents, so any bytes not
// emptied would show after it.
TEST_F(DosFiles, CreateEmptiesAnExistingFileUnderItsHostSpelling) {
  c.write("notes.txt", "old contents");
  const FileHandle handle = created("NOTES.TXT");
  dos->write(handle, "new");
  dos->close(handle);
  EXPECT_EQ(hostNames(c), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(c.read("notes.txt"), "new");
}

// Function 5Bh: a name that anything holds is left as it is, whatever holds it.
TEST_F(DosFiles, CreateNewTakesOnlyAFreeName) {
  c.write("taken.txt", "the user's own");
  c.makeDirectory("FOLDER.TXT");
  // Opening one end of a FIFO normally waits for the other end, so a createNew that opened the
  // name to find out what holds it could hang here instead of failing.
  ASSERT_EQ(mkfifo(c.file("PIPE.TXT").c_str(), 0600), 0);
  // The four names are held in four ways: by a file in another case, a directory, a FIFO and a
  // device name with an extension. All give the same FileExists.
  for (const char* name : {"TAKEN.TXT", "FOLDER.TXT", "PIPE.TXT", "LPT1.TXT"}) {
    EXPECT_EQ(dos->createNew(name).error(), DosError::FileExists) << name;
  }
  EXPECT_EQ(c.read("taken.txt"), "the user's own");
  const DosResult<FileHandle> handle = dos->createNew("free.txt");
  ASSERT_TRUE(handle);
  EXPECT_EQ(dos->write(*handle, "new").value(), 3u);
  dos->close(*handle);
  EXPECT_EQ(c.read("FREE.TXT"), "new");
  EXPECT_EQ(dos->createNew("NOWHERE\\FREE.TXT").error(), DosError::PathNotFound);
}

// The terminal keeps its view up to date through long work that only calls DOS, through
// this hook: a service that goes to the host without it would leave the screen behind.
TEST_F(DosFiles, EveryServiceOnTheHostTellsTheHookAsItBegins) {
  c.write("SOURCE.DAT", "source");
  const FileHandle source = opened("SOURCE.DAT");
  const FileHandle copy = created("COPY.DAT");
  int begun = 0;
  // Set after the two files are opened, so those calls are not counted.
  dos->setServiceHook([&] { ++begun; });
  std::vector<uint8_t> buffer(4);
  // The order of the rows matters, as later ones use what earlier ones made: SUB is made and then
  // removed, MADE.DAT is created and then removed, and FRESH.DAT becomes RENAMED.DAT, which then
  // replaces COPY.DAT once that handle is closed. What the calls return is not looked at, and the
  // open of NONE.DAT is meant to find nothing.
  const struct {
    const char* service;
    std::function<void()> call;
  } services[] = {
      {"changeDirectory", [&] { dos->changeDirectory("\\"); }},
      {"makeDirectory", [&] { dos->makeDirectory("SUB"); }},
      {"removeDirectory", [&] { dos->removeDirectory("SUB"); }},
      {"open", [&] { dos->open("NONE.DAT", OpenMode::Read); }},
      {"create", [&] { dos->create("MADE.DAT"); }},
      {"createNew", [&] { dos->createNew("FRESH.DAT"); }},
      {"read", [&] { dos->read(source, buffer); }},
      {"write", [&] { dos->write(copy, "copy"); }},
      {"seek", [&] { dos->seek(copy, 0, SeekOrigin::Start); }},
      {"length", [&] { dos->length(copy); }},
      {"fileStamp", [&] { dos->fileStamp(copy); }},
      {"carryExecutePermission", [&] { dos->carryExecutePermission(source, copy); }},
      {"carryDateAndExecutePermission", [&] { dos->carryDateAndExecutePermission(source, copy); }},
      {"close", [&] { dos->close(copy); }},
      {"remove", [&] { dos->remove("MADE.DAT"); }},
      {"rename", [&] { dos->rename("FRESH.DAT", "RENAMED.DAT"); }},
      {"hostAtomicRename", [&] { dos->hostAtomicRename("RENAMED.DAT", "COPY.DAT"); }},
      {"findFirst", [&] { dos->findFirst("*.*", 0); }},
      {"diskFree", [&] { dos->diskFree(0); }},
  };
  for (const auto& test : services) {
    const int before = begun;
    test.call();
    // Greater, not exactly one more: a service may tell the hook more than once, and what counts
    // is that it does so at all.
    EXPECT_GT(begun, before) << test.service;
  }
}

// DOS 6 cuts an over-long name to 8.3 instead of refusing it.
TEST_F(DosFiles, LongNamesAreCutToEightThree) {
  // Eight characters of the name and three of the extension are kept, in upper case:
  // LongFileName.Text becomes LONGFILE.TEX. Lookups are cut in the same way, so different long
  // names that share those eight and three, such as longfilexyz.tex, reach the same file.
  const FileHandle handle = created("LongFileName.Text");
  dos->write(handle, "cut");
  dos->close(handle);
  EXPECT_EQ(hostNames(c), std::vector<std::string>{"LONGFILE.TEX"});
  EXPECT_EQ(contents("LONGFILENAME.TEXTFILE"), "cut");
  EXPECT_EQ(contents("longfilexyz.tex"), "cut");
}

// The limit counts handles, not files: one file opened fifteen times uses handles 5 to 19. Create
// and NUL draw on the same fifteen.
TEST_F(DosFiles, FifteenFilesMayBeOpenAtOnce) {
  c.write("F.TXT", "f");
  std::vector<FileHandle> handles;
  for (int i = 0; i < 15; ++i) handles.push_back(opened("F.TXT"));
  EXPECT_EQ(handles.front(), 5);  // 0-4 are DOS's own
  EXPECT_EQ(dos->open("F.TXT", OpenMode::Read).error(), DosError::TooManyOpenFiles);
  EXPECT_EQ(dos->create("G.TXT").error(), DosError::TooManyOpenFiles);
  EXPECT_EQ(dos->open("NUL", OpenMode::Write).error(), DosError::TooManyOpenFiles);
  // The refused create must not leave an empty file behind on the host.
  EXPECT_FALSE(c.exists("G.TXT"));
  dos->close(handles[3]);
  // handles[3] is 8, now the only free number, so the next open has to be given it.
  EXPECT_EQ(opened("F.TXT"), handles[3]);  // the lowest free handle comes back
}

// The host's file-size limit stands in for a full disk: the write comes back short, with
// no error, as DOS reports a full disk.
TEST_F(DosFiles, AFullDiskGivesAShortCountNotAnError) {
  const FileHandle handle = created("FULL.TXT");
  // Both results are declared outside the block so that they can be checked after the limit has
  // ended; inside it are only the two writes.
  DosResult<size_t> first = DosError::None;
  DosResult<size_t> second = DosError::None;
  {
    const FileSizeLimit full(1000);
    // Of 1500 bytes the first 1000 fit. The second write starts at the limit and gets 0, still as
    // a count and not as an error.
    first = dos->write(handle, std::string(1500, 'x'));
    second = dos->write(handle, "more");
  }
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, 1000u);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, 0u);
  EXPECT_EQ(dos->close(handle), DosError::None);
  EXPECT_EQ(c.read("FULL.TXT").size(), 1000u);
}

// A file this DOS makes, empties or writes carries the date and time of its clock, in
// the directory entry and on the host; one it only opens keeps its own.
TEST_F(DosFiles, WhatIsWrittenIsDatedByTheDosClock) {
  // A date far from the test clock's, so a file that keeps its own date cannot be mistaken for one
  // dated by the clock.
  const DosStamp old = packStamp(CalendarDate{1990, 2, 3, 0}, TimeOfDay{4, 5, 6, 0});
  // Each row does its work through the Dos it is handed and closes its handle, since the date is
  // checked only after the close. The last field says whether the clock's date is expected or the
  // old one.
  const struct {
    const char* label;
    std::function<void(Dos&)> work;
    bool dated;
  } cases[] = {
      {"made and written",
       [](Dos& dos) {
         const FileHandle handle = dos.create("NEW.TXT").value();
         dos.write(handle, "new");
         dos.close(handle);
       },
       true},
      {"made, nothing written", [](Dos& dos) { dos.close(dos.create("NEW.TXT").value()); }, true},
      {"made again, empty", [](Dos& dos) { dos.close(dos.create("FILE.TXT").value()); }, true},
      {"opened and written",
       [](Dos& dos) {
         const FileHandle handle = dos.open("FILE.TXT", OpenMode::Write).value();
         dos.write(handle, "new");
         dos.close(handle);
       },
       true},
      {"opened for writing, nothing written",
       [](Dos& dos) { dos.close(dos.open("FILE.TXT", OpenMode::Write).value()); }, false},
      {"read", [](Dos& dos) { dos.close(dos.open("FILE.TXT", OpenMode::Read).value()); }, false},
  };
  for (const auto& test : cases) {
    // All the cases share one test body, so the fixture is set up again for each.
    SetUp();
    c.write("FILE.TXT", "old");
    // utimensat takes the access time first and the modification time second. They are set after
    // the write above, which would otherwise leave the host's present time on the file.
    const timespec times[2] = {hostTimeOfStamp(old), hostTimeOfStamp(old)};
    utimensat(AT_FDCWD, c.file("FILE.TXT").c_str(), times, 0);
    // DOS stamps count seconds in twos, so a step this long is sure to give a different stamp.
    clock.advanceMs(61000);
    test.work(*dos);
    const DosStamp now = packStamp(clock.date(), clock.time());
    // NEW.TXT exists only in the cases that make it; in the others FILE.TXT is the file to judge.
    const std::string name = c.exists("NEW.TXT") ? "NEW.TXT" : "FILE.TXT";
    const DosStamp expected = test.dated ? now : old;
    struct stat info {};
    ASSERT_EQ(stat(c.file(name).c_str(), &info), 0) << test.label;
    EXPECT_EQ(info.st_mtime, hostTimeOfStamp(expected).tv_sec) << test.label;
    const DirSearch search = dos->findFirst(name, 0);
    ASSERT_TRUE(search.found()) << test.label;
    EXPECT_EQ(search.entry().stamp, expected) << test.label;
    // Left in place, NEW.TXT would be picked by the next case instead of FILE.TXT. Removing a name
    // that is not there is no error.
    std::filesystem::remove(c.file("NEW.TXT"));
  }
}

// Once a stamp is set on a handle, neither a later write nor the close may date the file by the
// clock. The stamp is read back through the same handle, the host, a new handle and a directory
// search, which must all agree.
TEST_F(DosFiles, AStampSetOnAHandleHoldsThroughLaterWrites) {
  const DosStamp stamp = packStamp(CalendarDate{1995, 1, 15, 0}, TimeOfDay{10, 20, 30, 0});
  const FileHandle handle = created("COPY.DAT");
  dos->write(handle, "first part");
  EXPECT_EQ(dos->setFileStamp(handle, stamp), DosError::None);
  dos->write(handle, " and the rest");
  EXPECT_EQ(dos->fileStamp(handle).value(), stamp);
  EXPECT_EQ(dos->close(handle), DosError::None);
  struct stat info {};
  ASSERT_EQ(stat(c.file("COPY.DAT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtime, hostTimeOfStamp(stamp).tv_sec);
  const FileHandle again = opened("COPY.DAT");
  EXPECT_EQ(dos->fileStamp(again).value(), stamp);
  dos->close(again);
  const DirSearch search = dos->findFirst("COPY.DAT", 0);
  ASSERT_TRUE(search.found());
  EXPECT_EQ(search.entry().stamp, stamp);
  // The stamp also unpacks to what went in. That is exact because 30 is even; an odd second has no
  // place in a DOS stamp.
  EXPECT_EQ(stampDate(stamp), (CalendarDate{1995, 1, 15, 0}));
  EXPECT_EQ(stampTime(stamp), (TimeOfDay{10, 20, 30, 0}));
}

// Each refusal leaves its file in place. KEEP.TXT matches *.TXT, so FileNotFound and not
// AccessDenied shows that the pattern is not expanded.
TEST_F(DosFiles, DeleteRefusesDirectoriesReadOnlyFilesAndPatterns) {
  c.write("GONE.TXT", "x");
  c.write("KEEP.TXT", "x");
  makeReadOnly(c.file("KEEP.TXT"));
  c.makeDirectory("SUB");
  EXPECT_EQ(dos->remove("gone.txt"), DosError::None);
  EXPECT_FALSE(c.exists("GONE.TXT"));
  EXPECT_EQ(dos->remove("GONE.TXT"), DosError::FileNotFound);
  EXPECT_EQ(dos->remove("NOWHERE\\GONE.TXT"), DosError::PathNotFound);
  EXPECT_EQ(dos->remove("KEEP.TXT"), DosError::AccessDenied);
  EXPECT_EQ(dos->remove("SUB"), DosError::AccessDenied);
  EXPECT_EQ(dos->remove("*.TXT"), DosError::FileNotFound);
  EXPECT_TRUE(c.exists("KEEP.TXT"));
  EXPECT_TRUE(c.exists("SUB"));
}

// A target that exists is refused under any spelling, the source's own name included, and a device
// name counts as taken.
TEST_F(DosFiles, RenameNeverReplacesAnExistingFile) {
  c.write("A.R03", "table three");
  c.write("b.r01", "table one");
  c.makeDirectory("SUB");
  EXPECT_EQ(dos->rename("A.R03", "a.r02"), DosError::None);
  EXPECT_EQ(c.read("A.R02"), "table three");  // the new name is upper case on the host
  EXPECT_FALSE(c.exists("A.R03"));
  // D: is not mapped in this test, hence InvalidDrive; the next test maps it and gets
  // NotSameDevice instead.
  const struct {
    const char* from;
    const char* to;
    DosError error;
  } refusals[] = {
      {"A.R02", "B.R01", DosError::AccessDenied},  // exists, in another case
      {"A.R02", "a.r02", DosError::AccessDenied},  // its own name
      {"A.R02", "SUB", DosError::AccessDenied},          {"MISSING", "NEW", DosError::FileNotFound},
      {"NOWHERE\\A.R02", "NEW", DosError::PathNotFound}, {"A.R02", "NOWHERE\\NEW", DosError::PathNotFound},
      {"A.R02", "D:\\NEW", DosError::InvalidDrive},      {"A.R02", "BAD+NAME", DosError::PathNotFound},
      {"A.R02", "LPT1", DosError::AccessDenied},
  };
  for (const auto& test : refusals) {
    EXPECT_EQ(dos->rename(test.from, test.to), test.error) << test.from << " " << test.to;
  }
  // After all the refusals both files must still hold their own text.
  EXPECT_EQ(c.read("A.R02"), "table three");
  EXPECT_EQ(c.read("b.r01"), "table one");
  // Moving within the drive and renaming a directory are allowed, as with DOS.
  EXPECT_EQ(dos->rename("A.R02", "SUB\\A.R01"), DosError::None);
  // Renaming a directory takes its contents along, so the file moved into SUB is found under
  // TABLES.
  EXPECT_EQ(dos->rename("SUB", "TABLES"), DosError::None);
  EXPECT_EQ(c.read("TABLES/A.R01"), "table three");
}

TEST_F(DosFiles, RenameAcrossDrivesIsRefused) {
  TempDirectory d;
  DosConfig config = configOn(c.path());
  // Drives are numbered from A: as 0, so 3 is D:. A new Dos is then made, since this mapping is
  // not in the one from the fixture.
  config.drives[3] = DriveMapping{d.path(), "", std::nullopt};
  dos = makeDos(config);
  c.write("FILE.TXT", "x");
  EXPECT_EQ(dos->rename("C:\\FILE.TXT", "D:\\FILE.TXT"), DosError::NotSameDevice);
  EXPECT_TRUE(c.exists("FILE.TXT"));
}

// Until it is named the file is in no directory, so nothing of it is left if the run ends.
TEST_F(DosFiles, AnUnnamedFileIsSeenOnlyOnceNamedAndNeverTakesANameInUse) {
  c.makeDirectory("SUB");
  // The path given here says where the file will go and is checked as for a new file, but the name
  // itself is taken only by closeNamed.
  const FileHandle handle = dos->createUnnamed("SUB\\NEW.DAT").value();
  EXPECT_EQ(dos->write(handle, "new").value(), 3u);
  EXPECT_EQ(dos->setFileStamp(handle, packStamp({1998, 3, 30}, {3, 30, 0})), DosError::None);
  // The handle already holds three bytes and a date, yet the directory shows nothing.
  EXPECT_TRUE(std::filesystem::is_empty(c.file("SUB")));
  EXPECT_EQ(dos->closeNamed(handle, "SUB\\NEW.DAT"), DosError::None);
  EXPECT_EQ(c.read("SUB/NEW.DAT"), "new");
  EXPECT_EQ(contents("SUB\\NEW.DAT"), "new") << "DOS sees the name at once";
  const FileHandle dated = opened("SUB\\NEW.DAT");
  EXPECT_EQ(dos->fileStamp(dated).value(), packStamp({1998, 3, 30}, {3, 30, 0}));
  dos->close(dated);

  // A name that turns up meanwhile, in any spelling, stays as it is; the file is gone.
  for (const char* theirs : {"THEIRS.DAT", "theirs.dat"}) {
    // The unnamed file is made first and the rival name written after it, so createUnnamed finds
    // the name free and the clash can only come out at closeNamed.
    const FileHandle late = dos->createUnnamed("THEIRS.DAT").value();
    dos->write(late, "ours");
    c.write(theirs, "theirs");
    EXPECT_EQ(dos->closeNamed(late, "THEIRS.DAT"), DosError::AccessDenied) << theirs;
    // Only SUB and the other file remain: our bytes are under no other name either.
    EXPECT_EQ(hostNames(c), (std::vector<std::string>{"SUB", theirs})) << theirs;
    EXPECT_EQ(c.read(theirs), "theirs");
    std::filesystem::remove(c.file(theirs));
  }
  // A plain close gives no name, so the file and what was written to it are gone.
  const FileHandle dropped = dos->createUnnamed("DROPPED.DAT").value();
  dos->write(dropped, "dropped");
  EXPECT_EQ(dos->close(dropped), DosError::None);
  EXPECT_EQ(hostNames(c), std::vector<std::string>{"SUB"});

  // Refused as a new file is where a name is held: the caller then writes another way.
  c.write("HELD.DAT", "held");
  EXPECT_EQ(dos->createUnnamed("HELD.DAT").error(), DosError::FileExists);
  EXPECT_EQ(dos->createUnnamed("SUB").error(), DosError::FileExists);
  EXPECT_EQ(dos->createUnnamed("NOWHERE\\X.DAT").error(), DosError::PathNotFound);
  // The handle was closed by the first closeNamed. Its number, the lowest free one, then went to
  // later files, so this also shows that a closeNamed that was refused let go of its handle.
  EXPECT_EQ(dos->closeNamed(handle, "X.DAT"), DosError::InvalidHandle);
}

TEST_F(DosFiles, TheHostsAtomicRenameReplacesAFileInOneStep) {
  c.write("NEW.TMP", "new");
  c.write("zorta.exe", "old");
  c.makeDirectory("SUB");
  // Searched before the rename as well, so that a listing kept from here would show up as out of
  // date in the search after it. SUB is missing because a search with no attributes asked for
  // leaves directories out.
  EXPECT_EQ(found("*.*"), (std::vector<std::string>{"NEW.TMP", "ZORTA.EXE"}));
  EXPECT_EQ(dos->hostAtomicRename("NEW.TMP", "ZORTA.EXE"), DosError::None);
  EXPECT_EQ(hostNames(c), (std::vector<std::string>{"SUB", "zorta.exe"}));  // the host spelling stays
  EXPECT_EQ(c.read("zorta.exe"), "new");
  EXPECT_EQ(found("*.*"), std::vector<std::string>{"ZORTA.EXE"}) << "DOS sees the rename at once";
  EXPECT_FALSE(dos->open("NEW.TMP", OpenMode::Read));
  c.write("NEW.TMP", "second");
  EXPECT_EQ(dos->hostAtomicRename("NEW.TMP", "SUB\\FRESH.DAT"), DosError::None);  // a missing one is made
  EXPECT_EQ(c.read("SUB/FRESH.DAT"), "second");
  c.write("NEW.TMP", "third");
  c.write("LOCKED.DAT", "locked");
  makeReadOnly(c.file("LOCKED.DAT"));
  TempDirectory outside;
  outside.write("OUTSIDE.DAT", "outside");
  // The link lies on the drive but points to a file in another host directory, outside what is
  // mapped.
  std::filesystem::create_symlink(outside.file("OUTSIDE.DAT"), c.file("LINK.DAT"));
  TempDirectory d;
  // D: is mapped from here on so that the last refusal is about two different drives and not about
  // a drive that does not exist.
  DosConfig config = configOn(c.path());
  config.drives[3] = DriveMapping{d.path(), "", std::nullopt};
  dos = makeDos(config);
  const struct {
    const char* to;
    DosError error;
  } refusals[] = {
      {"LOCKED.DAT", DosError::AccessDenied},
      {"SUB", DosError::AccessDenied},
      {"LPT1", DosError::AccessDenied},
      {"LINK.DAT", DosError::AccessDenied},  // a link out of the drives keeps its name
      {"NOWHERE\\X.DAT", DosError::PathNotFound},
      {"D:\\X.DAT", DosError::NotSameDevice},
  };
  for (const auto& test : refusals) EXPECT_EQ(dos->hostAtomicRename("NEW.TMP", test.to), test.error) << test.to;
  EXPECT_EQ(dos->hostAtomicRename("GONE.TMP", "X.DAT"), DosError::FileNotFound);
  EXPECT_EQ(c.read("LOCKED.DAT"), "locked");
  // The source has to outlive every refusal, so that the caller still has its new contents.
  EXPECT_EQ(c.read("NEW.TMP"), "third");
  // Two things could go wrong with the link: the rename could put a plain file in its place, or
  // the contents could go through it to the file outside. This check and the next rule out each.
  EXPECT_TRUE(std::filesystem::is_symlink(c.file("LINK.DAT")));
  EXPECT_EQ(outside.read("OUTSIDE.DAT"), "outside");
}

// Alone, or with the source's date in the same call.
TEST_F(DosFiles, ACopyCarriesTheExecutePermissionWhereItMayBeRead) {
  // Owner, group and others are judged separately: each gains execute where the source grants it
  // and the copy grants read. For 0700 onto 0644 only the owner has execute to pass on, giving
  // 0744; for 0755 onto 0600 only the owner can read the copy, giving 0700.
  const struct {
    mode_t source;
    mode_t copy;
    mode_t carried;
  } cases[] = {
      {0755, 0644, 0755},
      {0700, 0644, 0744},  // only the owner could run the source
      {0755, 0600, 0700},  // only the owner may read the copy
      {0644, 0640, 0640},  // nothing to carry
  };
  const DosStamp sourceDate = packStamp({2001, 2, 3}, {4, 5, 6});
  for (const bool withDate : {false, true}) {
    for (const auto& test : cases) {
      c.write("SOURCE.EXE", "program");
      c.write("COPY.EXE", "program");
      chmod(c.file("SOURCE.EXE").c_str(), test.source);
      chmod(c.file("COPY.EXE").c_str(), test.copy);
      // The source is dated through a handle of its own, closed before the copy begins, so the
      // carrying call has to take the date from the file.
      const FileHandle dating = opened("SOURCE.EXE");
      dos->setFileStamp(dating, sourceDate);
      dos->close(dating);
      const FileHandle source = opened("SOURCE.EXE");
      const FileHandle copy = opened("COPY.EXE", OpenMode::Write);
      // Kept so that carrying the permission alone can be shown to leave the copy's date as it
      // was.
      const DosStamp before = dos->fileStamp(copy).value();
      EXPECT_EQ(withDate ? dos->carryDateAndExecutePermission(source, copy) : dos->carryExecutePermission(source, copy),
                DosError::None);
      dos->close(source);
      dos->close(copy);
      struct stat info {};
      ASSERT_EQ(stat(c.file("COPY.EXE").c_str(), &info), 0);
      // The mask drops the file-type bits that st_mode also holds, and a failure prints the modes
      // in octal, as in the table.
      EXPECT_EQ(info.st_mode & 0777, test.carried) << std::oct << test.source << " onto " << test.copy;
      const FileHandle again = opened("COPY.EXE");
      EXPECT_EQ(dos->fileStamp(again).value(), withDate ? sourceDate : before);
      dos->close(again);
    }
  }
  // 5 and 6 are numbers the loop used and closed, so nothing is open on them now.
  EXPECT_EQ(dos->carryExecutePermission(5, 6), DosError::InvalidHandle);
  EXPECT_EQ(dos->carryDateAndExecutePermission(5, 6), DosError::InvalidHandle);
}

TEST_F(DosFiles, DeviceNamesOpenThePortsInAnyDirectory) {
  c.makeDirectory("SUB");
  // AUX stands for COM1, which has to be present before the create below can open it.
  devices.setPresent(Port::COM1, true);
  // Case, a trailing colon, an extension and a directory in front make no difference: all four
  // names reach LPT1. Two bytes each make the eight expected below, over four separate opens.
  for (const char* name : {"LPT1", "prn:", "C:\\SUB\\Lpt1.Txt", "SUB\\PRN.DAT"}) {
    const FileHandle handle = opened(name, OpenMode::Write);
    EXPECT_EQ(dos->write(handle, "ab").value(), 2u) << name;
    EXPECT_EQ(dos->close(handle), DosError::None) << name;
  }
  EXPECT_EQ(devices.port(Port::LPT1).output, "abababab");
  EXPECT_EQ(devices.port(Port::LPT1).opens, 4);
  const FileHandle aux = created("AUX");
  dos->write(aux, "serial");
  dos->close(aux);
  EXPECT_EQ(devices.port(Port::COM1).output, "serial");
  EXPECT_FALSE(c.exists("AUX"));
  // A printer has nothing to read: 0 bytes, as at the end of a file.
  const FileHandle printer = opened("LPT1", OpenMode::Read);
  std::vector<uint8_t> buffer(8);
  EXPECT_EQ(dos->read(printer, buffer).value(), 0u);
  EXPECT_EQ(dos->write(printer, "x").error(), DosError::AccessDenied);  // opened for reading only
  dos->close(printer);
  // The directory in front of a device name is not used for anything, but it still has to exist.
  EXPECT_EQ(dos->open("NOWHERE\\LPT1", OpenMode::Write).error(), DosError::PathNotFound);
  EXPECT_EQ(dos->open("LPT2", OpenMode::Write).error(), DosError::GeneralFailure);  // no such port
}

// The names go through create, which would make a host file for an ordinary name, so the empty
// directory at the end shows that NUL is caught first.
TEST_F(DosFiles, NulSwallowsWritesAndReadsNothing) {
  for (const char* name : {"NUL", "nul.txt", "C:\\NUL:"}) {
    const FileHandle handle = created(name);
    EXPECT_EQ(dos->write(handle, "gone").value(), 4u) << name;
    EXPECT_EQ(readAll(handle), "") << name;
    EXPECT_EQ(dos->close(handle), DosError::None) << name;
  }
  EXPECT_TRUE(hostNames(c).empty());
}

TEST_F(DosFiles, PrinterConditionsBecomeDosErrors) {
  const struct {
    PrinterCondition condition;
    DosError error;
  } cases[] = {
      {PrinterCondition::OutOfPaper, DosError::OutOfPaper},
      {PrinterCondition::DeviceFault, DosError::WriteFault},
      {PrinterCondition::Timeout, DosError::DriveNotReady},
      {PrinterCondition::Unknown, DosError::GeneralFailure},
  };
  for (const auto& test : cases) {
    // The port's output builds up from case to case, so it is emptied to let each one be compared
    // with its own three bytes.
    devices.port(Port::LPT1).output.clear();
    // The 3 is how many bytes go out before the fault: "12345" leaves "123" at the port, and the
    // write gives the error and not a short count as a full disk does.
    devices.setFault(Port::LPT1, PortFault{test.condition, 3, std::nullopt, true});
    const FileHandle handle = opened("LPT1", OpenMode::Write);
    EXPECT_EQ(dos->write(handle, "12345").error(), test.error);
    EXPECT_EQ(devices.port(Port::LPT1).output, "123");  // what went out before the fault
    dos->close(handle);
    devices.keyPressed();
  }
  // With no byte count the fault is there from the start, and the open itself reports it.
  devices.setFault(Port::LPT1, PortFault{PrinterCondition::OutOfPaper, std::nullopt, std::nullopt, true});
  EXPECT_EQ(dos->open("PRN", OpenMode::Write).error(), DosError::OutOfPaper);
}

}  // namespace
}  // namespace platform
