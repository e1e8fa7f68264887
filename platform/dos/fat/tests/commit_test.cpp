// Whatever ends a commit, the image is the old one or the new one, and fsck-clean.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/dos/fat/volume.h"
#include "platform/virtual/temp_directory.h"

namespace platform::fat {
namespace {

using fat_images::fileFromImage;
using fat_images::fsckProblems;
using fat_images::mustRun;
using fat_images::pattern;
using fat_images::quote;
using fat_images::readFile;

// A batch of changes of every kind, so a half-applied commit would show somewhere.
void changeEverything(Volume& v) {
  // Results are ignored because this also runs in a forked child, where a failed expectation would
  // not reach the parent. A step that fails shows up later, when the image is compared.
  auto ref = v.create("NEW.BIN", 0);
  if (ref) (void)v.write(*ref, 0, pattern(200000, 3));
  (void)v.makeDirectory("NEWDIR");
  (void)v.remove("OLD.TXT");
  (void)v.setLabel("CHANGED");
}

// Sorted because directory iteration has no fixed order. A temporary file left by a commit would
// appear as an extra name.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a fresh floppy image holding OLD.TXT, and its bytes in `before`. The image sits
// alone in `dir` while helper files go to `scratch`, so a listing of `dir` shows just what a
// commit leaves behind.
class Commit : public ::testing::Test {
 protected:
  void SetUp() override {
    mustRun("mkfs.fat -C " + quote(image) + " 1440");
    fat_images::putFile(image, "OLD.TXT", pattern(5000, 1), scratch.path());
    before = readFile(image);
  }
  TempDirectory dir, scratch;
  // The initializer uses `dir`, which must therefore be declared earlier.
  std::string image = dir.file("disk.img");
  std::vector<uint8_t> before;
};

class KilledCommit : public Commit, public ::testing::WithParamInterface<CommitStage> {};

// The child stops at a stage of its commit and is killed there with SIGKILL.
TEST_P(KilledCommit, LeavesTheOldImageOrTheWholeNewOne) {
  // The child sends one byte through this pipe once it has reached the stage, so the parent does
  // not kill it too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    OpenOptions options;
    options.commitHook = [&](CommitStage stage) {
      // Other stages return at once, and the commit runs on to the one under test.
      if (stage != GetParam()) return;
      (void)!::write(ready[1], "x", 1);
      for (;;) ::pause();
    };
    auto opened = Volume::open(image, options);
    // _exit skips the exit handlers and stdio flushing inherited from the test process. The pipe
    // closes with the child, and the parent's read reports the failure.
    if (!opened.volume) ::_exit(2);
    changeEverything(*opened.volume);
    opened.volume->commit();
    ::_exit(3);  // not reached: the hook waits to be killed
  }
  ::close(ready[1]);
  // With the parent's own write end closed, a child that dies early makes this read return 0
  // instead of blocking forever.
  char got = 0;
  ASSERT_EQ(::read(ready[0], &got, 1), 1) << "the child never reached the stage";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  // Proves that the signal ended the child, not one of its _exit calls.
  EXPECT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(fsckProblems(image), "");
  // Renamed is the one tested stage at which the new image must be in place; at the other three
  // the file must still match the old one byte for byte.
  if (GetParam() == CommitStage::Renamed) {
    EXPECT_EQ(fileFromImage(image, "NEW.BIN", scratch.path()), pattern(200000, 3));
    EXPECT_NE(fat_images::mtools("mdir -i " + quote(image) + " ::").find("is CHANGED"), std::string::npos);
  } else {
    EXPECT_EQ(readFile(image), before);
  }
  // SIGKILL gives the child no chance to clean up, so a named temporary file would still be here.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"disk.img"});
}

INSTANTIATE_TEST_SUITE_P(AtEachStage, KilledCommit,
                         ::testing::Values(CommitStage::Cloned, CommitStage::Applied, CommitStage::Synced,
                                           CommitStage::Renamed));

TEST_F(Commit, ThroughASymlinkReplacesTheTargetAndKeepsItsMode) {
  ::chmod(image.c_str(), 0640);
  // The link lives in another directory than its target, and lstat below looks at the link itself,
  // so a commit that replaced the link with a file would be caught.
  std::string link = scratch.file("link.img");
  ASSERT_EQ(::symlink(image.c_str(), link.c_str()), 0);
  auto opened = Volume::open(link);
  ASSERT_TRUE(opened.volume) << opened.error;
  changeEverything(*opened.volume);
  ASSERT_TRUE(opened.volume->commit().ok());
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(image.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(fileFromImage(image, "NEW.BIN", scratch.path()), pattern(200000, 3));
}

TEST_F(Commit, ReloadSeesAnotherProgramsChangeAndCommitWillNotOverwriteIt) {
  auto opened = Volume::open(image);
  ASSERT_TRUE(opened.volume);
  Volume& v = *opened.volume;
  // Nothing has touched the image since it was opened, so reload reports no change.
  EXPECT_FALSE(*v.reload());
  ASSERT_TRUE(v.create("MINE.TXT", 0));
  fat_images::putFile(image, "THEIRS.TXT", pattern(10, 2), scratch.path());
  auto theirs = readFile(image);
  // The image was altered after the volume was opened, so the commit must refuse and leave the
  // other program's bytes alone.
  Status refused = v.commit();
  EXPECT_EQ(refused.error, DosError::GeneralFailure) << refused.message;
  EXPECT_EQ(readFile(image), theirs);
  // This reload picks up the new image and discards the pending changes, so MINE.TXT is gone
  // afterwards.
  EXPECT_TRUE(*v.reload());
  EXPECT_FALSE(v.hasChanges());
  EXPECT_TRUE(v.find("THEIRS.TXT"));
  EXPECT_EQ(v.find("MINE.TXT").error(), DosError::FileNotFound);
}

// A host disk too full for the new image: the old one stays, the changes stay held, and
// once there is room the same commit goes through.
TEST(FullHostDisk, CommitFailsAndLeavesTheImage) {
  TempDirectory dir, scratch;
  std::string mountPoint = dir.file("small");
  std::filesystem::create_directory(mountPoint);
  // Mounting needs privileges that a test run may lack, hence a skip and not a failure.
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=3M") != 0) GTEST_SKIP() << "cannot mount a tmpfs";
  // Declared after `dir`, so it is destroyed first and the mount is gone before the directory is
  // removed. MNT_DETACH lets the unmount succeed even if a file there is still open.
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{mountPoint};
  std::string image = mountPoint + "/disk.img";
  mustRun("mkfs.fat -C " + quote(image) + " 1440");
  fat_images::putFile(image, "OLD.TXT", pattern(5000, 1), scratch.path());
  auto before = readFile(image);
  // Room for the changes but not for a second image.
  std::string filler = mountPoint + "/filler";
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(mountPoint.c_str(), &fs), 0);
  uint64_t room = uint64_t{fs.f_bavail} * fs.f_frsize;
  // Leaves about 307200 bytes: enough for the 200000 of NEW.BIN, far short of the 1474560 of a
  // full image copy.
  fat_images::writeFile(filler, std::vector<uint8_t>(room - 300 * 1024));

  auto opened = Volume::open(image);
  ASSERT_TRUE(opened.volume);
  changeEverything(*opened.volume);
  Status failed = opened.volume->commit();
  EXPECT_EQ(failed.error, DosError::DiskFull) << failed.message;
  EXPECT_NE(failed.message.find("No space"), std::string::npos) << failed.message;
  EXPECT_EQ(readFile(image), before);
  EXPECT_EQ(namesIn(mountPoint), (std::vector<std::string>{"disk.img", "filler"}));
  // The failed commit must keep the changes, since the retry below runs on the same volume without
  // making them again.
  EXPECT_TRUE(opened.volume->hasChanges());

  std::filesystem::remove(filler);
  ASSERT_TRUE(opened.volume->commit().ok());
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_EQ(fileFromImage(image, "NEW.BIN", scratch.path()), pattern(200000, 3));
}

}  // namespace
}  // namespace platform::fat
