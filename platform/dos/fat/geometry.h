#pragma once
// Where a FAT volume sits in an image file and how it is laid out, from its boot sector.
// Everything later code computes from these numbers is checked here once, so a damaged
// boot sector ends at open time with a text and never as an out-of-range access.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>

namespace platform::fat {

enum class FatType : uint8_t { Fat12, Fat16 };

struct Geometry {
  uint64_t volumeOffset = 0;  // bytes from the start of the image file to the boot sector
  uint32_t bytesPerSector = 0;
  uint32_t sectorsPerCluster = 0;
  uint32_t reservedSectors = 0;
  uint32_t fatCount = 0;
  uint32_t rootEntries = 0;
  uint32_t totalSectors = 0;
  uint32_t sectorsPerFat = 0;
  uint8_t media = 0;
  FatType type = FatType::Fat12;

  // Derived, in sectors from the boot sector.
  uint32_t fatStart() const { return reservedSectors; }
  uint32_t rootStart() const { return reservedSectors + fatCount * sectorsPerFat; }
  uint32_t rootSectors() const { return (rootEntries * 32 + bytesPerSector - 1) / bytesPerSector; }
  uint32_t dataStart() const { return rootStart() + rootSectors(); }
  uint32_t clusterCount() const { return (totalSectors - dataStart()) / sectorsPerCluster; }
  uint32_t clusterBytes() const { return bytesPerSector * sectorsPerCluster; }
  // Valid data clusters are 2 .. maxCluster().
  uint32_t maxCluster() const { return clusterCount() + 1; }
  uint32_t clusterSector(uint32_t cluster) const { return dataStart() + (cluster - 2) * sectorsPerCluster; }
  uint64_t sectorOffset(uint64_t sector) const { return volumeOffset + sector * bytesPerSector; }
};

// A boot sector's fields made into a geometry, or why they cannot be one. `imageBytes`
// is the file's size: a volume that claims more sectors than the file holds is refused.
std::variant<Geometry, std::string> parseBootSector(std::span<const uint8_t> sector, uint64_t volumeOffset,
                                                    uint64_t imageBytes);

// Looks at the start of an image: a bare volume, or a disk whose partition table holds a
// FAT partition (types 01, 04, 06, 0E: the first one counts). `readAt` reads from the
// image and gives the number of bytes it got.
using ReadAt = std::function<std::size_t(uint64_t offset, std::span<uint8_t> into)>;
std::variant<Geometry, std::string> locateVolume(const ReadAt& readAt, uint64_t imageBytes);

}  // namespace platform::fat
