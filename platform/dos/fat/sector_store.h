#pragma once
// The sectors of a volume as they are now: the overlay's changed ones over the image's.

#include <cstdint>
#include <span>
#include <string>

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

  int fd_;
  Geometry geometry_;
  Overlay overlay_;
  std::string lastHostError_;
};

}  // namespace platform::fat
