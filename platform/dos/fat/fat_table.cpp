#include "platform/dos/fat/fat_table.h"

namespace platform::fat {

FatTable::FatTable(const Geometry& geometry, std::vector<uint8_t> bytes)
    : type_(geometry.type), maxCluster_(geometry.maxCluster()), bytesPerSector_(geometry.bytesPerSector),
      bytes_(std::move(bytes)) {
  for (uint32_t c = 2; c <= maxCluster_; ++c)
    if (get(c) == 0) ++freeCount_;
}

uint32_t FatTable::get(uint32_t cluster) const {
  if (type_ == FatType::Fat16) {
    std::size_t at = std::size_t{cluster} * 2;
    return bytes_[at] | bytes_[at + 1] << 8;
  }
  // Two 12-bit entries share three bytes; an odd entry holds the high 12 bits of its pair.
  std::size_t at = std::size_t{cluster} * 3 / 2;
  uint32_t pair = bytes_[at] | bytes_[at + 1] << 8;
  return cluster & 1 ? pair >> 4 : pair & 0xFFF;
}

void FatTable::set(uint32_t cluster, uint32_t value) {
  uint32_t old = get(cluster);
  if (cluster >= 2 && cluster <= maxCluster_) freeCount_ += (value == 0) - (old == 0);
  ++generation_;
  if (type_ == FatType::Fat16) {
    std::size_t at = std::size_t{cluster} * 2;
    bytes_[at] = uint8_t(value);
    bytes_[at + 1] = uint8_t(value >> 8);
    markDirty(at);
    markDirty(at + 1);
    return;
  }
  std::size_t at = std::size_t{cluster} * 3 / 2;
  if (cluster & 1) {
    bytes_[at] = uint8_t((bytes_[at] & 0x0F) | (value << 4 & 0xF0));
    bytes_[at + 1] = uint8_t(value >> 4);
  } else {
    bytes_[at] = uint8_t(value);
    bytes_[at + 1] = uint8_t((bytes_[at + 1] & 0xF0) | (value >> 8 & 0x0F));
  }
  markDirty(at);
  markDirty(at + 1);  // a pair may straddle two sectors
}

DosResult<std::vector<uint32_t>> FatTable::chain(uint32_t first) const {
  std::vector<uint32_t> clusters;
  uint32_t c = first;
  while (true) {
    if (c > maxCluster_ && !isEnd(c)) return DosError::SectorNotFound;
    if (!isCluster(c)) return DosError::GeneralFailure;
    // A chain longer than the disk has clusters must visit one twice.
    if (clusters.size() >= maxCluster_ - 1) return DosError::GeneralFailure;
    clusters.push_back(c);
    uint32_t next = get(c);
    if (isEnd(next)) return clusters;
    c = next;
  }
}

uint32_t FatTable::findFree(uint32_t from) const {
  if (from < 2 || from > maxCluster_) from = 2;
  for (uint32_t c = from; c <= maxCluster_; ++c)
    if (get(c) == 0) return c;
  for (uint32_t c = 2; c < from; ++c)
    if (get(c) == 0) return c;
  return 0;
}

void FatTable::freeChain(uint32_t first) {
  // Freeing stops at anything that is not a link to a used cluster, so a damaged chain
  // frees what is plainly its own and nothing more; the bound ends a loop.
  uint32_t c = first;
  for (uint32_t steps = 0; isCluster(c) && steps <= maxCluster_; ++steps) {
    uint32_t next = get(c);
    if (next == 0) break;
    set(c, 0);
    c = next;
  }
}

std::set<uint32_t> FatTable::takeDirtySectors() { return std::exchange(dirty_, {}); }

void FatTable::markDirty(std::size_t byte) { dirty_.insert(uint32_t(byte / bytesPerSector_)); }

}  // namespace platform::fat
