#pragma once
// Sectors changed since the last commit. The image file itself is never written in
// place; it changes only when commit puts a whole new image over it. Changed sectors stay
// in memory up to a limit and then move to an unnamed temporary file beside the image, so
// that writing a large file does not hold it all in memory, and nothing is left behind by
// a killed process.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/fat/status.h"

namespace platform::fat {

class Overlay {
 public:
  Overlay(uint32_t sectorBytes, std::string spillDirectory, uint64_t spillAboveBytes);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  bool empty() const { return slots_.empty(); }
  bool contains(uint64_t sector) const { return slots_.count(sector) != 0; }
  bool anyIn(uint64_t firstSector, uint64_t count) const;
  // Only for a sector that `contains` holds.
  bool read(uint64_t sector, std::span<uint8_t> into) const;
  Status write(uint64_t sector, std::span<const uint8_t> from);
  void clear();
  bool spilled() const { return spillFd_ >= 0; }

  using Visit = std::function<Status(uint64_t sector, std::span<const uint8_t> bytes)>;
  // In sector order, so the new image is written front to back.
  Status forEach(const Visit& visit) const;

 private:
  Status spill();

  uint32_t sectorBytes_;
  std::string spillDirectory_;
  uint64_t spillAboveBytes_;
  std::map<uint64_t, uint64_t> slots_;  // sector -> slot in memory_ or the spill file
  std::vector<uint8_t> memory_;
  int spillFd_ = -1;
};

}  // namespace platform::fat
