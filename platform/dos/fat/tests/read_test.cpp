// Reading what the standard tools wrote.

#include <gtest/gtest.h>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/dos/fat/volume.h"
#include "platform/virtual/temp_directory.h"

namespace platform::fat {
namespace {

using fat_images::mustRun;
using fat_images::pattern;
using fat_images::putFile;
using fat_images::quote;

// Keeps the order of the listing, which the tests compare as well as the names.
std::vector<std::string> names(const std::vector<Listed>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.entry.name());
  return out;
}

// EXPECT rather than ASSERT, because gtest's ASSERT returns without a value and so only fits void
// functions.
std::unique_ptr<Volume> openOrFail(const std::string& image, OpenOptions options = {}) {
  auto opened = Volume::open(image, std::move(options));
  EXPECT_TRUE(opened.volume) << opened.error;
  return std::move(opened.volume);
}

// The buffer takes its size from the directory entry and starts as zeros. The count read is not
// compared here; a short read leaves zeros at the end, which the callers' comparison with a
// pattern shows up.
std::vector<uint8_t> readAll(const Volume& volume, const std::string& path) {
  auto found = volume.find(path);
  EXPECT_TRUE(found) << path;
  if (!found) return {};
  std::vector<uint8_t> bytes(found->entry.size);
  auto n = volume.read(found->where, 0, bytes);
  EXPECT_TRUE(n) << path << " error " << int(n.error());
  return bytes;
}

class Floppy : public ::testing::Test {
 protected:
  void SetUp() override { mustRun("mkfs.fat -C " + quote(image) + " 1440"); }
  // Declared before image, whose initialiser calls it.
  TempDirectory dir;
  std::string image = dir.file("floppy.img");
};

TEST_F(Floppy, ListsEntriesInStoredOrderWithLabelAndAttributes) {
  putFile(image, "ZEBRA.TXT", pattern(10, 1), dir.path());
  putFile(image, "APPLE.TXT", pattern(20, 2), dir.path());
  fat_images::mtools("mmd -i " + quote(image) + " ::MIDDLE");
  putFile(image, "MIDDLE/INNER.DAT", pattern(30, 3), dir.path());
  putFile(image, "BETA.SYS", pattern(40, 4), dir.path());
  fat_images::mtools("mattrib -i " + quote(image) + " +h ::APPLE.TXT");
  fat_images::mtools("mattrib -i " + quote(image) + " +s +h +r ::BETA.SYS");
  fat_images::mtools("mlabel -i " + quote(image) + " ::WORKDISK");

  auto volume = openOrFail(image);
  auto root = volume->list("");
  ASSERT_TRUE(root);
  // The label is itself a root entry and comes last because mlabel ran last.
  EXPECT_EQ(names(*root), (std::vector<std::string>{"ZEBRA.TXT", "APPLE.TXT", "MIDDLE", "BETA.SYS", "WORKDISK"}));
  const auto& e = *root;
  EXPECT_EQ(e[0].entry.size, 10u);
  // Masked, so that an archive bit set by mcopy does not matter.
  EXPECT_EQ(e[1].entry.attributes & (attr::HIDDEN | attr::SYSTEM), attr::HIDDEN);
  EXPECT_TRUE(e[2].entry.isDirectory());
  EXPECT_EQ(e[3].entry.attributes & 0x07, attr::READ_ONLY | attr::HIDDEN | attr::SYSTEM);
  EXPECT_TRUE(e[4].entry.isLabel());
  EXPECT_EQ(volume->label(), "WORKDISK");

  // Lookups ignore case, take either slash, allow a leading one, and follow "." and ".." through
  // the entries stored in the subdirectory.
  auto sub = volume->list("\\middle");
  ASSERT_TRUE(sub);
  EXPECT_EQ(names(*sub), (std::vector<std::string>{".", "..", "INNER.DAT"}));
  EXPECT_EQ(readAll(*volume, "middle\\inner.dat"), pattern(30, 3));
  EXPECT_EQ(readAll(*volume, "/MIDDLE/../MIDDLE/./INNER.DAT"), pattern(30, 3));
}

TEST_F(Floppy, StampsAreTheOnesStored) {
  putFile(image, "OLD.TXT", pattern(1, 1), dir.path());
  // putFile left put.bin in the scratch directory; it is given a known time and copied again, with
  // -m so that mcopy stores that time rather than the present one.
  mustRun("touch -d '1994-03-15 13:45:58' " + quote(dir.file("put.bin")));
  fat_images::mtools("mcopy -m -o -i " + quote(image) + " " + quote(dir.file("put.bin")) + " ::OLD.TXT");
  auto found = openOrFail(image)->find("OLD.TXT");
  ASSERT_TRUE(found);
  // Years count from 1980: 14 << 9 | 3 << 5 | 15 is 7168 + 96 + 15 = 7279.
  EXPECT_EQ(found->entry.date, uint16_t((1994 - 1980) << 9 | 3 << 5 | 15));
  // Seconds are stored in steps of two, so an even number is used: 58 becomes 29 and nothing is
  // lost to rounding.
  EXPECT_EQ(found->entry.time, uint16_t(13 << 11 | 45 << 5 | 58 / 2));
}

TEST_F(Floppy, LookupErrorsFollowDos) {
  putFile(image, "FILE.TXT", pattern(1, 1), dir.path());
  auto volume = openOrFail(image);
  EXPECT_EQ(volume->find("NOPE.TXT").error(), DosError::FileNotFound);
  // A missing or unsuitable part before the last gives PathNotFound; only the last name gives
  // FileNotFound. Listing a file fails as a path, since it is no directory.
  EXPECT_EQ(volume->find("NODIR\\FILE.TXT").error(), DosError::PathNotFound);
  EXPECT_EQ(volume->find("FILE.TXT\\X").error(), DosError::PathNotFound);
  EXPECT_EQ(volume->find("TOOLONGNAME.TXT").error(), DosError::FileNotFound);
  EXPECT_EQ(volume->list("FILE.TXT").error(), DosError::PathNotFound);
}

// Three files interleaved, two of them deleted, then a large one that must fill the holes.
TEST_F(Floppy, ReadsAFragmentedFileAtAnyOffset) {
  // The round number goes in after the first letter, so A.BIN becomes A0.BIN. At 512 bytes a
  // cluster, 1500 bytes take three clusters.
  for (int round = 0; round < 3; ++round)
    for (const char* name : {"A.BIN", "B.BIN", "C.BIN"})
      putFile(image, std::string(name).replace(1, 0, std::to_string(round)), pattern(1500, round), dir.path());
  for (int round = 0; round < 3; ++round) {
    fat_images::mtools("mdel -i " + quote(image) + " ::A" + std::to_string(round) + ".BIN");
    fat_images::mtools("mdel -i " + quote(image) + " ::C" + std::to_string(round) + ".BIN");
  }
  // 40000 bytes need 79 clusters, far more than the 18 that the six deleted files gave back, so
  // the file cannot fit in the holes alone.
  auto big = pattern(40000, 9);
  putFile(image, "BIG.BIN", big, dir.path());

  auto volume = openOrFail(image);
  auto found = volume->find("BIG.BIN");
  ASSERT_TRUE(found);
  EXPECT_NE(found->entry.firstCluster, 0u);
  EXPECT_EQ(readAll(*volume, "BIG.BIN"), big);
  // Pieces that start and end inside sectors and clusters, and one that runs past the end.
  for (uint64_t offset : {0ull, 1ull, 511ull, 513ull, 1023ull, 3000ull, 39990ull}) {
    std::vector<uint8_t> piece(777);
    auto n = volume->read(found->where, offset, piece);
    ASSERT_TRUE(n);
    // Only the last offset is cut short: 40000 - 39990 leaves 10 of the 777 bytes.
    std::size_t expect = std::min<std::size_t>(777, big.size() - offset);
    ASSERT_EQ(*n, expect) << offset;
    EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + long(expect), big.begin() + long(offset))) << offset;
  }
  std::vector<uint8_t> none(10);
  // Reading exactly at the end is a success with no bytes, not an error.
  EXPECT_EQ(*volume->read(found->where, big.size(), none), 0u);
}

TEST_F(Floppy, FreeSpaceAgreesWithMdir) {
  putFile(image, "SOME.BIN", pattern(123456, 1), dir.path());
  auto volume = openOrFail(image);
  // mdir groups the digits with blanks: "1 333 248 bytes free".
  std::string listing = fat_images::listing(image);
  std::erase(listing, ' ');
  const uint64_t free = uint64_t{volume->freeClusters()} * volume->geometry().clusterBytes();
  // The line break in front stops the figure from matching the tail of a longer number.
  EXPECT_NE(listing.find("\n" + std::to_string(free) + "bytesfree"), std::string::npos) << listing;
}

TEST(Fat16, ReadsALargeFileInAWholeDiskImage) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  mustRun("truncate -s 64M " + quote(image));
  mustRun("printf 'start=2048, type=e\\n' | sfdisk -q " + quote(image));
  // The partition starts at sector 2048, or 1 MiB, hence "@@1M" below; 64 MiB less that is 64512
  // blocks of 1024 bytes.
  mustRun("mkfs.fat -F 16 --offset 2048 " + quote(image) + " 64512");
  auto big = pattern(3 << 20, 5);
  putFile(image + "@@1M", "BIG.BIN", big, dir.path());
  auto volume = openOrFail(image);
  EXPECT_EQ(volume->geometry().type, FatType::Fat16);
  EXPECT_EQ(readAll(*volume, "BIG.BIN"), big);
}

}  // namespace
}  // namespace platform::fat
