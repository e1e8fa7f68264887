#pragma once
// The names DOS can see in host directories, grouped by the 8.3 name each reads as, for
// finding a name case-insensitively without reading the whole directory each time.
//
// A directory is read once and then kept up to date by the host's notices of change
// (inotify), which the kernel queues before the call that made the change returns: a file
// another program made or removed is seen at the very next look-up, as if the directory
// were read afresh. A directory that was replaced or moved away is read again. Where the
// host gives no notices, or the directory lies on a file system other machines change too
// (NFS, SMB, FUSE ...), every look-up reads the directory.

#include <sys/types.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class DirectoryListings {
 public:
  // 8.3 name (upper case) to the host names that read as it, in no order.
  using Groups = std::unordered_map<std::string, std::vector<std::string>>;

  // `notices` false reads every directory at every look-up (the host's own behaviour
  // without inotify, for tests).
  explicit DirectoryListings(bool notices = true);
  ~DirectoryListings();
  DirectoryListings(const DirectoryListings&) = delete;
  DirectoryListings& operator=(const DirectoryListings&) = delete;

  // The groups of `hostDirectory` as it stands now; empty when it cannot be read. Valid
  // until the next call.
  const Groups& groups(const std::string& hostDirectory);

 private:
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;
    Groups groups;
  };

  void takeNotices();
  void dropWatch(int watch);
  void forget(const std::string& hostDirectory);
  // The listing kept for the directory, read now (`read`) when there was none.
  Listing* current(const std::string& hostDirectory, dev_t device, ino_t inode, bool& read);

  int notices_ = -1;
  std::unordered_map<std::string, Listing> listings_;
  Groups scratch_;
};

}  // namespace platform
