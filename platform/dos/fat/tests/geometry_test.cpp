// Which files open as volumes, and with what layout.

#include <gtest/gtest.h>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/dos/fat/volume.h"
#include "platform/virtual/temp_directory.h"

namespace platform::fat {
namespace {

using fat_images::mustRun;
using fat_images::quote;

// One way to make an image and the layout that Volume must find in it. The label also becomes the
// test's name, so it keeps to letters, digits and underscores.
struct FormatCase {
  const char* label;
  std::string make;  // formats $IMG
  FatType type;
  uint32_t bytesPerSector;
  // In bytes, while mkfs.fat's --offset counts sectors; 0 for an image without a partition table.
  uint64_t volumeOffset;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

// Every size of floppy and a FAT16 disk, each read back with a file that mcopy put there:
// a layout figure gone wrong shows as a wrong file, not just a wrong number.
TEST_P(Formats, OpensWithTheLayoutTheToolsMade) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  std::string make = GetParam().make;
  // Ends because the quoted path that goes in does not itself contain $IMG; a command may name the
  // image several times.
  for (std::size_t at; (at = make.find("$IMG")) != std::string::npos;) make.replace(at, 4, quote(image));
  mustRun(make);
  auto bytes = fat_images::pattern(5000, 7);
  // mtools finds a volume inside a disk image by a byte offset after "@@", here "@@1048576" for
  // the partitioned case. Volume::open below gets the bare path and has to find the partition by
  // itself.
  std::string mtoolsImage = image + (GetParam().volumeOffset ? "@@" + std::to_string(GetParam().volumeOffset) : "");
  fat_images::putFile(mtoolsImage, "DATA.BIN", bytes, dir.path());

  auto opened = Volume::open(image);
  ASSERT_TRUE(opened.volume) << opened.error;
  const Geometry& g = opened.volume->geometry();
  EXPECT_EQ(g.type, GetParam().type);
  EXPECT_EQ(g.bytesPerSector, GetParam().bytesPerSector);
  EXPECT_EQ(g.volumeOffset, GetParam().volumeOffset);
  auto found = opened.volume->find("DATA.BIN");
  ASSERT_TRUE(found);
  std::vector<uint8_t> got(bytes.size());
  auto n = opened.volume->read(found->where, 0, got);
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, bytes.size());
  EXPECT_EQ(got, bytes);
}

// The doubled backslashes leave \n for the shell's printf to turn into line ends, which sfdisk
// needs between its header and the partition line.
const std::string SFDISK_ONE_FAT16 = "printf 'label: dos\\nstart=2048, type=6\\n' | sfdisk -q $IMG";

// The sizes given to mkfs.fat are in blocks of 1024 bytes. For mbr_fat16 the partition starts at
// sector 2048, which is 2048 * 512 = 1 MiB or 1024 blocks, so the 40 MiB disk of 40960 blocks
// leaves 39936 for the volume.
INSTANTIATE_TEST_SUITE_P(
    All, Formats,
    ::testing::Values(FormatCase{"f160", "mformat -C -f 160 -i $IMG ::", FatType::Fat12, 512, 0},
                      FormatCase{"f360", "mformat -C -f 360 -i $IMG ::", FatType::Fat12, 512, 0},
                      FormatCase{"f1440", "mkfs.fat -C $IMG 1440", FatType::Fat12, 512, 0},
                      FormatCase{"f2880", "mformat -C -f 2880 -i $IMG ::", FatType::Fat12, 512, 0},
                      FormatCase{"fat16_32m", "mkfs.fat -F 16 -C $IMG 32768", FatType::Fat16, 512, 0},
                      FormatCase{"sector4096", "mkfs.fat -F 16 -S 4096 -C $IMG 65536", FatType::Fat16, 4096, 0},
                      FormatCase{"mbr_fat16",
                                 "truncate -s 40M $IMG && " + SFDISK_ONE_FAT16 +
                                     " && mkfs.fat -F 16 --offset 2048 $IMG 39936",
                                 FatType::Fat16, 512, 2048 * 512}),
    [](const auto& row) { return std::string(row.param.label); });

struct RefusedCase {
  const char* label;
  std::string make;      // makes $IMG
  std::string expected;  // part of the reason
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// The reason must hold both the fixed opening and the words for this case, so a refusal on the
// wrong grounds fails too.
TEST_P(Refused, SaysWhatItFoundInstead) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  std::string make = GetParam().make;
  for (std::size_t at; (at = make.find("$IMG")) != std::string::npos;) make.replace(at, 4, quote(image));
  mustRun(make);
  auto opened = Volume::open(image);
  EXPECT_FALSE(opened.volume);
  EXPECT_NE(opened.error.find("no FAT file system: "), std::string::npos) << opened.error;
  EXPECT_NE(opened.error.find(GetParam().expected), std::string::npos) << opened.error;
}

// The two partitioned disks differ in where the search stops: type 83 is no FAT partition at all,
// while type 6 claims to be one but was never formatted, so the reason has to name partition 1.
INSTANTIATE_TEST_SUITE_P(
    All, Refused,
    ::testing::Values(
        RefusedCase{"empty", ": > $IMG", "empty file"}, RefusedCase{"short", "printf 'hello' > $IMG", "5 bytes"},
        RefusedCase{"text", "yes x | head -c 4096 > $IMG", "neither a boot sector"},
        RefusedCase{"linux_partition", "truncate -s 8M $IMG && printf 'start=2048, type=83\\n' | sfdisk -q $IMG",
                    "types 83 and no FAT partition"},
        RefusedCase{"fat32", "mkfs.fat -F 32 -C $IMG 300000", "FAT32"},
        RefusedCase{"mbr_partition_unformatted",
                    "truncate -s 8M $IMG && printf 'start=2048, type=6\\n' | sfdisk -q $IMG", "partition 1"}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace platform::fat
