// Walking directories: the part of a volume's state that reading and changing share.

#include <array>

#include "platform/dos/fat/volume_state.h"

namespace platform::fat {
namespace {

// Components between separators; empty ones (a leading or doubled separator) say nothing.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The views point into `path` itself, which resolveParent relies on to find where the name
  // begins. "\DIR\\A" gives "DIR" and "A"; an empty path gives nothing.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The root has no entry on the disk, so one is made up with cluster 0 and a default `where`, by
// which resolve and resolveParent recognise it.
Listed rootListing() {
  Listed root;
  root.entry.attributes = attr::DIRECTORY;
  return root;
}

}  // namespace

// A stored walk is reused only while both its first cluster and the FAT's generation match. The
// pointer leads into the one cache, so a later call for another chain changes what it shows.
DosResult<const std::vector<uint32_t>*> Volume::State::chainOf(uint32_t first) const {
  if (chainCache.first != first || chainCache.generation != fat->generation()) {
    auto walked = fat->chain(first);
    if (!walked) return walked.error();
    cacheChain(first, std::move(*walked));
  }
  return &chainCache.clusters;
}

void Volume::State::cacheChain(uint32_t first, std::vector<uint32_t> clusters) const {
  chainCache = {first, fat->generation(), std::move(clusters)};
}

// Cluster 0 stands for the root, which lies in a fixed run of sectors outside the cluster area.
// Other directories follow their FAT chain, whose order is the order of the entries even where the
// clusters are not adjacent.
DosResult<std::vector<uint64_t>> Volume::State::directorySectors(uint32_t directory) const {
  std::vector<uint64_t> sectors;
  if (directory == 0) {
    for (uint32_t s = 0; s < geometry.rootSectors(); ++s) sectors.push_back(geometry.rootStart() + s);
    return sectors;
  }
  auto clusters = fat->chain(directory);
  if (!clusters) return clusters.error();
  for (uint32_t c : *clusters)
    for (uint32_t s = 0; s < geometry.sectorsPerCluster; ++s) sectors.push_back(geometry.clusterSector(c) + s);
  return sectors;
}

DosError Volume::State::scan(uint32_t directory, const SlotVisit& visit) const {
  auto sectors = directorySectors(directory);
  if (!sectors) return sectors.error();
  const uint32_t bps = geometry.bytesPerSector;
  // The root's last sector may be partly beyond its entry count.
  uint64_t slotsLeft = directory == 0 ? geometry.rootEntries : ~uint64_t{0};
  std::vector<uint8_t> buffer(bps);
  for (uint64_t sector : *sectors) {
    if (DosError e = store->read(sector, buffer); e != DosError::None) return e;
    // With 512-byte sectors there are 16 slots in each, so a root of 100 entries ends after 4
    // slots of its seventh sector.
    for (uint32_t slot = 0; slot < bps / ENTRY_BYTES && slotsLeft > 0; ++slot, --slotsLeft) {
      std::span<const uint8_t> raw(buffer.data() + slot * ENTRY_BYTES, ENTRY_BYTES);
      // The visitor sees the End slot too, before the scan stops at it; freeSlot depends on this
      // to take that slot. Returning true ends the scan early and is not an error.
      if (visit(EntryRef{sector, slot, directory}, raw)) return DosError::None;
      if (slotKind(raw) == SlotKind::End) return DosError::None;
    }
  }
  return DosError::None;
}

DosResult<Listed> Volume::State::lookup(uint32_t directory, const NameFields& fields) const {
  std::optional<Listed> found;
  DosError e = scan(directory, [&](const EntryRef& where, std::span<const uint8_t> raw) {
    if (slotKind(raw) != SlotKind::Used) return false;
    Entry entry = decodeEntry(raw);
    // A label shares the 11-byte field with file names, so without this test a disk label could be
    // opened as a file.
    if (entry.isLabel() || entry.fields != fields) return false;
    found = Listed{entry, where};
    return true;
  });
  if (e != DosError::None) return e;
  if (!found) return DosError::FileNotFound;
  return *found;
}

// Walks from the root one component at a time; an empty path is the root itself. In "A\B\C" a
// missing B is PathNotFound, while a missing C is FileNotFound, since only the last component can
// be the file asked for.
DosResult<Listed> Volume::State::resolve(std::string_view path) const {
  Listed current = rootListing();
  auto parts = components(path);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    DosError missing = last ? DosError::FileNotFound : DosError::PathNotFound;
    // Reached with a file when something follows it in the path, as in "README.TXT\X".
    if (!current.entry.isDirectory()) return DosError::PathNotFound;
    auto fields = nameFields(parts[i]);
    if (!fields) return missing;
    uint32_t directory = current.where.isRoot() ? 0 : current.entry.firstCluster;
    // The root keeps no "." or ".." entries; DOS reads both as the root itself.
    if (directory == 0 && (parts[i] == "." || parts[i] == "..")) continue;
    auto next = lookup(directory, *fields);
    if (!next) return next.error() == DosError::FileNotFound ? missing : next.error();
    current = *next;
    // ".." holding cluster 0 is how a subdirectory names the root as its parent.
    if (current.entry.isDirectory() && current.entry.firstCluster == 0) current = rootListing();
  }
  return current;
}

DosResult<ParentAndName> Volume::State::resolveParent(std::string_view path, DosError missing) const {
  auto parts = components(path);
  if (parts.empty()) return missing;
  std::string_view name = parts.back();
  // For "\DIR\SUB" the name starts at offset 5, so the parent path is "\DIR\". A bare "SUB" leaves
  // an empty parent path, which resolves to the root.
  std::string_view parentPath = path.substr(0, std::size_t(name.data() - path.data()));
  auto parent = resolve(parentPath);
  // resolve took the parent's last component for the file asked for; here it is a directory on the
  // way, so the error is changed to match.
  if (!parent) return parent.error() == DosError::FileNotFound ? DosError::PathNotFound : parent.error();
  if (!parent->entry.isDirectory()) return DosError::PathNotFound;
  auto fields = nameFields(name);
  // nameFields accepts "." and "..", but neither can be the name of an entry to make or change.
  if (!fields || name == "." || name == "..") return missing;
  return ParentAndName{parent->where.isRoot() ? 0 : parent->entry.firstCluster, *fields};
}

DosResult<Entry> Volume::State::readEntry(const EntryRef& where) const {
  std::vector<uint8_t> buffer(geometry.bytesPerSector);
  if (DosError e = store->read(where.sector, buffer); e != DosError::None) return e;
  return decodeEntry(std::span(buffer).subspan(where.slot * ENTRY_BYTES, ENTRY_BYTES));
}

DosError Volume::State::writeRaw(const EntryRef& where, std::span<const uint8_t, ENTRY_BYTES> raw) {
  std::vector<uint8_t> buffer(geometry.bytesPerSector);
  if (DosError e = store->read(where.sector, buffer); e != DosError::None) return e;
  // Replaces all 32 bytes, unlike writeEntry, which goes through encodeEntry and keeps the bytes
  // that one does not manage. The store works in whole sectors, so both read the sector first to
  // preserve the neighbouring slots.
  std::copy(raw.begin(), raw.end(), buffer.begin() + where.slot * ENTRY_BYTES);
  return store->write(where.sector, buffer);
}

DosError Volume::State::writeEntry(const EntryRef& where, const Entry& entry) {
  std::vector<uint8_t> buffer(geometry.bytesPerSector);
  if (DosError e = store->read(where.sector, buffer); e != DosError::None) return e;
  encodeEntry(entry, std::span(buffer).subspan(where.slot * ENTRY_BYTES, ENTRY_BYTES));
  return store->write(where.sector, buffer);
}

DosError Volume::State::eraseEntry(const EntryRef& where) {
  if (DosError e = eraseLongName(where); e != DosError::None) return e;
  std::vector<uint8_t> buffer(geometry.bytesPerSector);
  // Read only after eraseLongName has written: the pieces often share this sector, and an older
  // copy would bring them back.
  if (DosError r = store->read(where.sector, buffer); r != DosError::None) return r;
  buffer[where.slot * ENTRY_BYTES] = DELETED_MARK;
  return store->write(where.sector, buffer);
}

DosError Volume::State::eraseLongName(const EntryRef& where) {
  // Long-name pieces come right before their entry; left behind they would be orphans
  // that a check of the disk complains about.
  std::vector<EntryRef> longName;
  // Any other slot breaks the run, so on reaching `where` the list holds just the unbroken pieces
  // directly before it. The run may begin in an earlier sector.
  DosError e = scan(where.directory, [&](const EntryRef& at, std::span<const uint8_t> raw) {
    if (at == where) return true;
    if (slotKind(raw) == SlotKind::LongName) longName.push_back(at);
    else longName.clear();
    return false;
  });
  if (e != DosError::None) return e;
  for (const EntryRef& at : longName) {
    std::vector<uint8_t> buffer(geometry.bytesPerSector);
    // Read afresh for each piece, so that marks already made in the same sector are kept.
    if (DosError r = store->read(at.sector, buffer); r != DosError::None) return r;
    buffer[at.slot * ENTRY_BYTES] = DELETED_MARK;
    if (DosError w = store->write(at.sector, buffer); w != DosError::None) return w;
  }
  return DosError::None;
}

// The slot is found but not reserved: until an entry is written there, a second call gives the
// same one.
DosResult<EntryRef> Volume::State::freeSlot(uint32_t directory) {
  std::optional<EntryRef> slot;
  DosError e = scan(directory, [&](const EntryRef& where, std::span<const uint8_t> raw) {
    SlotKind kind = slotKind(raw);
    if (kind != SlotKind::End && kind != SlotKind::Deleted) return false;
    slot = where;
    return true;
  });
  if (e != DosError::None) return e;
  if (slot) return *slot;
  // DOS answers a full root, or a directory it cannot grow, with "access denied".
  if (directory == 0) return DosError::AccessDenied;
  auto chain = fat->chain(directory);
  if (!chain) return chain.error();
  // The new cluster must be zeroed, because a first byte of 0 marks the End slot; old file data
  // there would be read as entries.
  auto added = allocateCluster(chain->back(), true);
  if (!added) return added.error();
  if (*added == 0) return DosError::AccessDenied;
  return EntryRef{geometry.clusterSector(*added), 0, directory};
}

// A result of 0 means the disk is full and is not an error; callers must test for it. `linkFrom`
// is the last cluster of the chain to extend, or 0 to start a new one.
DosResult<uint32_t> Volume::State::allocateCluster(uint32_t linkFrom, bool zeroed) {
  uint32_t c = fat->findFree(nextFree);
  if (c == 0) return uint32_t{0};
  if (zeroed) {
    std::vector<uint8_t> zeros(geometry.clusterBytes());
    // The zeros are written before the FAT is touched, so a failed write leaves the chain as it
    // was.
    if (DosError e = store->write(geometry.clusterSector(c), zeros); e != DosError::None) return e;
  }
  // Extending a chain that ends at 5 with cluster 9 makes 9 the end of the chain and 5 point to 9.
  fat->set(c, fat->endOfChain());
  if (linkFrom != 0) fat->set(linkFrom, c);
  nextFree = c + 1;
  return c;
}

DosError Volume::State::flushFat() {
  const uint32_t bps = geometry.bytesPerSector;
  // Sector numbers here count from the start of a FAT. With the first FAT at sector 1 and 9
  // sectors in each, dirty sector 2 goes to sectors 3 and 12, which keeps the copies alike.
  for (uint32_t s : fat->takeDirtySectors()) {
    std::span<const uint8_t> bytes(fat->bytes().data() + uint64_t{s} * bps, bps);
    for (uint32_t copy = 0; copy < geometry.fatCount; ++copy)
      if (DosError e = store->write(geometry.fatStart() + copy * geometry.sectorsPerFat + s, bytes);
          e != DosError::None)
        return e;
  }
  return DosError::None;
}

}  // namespace platform::fat
