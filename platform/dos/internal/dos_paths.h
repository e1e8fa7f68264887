#pragma once
// DOS directories on host directories: which drives are there, and which host name a DOS
// name stands for. The names of a directory are kept between calls only as long as the
// kernel tells of every change to them (directory_listings.h), so files that other
// programs make show up at once.
//
// Within one DOS service each drive root, directory and name is looked at on the host
// once, however many steps of the service ask for it; the next service looks again, so a
// directory another program removes or replaces between two calls is seen at the second.

#include <sys/stat.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/internal/directory_listings.h"

namespace platform {

// A directory entry that DOS can see.
struct HostEntry {
  std::string dosName;   // its 8.3 name, upper case
  std::string hostName;  // the name on the host, in whatever case it has there
  struct stat info {};   // of what a symbolic link leads to
  bool link = false;     // a symbolic link (inside the drives)
};

std::string joinHostPath(const std::string& directory, std::string_view name);
// `name` added to a host path as joinHostPath adds it.
void appendHostName(std::string& path, std::string_view name);
// Whether `path` is `root` or lies below it (both absolute, without trailing slashes).
bool hostPathWithin(const std::string& path, const std::string& root);
std::optional<std::string> realHostPath(const std::string& path);

class HostTree {
 public:
  explicit HostTree(const std::array<std::optional<DriveMapping>, 26>& drives);

  // As each DOS service begins: what the last one looked at on the host is looked at again.
  void newService() const { looks_.forget(); }

  bool mapped(int drive) const;
  // None, InvalidDrive for a letter with no mapping, DriveNotReady when its host directory
  // is missing or cannot be read (an empty floppy drive). A service that goes on to use
  // the directory `wanted` (8.3 names from the root) finds the drive there when each of its
  // names is a directory spelled exactly so on the host: that spelling always wins, and
  // the host could reach it only through the root. Anything else looks at the root.
  DosError driveState(int drive, const std::vector<std::string>& wanted) const;
  const std::string& root(int drive) const;

  // The host directory of a DOS directory, given as 8.3 names from the drive's root.
  DosResult<std::string> directory(int drive, const std::vector<std::string>& path) const;

  // The entry that `dosName` stands for in a host directory. A name spelled on the host
  // exactly as its 8.3 form wins; otherwise the first, in byte order, of the host names
  // that read as it. Host names that are no 8.3 names, symbolic links that leave the
  // mapped drives, and anything other than files and directories are never found.
  std::optional<HostEntry> find(const std::string& hostDirectory, std::string_view dosName) const;

  // Every entry DOS can see in a host directory whose 8.3 name matches `pattern`, one per
  // name (chosen as `find` chooses), in byte order of the 8.3 names. Only those are looked
  // at on the host, so a search in a large directory costs what it finds.
  std::vector<HostEntry> list(const std::string& hostDirectory, const NameFields& pattern) const;

  // Around a change this program makes to the names in a host directory, so that the
  // names kept of it stay in step (directory_listings.h).
  void changing(const std::string& hostDirectory);
  void added(const std::string& hostDirectory, std::string_view hostName);
  void removed(const std::string& hostDirectory, std::string_view hostName);

  // Whether a host path lies inside the host directory of a mapped drive.
  bool insideDrives(const std::string& hostPath) const;

 private:
  // What this service has looked at on the host. What it changes there itself is
  // forgotten as it changes it, and the directory looked at afresh once changed.
  // A service looks at a handful of each, so they are kept in lists, found without a key
  // being built.
  struct ServiceLooks {
    struct Walk {
      int drive = 0;
      std::vector<std::string> path;
      DosResult<std::string> host;
    };
    struct EntryLook {
      std::string hostDirectory;
      std::string dosName;
      std::optional<HostEntry> entry;
    };
    std::array<std::optional<DosError>, 26> driveStates;
    std::vector<Walk> walks;
    std::unordered_map<std::string, std::optional<struct stat>> directoryStates;  // by host path
    std::vector<EntryLook> entries;
    std::set<std::string> changed;  // directories changed since their state was taken

    // Services follow each other thousands of times a second: the lists keep their room.
    void forget() {
      driveStates = {};
      walks.clear();
      directoryStates.clear();
      entries.clear();
      changed.clear();
    }
  };
  // A directory as it was seen: anything made, removed or renamed in it, and any change of
  // its owner or mode, moves its change time on.
  struct SeenState {
    dev_t device = 0;
    ino_t inode = 0;
    time_t changedSeconds = 0;
    long changedNanoseconds = 0;
    static SeenState of(const struct stat& info) {
      return {info.st_dev, info.st_ino, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    }
    bool still(const struct stat& info) const {
      return device == info.st_dev && inode == info.st_ino && changedSeconds == info.st_ctim.tv_sec &&
             changedNanoseconds == info.st_ctim.tv_nsec;
    }
  };
  // Whether this process may read a drive root, as the host answered with the root in
  // the state seen.
  struct RootPermission {
    SeenState seen;
    bool readable = false;
  };
  // A directory's subdirectory as an earlier service found it, trusted while the
  // directory is in the state it was found in. Links are looked up at every service.
  struct KnownSubdirectory {
    SeenState parent;
    std::string hostName;
  };
  static constexpr size_t MOST_KNOWN_SUBDIRECTORIES = 256;

  DosError lookAtDrive(int drive) const;
  // Whether `path` walks by its exact spellings, each a directory and no link; its host
  // directory is then kept as this service's walk.
  bool walkExactly(int drive, const std::vector<std::string>& path) const;
  std::optional<std::string> subdirectory(const std::string& hostDirectory, const std::string& dosName) const;
  DosResult<std::string> walk(int drive, const std::vector<std::string>& path) const;
  std::optional<HostEntry> lookUp(const std::string& hostDirectory, const std::string& dosName) const;
  // The state of a host directory as this service first saw it, or afresh.
  const std::optional<struct stat>& directoryState(const std::string& hostDirectory) const;
  const std::optional<struct stat>& directoryStateAfresh(const std::string& hostDirectory) const;
  // After a change: afresh once for each directory `changing` was told of.
  const std::optional<struct stat>& directoryStateAfterChange(const std::string& hostDirectory) const;
  const HostNameGroups& groups(const std::string& hostDirectory) const;
  // The entry of a host name DOS can see, under `dosName`.
  std::optional<HostEntry> visible(const std::string& hostDirectory, std::string hostName,
                                   const std::string& dosName) const;
  std::optional<HostEntry> firstVisible(const std::string& hostDirectory, const std::string& dosName,
                                        std::vector<std::string> hostNames) const;
  std::vector<std::string> spellingsOf(const std::string& hostDirectory, const std::string& dosName) const;

  std::array<std::optional<std::string>, 26> roots_;
  mutable DirectoryListings listings_;
  mutable ServiceLooks looks_;
  mutable std::array<std::optional<RootPermission>, 26> rootPermissions_;
  mutable std::unordered_map<std::string, KnownSubdirectory> subdirectories_;  // by host directory/8.3 name
};

}  // namespace platform
