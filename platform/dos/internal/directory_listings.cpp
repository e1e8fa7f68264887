#include "platform/dos/internal/directory_listings.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <memory>

#include "platform/dos/dos_names.h"

namespace platform {
namespace {

constexpr int64_t NS_PER_SECOND = 1'000'000'000;

int64_t nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * NS_PER_SECOND + time.tv_nsec; }

int64_t clockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return nanoseconds(now);
}

// How far a file system's clock may step at once, judged from one of its times: one whose
// nanoseconds end in zeros may come from a clock that counts tens of milliseconds, or
// whole seconds (two on FAT).
int64_t clockStep(const timespec& time) {
  if (time.tv_nsec == 0) return 2 * NS_PER_SECOND;
  int64_t step = 1;
  for (long rest = time.tv_nsec; rest % 10 == 0; rest /= 10) step *= 10;
  return step;
}

// Whether every later change must move a change time seen just now on a file system
// whose times are coarse: the kernel stamps changes from its coarse clock, so a time a
// whole step of the file system's clock behind it cannot come again.
bool settledChangeTime(const timespec& changed) {
  return nanoseconds(changed) + clockStep(changed) <= clockNs(CLOCK_REALTIME_COARSE);
}

// File systems whose change times move with every change made after they were looked at
// (the kernel's multigrain timestamps, from Linux 6.13 on).
constexpr unsigned long FINE_GRAINED_FILE_SYSTEMS[] = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                                       TMPFS_MAGIC};
constexpr int FINE_GRAINED_SINCE[] = {6, 13};

bool kernelHasFineGrainedTimes() {
  utsname system{};
  if (uname(&system) != 0) return false;
  int major = 0;
  int minor = 0;
  if (std::sscanf(system.release, "%d.%d", &major, &minor) != 2) return false;
  return major > FINE_GRAINED_SINCE[0] || (major == FINE_GRAINED_SINCE[0] && minor >= FINE_GRAINED_SINCE[1]);
}

// File systems where other machines change directories behind this kernel's back, and
// whose change times a client may even answer from its cache: a listing there is read
// afresh at every look-up.
constexpr unsigned long SHARED_FILE_SYSTEMS[] = {NFS_SUPER_MAGIC,       SMB_SUPER_MAGIC,  0xFF534D42 /* CIFS */,
                                                 0xFE534D42 /* SMB2 */, FUSE_SUPER_MAGIC, CODA_SUPER_MAGIC,
                                                 AFS_SUPER_MAGIC,       V9FS_MAGIC};

template <size_t N>
bool isOneOf(unsigned long type, const unsigned long (&types)[N]) {
  return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

struct FileSystemTimes {
  bool fineGrained = false;  // change times move with every change made after a look at them
  bool trusted = false;      // change times tell of every change at all
};

FileSystemTimes fileSystemTimes(const std::string& hostDirectory) {
  struct statfs figures {};
  if (statfs(hostDirectory.c_str(), &figures) != 0) return {};
  const auto type = static_cast<unsigned long>(figures.f_type);
  return {isOneOf(type, FINE_GRAINED_FILE_SYSTEMS) && kernelHasFineGrainedTimes(), !isOneOf(type, SHARED_FILE_SYSTEMS)};
}

struct DirCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

void addName(HostNameGroups& groups, std::string_view hostName) {
  if (!isVisibleHostName(hostName)) return;
  std::vector<std::string>& names = groups[upperAscii(hostName)];
  if (std::find(names.begin(), names.end(), hostName) == names.end()) names.emplace_back(hostName);
}

void removeName(HostNameGroups& groups, std::string_view hostName) {
  if (!isVisibleHostName(hostName)) return;
  const auto group = groups.find(upperAscii(hostName));
  if (group == groups.end()) return;
  std::erase(group->second, hostName);
  if (group->second.empty()) groups.erase(group);
}

void readNames(const std::string& hostDirectory, HostNameGroups& groups) {
  groups.clear();
  const std::unique_ptr<DIR, DirCloser> directory(opendir(hostDirectory.c_str()));
  if (!directory) return;
  while (const dirent* entry = readdir(directory.get())) addName(groups, entry->d_name);
}

}  // namespace

const HostNameGroups& DirectoryListings::groups(const std::string& hostDirectory) {
  struct stat info {};
  return groups(hostDirectory, stat(hostDirectory.c_str(), &info) == 0 ? std::optional(info) : std::nullopt);
}

const HostNameGroups& DirectoryListings::groups(const std::string& hostDirectory,
                                                const std::optional<struct stat>& state) {
  if (!state) {
    unreadable_.clear();
    return unreadable_;
  }
  const struct stat& info = *state;
  Listing* listing = kept(info);
  if (listing && inStep(*listing, info)) return listing->groups;
  if (!listing) {
    if (listings_.size() >= MOST_KEPT) listings_.clear();
    listing = &listings_.emplace_back();
    listing->device = info.st_dev;
    listing->inode = info.st_ino;
    const FileSystemTimes times = fileSystemTimes(hostDirectory);
    listing->fineGrained = times.fineGrained;
    listing->trusted = times.trusted;
  }
  // Stamped before it is read: a change made meanwhile moves the time on from this one.
  restamp(*listing, info);
  listing->readAgainAt = 0;
  readNames(hostDirectory, listing->groups);
  return listing->groups;
}

const HostNameGroups* DirectoryListings::keptInStep(const std::optional<struct stat>& state) {
  if (!state) return nullptr;
  const Listing* listing = kept(*state);
  return listing && inStep(*listing, *state) ? &listing->groups : nullptr;
}

bool DirectoryListings::changesShow(const std::string& hostDirectory, const struct stat& state) {
  const DeviceTimes& times = deviceTimes(hostDirectory, state.st_dev);
  return times.trusted && (times.fineGrained || settledChangeTime(state.st_ctim));
}

const DirectoryListings::DeviceTimes& DirectoryListings::deviceTimes(const std::string& hostDirectory, dev_t device) {
  for (const DeviceTimes& known : devices_) {
    if (known.device == device) return known;
  }
  const FileSystemTimes times = fileSystemTimes(hostDirectory);
  return devices_.emplace_back(DeviceTimes{device, times.fineGrained, times.trusted});
}

void DirectoryListings::changing(const std::optional<struct stat>& before) {
  if (!before) return;
  const Listing* listing = kept(*before);
  if (listing && !inStep(*listing, *before)) forget(*listing);
}

void DirectoryListings::added(const std::optional<struct stat>& after, std::string_view hostName) {
  apply(after, hostName, true);
}

void DirectoryListings::removed(const std::optional<struct stat>& after, std::string_view hostName) {
  apply(after, hostName, false);
}

DirectoryListings::Listing* DirectoryListings::kept(const struct stat& info) {
  for (Listing& listing : listings_) {
    if (listing.device == info.st_dev && listing.inode == info.st_ino) return &listing;
  }
  return nullptr;
}

bool DirectoryListings::inStep(const Listing& listing, const struct stat& info) const {
  if (!listing.lasting || listing.readWith != nanoseconds(info.st_ctim)) return false;
  return listing.readAgainAt == 0 || clockNs(CLOCK_MONOTONIC) < listing.readAgainAt;
}

void DirectoryListings::restamp(Listing& listing, const struct stat& info) {
  listing.readWith = nanoseconds(info.st_ctim);
  listing.lasting = listing.trusted && (listing.fineGrained || settledChangeTime(info.st_ctim));
}

void DirectoryListings::forget(const Listing& listing) {
  std::erase_if(listings_, [&](const Listing& kept) { return &kept == &listing; });
}

void DirectoryListings::apply(const std::optional<struct stat>& after, std::string_view hostName, bool add) {
  if (!after) return;
  const struct stat& info = *after;
  Listing* listing = kept(info);
  if (!listing) return;
  if (add) {
    addName(listing->groups, hostName);
  } else {
    removeName(listing->groups, hostName);
  }
  restamp(*listing, info);
  listing->readAgainAt = clockNs(CLOCK_MONOTONIC) + SETTLE_NS;
}

}  // namespace platform
