/*
 * Turns a count of free bytes into sector size, cluster size and cluster count, each small enough
 * for 16 bits. The count is capped first, then lowered until some factoring is exact, and the
 * drive's total is expressed in the clusters so found.
 */
#include "platform/dos/internal/dos_disk_free.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr uint32_t SECTOR_BYTES = 512;
constexpr uint32_t MOST_SECTORS_PER_CLUSTER = 64;
constexpr uint32_t WORD_LIMIT = 65535;

struct Factors {
  uint32_t bytesPerSector;
  uint32_t sectorsPerCluster;
  uint32_t clusters;
};

// Takes the smallest power-of-two cluster that brings the count within a word: 104857600 bytes are
// 204800 sectors, too many for clusters of 1 or 2, so the result is 512 x 4 x 51200. Zero bytes
// give 512 x 1 x 0.
std::optional<Factors> inSectors(uint32_t bytes) {
  if (bytes % SECTOR_BYTES != 0) return std::nullopt;
  const uint32_t sectors = bytes / SECTOR_BYTES;
  for (uint32_t perCluster = 1; perCluster <= MOST_SECTORS_PER_CLUSTER; perCluster *= 2) {
    if (sectors % perCluster == 0 && sectors / perCluster <= WORD_LIMIT) {
      return Factors{SECTOR_BYTES, perCluster, sectors / perCluster};
    }
  }
  return std::nullopt;
}

// Prefers the largest sector size, then the smallest cluster: 65538 gives 32769 x 1 x 2. A divisor
// of the rest also divides `bytes`, so one list serves both loops.
std::optional<Factors> anyFactoring(uint32_t bytes) {
  std::vector<uint32_t> divisors;
  for (uint32_t d = 1; d <= std::min(bytes, WORD_LIMIT); ++d) {
    if (bytes % d == 0) divisors.push_back(d);
  }
  for (auto sector = divisors.rbegin(); sector != divisors.rend(); ++sector) {
    const uint32_t rest = bytes / *sector;
    for (uint32_t perCluster : divisors) {
      if (rest % perCluster == 0 && rest / perCluster <= WORD_LIMIT) {
        return Factors{*sector, perCluster, rest / perCluster};
      }
    }
  }
  return std::nullopt;
}

std::optional<Factors> exactFactoring(uint32_t bytes) {
  if (auto factors = inSectors(bytes)) return factors;
  if (bytes <= WORD_LIMIT) return Factors{1, 1, bytes};
  return anyFactoring(bytes);
}

}  // namespace

// 65537 is prime and above a word, so it has no factoring and drops to 65536, which is 512 x 1 x
// 128.
DiskFree allocationFigures(uint64_t freeBytes, uint64_t totalBytes) {
  uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(freeBytes, LARGEST_REPORTED_FREE));
  std::optional<Factors> factors;
  while (!(factors = exactFactoring(bytes))) --bytes;  // ends at the latest on 65535
  const uint64_t clusterBytes = uint64_t{factors->bytesPerSector} * factors->sectorsPerCluster;
  // The total may not fall below the free clusters nor exceed a word; clusters is at most 65535,
  // which keeps the clamp's bounds in order.
  const uint64_t totalClusters = std::clamp<uint64_t>(totalBytes / clusterBytes, factors->clusters, WORD_LIMIT);
  return DiskFree{static_cast<uint16_t>(factors->sectorsPerCluster), static_cast<uint16_t>(factors->clusters),
                  static_cast<uint16_t>(factors->bytesPerSector), static_cast<uint16_t>(totalClusters)};
}

}  // namespace platform
