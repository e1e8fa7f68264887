/*
 * Turns the start of an image file into a checked Geometry, or into a sentence saying why there is
 * no FAT volume. locateVolume reads the first 512 bytes and chooses between a bare volume and a
 * partition table, then passes the boot sector to parseBootSector. That copies the raw fields,
 * derives the FAT type from the cluster count and runs the layout checks. A failure comes back as
 * the string alternative, with each layer putting its own words in front.
 */
#include "platform/dos/fat/geometry.h"

#include <array>
#include <bit>
#include <cstdio>
#include <vector>

#include "platform/dos/fat/le.h"

namespace platform::fat {
namespace {

// Cluster counts from which a volume is FAT16, and beyond FAT16 (FAT32, which we refuse).
constexpr uint32_t FAT16_MIN_CLUSTERS = 4085;
constexpr uint32_t FAT32_MIN_CLUSTERS = 65525;
// DOS cannot handle clusters beyond 64 KB: its cluster size arithmetic is 16-bit.
constexpr uint32_t MAX_CLUSTER_BYTES = 65536;

std::string hex2(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", v & 0xFF);
  return text;
}

// The two extra entries are 0 and 1, which exist in the table but belong to no cluster. FAT12
// takes one and a half bytes an entry, rounded up: 2847 clusters make 2849 entries and 4274 bytes,
// so nine sectors of 512.
uint64_t fatBytesNeeded(FatType type, uint32_t clusters) {
  uint64_t entries = uint64_t{clusters} + 2;
  return type == FatType::Fat12 ? (entries * 3 + 1) / 2 : entries * 2;
}

// Copies fields without judging them and leaves the type at its default; the caller must supply at
// least 36 bytes.
Geometry readFields(std::span<const uint8_t> s, uint64_t volumeOffset) {
  Geometry g;
  g.volumeOffset = volumeOffset;
  g.bytesPerSector = le16(s, 11);
  g.sectorsPerCluster = s[13];
  g.reservedSectors = le16(s, 14);
  g.fatCount = s[16];
  g.rootEntries = le16(s, 17);
  g.totalSectors = le16(s, 19) != 0 ? le16(s, 19) : le32(s, 32);
  g.media = s[21];
  g.sectorsPerFat = le16(s, 22);
  return g;
}

// The layout checks, in the order that lets each one rely on the ones before.
std::string layoutProblem(const Geometry& g, uint64_t imageBytes) {
  // The sector and cluster sizes come first because the derived layout functions divide by them.
  auto bps = g.bytesPerSector;
  if (bps != 512 && bps != 1024 && bps != 2048 && bps != 4096) return "sector size " + std::to_string(bps);
  if (g.sectorsPerCluster == 0 || !std::has_single_bit(g.sectorsPerCluster))
    return "sectors per cluster " + std::to_string(g.sectorsPerCluster);
  if (g.clusterBytes() > MAX_CLUSTER_BYTES) return "cluster size " + std::to_string(g.clusterBytes());
  if (g.reservedSectors == 0) return "no reserved sectors";
  if (g.fatCount < 1 || g.fatCount > 2) return "FAT count " + std::to_string(g.fatCount);
  if (g.rootEntries == 0) return "no root directory entries (FAT32?)";
  if (g.sectorsPerFat == 0) return "FAT size 0 (FAT32?)";
  // This keeps the unsigned subtraction in clusterCount() from wrapping, so the later checks may
  // call it. The sum is taken in 64 bits and cannot wrap either.
  if (g.totalSectors <= uint64_t{g.dataStart()} + g.sectorsPerCluster) return "no room for data clusters";
  uint64_t volumeEnd = g.volumeOffset + uint64_t{g.totalSectors} * bps;
  if (volumeEnd > imageBytes)
    return "volume of " + std::to_string(volumeEnd) + " bytes in an image of " + std::to_string(imageBytes);
  if (g.clusterCount() >= FAT32_MIN_CLUSTERS) return std::to_string(g.clusterCount()) + " clusters (FAT32)";
  if (uint64_t{g.sectorsPerFat} * bps < fatBytesNeeded(g.type, g.clusterCount()))
    return "FAT of " + std::to_string(g.sectorsPerFat) + " sectors for " + std::to_string(g.clusterCount()) +
           " clusters";
  return {};
}

const char* partitionKind(uint8_t type) {
  switch (type) {
    case 0x01:
    case 0x04:
    case 0x06:
    case 0x0E: return "FAT";
    default: return nullptr;
  }
}

}  // namespace

std::variant<Geometry, std::string> parseBootSector(std::span<const uint8_t> sector, uint64_t volumeOffset,
                                                    uint64_t imageBytes) {
  if (sector.size() < 512) return std::string("boot sector cut short");
  // The type is set only when the divisions and the subtraction behind clusterCount() are sound.
  // Otherwise it stays Fat12, and layoutProblem refuses the geometry before it looks at the type.
  // A count of 4084 gives Fat12, 4085 gives Fat16.
  Geometry g = readFields(sector, volumeOffset);
  // The type follows from the count alone; the FAT-size check below then holds it to it.
  if (g.bytesPerSector != 0 && g.sectorsPerCluster != 0 && g.totalSectors > g.dataStart())
    g.type = g.clusterCount() < FAT16_MIN_CLUSTERS ? FatType::Fat12 : FatType::Fat16;
  std::string problem = layoutProblem(g, imageBytes);
  if (!problem.empty()) return "impossible FAT geometry: " + problem;
  return g;
}

std::variant<Geometry, std::string> locateVolume(const ReadAt& readAt, uint64_t imageBytes) {
  std::array<uint8_t, 512> first{};
  std::size_t got = readAt(0, first);
  if (got == 0) return std::string("no FAT file system: an empty file");
  if (got < first.size())
    return "no FAT file system: a file of " + std::to_string(got) + " bytes, too short for a boot sector";
  // A volume's boot sector starts with a jump over its parameter block; a partition
  // table's code never has to.
  if (first[0] == 0xEB || first[0] == 0xE9) {
    // A jump byte settles the choice: if this parse fails, the image is refused without trying it
    // as a partition table.
    auto parsed = parseBootSector(first, 0, imageBytes);
    if (std::holds_alternative<std::string>(parsed)) return "no FAT file system: " + std::get<std::string>(parsed);
    return parsed;
  }
  if (first[510] != 0x55 || first[511] != 0xAA)
    return std::string("no FAT file system: neither a boot sector nor a partition table at the start");
  std::string types;
  for (int i = 0; i < 4; ++i) {
    std::span<const uint8_t> entry(first.data() + 446 + 16 * i, 16);
    uint8_t type = entry[4];
    if (type == 0) continue;
    types += (types.empty() ? "" : ", ") + hex2(type);
    // The first entry of a FAT type decides the result, even if its volume turns out damaged and a
    // later entry is good.
    if (partitionKind(type) == nullptr) continue;
    // Partition entries count in units of 512 bytes whatever the volume's own sector size: a start
    // of 2048 is byte 1048576.
    uint64_t start = uint64_t{le32(entry, 8)} * 512;
    uint64_t end = start + uint64_t{le32(entry, 12)} * 512;
    std::vector<uint8_t> boot(4096);
    std::size_t n = readAt(start, boot);
    boot.resize(n);
    // The smaller limit refuses a volume that runs past its partition as well as one that runs
    // past the file.
    auto parsed = parseBootSector(boot, start, std::min(end, imageBytes));
    if (std::holds_alternative<std::string>(parsed))
      return "no FAT file system: partition " + std::to_string(i + 1) + " (type " + hex2(type) +
             "): " + std::get<std::string>(parsed);
    return parsed;
  }
  if (types.empty()) return std::string("no FAT file system: an empty partition table");
  return "no FAT file system: a partition table with types " + types + " and no FAT partition";
}

}  // namespace platform::fat
