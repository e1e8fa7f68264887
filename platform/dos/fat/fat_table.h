#pragma once
// The file allocation table, held in memory (at most 128 KB for FAT16): lookups and
// chain walks never touch the image. Changes are remembered by sector so that only the
// changed FAT sectors go into the overlay, in every FAT copy.

#include <cstdint>
#include <set>
#include <vector>

#include "platform/dos/fat/geometry.h"
#include "platform/dos/fat/status.h"

namespace platform::fat {

class FatTable {
 public:
  FatTable(const Geometry& geometry, std::vector<uint8_t> bytes);

  uint32_t get(uint32_t cluster) const;
  void set(uint32_t cluster, uint32_t value);

  bool isFree(uint32_t value) const { return value == 0; }
  bool isEnd(uint32_t value) const { return value >= endMarker(); }
  uint32_t endOfChain() const { return type_ == FatType::Fat12 ? 0xFFF : 0xFFFF; }
  bool isCluster(uint32_t value) const { return value >= 2 && value <= maxCluster_; }

  // The clusters of a chain in order. A loop (found by bounding the walk at the cluster
  // count), a free or reserved entry inside the chain give GeneralFailure; a link past
  // the last cluster gives SectorNotFound.
  DosResult<std::vector<uint32_t>> chain(uint32_t first) const;

  uint32_t freeCount() const { return freeCount_; }
  // The first free cluster from `from` on, wrapping around once; 0 when the disk is full.
  uint32_t findFree(uint32_t from) const;
  void freeChain(uint32_t first);

  // FAT sectors (counted from the start of a FAT copy) changed since the last take.
  std::set<uint32_t> takeDirtySectors();
  bool hasDirtySectors() const { return !dirty_.empty(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Bumped by every change, so that cached chain positions know when they went stale.
  uint64_t generation() const { return generation_; }

 private:
  uint32_t endMarker() const { return type_ == FatType::Fat12 ? 0xFF8 : 0xFFF8; }
  void markDirty(std::size_t byte);

  FatType type_;
  uint32_t maxCluster_;
  uint32_t bytesPerSector_;
  std::vector<uint8_t> bytes_;
  uint32_t freeCount_ = 0;
  std::set<uint32_t> dirty_;
  uint64_t generation_ = 0;
};

}  // namespace platform::fat
