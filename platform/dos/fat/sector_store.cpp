/*
 * Presents a volume's current sectors by laying the overlay over the image file. A read takes one
 * of three paths: a single unchanged sector goes through a small cache, an unchanged run is one
 * file read, and a run with changes is put together sector by sector. Writes go to the overlay,
 * not to the image. Sector numbers count from the boot sector, and the volume's offset is added
 * just for file reads.
 */
#include "platform/dos/fat/sector_store.h"

#include <unistd.h>

#include <algorithm>

#include "platform/dos/fat/host_io.h"

namespace platform::fat {

SectorStore::SectorStore(int fd, const Geometry& geometry, std::string spillDirectory, uint64_t spillAboveBytes)
    : fd_(fd), geometry_(geometry), overlay_(geometry.bytesPerSector, std::move(spillDirectory), spillAboveBytes) {}

SectorStore::~SectorStore() { ::close(fd_); }

// Takes over the new descriptor, which the destructor will close; the old one must not be used
// afterwards.
void SectorStore::imageCommitted(int fd) {
  ::close(fd_);
  fd_ = fd;
  overlay_.clear();
  keptSectors_.clear();
}

bool SectorStore::inVolume(uint64_t firstSector, uint64_t count) const {
  return firstSector + count <= geometry_.totalSectors;
}

DosError SectorStore::read(uint64_t firstSector, std::span<uint8_t> into) const {
  const uint32_t bps = geometry_.bytesPerSector;
  uint64_t count = into.size() / bps;
  if (!inVolume(firstSector, count)) return DosError::SectorNotFound;
  // The overlay is asked first because the cache holds image contents. A single changed sector
  // falls through to the loop below.
  if (count == 1 && !overlay_.contains(firstSector)) return readSector(firstSector, into);
  if (!overlay_.anyIn(firstSector, count)) {
    // The image shrank under us if this comes up short: its sectors are gone.
    std::size_t got = readFully(fd_, geometry_.sectorOffset(firstSector), into);
    return got == into.size() ? DosError::None : DosError::SectorNotFound;
  }
  for (uint64_t i = 0; i < count; ++i) {
    auto sector = into.subspan(i * bps, bps);
    bool ok = overlay_.contains(firstSector + i)
                  ? overlay_.read(firstSector + i, sector)
                  : readFully(fd_, geometry_.sectorOffset(firstSector + i), sector) == bps;
    if (!ok) return DosError::SectorNotFound;
  }
  return DosError::None;
}

DosError SectorStore::readSector(uint64_t sector, std::span<uint8_t> into) const {
  if (const auto kept = keptSectors_.find(sector); kept != keptSectors_.end()) {
    std::copy(kept->second.begin(), kept->second.end(), into.begin());
    return DosError::None;
  }
  // The image shrank under us if this comes up short: its sectors are gone.
  if (readFully(fd_, geometry_.sectorOffset(sector), into) != into.size()) return DosError::SectorNotFound;
  // A full cache is emptied as a whole, which bounds it: 1024 sectors of 512 bytes are 512 KB.
  if (keptSectors_.size() >= MOST_KEPT_SECTORS) keptSectors_.clear();
  keptSectors_.emplace(sector, std::vector<uint8_t>(into.begin(), into.end()));
  return DosError::None;
}

DosError SectorStore::write(uint64_t firstSector, std::span<const uint8_t> from) {
  const uint32_t bps = geometry_.bytesPerSector;
  uint64_t count = from.size() / bps;
  if (!inVolume(firstSector, count)) return DosError::SectorNotFound;
  // Drops the kept copies, so the cache holds no older version of a sector that is about to
  // change.
  for (uint64_t i = 0; i < count; ++i) keptSectors_.erase(firstSector + i);
  for (uint64_t i = 0; i < count; ++i) {
    Status s = overlay_.write(firstSector + i, from.subspan(i * bps, bps));
    if (!s.ok()) {
      // Sectors written before the failing one stay changed. The caller gets WriteFault whatever
      // the host's reason, which is kept as text here.
      lastHostError_ = s.message;
      return DosError::WriteFault;
    }
  }
  return DosError::None;
}

}  // namespace platform::fat
