/*
 * Holds changed sectors in equal slots, numbered in the order of their first write. The slots lie
 * in one memory block until a write takes it past the limit, and then in a temporary file with the
 * same layout, so the map stays valid across the move. An open spillFd_ tells reads and writes
 * which place to use, and clear goes back to memory.
 */
#include "platform/dos/fat/overlay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/fat/host_io.h"

namespace platform::fat {

Overlay::Overlay(uint32_t sectorBytes, std::string spillDirectory, uint64_t spillAboveBytes)
    : sectorBytes_(sectorBytes), spillDirectory_(std::move(spillDirectory)), spillAboveBytes_(spillAboveBytes) {}

Overlay::~Overlay() {
  if (spillFd_ >= 0) ::close(spillFd_);
}

// One ordered lookup answers for the whole run. With sectors 5 and 90 changed, asking for 8
// sectors from 10 finds 90, which is not below 18.
bool Overlay::anyIn(uint64_t firstSector, uint64_t count) const {
  auto it = slots_.lower_bound(firstSector);
  return it != slots_.end() && it->first < firstSector + count;
}

bool Overlay::read(uint64_t sector, std::span<uint8_t> into) const {
  uint64_t slot = slots_.at(sector);
  if (spillFd_ < 0) {
    std::memcpy(into.data(), memory_.data() + slot * sectorBytes_, sectorBytes_);
    return true;
  }
  return readFully(spillFd_, slot * sectorBytes_, into.first(sectorBytes_)) == sectorBytes_;
}

Status Overlay::write(uint64_t sector, std::span<const uint8_t> from) {
  // A new sector takes the next slot number, while a repeated write reuses its old slot.
  auto [it, added] = slots_.try_emplace(sector, slots_.size());
  uint64_t at = it->second * sectorBytes_;
  if (spillFd_ >= 0) {
    if (!writeFully(spillFd_, at, from.first(sectorBytes_))) {
      int err = errno;
      // The slot of a new sector was not filled, so its entry must go; the next new sector then
      // gets the same number.
      if (added) slots_.erase(it);
      return hostFailure("cannot keep a changed sector", err);
    }
    return {};
  }
  if (added) memory_.resize(memory_.size() + sectorBytes_);
  std::memcpy(memory_.data() + at, from.data(), sectorBytes_);
  if (memory_.size() > spillAboveBytes_) return spill();
  return {};
}

Status Overlay::spill() {
  int fd = openUnnamedTemporary(spillDirectory_);
  if (fd < 0) return hostFailure("cannot make a temporary file in " + spillDirectory_, errno);
  if (!writeFully(fd, 0, memory_)) {
    int err = errno;
    ::close(fd);
    return hostFailure("cannot spill changed sectors", err);
  }
  // Set only after the whole block is written, so a failed spill leaves memory_ in use and
  // complete.
  spillFd_ = fd;
  // The swap gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(memory_);
  return {};
}

void Overlay::clear() {
  slots_.clear();
  std::vector<uint8_t>().swap(memory_);
  if (spillFd_ >= 0) ::close(spillFd_);
  spillFd_ = -1;
}

Status Overlay::forEach(const Visit& visit) const {
  std::vector<uint8_t> buffer(sectorBytes_);
  for (const auto& [sector, slot] : slots_) {
    if (!read(sector, buffer)) return hostFailure("cannot read back a changed sector", errno);
    Status s = visit(sector, buffer);
    if (!s.ok()) return s;
  }
  return {};
}

}  // namespace platform::fat
