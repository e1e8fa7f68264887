// Damaged images: each gives an error, never a crash, a hang or a read outside the image.
// The images are 1.44 MB floppies from mkfs.fat, whose layout is fixed: FATs at sectors
// 1 and 10, root at 19, cluster 2 at sector 33, one sector per cluster.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/dos/fat/volume.h"
#include "platform/virtual/temp_directory.h"

namespace platform::fat {
namespace {

using fat_images::mustRun;
using fat_images::pattern;
using fat_images::quote;
using Bytes = std::vector<uint8_t>;

constexpr std::size_t SECTOR = 512;
constexpr std::size_t ROOT = 19 * SECTOR;
std::size_t clusterAt(uint32_t cluster) { return (33 + cluster - 2) * SECTOR; }

void put16(Bytes& b, std::size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

// Both FAT copies, so that the damage is consistent rather than a copy mismatch.
void setFat12(Bytes& b, uint32_t cluster, uint16_t value) {
  for (std::size_t fat : {SECTOR, 10 * SECTOR}) {
    std::size_t at = fat + cluster * 3 / 2;
    uint16_t pair = uint16_t(b[at] | b[at + 1] << 8);
    pair = cluster & 1 ? uint16_t((pair & 0x000F) | value << 4) : uint16_t((pair & 0xF000) | (value & 0xFFF));
    put16(b, at, pair);
  }
}

// The byte offset of the entry with these 11 name characters in a directory region.
std::size_t entry(const Bytes& b, std::size_t region, const char* fields) {
  for (std::size_t at = region; at < region + 16 * SECTOR; at += 32)
    if (std::memcmp(&b[at], fields, 11) == 0) return at;
  ADD_FAILURE() << "no entry " << fields;
  return region;
}

uint16_t firstCluster(const Bytes& b, std::size_t at) { return uint16_t(b[at + 26] | b[at + 27] << 8); }

struct DamageCase {
  const char* label;
  std::function<void(Bytes&)> damage;
  // Empty: opening must succeed and `check` gives the error; else a part of open's text.
  std::string refusal;
  std::function<DosError(Volume&)> check;
  DosError expected = DosError::None;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

DosError readWhole(Volume& v, const char* path) {
  auto found = v.find(path);
  if (!found) return found.error();
  Bytes into(std::max<uint32_t>(found->entry.size, 1));
  auto n = v.read(found->where, 0, into);
  return n ? DosError::None : n.error();
}

const DamageCase DAMAGE[] = {
    {"truncated_image", [](Bytes& b) { b.resize(700 * 1024); }, "in an image of 716800", nullptr},
    {"zero_sector_size", [](Bytes& b) { put16(b, 11, 0); }, "sector size 0", nullptr},
    {"odd_sector_size", [](Bytes& b) { put16(b, 11, 1000); }, "sector size 1000", nullptr},
    {"three_sectors_per_cluster", [](Bytes& b) { b[13] = 3; }, "sectors per cluster 3", nullptr},
    {"no_fats", [](Bytes& b) { b[16] = 0; }, "FAT count 0", nullptr},
    {"fat_too_small", [](Bytes& b) { put16(b, 22, 1); }, "FAT of 1 sectors", nullptr},
    {"no_reserved_sectors", [](Bytes& b) { put16(b, 14, 0); }, "no reserved sectors", nullptr},
    {"more_sectors_than_file", [](Bytes& b) { put16(b, 19, 0xFFFF); }, "volume of", nullptr},
    {"fat_loop",
     [](Bytes& b) {
       setFat12(b, firstCluster(b, entry(b, ROOT, "BIG     BIN")) + 2, firstCluster(b, entry(b, ROOT, "BIG     BIN")));
     },
     "", [](Volume& v) { return readWhole(v, "BIG.BIN"); }, DosError::GeneralFailure},
    {"chain_beyond_disk", [](Bytes& b) { setFat12(b, firstCluster(b, entry(b, ROOT, "BIG     BIN")), 0xF00); }, "",
     [](Volume& v) { return readWhole(v, "BIG.BIN"); }, DosError::SectorNotFound},
    {"entry_beyond_disk", [](Bytes& b) { put16(b, entry(b, ROOT, "BIG     BIN") + 26, 0xF00); }, "",
     [](Volume& v) { return readWhole(v, "BIG.BIN"); }, DosError::SectorNotFound},
    {"chain_into_free_cluster", [](Bytes& b) { setFat12(b, firstCluster(b, entry(b, ROOT, "BIG     BIN")), 2000); }, "",
     [](Volume& v) { return readWhole(v, "BIG.BIN"); }, DosError::GeneralFailure},
    {"file_longer_than_chain", [](Bytes& b) { b[entry(b, ROOT, "BIG     BIN") + 30] = 0x10; }, "",  // size gains 1 MB
     [](Volume& v) { return readWhole(v, "BIG.BIN"); }, DosError::GeneralFailure},
    {"directory_chain_loop",
     [](Bytes& b) {
       uint16_t c = firstCluster(b, entry(b, ROOT, "SUB        "));
       setFat12(b, c, c);
     },
     "", [](Volume& v) { return v.list("SUB").error(); }, DosError::GeneralFailure},
    // SUB holds an entry for itself: a walk may go round it for ever, a path cannot.
    {"self_pointing_directory",
     [](Bytes& b) {
       std::size_t sub = clusterAt(firstCluster(b, entry(b, ROOT, "SUB        ")));
       put16(b, entry(b, sub, "INNER   TXT") + 26, firstCluster(b, entry(b, ROOT, "SUB        ")));
       b[entry(b, sub, "INNER   TXT") + 11] = 0x10;
     },
     "",
     [](Volume& v) {
       if (!v.list("SUB\\INNER.TXT\\INNER.TXT\\INNER.TXT")) return DosError::GeneralFailure;
       return v.rename("SUB", "SUB\\INNER.TXT\\SUB");
     },
     DosError::AccessDenied},
    // SUB names itself as its parent: climbing ".." never reaches the root.
    {"parent_loop",
     [](Bytes& b) {
       uint16_t c = firstCluster(b, entry(b, ROOT, "SUB        "));
       put16(b, entry(b, clusterAt(c), "..         ") + 26, c);
     },
     "", [](Volume& v) { return v.rename("OTHER", "SUB\\OTHER"); }, DosError::GeneralFailure},
};

class Damaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damaged, GivesAnErrorAndNoCrash) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  mustRun("mkfs.fat -C " + quote(image) + " 1440");
  fat_images::putFile(image, "BIG.BIN", pattern(20000, 1), dir.path());
  fat_images::mtools("mmd -i " + quote(image) + " ::SUB ::OTHER");
  fat_images::putFile(image, "SUB/INNER.TXT", pattern(100, 2), dir.path());
  Bytes bytes = fat_images::readFile(image);
  GetParam().damage(bytes);
  fat_images::writeFile(image, bytes);

  auto opened = Volume::open(image);
  if (!GetParam().refusal.empty()) {
    ASSERT_FALSE(opened.volume);
    EXPECT_NE(opened.error.find(GetParam().refusal), std::string::npos) << opened.error;
    return;
  }
  ASSERT_TRUE(opened.volume) << opened.error;
  EXPECT_EQ(GetParam().check(*opened.volume), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, Damaged, ::testing::ValuesIn(DAMAGE),
                         [](const auto& row) { return std::string(row.param.label); });

// Changes on a damaged chain stop at the damage instead of walking it for ever.
TEST(Damaged, ChangesOnALoopedChainEndCleanly) {
  TempDirectory dir;
  std::string image = dir.file("disk.img");
  mustRun("mkfs.fat -C " + quote(image) + " 1440");
  fat_images::putFile(image, "BIG.BIN", pattern(20000, 1), dir.path());
  Bytes bytes = fat_images::readFile(image);
  uint16_t first = firstCluster(bytes, entry(bytes, ROOT, "BIG     BIN"));
  setFat12(bytes, first + 5, first);
  fat_images::writeFile(image, bytes);
  auto opened = Volume::open(image);
  ASSERT_TRUE(opened.volume);
  Volume& v = *opened.volume;
  auto ref = v.find("BIG.BIN")->where;
  Bytes one{1};
  EXPECT_EQ(v.write(ref, 30000, one).error(), DosError::GeneralFailure);
  EXPECT_EQ(v.truncate(ref, 100), DosError::GeneralFailure);
  EXPECT_EQ(v.remove("BIG.BIN"), DosError::None);
}

}  // namespace
}  // namespace platform::fat
