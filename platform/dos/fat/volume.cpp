// Opening a volume, reading it, and putting its changes into the image.

#include "platform/dos/fat/volume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos/fat/host_io.h"
#include "platform/dos/fat/volume_state.h"

namespace platform::fat {
namespace {

// Turns an image file into a Volume's state, answers reads from it, and puts held-back changes
// into the file. loadState opens the file, locates the volume, sets up the sector store and loads
// the FAT; open and reload both go through it. A file read goes from the directory entry to its
// cluster chain and then to sectors in the store. commit moves FAT changes into the store's
// overlay, checks that the path still leads to the file that was read, has a new image made, and
// continues on that image.
FileIdentity identityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

// A read-only file stands for a write-protected disk even for root, who could write it.
bool mayWrite(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return false;
  // The directory counts too, since a commit makes the new image beside the old one and renames it
  // into place.
  return ::access(path.c_str(), W_OK) == 0 && ::access(directoryOf(path).c_str(), W_OK) == 0;
}

std::size_t fatBytesLoaded(const Geometry& g) {
  // Only the part that holds entries: a boot sector may claim a far larger FAT.
  uint64_t entries = uint64_t{g.maxCluster()} + 1;
  // FAT12 packs two entries into three bytes, and an odd count rounds up. With maxCluster() 2848
  // and 512-byte sectors, 2849 entries take 4274 bytes, which the next line rounds up to 9
  // sectors, 4608 bytes.
  uint64_t bytes = g.type == FatType::Fat12 ? (entries * 3 + 1) / 2 : entries * 2;
  return std::size_t((bytes + g.bytesPerSector - 1) / g.bytesPerSector * g.bytesPerSector);
}

std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  // A path that cannot be resolved is kept as given.
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

std::unique_ptr<Volume::State> loadState(const std::string& path, OpenOptions options, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    // The text is taken before the close, which may overwrite errno.
    why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  auto located = locateVolume([fd](uint64_t at, std::span<uint8_t> into) { return readFully(fd, at, into); },
                              uint64_t(st.st_size));
  if (auto* text = std::get_if<std::string>(&located)) {
    why = *text;
    ::close(fd);
    return nullptr;
  }
  auto state = std::make_unique<Volume::State>();
  state->path = path;
  // Taken from the open descriptor, so it describes the file being read even if the path leads to
  // another file by now.
  state->identity = identityOf(st);
  state->realPath = realPath(path);
  state->geometry = std::get<Geometry>(located);
  state->writable = !options.readOnly && mayWrite(state->realPath, st);
  state->store =
      std::make_unique<SectorStore>(fd, state->geometry, directoryOf(state->realPath), options.spillAboveBytes);
  state->sectorBuffer.resize(state->geometry.bytesPerSector);
  state->clusterBuffer.resize(state->geometry.clusterBytes());
  // Moved after readOnly and spillAboveBytes have been read from it above.
  state->options = std::move(options);
  std::vector<uint8_t> fatBytes(fatBytesLoaded(state->geometry));
  if (state->store->read(state->geometry.fatStart(), fatBytes) != DosError::None) {
    why = "cannot read the FAT";
    return nullptr;
  }
  state->fat = std::make_unique<FatTable>(state->geometry, std::move(fatBytes));
  return state;
}

OpenOutcome Volume::open(const std::string& imagePath, OpenOptions options) {
  OpenOutcome outcome;
  auto state = loadState(imagePath, std::move(options), outcome.error);
  // The constructor is private, so make_unique could not call it.
  if (state) outcome.volume.reset(new Volume(std::move(state)));
  return outcome;
}

Volume::Volume(std::unique_ptr<State> state) : state_(std::move(state)) {}
Volume::~Volume() = default;

const Geometry& Volume::geometry() const { return state_->geometry; }
bool Volume::writable() const { return state_->writable; }

DosResult<std::vector<Listed>> Volume::list(std::string_view directoryPath) const {
  auto dir = state_->resolve(directoryPath);
  // The last name is itself a directory here, so its absence is a missing path.
  if (!dir) return dir.error() == DosError::FileNotFound ? DosError::PathNotFound : dir.error();
  if (!dir->entry.isDirectory()) return DosError::PathNotFound;
  std::vector<Listed> entries;
  DosError e = state_->scan(dir->where.isRoot() ? 0 : dir->entry.firstCluster,
                            [&](const EntryRef& where, std::span<const uint8_t> raw) {
                              if (slotKind(raw) == SlotKind::Used) entries.push_back({decodeEntry(raw), where});
                              return false;
                            });
  if (e != DosError::None) return e;
  return entries;
}

DosResult<Listed> Volume::find(std::string_view path) const { return state_->resolve(path); }

DosResult<Entry> Volume::entryAt(const EntryRef& where) const { return state_->readEntry(where); }

DosResult<std::size_t> Volume::read(const EntryRef& file, uint64_t offset, std::span<uint8_t> into) const {
  auto entry = state_->readEntry(file);
  if (!entry) return entry.error();
  if (entry->isDirectory() || offset >= entry->size || into.empty()) return std::size_t{0};
  const Geometry& g = state_->geometry;
  const uint64_t clusterBytes = g.clusterBytes();
  std::size_t total = std::size_t(std::min<uint64_t>(into.size(), entry->size - offset));
  auto chain = state_->chainOf(entry->firstCluster);
  if (!chain) return chain.error();
  const std::vector<uint32_t>& clusters = **chain;
  // Checked before any data is read. With 2048-byte clusters, 200 bytes from offset 4000 need
  // (4000 + 200 + 2047) / 2048 = 3 clusters; a chain of 2 fails.
  if ((offset + total + clusterBytes - 1) / clusterBytes > clusters.size()) return DosError::GeneralFailure;
  std::vector<uint8_t>& edge = state_->clusterBuffer;
  std::size_t done = 0;
  while (done < total) {
    uint64_t at = offset + done;
    std::size_t index = std::size_t(at / clusterBytes);
    uint32_t within = uint32_t(at % clusterBytes);
    // Clusters that follow each other on the disk are one read.
    std::size_t run = 1;
    // Stops growing once the run covers what is left. Clusters 5, 6, 7, 20 of 2048 bytes with
    // 10000 bytes wanted from the start give a run of 3, 6144 bytes.
    while (index + run < clusters.size() && clusters[index + run] == clusters[index] + run &&
           (run * clusterBytes - within) < total - done)
      ++run;
    std::size_t runBytes = std::min<std::size_t>(run * clusterBytes - within, total - done);
    uint64_t sector = g.clusterSector(clusters[index]);
    std::size_t aligned = runBytes / g.bytesPerSector * g.bytesPerSector;
    // Whole sectors go straight to the caller. Reading 5000 bytes from offset 0 of consecutive
    // 2048-byte clusters with 512-byte sectors takes 4608 bytes here; the next pass is 512 bytes
    // into the third cluster and copies the last 392 through the buffer.
    if (within == 0 && aligned > 0) {
      if (DosError e = state_->store->read(sector, into.subspan(done, aligned)); e != DosError::None) return e;
      done += aligned;
      continue;
    }
    // A piece that starts or ends inside a sector goes through one cluster's buffer.
    std::size_t piece = std::min<std::size_t>(clusterBytes - within, total - done);
    if (DosError e = state_->store->read(sector, edge); e != DosError::None) return e;
    std::memcpy(into.data() + done, edge.data() + within, piece);
    done += piece;
  }
  return total;
}

uint32_t Volume::freeClusters() const { return state_->fat->freeCount(); }

std::string Volume::label() const {
  std::string text;
  state_->scan(0, [&](const EntryRef&, std::span<const uint8_t> raw) {
    if (slotKind(raw) != SlotKind::Used) return false;
    Entry entry = decodeEntry(raw);
    if (!entry.isLabel()) return false;
    text = entry.name();
    return true;
  });
  return text;
}

// Changes wait in two places: sectors in the overlay, and FAT entries not yet flushed there.
bool Volume::hasChanges() const { return !state_->store->overlay().empty() || state_->fat->hasDirtySectors(); }

Status Volume::commit() {
  if (!state_->writable) return {DosError::WriteProtected, state_->path + ": write-protected"};
  // Must come before the overlay is tested or written, or changes still in the FAT table would be
  // missed.
  if (DosError e = state_->flushFat(); e != DosError::None) return {e, state_->store->lastHostError()};
  if (state_->store->overlay().empty()) return {};
  struct stat st {};
  // Asks the path, not the open descriptor, which stays on the old file when another program
  // renames a new one over it.
  if (::stat(state_->path.c_str(), &st) != 0 || identityOf(st) != state_->identity)
    return {DosError::GeneralFailure, state_->path + ": changed by another program since it was read"};
  // Names the resolved file, so a symbolic link given as the path stays a link.
  CommitTarget target{state_->realPath, state_->store->fd(), state_->geometry.volumeOffset,
                      state_->geometry.bytesPerSector};
  CommitOutcome done = commitOverlay(target, state_->store->overlay(), state_->options.commitHook);
  if (!done.status.ok()) {
    done.status.message = state_->path + ": " + done.status.message;
    return done.status;
  }
  // The image holds what memory holds now: only where the sectors are read from changes,
  // and the FAT and everything else stay as they are.
  struct stat committed {};
  ::fstat(done.newImage, &committed);
  // Without the new identity, the next commit or reload would take our own new image for another
  // program's change.
  state_->identity = identityOf(committed);
  state_->store->imageCommitted(done.newImage);
  return {};
}

DosResult<bool> Volume::reload() {
  struct stat st {};
  if (::stat(state_->path.c_str(), &st) != 0) return DosError::GeneralFailure;
  if (identityOf(st) == state_->identity) return false;
  std::string why;
  // The options are copied and the old state stays in place until the new one is complete, so a
  // failed load leaves the volume as it was.
  auto fresh = loadState(state_->path, state_->options, why);
  if (!fresh) return DosError::GeneralFailure;
  state_ = std::move(fresh);
  return true;
}

}  // namespace platform::fat
