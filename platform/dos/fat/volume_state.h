#pragma once
// What a Volume holds, and the directory walking that reading and changing share.
// Internal to the library.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/dos/fat/fat_table.h"
#include "platform/dos/fat/sector_store.h"
#include "platform/dos/fat/volume.h"

namespace platform::fat {

// What tells us the image file was replaced or changed by someone else.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A parent directory and the name to find or make in it.
struct ParentAndName {
  uint32_t directory = 0;
  NameFields fields{};
};

struct Volume::State {
  std::string path;
  std::string realPath;  // the image's own file, symbolic links followed: what a commit replaces
  OpenOptions options;
  FileIdentity identity;
  Geometry geometry;
  std::unique_ptr<SectorStore> store;
  std::unique_ptr<FatTable> fat;
  bool writable = false;
  uint32_t nextFree = 2;  // where the search for a free cluster starts

  // The last chain walked: reading a file piece by piece walks its chain once.
  struct ChainCache {
    uint32_t first = 0;
    uint64_t generation = ~uint64_t{0};
    std::vector<uint32_t> clusters;
  };
  mutable ChainCache chainCache;
  // Scratch space for a piece that starts or ends inside a sector or cluster, so that
  // reading and writing a file piece by piece allocate nothing per piece.
  mutable std::vector<uint8_t> sectorBuffer;
  mutable std::vector<uint8_t> clusterBuffer;

  // The cache's copy, valid until the FAT or the cache changes next.
  DosResult<const std::vector<uint32_t>*> chainOf(uint32_t first) const;
  // The cache made to hold `clusters` as the chain that starts at `first`, as the FAT is now.
  void cacheChain(uint32_t first, std::vector<uint32_t> clusters) const;
  // The sectors of a directory in order: the root's fixed area, or its cluster chain.
  DosResult<std::vector<uint64_t>> directorySectors(uint32_t directory) const;

  // Calls `visit` with each slot up to the end mark; `visit` returns true to stop.
  using SlotVisit = std::function<bool(const EntryRef&, std::span<const uint8_t> raw)>;
  DosError scan(uint32_t directory, const SlotVisit& visit) const;
  DosResult<Listed> lookup(uint32_t directory, const NameFields& fields) const;
  DosResult<Listed> resolve(std::string_view path) const;
  // The directory a path's last name is in, and that name. `missing` is the error for a
  // path whose directories do not exist or whose name is no 8.3 name.
  DosResult<ParentAndName> resolveParent(std::string_view path, DosError missing) const;

  DosResult<Entry> readEntry(const EntryRef& where) const;
  DosError writeRaw(const EntryRef& where, std::span<const uint8_t, ENTRY_BYTES> raw);
  DosError writeEntry(const EntryRef& where, const Entry& entry);
  // Marks an entry deleted, and the pieces of a long name stored just before it.
  DosError eraseEntry(const EntryRef& where);
  // Only the long-name pieces: for a rename, which makes any long name wrong.
  DosError eraseLongName(const EntryRef& where);

  // A free slot in a directory, growing a subdirectory by a cluster when it is full.
  DosResult<EntryRef> freeSlot(uint32_t directory);
  // One cluster taken from the free ones and linked after `linkFrom` (0: none); 0 when
  // the disk is full. A directory's new cluster must be zeroed: a zero byte ends it.
  DosResult<uint32_t> allocateCluster(uint32_t linkFrom, bool zeroed);

  // Puts the changed FAT sectors into the overlay, into every copy of the FAT.
  DosError flushFat();
};

// Null, with the reason in `why`, for a file that holds no usable FAT volume.
std::unique_ptr<Volume::State> loadState(const std::string& path, OpenOptions options, std::string& why);

}  // namespace platform::fat
