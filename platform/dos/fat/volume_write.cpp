// Changing a volume. Every change goes to the overlay; the image sees it at commit.

#include <cstring>

#include "platform/dos/fat/volume.h"
#include "platform/dos/fat/volume_state.h"

namespace platform::fat {
namespace {

// Carries out changes to files, directories and the label without touching the image. Public
// methods check that the volume is writable, find the entries concerned, change clusters through
// the FAT table, and write the entry back through the shared state. File data goes from write
// through putBytes, which grows the chain with grownChain, to putInCluster, which stores it sector
// by sector. The helpers change an Entry in memory, so their caller must write it back for the new
// size and first cluster to count.
constexpr uint8_t SETTABLE_ATTRIBUTES = attr::READ_ONLY | attr::HIDDEN | attr::SYSTEM | attr::ARCHIVE;
// The entry's size is 32 bits wide, so a file can end no later than this.
constexpr uint64_t MAX_FILE_BYTES = 0xFFFFFFFF;

// The name is used unchecked, so it must be one that nameFields accepts; the callers pass the
// fixed names "." and "..".
Entry dotEntry(const char* name, uint32_t cluster, DosStamp stamp) {
  Entry e;
  e.fields = *nameFields(name);
  e.attributes = attr::DIRECTORY;
  e.firstCluster = cluster;
  e.date = stamp.date;
  e.time = stamp.time;
  return e;
}

// The chain of a file grown to hold `bytes`, as far as free clusters allow. It is the
// chain cache's: writing a file piece by piece walks its chain once, not at every piece.
DosResult<const std::vector<uint32_t>*> grownChain(Volume::State& s, Entry& entry, uint64_t bytes) {
  // Rounds up: with 2048-byte clusters, 4097 bytes need (4097 + 2047) / 2048 = 3.
  const uint64_t needed = (bytes + s.geometry.clusterBytes() - 1) / s.geometry.clusterBytes();
  std::vector<uint32_t> chain;
  if (entry.firstCluster != 0) {
    auto cached = s.chainOf(entry.firstCluster);
    if (!cached) return cached.error();
    // The chain may be longer than needed; nothing is cut here.
    if ((*cached)->size() >= needed) return *cached;
    // chainOf has just put this chain in the cache, so its vector can be taken without a copy. The
    // cache is then reset, because it no longer holds the chain and the allocations below change
    // the FAT.
    chain = std::move(s.chainCache.clusters);
    s.chainCache = {};
  }
  while (chain.size() < needed) {
    auto c = s.allocateCluster(chain.empty() ? 0 : chain.back(), false);
    if (!c) return c.error();
    // A full disk is no error here: the chain stays as long as it got, and putBytes limits the
    // count to it.
    if (*c == 0) break;
    if (chain.empty()) entry.firstCluster = *c;
    chain.push_back(*c);
  }
  // Stored after the last allocation, so that the cache matches the FAT as it is now. The pointer
  // returned goes into the cache and lasts until the FAT or the cache changes.
  s.cacheChain(entry.firstCluster, std::move(chain));
  return &s.chainCache.clusters;
}

// Bytes into sectors of one cluster from `within` on; whole sectors go straight in.
DosError putInCluster(Volume::State& s, uint32_t cluster, uint32_t within, std::span<const uint8_t> bytes) {
  const uint32_t bps = s.geometry.bytesPerSector;
  // The caller keeps the bytes within this one cluster. With 512-byte sectors, 1300 bytes from 700
  // start in the second sector at byte 188: 324 bytes fill that sector, 512 go straight into the
  // next, and 464 go into the last.
  uint64_t sector = s.geometry.clusterSector(cluster) + within / bps;
  uint32_t inSector = within % bps;
  std::vector<uint8_t>& buffer = s.sectorBuffer;
  while (!bytes.empty()) {
    if (inSector == 0 && bytes.size() >= bps) {
      std::size_t whole = bytes.size() / bps * bps;
      if (DosError e = s.store->write(sector, bytes.first(whole)); e != DosError::None) return e;
      bytes = bytes.subspan(whole);
      sector += whole / bps;
      continue;
    }
    std::size_t piece = std::min<std::size_t>(bps - inSector, bytes.size());
    // The sector is read first so that its bytes before and after the piece survive the write.
    if (DosError e = s.store->read(sector, buffer); e != DosError::None) return e;
    std::memcpy(buffer.data() + inSector, bytes.data(), piece);
    if (DosError e = s.store->write(sector, buffer); e != DosError::None) return e;
    bytes = bytes.subspan(piece);
    ++sector;
    inSector = 0;
  }
  return DosError::None;
}

// Writes what fits and gives the count; the entry's size and clusters follow.
DosResult<std::size_t> putBytes(Volume::State& s, Entry& entry, uint64_t offset, std::span<const uint8_t> bytes) {
  auto grown = grownChain(s, entry, offset + bytes.size());
  if (!grown) return grown.error();
  const std::vector<uint32_t>& chain = **grown;
  const uint64_t clusterBytes = s.geometry.clusterBytes();
  uint64_t capacity = chain.size() * clusterBytes;
  // The count is cut to what the chain holds. For 5000 bytes at offset 3000, a chain that got no
  // further than 3 clusters of 2048 bytes has room for 6144 - 3000 = 3144.
  std::size_t total = offset >= capacity ? 0 : std::size_t(std::min<uint64_t>(bytes.size(), capacity - offset));
  std::size_t done = 0;
  while (done < total) {
    uint64_t at = offset + done;
    uint32_t within = uint32_t(at % clusterBytes);
    std::size_t piece = std::min<std::size_t>(clusterBytes - within, total - done);
    DosError e = putInCluster(s, chain[std::size_t(at / clusterBytes)], within, bytes.subspan(done, piece));
    if (e != DosError::None) return e;
    done += piece;
  }
  // Overwriting the middle of a file must not shrink it, hence the maximum. When nothing was
  // written the size stays, even for an offset beyond the end.
  if (total > 0) entry.size = uint32_t(std::max<uint64_t>(entry.size, offset + total));
  return total;
}

DosError fillZeros(Volume::State& s, Entry& entry, uint64_t upTo) {
  // Expects upTo to be no less than the size. The buffer is at most 1 MiB, and a larger gap is
  // filled in several rounds.
  std::vector<uint8_t> zeros(std::min<uint64_t>(upTo - entry.size, uint64_t{1} << 20));
  while (entry.size < upTo) {
    std::size_t want = std::size_t(std::min<uint64_t>(zeros.size(), upTo - entry.size));
    auto put = putBytes(s, entry, entry.size, std::span(zeros).first(want));
    if (!put) return put.error();
    // A short count means the disk is full. The caller gets no error; entry.size shows how far the
    // zeros reach.
    if (*put < want) break;
  }
  return DosError::None;
}

// True when `directory` is `moved` or lies below it, by climbing ".." to the root.
DosResult<bool> isWithin(const Volume::State& s, uint32_t directory, uint32_t moved) {
  for (uint32_t steps = 0; directory != 0; ++steps) {
    if (directory == moved) return true;
    // A damaged volume can have ".." entries that form a loop; more steps than there are clusters
    // end the climb.
    if (steps > s.geometry.clusterCount()) return DosError::GeneralFailure;
    auto parent = s.lookup(directory, *nameFields(".."));
    // A subdirectory without ".." is damage, not a missing file, so the error is changed.
    if (!parent) return parent.error() == DosError::FileNotFound ? DosError::GeneralFailure : parent.error();
    directory = parent->entry.firstCluster;
  }
  return false;
}

DosResult<bool> isEmptyDirectory(const Volume::State& s, uint32_t directory) {
  bool empty = true;
  DosError e = s.scan(directory, [&](const EntryRef&, std::span<const uint8_t> raw) {
    if (slotKind(raw) != SlotKind::Used) return false;
    std::string name = decodeEntry(raw).name();
    empty = name == "." || name == "..";
    // Stops at the first entry other than the two dot entries. A directory with no used slot at
    // all counts as empty.
    return !empty;
  });
  if (e != DosError::None) return e;
  return empty;
}

}  // namespace

DosResult<EntryRef> Volume::create(std::string_view path, uint8_t attributes, DosStamp stamp) {
  if (!state_->writable) return DosError::WriteProtected;
  // The directory and label bits are refused; makeDirectory and setLabel set those.
  if (attributes & ~SETTABLE_ATTRIBUTES) return DosError::AccessDenied;
  auto target = state_->resolveParent(path, DosError::PathNotFound);
  if (!target) return target.error();
  auto existing = state_->lookup(target->directory, target->fields);
  if (existing) return DosError::FileExists;
  // FileNotFound is the one result that lets the creation go on; any other error means the
  // directory could not be searched.
  if (existing.error() != DosError::FileNotFound) return existing.error();
  auto slot = state_->freeSlot(target->directory);
  if (!slot) return slot.error();
  Entry e;
  e.fields = target->fields;
  e.attributes = attributes | attr::ARCHIVE;
  e.date = stamp.date;
  e.time = stamp.time;
  // No cluster is allocated for the new file; grownChain gives it its first one when data is
  // written.
  if (DosError w = state_->writeEntry(*slot, e); w != DosError::None) return w;
  return *slot;
}

DosResult<std::size_t> Volume::write(const EntryRef& file, uint64_t offset, std::span<const uint8_t> bytes) {
  if (!state_->writable) return DosError::WriteProtected;
  auto entry = state_->readEntry(file);
  if (!entry) return entry.error();
  if (file.isRoot() || entry->isDirectory() || entry->isLabel()) return DosError::AccessDenied;
  // DOS's write of nothing that sets the length is truncate(); here it changes nothing.
  if (offset >= MAX_FILE_BYTES || bytes.empty()) return std::size_t{0};
  // Keeps the end within 32 bits: at offset 0xFFFFFFF0 at most 15 bytes are taken.
  bytes = bytes.first(std::size_t(std::min<uint64_t>(bytes.size(), MAX_FILE_BYTES - offset)));
  // If the disk fills up in the gap, putBytes finds no room at the offset and the count is 0, but
  // the zeros already added still count in the size saved below.
  if (offset > entry->size)
    if (DosError e = fillZeros(*state_, *entry, offset); e != DosError::None) return e;
  auto written = putBytes(*state_, *entry, offset, bytes);
  if (!written) return written.error();
  entry->attributes |= attr::ARCHIVE;
  // Needed even for a count of 0, since the helpers may have given the entry a first cluster or a
  // larger size.
  if (DosError e = state_->writeEntry(file, *entry); e != DosError::None) return e;
  return written;
}

DosError Volume::truncate(const EntryRef& file, uint32_t size) {
  if (!state_->writable) return DosError::WriteProtected;
  auto entry = state_->readEntry(file);
  if (!entry) return entry.error();
  if (file.isRoot() || entry->isDirectory() || entry->isLabel()) return DosError::AccessDenied;
  if (size > entry->size) {
    if (DosError e = fillZeros(*state_, *entry, size); e != DosError::None) return e;
  } else if (entry->firstCluster != 0) {
    // Asks the FAT table itself, as the cache's copy would stop being valid at the first change
    // below.
    auto chain = state_->fat->chain(entry->firstCluster);
    if (!chain) return chain.error();
    // With 2048-byte clusters a size of 5000 keeps 3: the fourth cluster and those after it are
    // freed, and the third becomes the end of the chain. A size of 0 keeps none, and the entry
    // loses its first cluster.
    std::size_t keep =
        std::size_t((uint64_t{size} + state_->geometry.clusterBytes() - 1) / state_->geometry.clusterBytes());
    if (keep < chain->size()) {
      state_->fat->freeChain((*chain)[keep]);
      if (keep == 0) entry->firstCluster = 0;
      else state_->fat->set((*chain)[keep - 1], state_->fat->endOfChain());
    }
  }
  // Cuts the size when shrinking. After growing, it leaves the size that fillZeros reached.
  entry->size = std::min(entry->size, size);
  entry->attributes |= attr::ARCHIVE;
  return state_->writeEntry(file, *entry);
}

DosError Volume::setStamp(const EntryRef& where, DosStamp stamp) {
  if (!state_->writable) return DosError::WriteProtected;
  if (where.isRoot()) return DosError::AccessDenied;
  auto entry = state_->readEntry(where);
  if (!entry) return entry.error();
  entry->date = stamp.date;
  entry->time = stamp.time;
  return state_->writeEntry(where, *entry);
}

DosError Volume::setAttributes(std::string_view path, uint8_t attributes) {
  if (!state_->writable) return DosError::WriteProtected;
  if (attributes & ~SETTABLE_ATTRIBUTES) return DosError::AccessDenied;
  auto found = state_->resolve(path);
  if (!found) return found.error();
  if (found->where.isRoot()) return DosError::AccessDenied;
  // Replaces the settable bits as a whole, so one not passed is cleared; a directory stays a
  // directory.
  found->entry.attributes = uint8_t((found->entry.attributes & attr::DIRECTORY) | attributes);
  return state_->writeEntry(found->where, found->entry);
}

DosError Volume::remove(std::string_view path) {
  if (!state_->writable) return DosError::WriteProtected;
  auto found = state_->resolve(path);
  if (!found) return found.error();
  const Entry& e = found->entry;
  if (found->where.isRoot() || e.isDirectory() || (e.attributes & attr::READ_ONLY)) return DosError::AccessDenied;
  // A file without data has first cluster 0, which is no chain to free.
  if (state_->fat->isCluster(e.firstCluster)) state_->fat->freeChain(e.firstCluster);
  return state_->eraseEntry(found->where);
}

DosError Volume::rename(std::string_view from, std::string_view to) {
  if (!state_->writable) return DosError::WriteProtected;
  auto source = state_->resolve(from);
  if (!source) return source.error();
  if (source->where.isRoot()) return DosError::AccessDenied;
  auto target = state_->resolveParent(to, DosError::PathNotFound);
  if (!target) return target.error();
  auto existing = state_->lookup(target->directory, target->fields);
  // This also refuses a rename to the name the entry already has.
  if (existing) return DosError::AccessDenied;
  if (existing.error() != DosError::FileNotFound) return existing.error();
  Entry moved = source->entry;
  moved.fields = target->fields;
  // Within one directory the entry keeps its slot, so an EntryRef to it stays good. A move to
  // another directory gives it a new one.
  if (target->directory == source->where.directory) {
    if (DosError e = state_->eraseLongName(source->where); e != DosError::None) return e;
    return state_->writeEntry(source->where, moved);
  }
  if (moved.isDirectory()) {
    // A directory moved below itself would be cut off from the root.
    auto inside = isWithin(*state_, target->directory, moved.firstCluster);
    if (!inside) return inside.error();
    if (*inside) return DosError::AccessDenied;
    auto dotdot = state_->lookup(moved.firstCluster, *nameFields(".."));
    if (dotdot) {
      // The directory's ".." must name its new parent, with 0 for the root, because isWithin
      // climbs by it.
      dotdot->entry.firstCluster = target->directory;
      if (DosError e = state_->writeEntry(dotdot->where, dotdot->entry); e != DosError::None) return e;
    }
  }
  auto slot = state_->freeSlot(target->directory);
  if (!slot) return slot.error();
  if (DosError e = state_->writeEntry(*slot, moved); e != DosError::None) return e;
  // Only the old entry goes; the clusters now belong to the new one and must not be freed.
  return state_->eraseEntry(source->where);
}

DosError Volume::replace(std::string_view from, std::string_view to) {
  if (!state_->writable) return DosError::WriteProtected;
  auto source = state_->resolve(from);
  if (!source) return source.error();
  auto target = state_->resolve(to);
  if (!target) return target.error();
  // Replacing a file by itself would free the clusters it is to keep.
  if (source->where.isRoot() || target->where.isRoot() || source->where == target->where) return DosError::AccessDenied;
  const Entry& old = target->entry;
  if (source->entry.isDirectory() || old.isDirectory() || (old.attributes & attr::READ_ONLY))
    return DosError::AccessDenied;
  Entry moved = source->entry;
  moved.fields = old.fields;
  if (state_->fat->isCluster(old.firstCluster)) state_->fat->freeChain(old.firstCluster);
  // The source's data takes over the target's slot and name, so an EntryRef to the target now
  // leads to the new contents. The source's entry is then erased without freeing its clusters.
  if (DosError e = state_->writeEntry(target->where, moved); e != DosError::None) return e;
  return state_->eraseEntry(source->where);
}

DosError Volume::makeDirectory(std::string_view path, DosStamp stamp) {
  if (!state_->writable) return DosError::WriteProtected;
  auto target = state_->resolveParent(path, DosError::PathNotFound);
  if (!target) return target.error();
  auto existing = state_->lookup(target->directory, target->fields);
  if (existing) return DosError::AccessDenied;
  if (existing.error() != DosError::FileNotFound) return existing.error();
  // The slot comes before the cluster, so a full parent directory is noticed before a cluster is
  // taken.
  auto slot = state_->freeSlot(target->directory);
  if (!slot) return slot.error();
  auto cluster = state_->allocateCluster(0, true);
  if (!cluster) return cluster.error();
  if (*cluster == 0) return DosError::AccessDenied;
  uint64_t first = state_->geometry.clusterSector(*cluster);
  // The two dot entries take slots 0 and 1 of the first sector; the zeroed slot after them ends
  // the directory.
  if (DosError e = state_->writeEntry({first, 0, *cluster}, dotEntry(".", *cluster, stamp)); e != DosError::None)
    return e;
  if (DosError e = state_->writeEntry({first, 1, *cluster}, dotEntry("..", target->directory, stamp));
      e != DosError::None)
    return e;
  // The entry in the parent has the same attribute, cluster and stamp as ".", so that one is built
  // again and given the real name. It is written last, when the new directory is complete.
  Entry e = dotEntry(".", *cluster, stamp);
  e.fields = target->fields;
  return state_->writeEntry(*slot, e);
}

DosError Volume::removeDirectory(std::string_view path) {
  if (!state_->writable) return DosError::WriteProtected;
  auto found = state_->resolve(path);
  if (!found) return found.error() == DosError::FileNotFound ? DosError::PathNotFound : found.error();
  if (!found->entry.isDirectory()) return DosError::PathNotFound;
  if (found->where.isRoot()) return DosError::AccessDenied;
  auto empty = isEmptyDirectory(*state_, found->entry.firstCluster);
  if (!empty) return empty.error();
  if (!*empty) return DosError::AccessDenied;
  state_->fat->freeChain(found->entry.firstCluster);
  return state_->eraseEntry(found->where);
}

DosError Volume::setLabel(std::string_view label, DosStamp stamp) {
  if (!state_->writable) return DosError::WriteProtected;
  auto fields = labelFields(label);
  if (!fields) return DosError::AccessDenied;
  std::optional<EntryRef> current;
  DosError e = state_->scan(0, [&](const EntryRef& where, std::span<const uint8_t> raw) {
    if (slotKind(raw) == SlotKind::Used && decodeEntry(raw).isLabel()) current = where;
    return current.has_value();
  });
  if (e != DosError::None) return e;
  bool clearing = labelText(*fields).empty();
  if (clearing && current) e = state_->eraseEntry(*current);
  if (!clearing) {
    // An existing label's slot is used again; otherwise the root must have a free one, as its area
    // is fixed and cannot grow.
    DosResult<EntryRef> slot = current ? DosResult<EntryRef>(*current) : state_->freeSlot(0);
    if (!slot) return slot.error();
    Entry entry;
    entry.fields = *fields;
    entry.attributes = attr::VOLUME_LABEL;
    entry.date = stamp.date;
    entry.time = stamp.time;
    e = state_->writeEntry(*slot, entry);
  }
  if (e != DosError::None) return e;
  // The boot sector keeps a copy of the label when it has the extended parameter block.
  std::vector<uint8_t> boot(state_->geometry.bytesPerSector);
  if (DosError r = state_->store->read(0, boot); r != DosError::None) return r;
  // Without this mark the bytes from 43 on are not a label, so the sector is left alone.
  if (boot[38] != 0x29) return DosError::None;
  // The same number of bytes is copied either way, so "NO NAME" is padded with blanks to the
  // length of a label.
  std::memcpy(boot.data() + 43, clearing ? "NO NAME    " : fields->data(), fields->size());
  return state_->store->write(0, boot);
}

}  // namespace platform::fat
