#pragma once
// The sectors of a volume as they are now: the overlay's changed ones over the image's.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/fat/geometry.h"
#include "platform/dos/fat/overlay.h"
#include "platform/dos/fat/status.h"

namespace platform::fat {

class SectorStore {
 public:
  SectorStore(int fd, const Geometry& geometry, std::string spillDirectory, uint64_t spillAboveBytes);
  ~SectorStore();
  SectorStore(const SectorStore&) = delete;
  SectorStore& operator=(const SectorStore&) = delete;

  // `into` holds whole sectors. A run that the overlay does not touch is one read: a
  // contiguous file reads at the speed of the host.
  DosError read(uint64_t firstSector, std::span<uint8_t> into) const;
  DosError write(uint64_t firstSector, std::span<const uint8_t> from);

  Overlay& overlay() { return overlay_; }
  const Overlay& overlay() const { return overlay_; }
  int fd() const { return fd_; }
  // The image was replaced by `fd`, which holds every sector of the overlay: reads go
  // there from now on, and the overlay is emptied.
  void imageCommitted(int fd);
  const std::string& lastHostError() const { return lastHostError_; }

 private:
  bool inVolume(uint64_t firstSector, uint64_t count) const;

  DosError readSector(uint64_t sector, std::span<uint8_t> into) const;

  // Sectors read one at a time are kept as read: those are a directory's, read again at
  // every look-up of a name in it, and the image changes under a volume only through it
  // (another program's change is read as a new volume).
  static constexpr size_t MOST_KEPT_SECTORS = 1024;

  int fd_;
  Geometry geometry_;
  Overlay overlay_;
  std::string lastHostError_;
  mutable std::unordered_map<uint64_t, std::vector<uint8_t>> keptSectors_;
};

}  // namespace platform::fat
