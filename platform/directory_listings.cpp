/*
 * Keeps directory contents in memory under upper-cased names and edits them from queued inotify
 * events instead of reading again. A look-up through groups() first drains the pending notices,
 * then has current() return the kept listing or watch and read the directory. After a fresh read
 * it drains once more and searches listings_ again, because that second drain may have erased the
 * listing. Where no watch can be had, the directory is read into scratch_, which the next such
 * read overwrites. Several paths to one directory hold the same watch number, so dropping a watch
 * has to consider every listing that carries it.
 */
#include "platform/directory_listings.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/dos_names.h"

namespace platform {
namespace {

constexpr uint32_t WATCHED = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                             IN_ONLYDIR | IN_EXCL_UNLINK;
// A run that wanders through many directories keeps only so many of them.
constexpr size_t MOST_LISTINGS = 256;
// Notices after which the directory itself is no longer the one that was read.
constexpr uint32_t GONE = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// File systems where other machines change directories without this kernel knowing, so
// that no notice would come: their directories are read at every look-up.
constexpr std::array<long, 8> SHARED_FILE_SYSTEMS = {
    0x6969,              // NFS
    0x517B,              // SMB
    0xFF534D42,          // CIFS
    0xFE534D42,          // SMB2
    0x65735546,          // FUSE
    0x73757245,          // Coda
    0x5346414F,          // AFS
    0x01021997,          // 9P
};

bool sharedWithOtherMachines(const std::string& hostDirectory) {
  struct statfs info {};
  // A directory whose file system cannot be determined counts as shared: reading it at each
  // look-up costs time, while a listing kept without notices could go stale.
  if (statfs(hostDirectory.c_str(), &info) != 0) return true;
  return std::find(SHARED_FILE_SYSTEMS.begin(), SHARED_FILE_SYSTEMS.end(), static_cast<long>(info.f_type)) !=
         SHARED_FILE_SYSTEMS.end();
}

struct DirCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

void add(DirectoryListings::Groups& groups, std::string hostName) {
  if (!isVisibleHostName(hostName)) return;
  std::vector<std::string>& names = groups[upperAscii(hostName)];
  // The search matters because a file made between the watch and the read shows up in both the
  // read and a notice. "Readme.txt" and "README.TXT" are different host names and both stay, under
  // the key "README.TXT".
  if (std::find(names.begin(), names.end(), hostName) == names.end()) names.push_back(std::move(hostName));
}

void remove(DirectoryListings::Groups& groups, const std::string& hostName) {
  const auto group = groups.find(upperAscii(hostName));
  if (group == groups.end()) return;
  std::erase(group->second, hostName);
  // An empty group is erased, so a key that is present has at least one host name behind it.
  if (group->second.empty()) groups.erase(group);
}

DirectoryListings::Groups readGroups(const std::string& hostDirectory) {
  DirectoryListings::Groups groups;
  const std::unique_ptr<DIR, DirCloser> directory(opendir(hostDirectory.c_str()));
  if (!directory) return groups;
  while (const dirent* entry = readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") add(groups, std::string(name));
  }
  return groups;
}

}  // namespace

DirectoryListings::DirectoryListings(bool notices) {
  if (notices) notices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

DirectoryListings::~DirectoryListings() {
  if (notices_ >= 0) close(notices_);
}

void DirectoryListings::dropWatch(int watch) {
  // Listings go by watch number, not by path, since several paths may share the watch. Removing
  // the watch still matters after IN_MOVE_SELF, where the kernel goes on watching the moved
  // directory; after IN_IGNORED the watch is already gone and the call merely fails.
  std::erase_if(listings_, [watch](const auto& entry) { return entry.second.watch == watch; });
  inotify_rm_watch(notices_, watch);
}

void DirectoryListings::forget(const std::string& hostDirectory) {
  const auto found = listings_.find(hostDirectory);
  if (found == listings_.end()) return;
  const int watch = found->second.watch;
  listings_.erase(found);
  const bool shared = std::any_of(listings_.begin(), listings_.end(),
                                  [watch](const auto& entry) { return entry.second.watch == watch; });
  // The kernel gives one watch number per directory, so another path's listing may still depend on
  // it.
  if (!shared) inotify_rm_watch(notices_, watch);
}

void DirectoryListings::takeNotices() {
  alignas(inotify_event) std::array<char, 16384> buffer;
  for (;;) {
    const ssize_t length = read(notices_, buffer.data(), buffer.size());
    // The descriptor is non-blocking, so an empty queue ends the loop with -1 rather than waiting.
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // Moved on before the event is handled, so that the `continue` branches below reach the next
      // record. `len` covers the name with its padding.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if ((event->mask & IN_Q_OVERFLOW) != 0) {
        // Events were lost, and nothing tells which directories they concerned, so every listing
        // is dropped and read again when next wanted.
        listings_.clear();
        continue;
      }
      if ((event->mask & GONE) != 0) {
        dropWatch(event->wd);
        continue;
      }
      const std::string name = event->len > 0 ? std::string(event->name) : std::string();
      const bool added = (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
      // One directory may be known by several paths, each read on its own.
      for (auto& [path, listing] : listings_) {
        if (listing.watch != event->wd) continue;
        if (added) add(listing.groups, name);
        else remove(listing.groups, name);
      }
    }
  }
}

DirectoryListings::Listing* DirectoryListings::current(const std::string& hostDirectory, dev_t device, ino_t inode,
                                                       bool& read) {
  const auto found = listings_.find(hostDirectory);
  // The path alone is not enough: another directory may have taken its place since, which shows as
  // a different device or inode.
  if (found != listings_.end() && found->second.device == device && found->second.inode == inode) {
    return &found->second;
  }
  if (found != listings_.end()) forget(hostDirectory);
  if (listings_.size() >= MOST_LISTINGS) {
    for (const auto& [path, listing] : listings_) inotify_rm_watch(notices_, listing.watch);
    listings_.clear();
  }
  if (sharedWithOtherMachines(hostDirectory)) return nullptr;
  // Watched before it is read, so that no change falls between the two.
  const int watch = inotify_add_watch(notices_, hostDirectory.c_str(), WATCHED);
  if (watch < 0) return nullptr;
  Listing& listing = listings_[hostDirectory];
  listing = Listing{device, inode, watch, readGroups(hostDirectory)};
  read = true;
  return &listing;
}

const DirectoryListings::Groups& DirectoryListings::groups(const std::string& hostDirectory) {
  struct stat info {};
  if (notices_ >= 0 && stat(hostDirectory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    takeNotices();
    bool read = false;
    if (current(hostDirectory, info.st_dev, info.st_ino, read)) {
      // What changed while it was being read has come as notices too.
      if (read) takeNotices();
      const auto found = listings_.find(hostDirectory);
      if (found != listings_.end()) return found->second.groups;
    }
  }
  scratch_ = readGroups(hostDirectory);
  return scratch_;
}

}  // namespace platform
