// Drives, current directories, making and removing directories, and how DOS names find
// host names.

#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/dos/tests/dos_test_drive.h"
#include "platform/startup_error.h"

namespace platform {
namespace {

using DosDirectories = DosDriveTest;

std::string hostWorkingDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST_F(DosDirectories, MakeChangeAndRemove) {
  EXPECT_EQ(dos->currentPath(), "C:\\");
  EXPECT_EQ(dos->makeDirectory("zorta330"), DosError::None);
  EXPECT_TRUE(std::filesystem::is_directory(c.file("ZORTA330")));
  EXPECT_EQ(dos->makeDirectory("C:\\ZORTA330"), DosError::AccessDenied);  // exists, as DOS says
  EXPECT_EQ(dos->makeDirectory("C:\\A\\B"), DosError::PathNotFound);
  EXPECT_EQ(dos->makeDirectory("C:\\"), DosError::AccessDenied);
  EXPECT_EQ(dos->changeDirectory("zorta330"), DosError::None);
  EXPECT_EQ(dos->currentPath(), "C:\\ZORTA330");
  EXPECT_EQ(dos->currentDirectory(2).value(), "ZORTA330");
  const FileHandle handle = created("INSIDE.TXT");
  dos->close(handle);
  EXPECT_TRUE(c.exists("ZORTA330/INSIDE.TXT"));
  EXPECT_EQ(dos->makeDirectory("SUB\\"), DosError::None);  // a trailing separator is fine
  EXPECT_EQ(dos->changeDirectory("SUB"), DosError::None);
  EXPECT_EQ(dos->currentPath(), "C:\\ZORTA330\\SUB");
  EXPECT_EQ(dos->removeDirectory("C:\\ZORTA330\\SUB"), DosError::RemoveCurrentDirectory);
  EXPECT_EQ(dos->changeDirectory("..\\..\\..\\.."), DosError::None);  // ".." stops at the root
  EXPECT_EQ(dos->currentPath(), "C:\\");
  EXPECT_EQ(dos->removeDirectory("ZORTA330"), DosError::AccessDenied);  // not empty
  EXPECT_EQ(dos->removeDirectory("ZORTA330\\SUB"), DosError::None);
  EXPECT_EQ(dos->removeDirectory("ZORTA330\\SUB"), DosError::PathNotFound);
  EXPECT_EQ(dos->removeDirectory("ZORTA330\\INSIDE.TXT"), DosError::PathNotFound);
  EXPECT_EQ(dos->changeDirectory("ZORTA330\\INSIDE.TXT"), DosError::PathNotFound);
  EXPECT_EQ(dos->changeDirectory("NOWHERE"), DosError::PathNotFound);
  EXPECT_EQ(dos->changeDirectory(""), DosError::PathNotFound);
  EXPECT_EQ(dos->currentPath(), "C:\\");
}

TEST_F(DosDirectories, EachDriveKeepsItsOwnCurrentDirectory) {
  TempDirectory d;
  d.makeDirectory("WORK");
  d.write("WORK/FILE.TXT", "on d");
  DosConfig config = configOn(c.path());
  config.drives[3] = DriveMapping{d.path(), "", std::nullopt};
  dos = makeDos(config);
  EXPECT_EQ(dos->changeDirectory("D:\\WORK"), DosError::None);
  EXPECT_EQ(dos->currentDrive(), 2);  // changing D:'s directory does not change the drive
  EXPECT_EQ(dos->currentPath(), "C:\\");
  EXPECT_EQ(contents("D:FILE.TXT"), "on d");  // relative to D:'s own current directory
  EXPECT_EQ(dos->setCurrentDrive(3), DosError::None);
  EXPECT_EQ(dos->currentPath(), "D:\\WORK");
  EXPECT_EQ(contents("FILE.TXT"), "on d");
  EXPECT_EQ(dos->setCurrentDrive(5), DosError::InvalidDrive);
  EXPECT_EQ(dos->currentDrive(), 3);
  EXPECT_TRUE(dos->driveExists(2));
  EXPECT_FALSE(dos->driveExists(0));
}

TEST_F(DosDirectories, NamesResolveCaseInsensitivelyAndOtherProgramsFilesShowAtOnce) {
  c.write("Tables/Rifle.R01", "rifle");
  EXPECT_EQ(contents("C:\\TABLES\\RIFLE.R01"), "rifle");
  EXPECT_EQ(contents("c:/tables/rifle.r01"), "rifle");
  EXPECT_EQ(dos->changeDirectory("tAbLeS"), DosError::None);
  EXPECT_EQ(dos->currentPath(), "C:\\TABLES");
  // A file that another program makes is there at once.
  EXPECT_EQ(dos->open("late.r02", OpenMode::Read).error(), DosError::FileNotFound);
  c.write("Tables/late.R02", "late");
  EXPECT_EQ(contents("LATE.R02"), "late");
  EXPECT_EQ(dos->hostPath("late.r02").value(), c.file("Tables/late.R02"));
}

// The names of a directory are kept between calls; whatever changes them, this program
// or another, the next call sees the directory as it is.
TEST_F(DosDirectories, KeptNamesFollowEveryChange) {
  for (const char* name : {"A.R01", "B.R02", "C.R03", "NOTES.TXT"}) c.write(name, name);
  using Names = std::vector<std::string>;
  EXPECT_EQ(found("*.R??"), (Names{"A.R01", "B.R02", "C.R03"}));
  // Our own changes, in a run.
  EXPECT_EQ(dos->rename("A.R01", "A.R07"), DosError::None);
  EXPECT_EQ(dos->remove("B.R02"), DosError::None);
  dos->close(created("D.R04"));
  EXPECT_EQ(dos->makeDirectory("E.R05"), DosError::None);
  EXPECT_EQ(found("*.R??"), (Names{"A.R07", "C.R03", "D.R04"}));
  EXPECT_EQ(found("*.R??", attr::DIRECTORY), (Names{"A.R07", "C.R03", "D.R04", "E.R05"}));
  EXPECT_EQ(dos->removeDirectory("E.R05"), DosError::None);
  // Another program's, in lower case, between and right after ours.
  c.write("late.r02", "late");
  EXPECT_EQ(contents("LATE.R02"), "late");
  EXPECT_EQ(dos->rename("C.R03", "C.R01"), DosError::None);
  std::rename(c.file("late.r02").c_str(), c.file("later.r09").c_str());
  std::remove(c.file("D.R04").c_str());
  EXPECT_EQ(found("*.R??"), (Names{"A.R07", "C.R01", "LATER.R09"}));
  EXPECT_EQ(dos->open("LATE.R02", OpenMode::Read).error(), DosError::FileNotFound);
  EXPECT_EQ(dos->rename("A.R07", "later.r09"), DosError::AccessDenied);
}

// A directory moved away and another made under its name: the names are the new one's.
TEST_F(DosDirectories, KeptNamesBelongToTheDirectoryNotItsPath) {
  c.write("SUB/old.txt", "old");
  EXPECT_EQ(found("SUB\\*.*"), std::vector<std::string>{"OLD.TXT"});
  std::rename(c.file("SUB").c_str(), c.file("GONE").c_str());
  c.write("SUB/new.txt", "new");
  EXPECT_EQ(found("SUB\\*.*"), std::vector<std::string>{"NEW.TXT"});
  EXPECT_EQ(contents("SUB\\NEW.TXT"), "new");
  EXPECT_EQ(dos->open("SUB\\OLD.TXT", OpenMode::Read).error(), DosError::FileNotFound);
}

// What one call found on the host is looked up again at the next: a directory, or the
// drive's root itself, removed or put in another's place in between is seen, and nothing
// is written into the one that went.
TEST_F(DosDirectories, ADirectoryRemovedOrReplacedBetweenTwoCallsIsSeenAtTheSecond) {
  namespace fs = std::filesystem;
  const struct {
    const char* change;
    const char* moved;  // the host directory that went, when it is kept elsewhere
    const char* made;   // the host directory made in its place
    const char* stale;  // where the file would be had the old directory been kept
    DosError error;
  } cases[] = {
      {"DRIVE/DEST", nullptr, nullptr, nullptr, DosError::PathNotFound},
      {"DRIVE/DEST", "OLDDEST", "DRIVE/DEST", "OLDDEST/B.TXT", DosError::None},
      {"DRIVE", nullptr, nullptr, nullptr, DosError::DriveNotReady},
      {"DRIVE", "OLDDRIVE", "DRIVE/DEST", "OLDDRIVE/DEST/B.TXT", DosError::None},
  };
  for (const auto& test : cases) {
    fs::remove_all(c.path() + "/DRIVE");
    fs::remove_all(c.path() + "/OLDDEST");
    fs::remove_all(c.path() + "/OLDDRIVE");
    c.write("DRIVE/DEST/A.TXT", "a");
    dos = makeDos(configOn(c.file("DRIVE")));
    SCOPED_TRACE(std::string(test.change) + (test.moved ? " replaced" : " removed"));
    EXPECT_EQ(found("DEST\\*.*"), std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(dos->open("DEST\\B.TXT", OpenMode::Read).error(), DosError::FileNotFound);
    if (test.moved) {
      fs::rename(c.file(test.change), c.file(test.moved));
      fs::create_directories(c.file(test.made));
    } else {
      fs::remove_all(c.file(test.change));
    }
    const DosResult<FileHandle> made = dos->create("DEST\\B.TXT");
    EXPECT_EQ(made.error(), test.error);
    if (made) {
      EXPECT_EQ(dos->write(*made, "b").value(), 1u);
      EXPECT_EQ(dos->close(*made), DosError::None);
      EXPECT_EQ(c.read("DRIVE/DEST/B.TXT"), "b");
      EXPECT_EQ(found("DEST\\*.*"), std::vector<std::string>{"B.TXT"});
    }
    if (test.stale) {
      EXPECT_FALSE(c.exists(test.stale));
    }
  }
}

// A link to a directory is followed afresh at every call: once it leads out of the drives
// (its own directory put elsewhere), it is no way out.
TEST_F(DosDirectories, ADirectoryReachedThroughALinkIsCheckedAtEveryCall) {
  TempDirectory outside;
  c.write("SHARE/REAL/A.TXT", "a");
  outside.makeDirectory("REAL");
  ASSERT_EQ(symlink(c.file("SHARE/REAL").c_str(), c.file("LINK").c_str()), 0);
  EXPECT_EQ(found("LINK\\*.*"), std::vector<std::string>{"A.TXT"});
  std::filesystem::remove_all(c.file("SHARE/REAL"));
  ASSERT_EQ(symlink(outside.file("REAL").c_str(), c.file("SHARE/REAL").c_str()), 0);
  EXPECT_EQ(dos->create("LINK\\B.TXT").error(), DosError::PathNotFound);
  EXPECT_FALSE(outside.exists("REAL/B.TXT"));
}

// Two host names that read as one 8.3 name: the one spelled exactly as the 8.3 name wins;
// without it, the first in byte order of the host names. A search shows the name once.
TEST_F(DosDirectories, ReadmeTxtBesideLowerCaseReadmeTxt) {
  c.write("README.TXT", "upper");
  c.write("readme.txt", "lower");
  EXPECT_EQ(contents("readme.txt"), "upper");
  EXPECT_EQ(found("*.*"), std::vector<std::string>{"README.TXT"});
  const DirSearch search = dos->findFirst("README.TXT", 0);
  EXPECT_EQ(search.entry().size, 5u);  // the entry describes the file that opens
  c.write("Notes.Doc", "capital N");
  c.write("notes.doc", "small n");
  EXPECT_EQ(contents("NOTES.DOC"), "capital N");  // 'N' sorts before 'n'
  EXPECT_EQ(found("NOTES.*"), std::vector<std::string>{"NOTES.DOC"});
}

TEST_F(DosDirectories, SymbolicLinksCountOnlyInsideMappedDrives) {
  TempDirectory d;
  TempDirectory outside;
  d.write("SHARED.TXT", "on d");
  outside.write("SECRET.TXT", "secret");
  outside.makeDirectory("ELSEWHERE");
  c.write("REAL.TXT", "real");
  DosConfig config = configOn(c.path());
  config.drives[3] = DriveMapping{d.path(), "", std::nullopt};
  dos = makeDos(config);
  ASSERT_EQ(symlink(c.file("REAL.TXT").c_str(), c.file("INSIDE.TXT").c_str()), 0);
  ASSERT_EQ(symlink(d.file("SHARED.TXT").c_str(), c.file("TOD.TXT").c_str()), 0);
  ASSERT_EQ(symlink(outside.file("SECRET.TXT").c_str(), c.file("OUTSIDE.TXT").c_str()), 0);
  ASSERT_EQ(symlink(outside.file("ELSEWHERE").c_str(), c.file("AWAY").c_str()), 0);
  ASSERT_EQ(symlink("../../../../../../../../etc/passwd", c.file("CLIMB.TXT").c_str()), 0);
  ASSERT_EQ(symlink(c.file("GONE.TXT").c_str(), c.file("DANGLING.TXT").c_str()), 0);
  EXPECT_EQ(contents("INSIDE.TXT"), "real");
  EXPECT_EQ(contents("TOD.TXT"), "on d");
  for (const char* name : {"OUTSIDE.TXT", "CLIMB.TXT", "DANGLING.TXT", "AWAY\\ANY.TXT"}) {
    EXPECT_NE(dos->open(name, OpenMode::Read).error(), DosError::None) << name;
  }
  EXPECT_EQ(dos->open("OUTSIDE.TXT", OpenMode::Read).error(), DosError::FileNotFound);
  EXPECT_EQ(dos->changeDirectory("AWAY"), DosError::PathNotFound);
  EXPECT_EQ(dos->remove("OUTSIDE.TXT"), DosError::FileNotFound);
  // Creating over an invisible name neither follows the link nor empties what it leads to.
  EXPECT_EQ(dos->create("OUTSIDE.TXT").error(), DosError::AccessDenied);
  EXPECT_EQ(dos->create("DANGLING.TXT").error(), DosError::AccessDenied);
  EXPECT_FALSE(c.exists("GONE.TXT"));
  EXPECT_EQ(dos->rename("REAL.TXT", "OUTSIDE.TXT"), DosError::AccessDenied);  // the host would replace it
  EXPECT_EQ(dos->makeDirectory("OUTSIDE.TXT"), DosError::AccessDenied);
  EXPECT_EQ(found("*.*", attr::DIRECTORY), (std::vector<std::string>{"INSIDE.TXT", "REAL.TXT", "TOD.TXT"}));
  EXPECT_EQ(outside.read("SECRET.TXT"), "secret");
  EXPECT_EQ(std::filesystem::read_symlink(c.file("OUTSIDE.TXT")), outside.file("SECRET.TXT"));
}

TEST_F(DosDirectories, UnmappedLettersAreInvalidAndMissingDirectoriesNotReady) {
  DosConfig config = configOn(c.path());
  config.drives[0] = DriveMapping{c.file("no-floppy-in-drive"), "", std::nullopt};
  dos = makeDos(config);
  const struct {
    const char* drive;
    DosError error;
  } cases[] = {{"A:", DosError::DriveNotReady}, {"B:", DosError::InvalidDrive}};
  for (const auto& test : cases) {
    const std::string drive = test.drive;
    EXPECT_EQ(dos->open(drive + "\\FILE.TXT", OpenMode::Read).error(), test.error) << drive;
    EXPECT_EQ(dos->create(drive + "FILE.TXT").error(), test.error) << drive;
    EXPECT_EQ(dos->findFirst(drive + "*.*", 0).error(), test.error) << drive;
    EXPECT_EQ(dos->changeDirectory(drive + "\\"), test.error) << drive;
    EXPECT_EQ(dos->makeDirectory(drive + "\\NEW"), test.error) << drive;
    EXPECT_EQ(dos->remove(drive + "FILE.TXT"), test.error) << drive;
    EXPECT_EQ(dos->hostPath(drive + "FILE.TXT").error(), test.error) << drive;
    EXPECT_EQ(dos->currentDirectory(drive[0] - 'A').error(), test.error) << drive;
    EXPECT_EQ(dos->diskFree(drive[0] - 'A' + 1).error(), test.error) << drive;
  }
  EXPECT_EQ(dos->open("1:FILE", OpenMode::Read).error(), DosError::InvalidDrive);
  // The empty drive can still be selected, as with DOS; it fails on use.
  EXPECT_EQ(dos->setCurrentDrive(0), DosError::None);
  EXPECT_EQ(dos->open("FILE.TXT", OpenMode::Read).error(), DosError::DriveNotReady);
  c.makeDirectory("no-floppy-in-drive");  // the disk goes in
  EXPECT_EQ(dos->findFirst("*.*", 0).error(), DosError::FileNotFound);
}

TEST_F(DosDirectories, TheStartDirectoryPicksTheDriveWithTheLongestRoot) {
  c.makeDirectory("install/zorta330/deeper");
  DosConfig config = configOn(c.path());
  config.drives[3] = DriveMapping{c.file("install"), "", std::nullopt};
  config.startDirectory = c.file("install/zorta330/deeper");
  dos = makeDos(config);
  EXPECT_EQ(dos->currentPath(), "D:\\ZORTA330\\DEEPER");
  EXPECT_EQ(dos->currentDirectory(2).value(), "");
  config.startDirectory = c.file("install/zorta330/../zorta330/");
  EXPECT_EQ(makeDos(config)->currentPath(), "D:\\ZORTA330");
}

TEST_F(DosDirectories, AStartOutsideEveryDriveIsRefusedNamingTheVariables) {
  TempDirectory elsewhere;
  elsewhere.makeDirectory("not an 8.3 name");
  DosConfig config = configOn(c.path());
  for (const std::string& start : {elsewhere.path(), std::string(), elsewhere.file("not an 8.3 name")}) {
    config.startDirectory = start;
    if (start == elsewhere.file("not an 8.3 name")) config.drives[3] = DriveMapping{elsewhere.path(), "", {}};
    try {
      makeDos(config);
      ADD_FAILURE() << "no error for " << start;
    } catch (const StartupError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("DOS_DRIVE_A"), std::string::npos) << message;
      EXPECT_NE(message.find("DOS_DRIVE_Z"), std::string::npos) << message;
    }
  }
  // A machine with no drives at all is a PC without disks, not a mistake.
  Dos diskless(DosConfig{}, devices, clock);
  EXPECT_EQ(diskless.open("C:\\FILE", OpenMode::Read).error(), DosError::InvalidDrive);
}

TEST_F(DosDirectories, TheHostWorkingDirectoryFollowsOnlyWhenAskedTo) {
  c.makeDirectory("SUB");
  const std::string before = hostWorkingDirectory();
  EXPECT_EQ(dos->changeDirectory("SUB"), DosError::None);
  EXPECT_EQ(hostWorkingDirectory(), before);
  DosConfig config = configOn(c.path());
  config.followHostDirectory = true;
  dos = makeDos(config);
  EXPECT_EQ(std::filesystem::path(hostWorkingDirectory()), std::filesystem::canonical(c.path()));
  EXPECT_EQ(dos->changeDirectory("sub"), DosError::None);
  EXPECT_EQ(std::filesystem::path(hostWorkingDirectory()), std::filesystem::canonical(c.file("SUB")));
  // The host directory moving does not move DOS: its paths are its own.
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(dos->currentPath(), "C:\\SUB");
  EXPECT_EQ(dos->hostPath("X.TXT").value(), c.file("SUB/X.TXT"));
  ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST_F(DosDirectories, HostPathsOfFilesThereAndFilesToBe) {
  c.write("prog/Lptpick.Exe", "x");
  const struct {
    const char* path;
    std::string host;
  } cases[] = {
      {"C:\\PROG\\LPTPICK.EXE", c.file("prog/Lptpick.Exe")},
      {"prog\\new.exe", c.file("prog/NEW.EXE")},
      {"C:\\PROG", c.file("prog")},
      {"C:\\PROG\\", c.file("prog")},
      {"C:\\", c.path()},
  };
  for (const auto& test : cases) EXPECT_EQ(dos->hostPath(test.path).value(), test.host) << test.path;
  EXPECT_EQ(dos->hostPath("C:\\NOWHERE\\NEW.EXE").error(), DosError::PathNotFound);
}

TEST_F(DosDirectories, FreeSpaceFromTheHostOrTheConfiguredFigure) {
  TempDirectory floppy;
  DosConfig config = configOn(c.path());
  config.drives[0] = DriveMapping{floppy.path(), "", 362496};
  dos = makeDos(config);
  const DiskFree a = dos->diskFree(1).value();
  EXPECT_EQ(a.freeBytes(), 362496u);
  EXPECT_EQ(a.bytesPerSector, 512);
  struct statvfs figures {};
  ASSERT_EQ(statvfs(c.path().c_str(), &figures), 0);
  const uint64_t hostFree = uint64_t{figures.f_bavail} * figures.f_frsize;
  const DiskFree current = dos->diskFree(0).value();
  // The figures are taken at slightly different moments; others may write in between.
  EXPECT_NEAR(static_cast<double>(current.freeBytes()), static_cast<double>(std::min<uint64_t>(hostFree, 2147450880)),
              64.0 * 1024 * 1024);
  EXPECT_EQ(dos->diskFree(2).error(), DosError::InvalidDrive);
}

TEST_F(DosDirectories, LogicalDriveMapVersionAndEnvironment) {
  DosConfig config = configOn(c.path());
  config.versionMajor = 5;
  config.versionMinor = 0;
  config.environment["COMSPEC"] = "D:\\DOS\\COMMAND.COM";
  dos = makeDos(config);
  EXPECT_EQ(dos->logicalDriveMap(3).value(), 0);
  EXPECT_EQ(dos->logicalDriveMap(0).value(), 0);
  EXPECT_EQ(dos->setLogicalDrive(3), DosError::None);
  EXPECT_EQ(dos->logicalDriveMap(1).error(), DosError::InvalidDrive);
  EXPECT_EQ(dos->setLogicalDrive(1), DosError::InvalidDrive);
  EXPECT_EQ(dos->versionMajor(), 5);
  EXPECT_EQ(dos->versionMinor(), 0);
  EXPECT_EQ(dos->environment("COMSPEC"), "D:\\DOS\\COMMAND.COM");
  EXPECT_EQ(dos->environment("PATH"), std::nullopt);
  EXPECT_EQ(dos->date(), clock.date());
}

}  // namespace
}  // namespace platform
