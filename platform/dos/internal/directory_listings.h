#pragma once
// The names DOS can see in host directories, kept between DOS calls so that a lookup in a
// directory of ten thousand files is a hash probe, not a read of the directory.
//
// A kept listing is used only while the directory's change time is the one it was read
// with: any name made, removed or renamed there, by any program, moves that time on. A
// change time proves that only where no change can come within the same step of the
// file system's clock: a listing whose change time was still the clock's current step
// (a few milliseconds; two seconds on FAT) serves only once and is read again next time.
// The file systems whose change times are fine-grained once looked at (ext4, XFS, Btrfs
// and tmpfs from Linux 6.13 on) never leave that doubt.
//
// Names this program makes or takes away itself are applied to the listing as it goes,
// so a run of renames does not read the directory after each one. Another program's
// change in the instant between such a change and the look at the change time after it
// cannot be told from ours; so a listing kept through our own changes is read once more
// SETTLE_NS after the last of them, and such a name is never lost for longer.
//
// A directory is known by its device and inode, checked at every use, so a path that has
// come to name another directory never gets the old one's names. On file systems other
// machines change too (NFS, SMB, FUSE ...) nothing is kept: the directory is read at every
// look-up.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// 8.3 name (upper case) -> the host names that read as it, in no particular order.
using HostNameGroups = std::unordered_map<std::string, std::vector<std::string>>;

class DirectoryListings {
 public:
  static constexpr int64_t SETTLE_NS = 3'000'000'000;
  // Directories kept at once; past this all are dropped and read again when next needed.
  static constexpr size_t MOST_KEPT = 64;

  // The visible names of `hostDirectory` as they stand now; empty when it cannot be read.
  // Valid until the next call.
  const HostNameGroups& groups(const std::string& hostDirectory);
  // The same, where the caller has just taken the directory's state (none: unreadable).
  const HostNameGroups& groups(const std::string& hostDirectory, const std::optional<struct stat>& state);

  // The names kept of a directory whose state is `state`, if they are in step with it;
  // none where they would have to be read.
  const HostNameGroups* keptInStep(const std::optional<struct stat>& state);

  // Whether any later change to the names of a directory seen in `state` is bound to move
  // its change time on from the one `state` has.
  bool changesShow(const std::string& hostDirectory, const struct stat& state);

  // Around a change this program makes to the names of a directory, given the directory's
  // state just before it and just after it: before, a kept listing that is not in step is
  // dropped; after, the change is applied.
  void changing(const std::optional<struct stat>& before);
  void added(const std::optional<struct stat>& after, std::string_view hostName);
  void removed(const std::optional<struct stat>& after, std::string_view hostName);

 private:
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t readWith = 0;      // the directory's change time the names are in step with (ns)
    bool fineGrained = false;  // its file system's change times move with every change
    bool trusted = false;      // its file system is not changed by other machines too
    bool lasting = false;      // no later change can leave that change time as it is
    int64_t readAgainAt = 0;   // on the real-time clock (ns); 0: never
    HostNameGroups groups;
  };

  // The kept listing of a directory whose state `info` is, in step or not; null if none.
  Listing* kept(const struct stat& info);
  bool inStep(const Listing& listing, const struct stat& info) const;
  void restamp(Listing& listing, const struct stat& info);
  void forget(const Listing& listing);
  void apply(const std::optional<struct stat>& after, std::string_view hostName, bool add);

  struct DeviceTimes {
    dev_t device = 0;
    bool fineGrained = false;
    bool trusted = false;
  };
  const DeviceTimes& deviceTimes(const std::string& hostDirectory, dev_t device);

  std::vector<Listing> listings_;
  std::vector<DeviceTimes> devices_;
  HostNameGroups unreadable_;
};

}  // namespace platform
