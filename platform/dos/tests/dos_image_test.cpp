// DOS on a disk image as drive A:, on images that mkfs.fat and mtools made; what DOS
// changes is read back with mtools and checked with fsck.fat.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/fat/tests/fat_images.h"
#include "platform/startup_error.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_devices.h"
#include "platform/virtual/virtual_machine.h"

namespace platform {
namespace {

using fat_images::fileFromImage;
using fat_images::fsckProblems;
using fat_images::listing;
using fat_images::mtools;
using fat_images::mustRun;
using fat_images::quote;
using fat_images::readFile;

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// A 1.44 MB floppy labelled ZORTA330_2, with files put there in a known order: mcopy
// stores them in that order, which a search must keep.
class ImageDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    mustRun("mkfs.fat -C -n ZORTA330_2 " + quote(image) + " 1440");
    put("ZEBRA.TXT", "zebra");
    put("APPLE.TXT", "apple and more");
    mtools("mmd -i " + quote(image) + " ::TOOLS");
    put("TOOLS/INNER.DAT", "inner");
    put("SECRET.DOC", "not to be installed");
    put("LOCKED.DAT", "read only");
    mtools("mattrib -i " + quote(image) + " +h ::SECRET.DOC");
    mtools("mattrib -i " + quote(image) + " +r ::LOCKED.DAT");
    // Dated as a release would be: 1998-03-30 03:30:00.
    mustRun("touch -d '1998-03-30 03:30:00' " + quote(scratch.file("dated")));
    mtools("mcopy -m -i " + quote(image) + " " + quote(scratch.file("dated")) + " ::DATED.TXT");
  }

  void put(const std::string& dosPath, std::string_view text) {
    fat_images::putFile(image, dosPath, bytesOf(text), scratch.path());
  }

  std::unique_ptr<Dos> onImage(const std::string& value, bool writeProtected = false) {
    DosConfig config;
    config.drives[0] = DriveMapping{value, "", std::nullopt};
    config.drives[0]->writeProtected = writeProtected;
    config.startPath = "A:\\";
    return std::make_unique<Dos>(std::move(config), devices, clock);
  }

  std::vector<std::string> names(Dos& dos, std::string_view pattern, uint8_t attributes) {
    std::vector<std::string> found;
    for (DirSearch search = dos.findFirst(pattern, attributes); search.found(); search.next()) {
      found.push_back(search.entry().name);
    }
    return found;
  }

  std::string contents(Dos& dos, std::string_view path) {
    const DosResult<FileHandle> handle = dos.open(path, OpenMode::Read);
    EXPECT_TRUE(handle) << path << " gives " << dosErrorNumber(handle.error());
    std::string text;
    std::vector<uint8_t> buffer(5);
    for (DosResult<size_t> got = dos.read(*handle, buffer); got && *got > 0; got = dos.read(*handle, buffer)) {
      text.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*got));
    }
    dos.close(*handle);
    return text;
  }

  DosError writeFile(Dos& dos, std::string_view path, std::string_view text) {
    const DosResult<FileHandle> handle = dos.create(path);
    if (!handle) return handle.error();
    const DosResult<size_t> written = dos.write(*handle, text);
    const DosError closed = dos.close(*handle);
    return written.error() != DosError::None ? written.error() : closed;
  }

  TempDirectory directory;
  TempDirectory scratch;
  std::string image = directory.file("disk.img");
  VirtualClock clock;
  VirtualDevices devices;
};

TEST_F(ImageDrive, ASearchGivesTheEntriesAsStoredWithTheirAttributesAndDates) {
  auto dos = onImage(image);
  EXPECT_EQ(dos->currentPath(), "A:\\");
  constexpr uint8_t EVERY_KIND = attr::HIDDEN | attr::SYSTEM | attr::DIRECTORY;
  EXPECT_EQ(names(*dos, "*.*", EVERY_KIND),
            (std::vector<std::string>{"ZEBRA.TXT", "APPLE.TXT", "TOOLS", "SECRET.DOC", "LOCKED.DAT", "DATED.TXT"}));
  EXPECT_EQ(names(*dos, "*.*", 0),
            (std::vector<std::string>{"ZEBRA.TXT", "APPLE.TXT", "LOCKED.DAT", "DATED.TXT"}));  // no hidden file
  EXPECT_EQ(names(*dos, "TOOLS\\*.*", attr::DIRECTORY), (std::vector<std::string>{".", "..", "INNER.DAT"}));
  EXPECT_EQ(names(*dos, "A:*.*", attr::VOLUME_LABEL), std::vector<std::string>{"ZORTA330._2"});

  const DirSearch secret = dos->findFirst("SECRET.DOC", EVERY_KIND);
  ASSERT_TRUE(secret.found());
  EXPECT_EQ(secret.entry().attributes, attr::HIDDEN | attr::ARCHIVE);
  EXPECT_EQ(secret.entry().size, 19u);
  EXPECT_EQ(dos->findFirst("LOCKED.DAT", 0).entry().attributes, attr::READ_ONLY | attr::ARCHIVE);
  EXPECT_EQ(dos->findFirst("DATED.TXT", 0).entry().stamp, packStamp({1998, 3, 30, 0}, {3, 30, 0, 0}));
  EXPECT_EQ(dos->findFirst("TOOLS", attr::DIRECTORY).entry().attributes, attr::DIRECTORY);
}

TEST_F(ImageDrive, FilesReadAsStoredAndDosRefusesWhatItRefusesOnAnyDisk) {
  auto dos = onImage(image);
  EXPECT_EQ(contents(*dos, "apple.txt"), "apple and more");
  EXPECT_EQ(contents(*dos, "A:\\TOOLS\\INNER.DAT"), "inner");
  ASSERT_EQ(dos->changeDirectory("TOOLS"), DosError::None);
  EXPECT_EQ(contents(*dos, "..\\ZEBRA.TXT"), "zebra");
  const FileHandle handle = *dos->open("\\APPLE.TXT", OpenMode::Read);
  EXPECT_EQ(*dos->seek(handle, -4, SeekOrigin::End), 10u);
  EXPECT_EQ(*dos->length(handle), 14u);
  std::vector<uint8_t> tail(10);
  EXPECT_EQ(*dos->read(handle, tail), 4u);
  dos->close(handle);
  EXPECT_EQ(dos->open("\\LOCKED.DAT", OpenMode::ReadWrite).error(), DosError::AccessDenied);
  EXPECT_EQ(dos->open("\\TOOLS", OpenMode::Read).error(), DosError::AccessDenied);
  EXPECT_EQ(dos->open("\\NONE.TXT", OpenMode::Read).error(), DosError::FileNotFound);
  EXPECT_EQ(dos->open("\\NODIR\\X.TXT", OpenMode::Read).error(), DosError::PathNotFound);
  EXPECT_EQ(dos->changeDirectory("\\NODIR"), DosError::PathNotFound);
  EXPECT_EQ(dos->hostPath("\\APPLE.TXT").error(), DosError::InvalidFunction);
  // A file without a name is the host's: on a disk image the caller makes a named one.
  EXPECT_EQ(dos->createUnnamed("\\NEW.TXT").error(), DosError::InvalidFunction);
}

// A file on an image has no host file to map: it is left to reads.
TEST_F(ImageDrive, FilesAreNotMappedButRead) {
  const auto dos = onImage(image);
  const DosResult<FileHandle> handle = dos->open("APPLE.TXT", OpenMode::Read);
  ASSERT_TRUE(handle);
  EXPECT_FALSE(dos->mapFileBytes(*handle, 0, 5));
  dos->close(*handle);
}

// A file on an image has no host file to gather into: the pieces are its ordinary writes.
TEST_F(ImageDrive, GatheredPiecesAreWrittenOneByOne) {
  const auto dos = onImage(image);
  const DosResult<FileHandle> handle = dos->create("JOINED.DOC");
  ASSERT_TRUE(handle);
  const std::string large(3000, 'x');
  const std::vector<std::string_view> pieces = {"odd|", "", large, "|even"};
  EXPECT_EQ(dos->writeGather(*handle, pieces).value(), large.size() + 9);
  EXPECT_EQ(dos->close(*handle), DosError::None);
  ASSERT_EQ(dos->handOverDisks(), DosError::None);  // a new file reaches the image at the next change or the end
  EXPECT_EQ(fileFromImage(image, "JOINED.DOC", scratch.path()), bytesOf("odd|" + large + "|even"));
}

TEST_F(ImageDrive, FreeSpaceIsTheFatsAsMdirCountsIt) {
  auto dos = onImage(image);
  const DiskFree free = *dos->diskFree(1);
  EXPECT_EQ(free.bytesPerSector, 512);
  EXPECT_EQ(free.sectorsPerCluster, 1);
  EXPECT_EQ(free.totalClusters, 2847);
  std::string text = listing(image);
  std::erase(text, ' ');
  EXPECT_NE(text.find(std::to_string(free.freeBytes()) + "bytesfree"), std::string::npos) << text;
}

// Each change is in the image as soon as it is made, before DOS ends: another program may
// look; and the image is one fsck.fat finds clean. A file made new is the exception: it is
// often a work file about to be renamed, and the next change carries it into the image.
TEST_F(ImageDrive, EveryCompletedChangeIsInTheImageAtOnce) {
  auto dos = onImage(image);
  const FileHandle handle = *dos->create("NEW.TXT");
  ASSERT_EQ(*dos->write(handle, "written by DOS"), 14u);
  const std::vector<uint8_t> whileOpen = readFile(image);
  ASSERT_EQ(dos->close(handle), DosError::None);
  EXPECT_EQ(readFile(image), whileOpen);
  EXPECT_EQ(contents(*dos, "NEW.TXT"), "written by DOS");

  ASSERT_EQ(dos->makeDirectory("DOCS"), DosError::None);
  EXPECT_EQ(fileFromImage(image, "NEW.TXT", scratch.path()), bytesOf("written by DOS"));
  EXPECT_NE(listing(image).find("1994-06-15"), std::string::npos) << listing(image);  // the DOS clock's day
  ASSERT_EQ(dos->rename("ZEBRA.TXT", "DOCS\\STRIPES.TXT"), DosError::None);
  ASSERT_EQ(dos->remove("APPLE.TXT"), DosError::None);
  ASSERT_EQ(dos->removeDirectory("TOOLS"), DosError::AccessDenied);  // not empty
  ASSERT_EQ(writeFile(*dos, "DOCS\\NEW.$$$", "the whole new file"), DosError::None);
  ASSERT_EQ(dos->hostAtomicRename("DOCS\\NEW.$$$", "NEW.TXT"), DosError::None);
  ASSERT_EQ(dos->setVolumeLabel(0, "SECOND"), DosError::None);
  EXPECT_EQ(dos->createNew("NEW.TXT").error(), DosError::FileExists);
  EXPECT_EQ(dos->rename("NEW.TXT", "DATED.TXT"), DosError::AccessDenied);
  EXPECT_EQ(dos->remove("LOCKED.DAT"), DosError::AccessDenied);

  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_EQ(fileFromImage(image, "DOCS/STRIPES.TXT", scratch.path()), bytesOf("zebra"));
  EXPECT_EQ(fileFromImage(image, "NEW.TXT", scratch.path()), bytesOf("the whole new file"));
  const std::string root = listing(image);
  EXPECT_EQ(root.find("APPLE"), std::string::npos) << root;
  EXPECT_NE(root.find("Volume in drive : is SECOND"), std::string::npos) << root;
  EXPECT_EQ(listing(image, "DOCS").find("NEW     $$$"), std::string::npos);
}

ino_t inodeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// A copy as INSTALL makes one, a work file renamed into place, writes the whole image
// once, at the rename; a new file nothing renames reaches the image as the program ends.
TEST_F(ImageDrive, ANewFileReachesTheImageWithItsRenameOrAtTheProgramsEnd) {
  DosConfig config;
  config.drives[0] = DriveMapping{image, "", std::nullopt};
  config.startPath = "A:\\";
  VirtualMachine vm(std::move(config));
  const ino_t before = inodeOf(image);
  const RunOutcome outcome = vm.run([&](Machine& machine, const std::string&) {
    Dos& dos = machine.dos;
    EXPECT_EQ(writeFile(dos, "ZTWORK00.TMP", "the copy"), DosError::None);
    EXPECT_EQ(inodeOf(image), before);
    EXPECT_EQ(dos.hostAtomicRename("ZTWORK00.TMP", "APPLE.TXT"), DosError::None);
    const ino_t renamed = inodeOf(image);
    EXPECT_NE(renamed, before);
    EXPECT_EQ(fileFromImage(image, "APPLE.TXT", scratch.path()), bytesOf("the copy"));
    EXPECT_EQ(writeFile(dos, "ZORTASW.DOC", "joined"), DosError::None);
    EXPECT_EQ(inodeOf(image), renamed);
    return 0;
  });
  EXPECT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(fileFromImage(image, "ZORTASW.DOC", scratch.path()), bytesOf("joined"));
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_TRUE(vm.dos().disksInDrives().empty());
}

// Changes that cannot reach the image are told after the run with the host's reason, not
// only as the write fault a program shows.
TEST_F(ImageDrive, ChangesThatCouldNotBeWrittenAreToldAfterTheRun) {
  auto dos = onImage(image);
  const FileHandle handle = *dos->open("ZEBRA.TXT", OpenMode::ReadWrite);
  ASSERT_EQ(*dos->write(handle, "horse"), 5u);
  put("LATE.TXT", "another program's");
  EXPECT_NE(dos->close(handle), DosError::None);
  EXPECT_EQ(dos->disksInDrives(), std::vector<std::string>{"A: changes not written: " + image +
                                                           ": changed by another program since it was read"});
  EXPECT_EQ(fileFromImage(image, "ZEBRA.TXT", scratch.path()), bytesOf("zebra"));
  EXPECT_EQ(fsckProblems(image), "");
}

// An image replaced by a file with no FAT volume is a disk the drive cannot read, not the
// old disk's files served from memory; put back, it reads again.
TEST_F(ImageDrive, AnImageReplacedByNoFatVolumeIsNotReadyUntilItReadsAgain) {
  auto dos = onImage(image);
  EXPECT_EQ(contents(*dos, "APPLE.TXT"), "apple and more");
  const std::string kept = directory.file("kept.img");
  ASSERT_EQ(std::rename(image.c_str(), kept.c_str()), 0);
  fat_images::writeFile(image, std::string(4096, 'x'));
  EXPECT_EQ(dos->open("APPLE.TXT", OpenMode::Read).error(), DosError::DriveNotReady);
  EXPECT_EQ(dos->findFirst("*.*", 0).error(), DosError::DriveNotReady);
  EXPECT_EQ(dos->open("APPLE.TXT", OpenMode::Read).error(), DosError::DriveNotReady);
  ASSERT_EQ(std::rename(kept.c_str(), image.c_str()), 0);
  EXPECT_EQ(contents(*dos, "APPLE.TXT"), "apple and more");
}

TEST_F(ImageDrive, AnotherProgramsChangeShowsAtOnce) {
  auto dos = onImage(image);
  EXPECT_FALSE(dos->findFirst("LATE.TXT", 0).found());
  put("LATE.TXT", "made by mcopy");
  EXPECT_EQ(contents(*dos, "LATE.TXT"), "made by mcopy");
  ASSERT_EQ(writeFile(*dos, "MINE.TXT", "mine"), DosError::None);
  EXPECT_EQ(fileFromImage(image, "LATE.TXT", scratch.path()), bytesOf("made by mcopy"));
  EXPECT_EQ(fsckProblems(image), "");
}

// Mapped ":ro", or an image the user may not write: DOS opens files for writing as on a
// write-protected floppy, and every change fails with the write-protect error.
TEST_F(ImageDrive, AWriteProtectedImageRefusesEveryChangeAndStaysAsItWas) {
  const std::vector<uint8_t> before = readFile(image);
  for (const bool byMode : {false, true}) {
    if (byMode) chmod(image.c_str(), 0444);
    auto dos = onImage(image, !byMode);
    const DosResult<FileHandle> handle = dos->open("ZEBRA.TXT", OpenMode::ReadWrite);
    ASSERT_TRUE(handle);
    EXPECT_EQ(dos->write(*handle, "x").error(), DosError::WriteProtected);
    EXPECT_EQ(dos->close(*handle), DosError::None);
    EXPECT_EQ(dos->create("NEW.TXT").error(), DosError::WriteProtected);
    EXPECT_EQ(dos->createNew("NEW.TXT").error(), DosError::WriteProtected);
    EXPECT_EQ(dos->remove("ZEBRA.TXT"), DosError::WriteProtected);
    EXPECT_EQ(dos->rename("ZEBRA.TXT", "HORSE.TXT"), DosError::WriteProtected);
    EXPECT_EQ(dos->makeDirectory("NEW"), DosError::WriteProtected);
    EXPECT_EQ(dos->setVolumeLabel(0, "OTHER"), DosError::WriteProtected);
    EXPECT_EQ(contents(*dos, "ZEBRA.TXT"), "zebra");
  }
  EXPECT_EQ(readFile(image), before);
}

// A process killed while it writes (as a copy into the image runs) leaves the image as it
// was: nothing reaches it before the file is closed, and then all of it at once.
TEST_F(ImageDrive, KilledWhileWritingTheImageIsAsBefore) {
  const std::vector<uint8_t> before = readFile(image);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto dos = onImage(image);
    const FileHandle handle = *dos->create("BIG.BIN");
    const std::string block(4096, 'z');
    for (int written = 0;; ++written) {
      if (written == 50) (void)!::write(ready[1], "x", 1);
      if (!dos->write(handle, block) || written > 300) dos->seek(handle, 0, SeekOrigin::Start);
    }
  }
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(readFile(image), before);
  EXPECT_EQ(fsckProblems(image), "");
}

TEST_F(ImageDrive, ASetOfImagesGivesTheDiskWithTheLabelAskedForOrTheNext) {
  const std::string second = directory.file("disk2.img");
  const std::string third = directory.file("disk3.img");
  mustRun("mkfs.fat -C -n ZORTA330_3 " + quote(second) + " 720");
  mustRun("mkfs.fat -C -n ZORTA330_4 " + quote(third) + " 720");
  fat_images::putFile(third, "ONLY.ON3", bytesOf("third"), scratch.path());
  DosConfig config;
  config.drives[0] = DriveMapping{image, "", std::nullopt};
  config.drives[0]->moreImages = {second, third};
  config.startPath = "A:\\";
  Dos dos(std::move(config), devices, clock);
  const auto label = [&] { return dos.findFirst("A:*.*", attr::VOLUME_LABEL).entry().name; };
  EXPECT_EQ(label(), "ZORTA330._2");
  EXPECT_EQ(dos.disksInDrives(), std::vector<std::string>{"A: disk.img (1 of 3)"});
  dos.changeDisk(0, "ZORTA330_4");
  EXPECT_EQ(label(), "ZORTA330._4");
  EXPECT_EQ(contents(dos, "ONLY.ON3"), "third");
  EXPECT_EQ(dos.disksInDrives(), std::vector<std::string>{"A: disk3.img (3 of 3)"});
  dos.changeDisk(0, "");
  EXPECT_EQ(label(), "ZORTA330._2");
  dos.changeDisk(0, "NO SUCH");
  EXPECT_EQ(label(), "ZORTA330._3");
}

// An image taken away from the host while the program runs is a drive with no disk in it:
// every use of the drive says so, until the image is back or the set gives the next one.
TEST_F(ImageDrive, AnImageGoneFromTheHostIsADriveThatIsNotReady) {
  const std::string second = directory.file("disk2.img");
  mustRun("mkfs.fat -C -n SECOND " + quote(second) + " 360");
  fat_images::putFile(second, "ONLY.ON2", bytesOf("second"), scratch.path());
  DosConfig config;
  config.drives[0] = DriveMapping{image, "", std::nullopt};
  config.drives[0]->moreImages = {second};
  config.startPath = "A:\\";
  Dos dos(std::move(config), devices, clock);
  const std::string away = directory.file("away.img");
  ASSERT_EQ(std::rename(image.c_str(), away.c_str()), 0);
  EXPECT_EQ(dos.open("A:\\APPLE.TXT", OpenMode::Read).error(), DosError::DriveNotReady);
  EXPECT_EQ(dos.findFirst("A:*.*", attr::VOLUME_LABEL).error(), DosError::DriveNotReady);
  EXPECT_EQ(dos.makeDirectory("A:\\NEW"), DosError::DriveNotReady);
  ASSERT_EQ(std::rename(away.c_str(), image.c_str()), 0);
  EXPECT_EQ(contents(dos, "A:\\APPLE.TXT"), "apple and more");
  ASSERT_EQ(std::rename(image.c_str(), away.c_str()), 0);
  dos.changeDisk(0, "");
  EXPECT_EQ(contents(dos, "A:\\ONLY.ON2"), "second");
  EXPECT_EQ(dos.disksInDrives(), std::vector<std::string>{"A: disk2.img (2 of 2)"});
}

// What stops DOS at start-up names the variable to change and what it found.
TEST_F(ImageDrive, MappingsThatCannotBeDrivesStopTheStart) {
  fat_images::writeFile(directory.file("notes.txt"), std::string(2048, 'x'));
  fat_images::writeFile(directory.file("empty.img"), std::string());
  std::vector<uint8_t> cut = readFile(image);
  cut.resize(700 * 1024);
  fat_images::writeFile(directory.file("cut.img"), cut);
  const struct {
    const char* value;
    const char* label;
    const char* startPath;
    std::vector<std::string> said;
  } cases[] = {
      {"notes.txt", "", "A:\\", {"DOS_DRIVE_A=", "notes.txt", "neither a boot sector nor a partition table"}},
      {"empty.img", "", "A:\\", {"DOS_DRIVE_A=", "an empty file"}},
      {"cut.img", "", "A:\\", {"DOS_DRIVE_A=", "in an image of 716800"}},
      {"disk.img", "OTHER", "A:\\", {"DOS_LABEL_A=\"OTHER\"", "carries its own label"}},
      {"disk.img", "", "A:\\NOWHERE", {"DOS_CD=\"A:\\NOWHERE\"", "Path not found"}},
      {"disk.img", "", "B:\\", {"DOS_CD=\"B:\\\"", "Device unavailable"}},
      {"disk.img", "", nullptr, {"DOS_CD"}},
  };
  for (const auto& test : cases) {
    DosConfig config;
    config.drives[0] = DriveMapping{directory.file(test.value), test.label, std::nullopt};
    if (test.startPath) config.startPath = test.startPath;
    config.startDirectory = scratch.path();
    try {
      Dos dos(std::move(config), devices, clock);
      ADD_FAILURE() << test.value << " " << (test.startPath ? test.startPath : "") << " started";
    } catch (const StartupError& error) {
      for (const std::string& part : test.said)
        EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace platform
