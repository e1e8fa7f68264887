/*
 * Finds the host directory or file that a DOS path stands for, by walking down from a drive's root
 * one 8.3 name at a time. Answers are kept at two levels: looks_ holds what the current service
 * saw, while listings_, subdirectories_ and rootPermissions_ outlive it and are checked against a
 * directory's present state. A change to a directory is bracketed by `changing` before it and
 * `added` or `removed` after it, so that both levels follow. The caches are mutable, so const
 * look-ups write to them as well.
 */
#include "platform/dos/internal/dos_paths.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/dos/dos_names.h"

namespace platform {
namespace {

// A lone "/" is kept, since stripping it would leave an empty path.
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The spellings of `dosName` in a group, the exact one first, then in byte order: the
// order in which they win.
std::vector<std::string> byPreference(const std::vector<std::string>& spellings, const std::string& dosName) {
  std::vector<std::string> names = spellings;
  std::sort(names.begin(), names.end(), [&dosName](const std::string& a, const std::string& b) {
    // Exactly one of the two is the exact spelling here, and it sorts first. For "README", the
    // names "readme", "README" and "ReadMe" come out as "README", "ReadMe", "readme".
    if ((a == dosName) != (b == dosName)) return a == dosName;
    return a < b;
  });
  return names;
}

}  // namespace

std::optional<std::string> realHostPath(const std::string& path) {
  // With a null buffer realpath allocates the result, so it has to go back through free.
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool hostPathWithin(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  // The slash after the root's length keeps "/dos/cd" from counting as inside "/dos/c". The root
  // "/" is handled above because its own slash is already part of the prefix.
  return path == root || (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/');
}

void appendHostName(std::string& path, std::string_view name) {
  // A directory of "/" already ends in a slash, so "/" and "A" make "/A" and not "//A". The same
  // spelling matters because host paths serve as cache keys.
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
}

std::string joinHostPath(const std::string& directory, std::string_view name) {
  std::string path;
  path.reserve(directory.size() + 1 + name.size());
  path = directory;
  appendHostName(path, name);
  return path;
}

HostTree::HostTree(const std::array<std::optional<DriveMapping>, 26>& drives) {
  for (size_t drive = 0; drive < drives.size(); ++drive) {
    if (drives[drive]) roots_[drive] = withoutTrailingSlashes(drives[drive]->hostRoot);
  }
}

bool HostTree::mapped(int drive) const { return drive >= 0 && drive < DRIVE_COUNT && roots_[drive].has_value(); }

DosError HostTree::driveState(int drive, const std::vector<std::string>& wanted) const {
  if (!mapped(drive)) return DosError::InvalidDrive;
  std::optional<DosError>& state = looks_.driveStates[drive];
  // An exact walk shows the drive is there without a look at its root. An empty `wanted` is kept
  // out, since a walk of no names would succeed without asking the host anything.
  if (!state && !wanted.empty() && walkExactly(drive, wanted)) state = DosError::None;
  // A failed walk says nothing about the drive, as the directory may be missing or spelled in
  // another case, so the root decides. Whatever comes out, error or not, holds for the rest of the
  // service.
  if (!state) state = lookAtDrive(drive);
  return *state;
}

bool HostTree::walkExactly(int drive, const std::vector<std::string>& path) const {
  std::string host = root(drive);
  for (const std::string& name : path) {
    appendHostName(host, name);
    // A link fails this test even when it leads to a directory; the ordinary walk then resolves it
    // with the check that it stays inside the drives.
    struct stat info {};
    if (lstat(host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // Since this is no link, lstat gives the same state that stat would, and directoryState can
    // hand it out later.
    looks_.directoryStates.insert_or_assign(host, info);
  }
  looks_.walks.push_back(ServiceLooks::Walk{drive, path, std::move(host)});
  return true;
}

// Whether the root may be read is asked again only once its state has changed (where the
// file system's change times tell of every change).
DosError HostTree::lookAtDrive(int drive) const {
  const std::string& root = *roots_[drive];
  const std::optional<struct stat>& info = directoryState(root);
  if (!info || !S_ISDIR(info->st_mode)) return DosError::DriveNotReady;
  std::optional<RootPermission>& known = rootPermissions_[drive];
  if (!known || !known->seen.still(*info))
    known = RootPermission{SeenState::of(*info), access(root.c_str(), R_OK | X_OK) == 0};
  const bool readable = known->readable;
  // Where a change might pass unnoticed, the answer is used once and forgotten, so that the next
  // service asks the host again.
  if (!listings_.changesShow(root, *info)) known.reset();
  return readable ? DosError::None : DosError::DriveNotReady;
}

const std::string& HostTree::root(int drive) const { return *roots_.at(drive); }

// A failed walk is kept as well, so asking again for a missing directory within the service costs
// no further look. An empty path gives the drive's root.
DosResult<std::string> HostTree::directory(int drive, const std::vector<std::string>& path) const {
  for (const ServiceLooks::Walk& walked : looks_.walks) {
    if (walked.drive == drive && walked.path == path) return walked.host;
  }
  DosResult<std::string> host = walk(drive, path);
  looks_.walks.push_back(ServiceLooks::Walk{drive, path, host});
  return host;
}

DosResult<std::string> HostTree::walk(int drive, const std::vector<std::string>& path) const {
  std::string host = root(drive);
  for (const std::string& name : path) {
    std::optional<std::string> below = subdirectory(host, name);
    if (!below) return DosError::PathNotFound;
    host = joinHostPath(host, *below);
  }
  return host;
}

// The host name of a subdirectory, or none when there is none of that name.
std::optional<std::string> HostTree::subdirectory(const std::string& hostDirectory, const std::string& dosName) const {
  // Taken before the look-up: a change made meanwhile moves the time on from this one.
  const std::optional<struct stat> parent = directoryState(hostDirectory);
  std::string key = joinHostPath(hostDirectory, dosName);
  const auto known = subdirectories_.find(key);
  // The remembered name counts just while the parent has the same device, inode and change time;
  // otherwise the name is looked up again.
  if (parent && known != subdirectories_.end() && known->second.parent.still(*parent)) return known->second.hostName;
  const std::optional<HostEntry> entry = find(hostDirectory, dosName);
  // For a link the info describes its target, so a link to a directory passes here.
  if (!entry || !S_ISDIR(entry->info.st_mode)) return std::nullopt;
  // A link is not remembered because its target can change without moving the parent's change
  // time. Nor is a name in a directory whose changes might not show.
  if (parent && !entry->link && listings_.changesShow(hostDirectory, *parent)) {
    // At the limit the whole map is emptied instead of choosing what to drop; the names are simply
    // found again as they are needed.
    if (subdirectories_.size() >= MOST_KNOWN_SUBDIRECTORIES) subdirectories_.clear();
    subdirectories_.insert_or_assign(std::move(key), KnownSubdirectory{SeenState::of(*parent), entry->hostName});
  }
  return entry->hostName;
}

// Misses are recorded too, so a name found absent stays absent for this service until `changing`
// clears the list.
std::optional<HostEntry> HostTree::find(const std::string& hostDirectory, std::string_view dosName) const {
  for (const ServiceLooks::EntryLook& look : looks_.entries) {
    if (look.dosName == dosName && look.hostDirectory == hostDirectory) return look.entry;
  }
  std::optional<HostEntry> entry = lookUp(hostDirectory, std::string(dosName));
  looks_.entries.push_back(ServiceLooks::EntryLook{hostDirectory, std::string(dosName), entry});
  return entry;
}

std::optional<HostEntry> HostTree::lookUp(const std::string& hostDirectory, const std::string& name) const {
  // A listing in step without the name answers at once: no host spelling reads as it.
  const HostNameGroups* kept = listings_.keptInStep(directoryState(hostDirectory));
  if (kept && !kept->contains(name)) return std::nullopt;
  // The exact spelling needs one lstat, so the directory's names are gathered only when that
  // fails.
  if (auto entry = visible(hostDirectory, name, name)) return entry;
  std::vector<std::string> candidates = spellingsOf(hostDirectory, name);
  // The exact spelling was tried just above and is not tried again.
  std::erase(candidates, name);
  return firstVisible(hostDirectory, name, std::move(candidates));
}

std::vector<HostEntry> HostTree::list(const std::string& hostDirectory, const NameFields& pattern) const {
  std::vector<HostEntry> entries;
  if (pattern[0] == '.') return entries;  // "." and "..", which are no host entries
  // A name without wildcards is one lookup, however large the directory.
  if (const std::optional<std::string> name = literalName(pattern)) {
    if (auto entry = find(hostDirectory, *name)) entries.push_back(std::move(*entry));
    return entries;
  }
  // These pointers lead to keys inside the groups, so the listing must not change until the loop
  // below is done.
  std::vector<const std::string*> matching;
  const HostNameGroups& groups = this->groups(hostDirectory);
  for (const auto& [dosName, spellings] : groups) {
    if (fieldsMatch(pattern, nameFields(dosName))) matching.push_back(&dosName);
  }
  // Sorting here makes the result independent of the order in which the groups are walked.
  std::sort(matching.begin(), matching.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* dosName : matching) {
    // A name is left out when none of its spellings is visible, for instance when its one host
    // name is a pipe.
    if (auto entry = firstVisible(hostDirectory, *dosName, byPreference(groups.at(*dosName), *dosName))) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

std::vector<std::string> HostTree::spellingsOf(const std::string& hostDirectory, const std::string& dosName) const {
  const HostNameGroups& groups = this->groups(hostDirectory);
  const auto group = groups.find(dosName);
  return group == groups.end() ? std::vector<std::string>{} : byPreference(group->second, dosName);
}

std::optional<HostEntry> HostTree::firstVisible(const std::string& hostDirectory, const std::string& dosName,
                                                std::vector<std::string> hostNames) const {
  for (std::string& hostName : hostNames) {
    if (auto entry = visible(hostDirectory, std::move(hostName), dosName)) return entry;
  }
  return std::nullopt;
}

const HostNameGroups& HostTree::groups(const std::string& hostDirectory) const {
  return listings_.groups(hostDirectory, directoryState(hostDirectory));
}

const std::optional<struct stat>& HostTree::directoryState(const std::string& hostDirectory) const {
  const auto seen = looks_.directoryStates.find(hostDirectory);
  // A directory that could not be read by stat is kept as an empty state, which also counts as
  // seen.
  return seen != looks_.directoryStates.end() ? seen->second : directoryStateAfresh(hostDirectory);
}

const std::optional<struct stat>& HostTree::directoryStateAfresh(const std::string& hostDirectory) const {
  struct stat info {};
  std::optional<struct stat> state;
  if (stat(hostDirectory.c_str(), &info) == 0) state = info;
  // The entry is overwritten in place, so a reference obtained earlier from directoryState shows
  // the new state from here on.
  return looks_.directoryStates.insert_or_assign(hostDirectory, state).first->second;
}

// Whatever the service looked up may be what it changes: names and walks are looked up
// again after the change, and the directory's state is taken afresh.
void HostTree::changing(const std::string& hostDirectory) {
  // The listing is told of the state before the change, so this call has to come before the host
  // is touched.
  listings_.changing(directoryState(hostDirectory));
  looks_.entries.clear();
  looks_.walks.clear();
  // The old state stays in directoryStates; this mark is what makes the next `added` or `removed`
  // fetch a new one.
  looks_.changed.insert(hostDirectory);
}

void HostTree::added(const std::string& hostDirectory, std::string_view hostName) {
  listings_.added(directoryStateAfterChange(hostDirectory), hostName);
}

void HostTree::removed(const std::string& hostDirectory, std::string_view hostName) {
  listings_.removed(directoryStateAfterChange(hostDirectory), hostName);
}

const std::optional<struct stat>& HostTree::directoryStateAfterChange(const std::string& hostDirectory) const {
  // Erasing the mark limits this to one fresh stat per `changing`. A rename within one directory
  // that reports `removed` and then `added` takes the new state in the first call and reuses it in
  // the second.
  if (looks_.changed.erase(hostDirectory) != 0) return directoryStateAfresh(hostDirectory);
  return directoryState(hostDirectory);
}

// Both sides are resolved through their links, as a drive's root may itself be reached through
// one. A path that cannot be resolved, such as a dangling link, counts as outside.
bool HostTree::insideDrives(const std::string& hostPath) const {
  const std::optional<std::string> real = realHostPath(hostPath);
  if (!real) return false;
  for (const auto& root : roots_) {
    if (!root) continue;
    const std::optional<std::string> realRoot = realHostPath(*root);
    if (realRoot && hostPathWithin(*real, *realRoot)) return true;
  }
  return false;
}

std::optional<HostEntry> HostTree::visible(const std::string& hostDirectory, std::string hostName,
                                           const std::string& dosName) const {
  HostEntry entry{dosName, std::move(hostName), {}, false};
  const std::string hostPath = joinHostPath(hostDirectory, entry.hostName);
  // lstat comes first because stat would hide that the name is a link. For a link, the target must
  // lie inside the drives before stat replaces the info with the target's.
  if (lstat(hostPath.c_str(), &entry.info) != 0) return std::nullopt;
  entry.link = S_ISLNK(entry.info.st_mode);
  if (entry.link && (!insideDrives(hostPath) || stat(hostPath.c_str(), &entry.info) != 0)) return std::nullopt;
  // Pipes, sockets and device nodes would hang or surprise a DOS program.
  if (!S_ISREG(entry.info.st_mode) && !S_ISDIR(entry.info.st_mode)) return std::nullopt;
  return entry;
}

}  // namespace platform
