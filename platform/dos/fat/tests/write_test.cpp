// Changes, checked after commit by fsck.fat and read back by mtools.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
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
using fat_images::mtools;
using fat_images::putFile;
using fat_images::quote;

// One volume format; the Writes tests run once for each.
struct Made {
  const char* label;
  const char* mkfs;  // arguments after the image
};
void PrintTo(const Made& c, std::ostream* os) { *os << c.label; }

// Each test gets a freshly formatted image. Changes are made through Volume, and commitAndCheck
// then puts them in the image, where fsck.fat and mtools can judge them independently. The tools
// read the file itself, so whatever they are asked about must be committed first.
class Writes : public ::testing::TestWithParam<Made> {
 protected:
  void SetUp() override { mustRun(std::string("mkfs.fat -C ") + quote(image) + " " + GetParam().mkfs + ""); }
  std::unique_ptr<Volume> open() {
    auto opened = Volume::open(image);
    EXPECT_TRUE(opened.volume) << opened.error;
    return std::move(opened.volume);
  }
  // A failed ASSERT here leaves only this helper; the test that called it goes on.
  void commitAndCheck(Volume& volume) {
    Status s = volume.commit();
    ASSERT_TRUE(s.ok()) << s.message;
    // A commit must leave nothing pending, so that the same Volume can be changed and committed
    // again, as several tests do.
    EXPECT_FALSE(volume.hasChanges());
    EXPECT_EQ(fsckProblems(image), "");
  }
  std::string mdir(const std::string& path) {
    return fat_images::mtools("mdir -a -i " + quote(image) + " " + quote("::" + path));
  }
  // Gives the number of bytes written, which may be fewer than asked on a full disk, or the error
  // from create. The fixed stamp is 1994-03-15 13:45:00, so a test can look for it in mdir's
  // listing.
  DosResult<std::size_t> writeNew(Volume& v, const std::string& path, const std::vector<uint8_t>& bytes) {
    auto made = v.create(path, 0, DosStamp{uint16_t(14 << 9 | 3 << 5 | 15), uint16_t(13 << 11 | 45 << 5)});
    if (!made) return made.error();
    return v.write(*made, 0, bytes);
  }
  TempDirectory dir;
  std::string image = dir.file("disk.img");
};

TEST_P(Writes, NewFilesAndDirectoriesReachTheImage) {
  auto volume = open();
  // 70000 bytes exceed two clusters even at 32 KiB each, so the large file needs a chain in either
  // format, while the small one fits in a single sector.
  auto small = pattern(100, 1), large = pattern(70000, 2);
  ASSERT_EQ(*writeNew(*volume, "SMALL.TXT", small), small.size());
  ASSERT_EQ(volume->makeDirectory("DOCS"), DosError::None);
  ASSERT_EQ(volume->makeDirectory("DOCS\\DEEP"), DosError::None);
  ASSERT_EQ(*writeNew(*volume, "DOCS\\DEEP\\LARGE.BIN", large), large.size());
  EXPECT_TRUE(volume->hasChanges());
  // Reads see the changes before they are committed.
  auto found = volume->find("DOCS\\DEEP\\LARGE.BIN");
  ASSERT_TRUE(found);
  std::vector<uint8_t> back(large.size());
  ASSERT_EQ(*volume->read(found->where, 0, back), large.size());
  EXPECT_EQ(back, large);
  commitAndCheck(*volume);

  EXPECT_EQ(fileFromImage(image, "SMALL.TXT", dir.path()), small);
  EXPECT_EQ(fileFromImage(image, "DOCS/DEEP/LARGE.BIN", dir.path()), large);
  EXPECT_NE(mdir("").find("1994-03-15  13:45"), std::string::npos) << mdir("");
  // The new directory's ".." leads back up; mcopy follows it.
  EXPECT_EQ(fileFromImage(image, "DOCS/DEEP/../../SMALL.TXT", dir.path()), small);
  // Free space follows the FAT that was written, not a count kept beside it.
  EXPECT_EQ(open()->freeClusters(), volume->freeClusters());
}

TEST_P(Writes, OverwriteExtendTruncate) {
  putFile(image, "DATA.BIN", pattern(5000, 1), dir.path());
  auto volume = open();
  // The reference is used for both writes, so it has to stay good while the file grows.
  auto ref = volume->find("DATA.BIN")->where;
  auto expected = pattern(5000, 1);
  auto middle = pattern(300, 2);
  // Replaces bytes 1000 to 1299 and leaves the length at 5000.
  ASSERT_EQ(*volume->write(ref, 1000, middle), middle.size());
  std::copy(middle.begin(), middle.end(), expected.begin() + 1000);
  // Past the end: the gap reads as zeros.
  auto tail = pattern(50, 3);
  // The file ends at 5000, so this leaves a gap of 4000 bytes and makes the length 9050. The
  // clusters taken for the gap must be cleared, or whatever they held before would show through.
  ASSERT_EQ(*volume->write(ref, 9000, tail), tail.size());
  expected.resize(9000, 0);
  expected.insert(expected.end(), tail.begin(), tail.end());
  commitAndCheck(*volume);
  EXPECT_EQ(fileFromImage(image, "DATA.BIN", dir.path()), expected);

  // Shortens within the file: bytes 0 to 1199 stay, including the first 200 of the overwritten
  // piece.
  ASSERT_EQ(volume->truncate(volume->find("DATA.BIN")->where, 1200), DosError::None);
  commitAndCheck(*volume);
  expected.resize(1200);
  EXPECT_EQ(fileFromImage(image, "DATA.BIN", dir.path()), expected);
  ASSERT_EQ(volume->truncate(volume->find("DATA.BIN")->where, 0), DosError::None);
  commitAndCheck(*volume);
  // An empty file owns no cluster, and FAT marks that with 0 as the first cluster; fsck.fat has
  // just confirmed that the old chain was not left allocated.
  EXPECT_EQ(volume->find("DATA.BIN")->entry.firstCluster, 0u);
}

TEST_P(Writes, RenameDeleteAndRemoveDirectory) {
  putFile(image, "KEEP.TXT", pattern(10, 1), dir.path());
  putFile(image, "GONE.TXT", pattern(3000, 2), dir.path());
  fat_images::mtools("mmd -i " + quote(image) + " ::OLD ::OTHER");
  putFile(image, "OLD/IN.TXT", pattern(20, 3), dir.path());
  fat_images::mtools("mattrib -i " + quote(image) + " +r ::KEEP.TXT");
  auto volume = open();
  // Taken before the refused calls, so the comparison after the delete also covers them.
  uint32_t freeBefore = volume->freeClusters();

  // The five refusals come first, while the files they name are still in place. The later steps
  // rely on them having changed nothing: KEEP.TXT and OLD are both renamed below.
  EXPECT_EQ(volume->rename("KEEP.TXT", "GONE.TXT"), DosError::AccessDenied);  // never replaces
  EXPECT_EQ(volume->remove("KEEP.TXT"), DosError::AccessDenied);              // read-only
  EXPECT_EQ(volume->remove("OLD"), DosError::AccessDenied);
  EXPECT_EQ(volume->removeDirectory("OLD"), DosError::AccessDenied);     // not empty
  EXPECT_EQ(volume->rename("OLD", "OLD\\SUB"), DosError::AccessDenied);  // into itself
  EXPECT_EQ(volume->remove("GONE.TXT"), DosError::None);
  EXPECT_GT(volume->freeClusters(), freeBefore);
  // The read-only mark blocks deletion but not a new name.
  EXPECT_EQ(volume->rename("KEEP.TXT", "KEPT.TXT"), DosError::None);
  EXPECT_EQ(volume->rename("OLD", "OTHER\\MOVED"), DosError::None);
  // Moving the only file out empties the directory, which is what lets removeDirectory succeed on
  // the next line after refusing OLD above.
  EXPECT_EQ(volume->rename("OTHER\\MOVED\\IN.TXT", "INSIDE.TXT"), DosError::None);
  EXPECT_EQ(volume->removeDirectory("OTHER\\MOVED"), DosError::None);
  EXPECT_EQ(volume->find("GONE.TXT").error(), DosError::FileNotFound);
  commitAndCheck(*volume);

  EXPECT_EQ(fileFromImage(image, "KEPT.TXT", dir.path()), pattern(10, 1));
  EXPECT_EQ(fileFromImage(image, "INSIDE.TXT", dir.path()), pattern(20, 3));
  std::string root = mdir("");
  EXPECT_EQ(root.find("GONE"), std::string::npos) << root;
  EXPECT_EQ(root.find("OLD"), std::string::npos) << root;
  EXPECT_EQ(mdir("OTHER").find("MOVED"), std::string::npos);
}

// A file written beside its place takes it in one step; the old one's clusters are free.
TEST_P(Writes, ReplaceTakesTheOldFilesPlace) {
  mtools("mmd -i " + quote(image) + " ::WORK");
  putFile(image, "PLACE.DAT", pattern(9000, 1), dir.path());
  putFile(image, "WORK/NEW.TMP", pattern(3000, 2), dir.path());
  putFile(image, "LOCKED.DAT", pattern(10, 3), dir.path());
  mtools("mattrib -i " + quote(image) + " +r ::LOCKED.DAT");
  auto volume = open();
  const uint32_t freeBefore = volume->freeClusters();
  // The target is read-only here, and in the next call the source is a directory. Both must fail
  // without touching the source or PLACE.DAT, which the successful call then uses.
  EXPECT_EQ(volume->replace("WORK\\NEW.TMP", "LOCKED.DAT"), DosError::AccessDenied);
  EXPECT_EQ(volume->replace("WORK", "PLACE.DAT"), DosError::AccessDenied);
  ASSERT_EQ(volume->replace("WORK\\NEW.TMP", "PLACE.DAT"), DosError::None);
  // The new file keeps the clusters it already had and the old one's are released. On the floppy,
  // 9000 bytes held 18 clusters of 512 bytes, and those come back.
  EXPECT_GT(volume->freeClusters(), freeBefore);
  commitAndCheck(*volume);
  EXPECT_EQ(fileFromImage(image, "PLACE.DAT", dir.path()), pattern(3000, 2));
  EXPECT_EQ(mdir("WORK").find("NEW"), std::string::npos) << mdir("WORK");
}

TEST_P(Writes, MovedDirectoryPointsToItsNewParent) {
  fat_images::mtools("mmd -i " + quote(image) + " ::A ::B");
  putFile(image, "TOP.TXT", pattern(5, 5), dir.path());
  auto volume = open();
  // A directory's \"..\" entry stores its parent's first cluster, so a move has to rewrite it as
  // well as the name. Left alone, it would still say that A lies in the root.
  ASSERT_EQ(volume->rename("A", "B\\A"), DosError::None);
  commitAndCheck(*volume);
  // mcopy climbs from A to B to the root by the stored entries, so a stale one would lead it
  // astray.
  EXPECT_EQ(fileFromImage(image, "B/A/../../TOP.TXT", dir.path()), pattern(5, 5));
  auto dotdot = volume->find("B\\A\\..");
  ASSERT_TRUE(dotdot);
  EXPECT_EQ(dotdot->entry.firstCluster, volume->find("B")->entry.firstCluster);
}

TEST_P(Writes, LabelAndAttributes) {
  putFile(image, "FILE.TXT", pattern(1, 1), dir.path());
  auto volume = open();
  // Labels are stored in capitals, as the mdir check below expects.
  ASSERT_EQ(volume->setLabel("My Disk"), DosError::None);
  ASSERT_EQ(volume->setAttributes("FILE.TXT", attr::HIDDEN | attr::READ_ONLY), DosError::None);
  commitAndCheck(*volume);
  EXPECT_NE(mdir("").find("Volume in drive : is MY DISK"), std::string::npos) << mdir("");
  std::string flags = fat_images::mtools("mattrib -i " + quote(image) + " ::FILE.TXT");
  // Keeps the flag columns in front of the path, then drops the blanks and sorts, so the result
  // does not depend on how mattrib lays them out. The exact match also shows that no other flag,
  // such as A for archive, is still set.
  flags = flags.substr(0, flags.find("::"));
  flags.erase(std::remove(flags.begin(), flags.end(), ' '), flags.end());
  std::sort(flags.begin(), flags.end());
  EXPECT_EQ(flags, "HR");
  // An empty label removes the entry rather than storing a blank name.
  ASSERT_EQ(volume->setLabel(""), DosError::None);
  commitAndCheck(*volume);
  EXPECT_NE(mdir("").find("has no label"), std::string::npos) << mdir("");
}

// A file that outgrows a subdirectory's first cluster makes it grow a second one.
TEST_P(Writes, ManyFilesGrowASubdirectory) {
  auto volume = open();
  ASSERT_EQ(volume->makeDirectory("MANY"), DosError::None);
  // Entries take 32 bytes, so a 512-byte cluster on the floppy holds 16. The 150 files with \".\"
  // and \"..\" make 152 entries or 4864 bytes, which is ten clusters there.
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(writeNew(*volume, "MANY\\F" + std::to_string(i), pattern(3, i)));
  commitAndCheck(*volume);
  EXPECT_EQ(fileFromImage(image, "MANY/F149", dir.path()), pattern(3, 149));
  EXPECT_EQ(volume->list("MANY")->size(), 152u);
}

TEST_P(Writes, AFullDiskGivesAShortWrite) {
  auto volume = open();
  // Widened before multiplying, so that the product is worked out in 64 bits.
  uint64_t room = uint64_t{volume->freeClusters()} * volume->geometry().clusterBytes();
  auto bytes = pattern(std::size_t(room + 5000), 4);
  auto written = writeNew(*volume, "HUGE.BIN", bytes);
  ASSERT_TRUE(written);
  // Exactly the free space, since the file's entry goes into the root directory, which has a fixed
  // area of its own in FAT12 and FAT16 and uses no cluster. Running out of room is a short count,
  // not an error.
  EXPECT_EQ(*written, room);
  EXPECT_EQ(volume->freeClusters(), 0u);
  // The root still has room for an entry, but a new directory needs a cluster for its own
  // contents.
  EXPECT_EQ(volume->makeDirectory("NOROOM"), DosError::AccessDenied);
  commitAndCheck(*volume);
  bytes.resize(std::size_t(room));
  EXPECT_EQ(fileFromImage(image, "HUGE.BIN", dir.path()), bytes);
}

// FAT12 packs two entries into three bytes, so one can straddle a sector, while FAT16 gives each
// entry two bytes; running both covers either way of updating the table.
INSTANTIATE_TEST_SUITE_P(All, Writes, ::testing::Values(Made{"fat12_1440", "1440"}, Made{"fat16_32m", "-F 16 32768"}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(WriteProtect, ReadOnlyOpenOrFileRefusesEveryChange) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  mustRun("mkfs.fat -C " + quote(image) + " 1440");
  putFile(image, "FILE.TXT", pattern(10, 1), dir.path());
  auto before = fat_images::readFile(image);
  // The first round asks for read-only on a file that could be written; the second asks for
  // writing on a file whose mode forbids it. Opening succeeds in both, and only changes are
  // refused.
  for (bool byMode : {false, true}) {
    if (byMode) ::chmod(image.c_str(), 0444);
    auto opened = Volume::open(image, OpenOptions{.readOnly = !byMode, .spillAboveBytes = 1 << 20, .commitHook = {}});
    ASSERT_TRUE(opened.volume) << opened.error;
    Volume& v = *opened.volume;
    EXPECT_FALSE(v.writable());
    auto ref = v.find("FILE.TXT")->where;
    std::vector<uint8_t> one{1};
    EXPECT_EQ(v.create("NEW.TXT", 0).error(), DosError::WriteProtected);
    EXPECT_EQ(v.write(ref, 0, one).error(), DosError::WriteProtected);
    EXPECT_EQ(v.remove("FILE.TXT"), DosError::WriteProtected);
    EXPECT_EQ(v.rename("FILE.TXT", "X.TXT"), DosError::WriteProtected);
    EXPECT_EQ(v.makeDirectory("D"), DosError::WriteProtected);
    EXPECT_EQ(v.setLabel("L"), DosError::WriteProtected);
    // Commit is refused too, even though no change was accepted and nothing is pending.
    EXPECT_EQ(v.commit().error, DosError::WriteProtected);
  }
  // Compared byte for byte, so even a touched date or a rewritten FAT would show.
  EXPECT_EQ(fat_images::readFile(image), before);
}

// Past the spill limit the changed sectors live in a file beside the image; nothing of
// them may be lost or left behind.
TEST(Spill, LargeChangesSurviveTheMoveToATemporaryFile) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  mustRun("mkfs.fat -F 16 -C " + quote(image) + " 32768");
  // The limit is 256 KiB against 3 MiB of data, so the changes outgrow it well before the commit.
  auto opened = Volume::open(image, OpenOptions{.readOnly = false, .spillAboveBytes = 256 * 1024, .commitHook = {}});
  ASSERT_TRUE(opened.volume);
  auto bytes = pattern(3 << 20, 8);
  auto ref = opened.volume->create("BIG.BIN", 0);
  ASSERT_TRUE(ref);
  // 3145728 bytes go in 32 writes, the last of 45728. The data passes 262144 bytes during the
  // third, so later writes add to changes that have already spilled. The pieces do not end on
  // sector boundaries, so a sector begun by one write is finished by the next and must be found
  // again wherever it now lives.
  for (std::size_t at = 0; at < bytes.size(); at += 100000) {
    std::size_t n = std::min<std::size_t>(100000, bytes.size() - at);
    ASSERT_EQ(*opened.volume->write(*ref, at, std::span(bytes).subspan(at, n)), n);
  }
  ASSERT_TRUE(opened.volume->commit().ok());
  EXPECT_EQ(fsckProblems(image), "");
  EXPECT_EQ(fileFromImage(image, "BIG.BIN", dir.path()), bytes);
  std::size_t files = 0;
  // Leaves out got.bin, which fileFromImage made, so only the image should be counted. The volume
  // is still open at this point, so its temporary file may not wait for the close to disappear
  // from the directory.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().filename() != "got.bin";
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace platform::fat
