// The disk fuzzing harness's run in the normal build, on seeded random damage to an install
// disk image that mkfs.fat and mcopy made: no disk, whatever its bytes, crashes INSTALL,
// makes it read outside the image, or makes it run without end.
#include "install/fuzz/disk_fuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/virtual/temp_directory.h"

namespace install {
namespace {

namespace images = platform::fat_images;

// A 360 KB floppy with the product's files that INSTALL copies (the programs as stand-ins),
// and a subdirectory.
std::vector<uint8_t> installDisk() {
  const platform::TempDirectory place;
  const std::string image = place.file("disk.img");
  images::mustRun("mkfs.fat -C -n ZORTA330_2 " + images::quote(image) + " 360");
  const std::string samples = std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/";
  images::mtools("mcopy -i " + images::quote(image) + " " + samples + "install_disk/* " + samples + "ZORTA.EXE " +
                 samples + "lptpick/PRINTERS.DAT " + samples + "manjoin/*.DOC ::");
  for (const char* program : {"LPTPICK.EXE", "ARCLIST.EXE", "MANJOIN.EXE"}) {
    images::writeFile(place.file(program), std::string("stand-in for ") + program);
    images::mtools("mcopy -i " + images::quote(image) + " " + images::quote(place.file(program)) + " ::");
  }
  images::mtools("mmd -i " + images::quote(image) + " ::SUB");
  images::mtools("mcopy -i " + images::quote(image) + " " + samples + "install_disk/ZTNOTES.DOC ::SUB");
  return images::readFile(image);
}

// Damage where it matters most: the boot sector, the FATs, the root directory and the
// first data clusters of a 360 KB floppy (its first 30 sectors and a few after).
TEST(DiskFuzz, DamagedInstallDisksEndByThemselves) {
  const std::vector<uint8_t> disk = installDisk();
  ASSERT_EQ(disk.size(), 360u * 1024);
  ASSERT_EQ(fuzz::runDiskImageInput(disk), 14u);  // the undamaged disk installs all it should
  std::mt19937 random(1998);
  int installing = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> input = disk;
    const int damage = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < damage; ++i) input[random() % (40 * 512)] = static_cast<uint8_t>(random());
    if (round % 10 == 0) input.resize(random() % input.size());
    installing += fuzz::runDiskImageInput(input) > 0 ? 1 : 0;
  }
  // Most damage leaves a disk DOS takes, so INSTALL itself meets it.
  EXPECT_GT(installing, 100);
}

TEST(DiskFuzz, RandomBytesEndByThemselves) {
  std::mt19937 random(330);
  for (int round = 0; round < 40; ++round) {
    std::vector<uint8_t> input(random() % (64 * 1024));
    for (auto& byte : input) byte = static_cast<uint8_t>(random());
    // Mostly a plausible boot sector, so that more of them get as far as the FAT.
    if (input.size() >= 512 && round % 2 == 0) {
      input[0] = 0xEB;
      input[11] = 0;
      input[12] = 2;
      input[13] = static_cast<uint8_t>(1u << (random() % 3));
    }
    fuzz::runDiskImageInput(input);
  }
}

}  // namespace
}  // namespace install
