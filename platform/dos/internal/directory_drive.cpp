#include "platform/dos/internal/directory_drive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/internal/dos_disk_free.h"
#include "platform/dos/internal/dos_errno.h"
#include "platform/dos/internal/host_file.h"

namespace platform {
namespace {

uint32_t dosSize(off_t size) { return size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(size); }

DirEntry entryOf(std::string name, const struct stat& info, LocalTimes& times) {
  DirEntry entry;
  entry.name = std::move(name);
  if (S_ISDIR(info.st_mode)) {
    entry.attributes = attr::DIRECTORY;
  } else {
    entry.attributes = attr::ARCHIVE;
    if ((info.st_mode & S_IWUSR) == 0) entry.attributes |= attr::READ_ONLY;
    entry.size = dosSize(info.st_size);
  }
  entry.stamp = times.stampOf(info.st_mtime);
  return entry;
}

// DOS returns "." and ".." first in a subdirectory; the host keeps no entries for them.
void addDotEntries(const std::string& hostDirectory, const NameFields& pattern, LocalTimes& times,
                   std::vector<DirEntry>& entries) {
  const std::pair<const char*, std::string> dots[] = {{".", hostDirectory}, {"..", joinHostPath(hostDirectory, "..")}};
  for (const auto& [name, hostPath] : dots) {
    struct stat info {};
    if (fieldsMatch(pattern, nameFields(name)) && stat(hostPath.c_str(), &info) == 0) {
      entries.push_back(entryOf(name, info, times));
    }
  }
}

DosResult<std::unique_ptr<DriveFile>> openHostFile(const std::string& hostPath, int flags, mode_t mode,
                                                   LocalTimes& times) {
  const int descriptor = ::open(hostPath.c_str(), flags | O_CLOEXEC, mode);
  if (descriptor < 0) return dosErrorForErrno(errno);
  return std::unique_ptr<DriveFile>(std::make_unique<HostFile>(descriptor, times));
}

int hostOpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Write: return O_WRONLY;
    case OpenMode::ReadWrite: return O_RDWR;
  }
  return O_RDONLY;
}

// The host's own rename: a file at `to` is replaced in one step.
DosError replacingRename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? DosError::None : dosErrorForErrno(errno);
}

// DOS refuses a rename onto a name in use; the host would silently replace it.
DosError renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return DosError::None;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return dosErrorForErrno(errno);
  // A file system that cannot refuse for us: a hard link can, for files.
  if (link(from.c_str(), to.c_str()) == 0) {
    return unlink(from.c_str()) == 0 ? DosError::None : dosErrorForErrno(errno);
  }
  if (errno == EEXIST) return DosError::AccessDenied;
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) return DosError::AccessDenied;
  return replacingRename(from, to);
}

// What the host answers where its file system cannot make a file without a name.
bool unnamedRefused(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

bool hostEntryThere(const std::string& hostPath) {
  struct stat info {};
  return lstat(hostPath.c_str(), &info) == 0;
}

}  // namespace

DirectoryDrive::DirectoryDrive(HostTree& tree, LocalTimes& times, int drive, std::string label)
    : tree_(tree), times_(times), drive_(drive), label_(std::move(label)) {}

DosError DirectoryDrive::ready(const DirectoryPath& wanted) const { return tree_.driveState(drive_, wanted); }

std::optional<std::string> DirectoryDrive::hostRoot() const { return tree_.root(drive_); }

DosError DirectoryDrive::directoryThere(const DirectoryPath& directory) const {
  return tree_.directory(drive_, directory).error();
}

DosResult<DirectoryDrive::HostName> DirectoryDrive::hostName(const DirectoryPath& directory,
                                                             const std::string& name) const {
  DosResult<std::string> host = tree_.directory(drive_, directory);
  if (!host) return host.error();
  HostName found{std::move(host.value()), name, std::nullopt};
  found.entry = tree_.find(found.hostDirectory, name);
  return found;
}

DosResult<std::optional<DirEntry>> DirectoryDrive::find(const DirectoryPath& directory, const std::string& name) const {
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) return host.error();
  if (!host->entry) return std::optional<DirEntry>{};
  return std::optional<DirEntry>(entryOf(host->entry->dosName, host->entry->info, times_));
}

DosResult<std::vector<DirEntry>> DirectoryDrive::search(const DirectoryPath& directory,
                                                        const NameFields& pattern) const {
  const DosResult<std::string> host = tree_.directory(drive_, directory);
  if (!host) return host.error();
  std::vector<DirEntry> entries;
  if (!directory.empty()) addDotEntries(*host, pattern, times_, entries);
  for (const HostEntry& entry : tree_.list(*host, pattern))
    entries.push_back(entryOf(entry.dosName, entry.info, times_));
  return entries;
}

DosResult<std::unique_ptr<DriveFile>> DirectoryDrive::open(const DirectoryPath& directory, const std::string& name,
                                                           OpenMode mode) {
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) return host.error();
  if (!host->entry) return DosError::FileNotFound;
  return openHostFile(host->hostPath(), hostOpenFlags(mode), 0, times_);
}

// A new file gets its DOS name on the host; O_EXCL: a name DOS cannot see (a symbolic link
// out of the drives, a pipe) is never followed or emptied, it only keeps the name taken.
// An existing file keeps its host spelling and takes the attributes given, as a new one.
DosResult<std::unique_ptr<DriveFile>> DirectoryDrive::create(const DirectoryPath& directory, const std::string& name,
                                                             uint8_t attributes, CreateKind kind) {
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) return host.error();
  const bool readOnly = (attributes & attr::READ_ONLY) != 0;
  if (host->entry && kind == CreateKind::Emptying) {
    auto file = openHostFile(host->hostPath(), O_RDWR | O_TRUNC, 0, times_);
    if (file && readOnly) (void)chmod(host->hostPath().c_str(), host->entry->info.st_mode & ~0222u);
    return file;
  }
  tree_.changing(host->hostDirectory);
  auto file = openHostFile(host->hostPath(), O_RDWR | O_CREAT | O_EXCL, readOnly ? 0444 : 0666, times_);
  if (file) {
    tree_.added(host->hostDirectory, name);
  } else if (kind == CreateKind::New && hostEntryThere(host->hostPath())) {
    // Held by a host entry DOS cannot see (a pipe, a link out of the drives): in use.
    return DosError::FileExists;
  }
  return file;
}

// O_TMPFILE: the file is in the directory's file system from the start, so a full disk
// shows as it is written, and it has no entry until it is named.
DosResult<std::unique_ptr<DriveFile>> DirectoryDrive::createUnnamed(const DirectoryPath& directory) {
  if (!namesUnnamed_) namesUnnamed_ = access("/proc/self/fd", X_OK) == 0;
  if (!*namesUnnamed_) return DosError::InvalidFunction;
  const DosResult<std::string> host = tree_.directory(drive_, directory);
  if (!host) return host.error();
  const int descriptor = ::open(host->c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) return unnamedRefused(errno) ? DosError::InvalidFunction : dosErrorForErrno(errno);
  return std::unique_ptr<DriveFile>(std::make_unique<HostFile>(descriptor, times_, true));
}

DosError DirectoryDrive::closeNamed(DriveFile& file, std::optional<DosStamp> stamp, const DirectoryPath& directory,
                                    const std::string& name) {
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) {
    file.close(stamp);
    return host.error();
  }
  tree_.changing(host->hostDirectory);
  const DosError error = file.closeAs(stamp, host->hostPath());
  if (error == DosError::None) tree_.added(host->hostDirectory, name);
  return error;
}

DosError DirectoryDrive::remove(const DirectoryPath& directory, const std::string& name) {
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) return host.error();
  if (!host->entry) return DosError::FileNotFound;
  tree_.changing(host->hostDirectory);
  if (unlink(host->hostPath().c_str()) != 0) return dosErrorForErrno(errno);
  tree_.removed(host->hostDirectory, host->entry->hostName);
  return DosError::None;
}

DosError DirectoryDrive::rename(const DirectoryPath& fromDirectory, const std::string& fromName,
                                const DirectoryPath& toDirectory, const std::string& toName, bool replacing) {
  const DosResult<HostName> source = hostName(fromDirectory, fromName);
  if (!source) return source.error();
  const DosResult<HostName> target = hostName(toDirectory, toName);
  if (!target) return target.error();
  if (!source->entry) return DosError::FileNotFound;
  // A name held by a host entry DOS cannot see (a link out of the drives, a pipe) is taken,
  // as for a new file: it is never replaced.
  if (replacing && !target->entry && hostEntryThere(target->hostPath())) return DosError::AccessDenied;
  tree_.changing(source->hostDirectory);
  tree_.changing(target->hostDirectory);
  const DosError error = replacing ? replacingRename(source->hostPath(), target->hostPath())
                                   : renameWithoutReplacing(source->hostPath(), target->hostPath());
  if (error != DosError::None) return error;
  tree_.removed(source->hostDirectory, source->entry->hostName);
  tree_.added(target->hostDirectory, target->entry ? target->entry->hostName : target->dosName);
  return DosError::None;
}

DosError DirectoryDrive::makeDirectory(const DirectoryPath& directory, const std::string& name, DosStamp) {
  const DosResult<std::string> parent = tree_.directory(drive_, directory);
  if (!parent) return parent.error();
  tree_.changing(*parent);
  if (mkdir(joinHostPath(*parent, name).c_str(), 0777) != 0) return dosErrorForErrno(errno, DosError::PathNotFound);
  tree_.added(*parent, name);
  return DosError::None;
}

DosError DirectoryDrive::removeDirectory(const DirectoryPath& directory, const std::string& name) {
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) return host.error();
  if (!host->entry) return DosError::PathNotFound;
  tree_.changing(host->hostDirectory);
  if (rmdir(host->hostPath().c_str()) != 0) return dosErrorForErrno(errno, DosError::PathNotFound);
  tree_.removed(host->hostDirectory, host->entry->hostName);
  return DosError::None;
}

// Dated as the drive's directory is.
DirEntry DirectoryDrive::label() const {
  struct stat info {};
  const DosStamp stamp = stat(tree_.root(drive_).c_str(), &info) == 0 ? times_.stampOf(info.st_mtime) : DosStamp{};
  return DirEntry{label_, attr::VOLUME_LABEL, 0, stamp};
}

DosError DirectoryDrive::setLabel(std::string_view label, DosStamp) {
  label_ = std::string(label.substr(0, 11));
  return DosError::None;
}

// What an ordinary user may write, as DOS reported a disk's free space.
DosResult<DiskFree> DirectoryDrive::diskFree(std::optional<uint64_t> reportedFree) const {
  struct statvfs figures {};
  if (statvfs(tree_.root(drive_).c_str(), &figures) != 0) return dosErrorForErrno(errno);
  const uint64_t hostFree = uint64_t{figures.f_bavail} * figures.f_frsize;
  const uint64_t total = uint64_t{figures.f_blocks} * figures.f_frsize;
  return allocationFigures(reportedFree.value_or(hostFree), total);
}

DosResult<std::string> DirectoryDrive::hostPath(const DirectoryPath& directory, const std::string& name) const {
  if (name.empty()) return tree_.directory(drive_, directory);
  const DosResult<HostName> host = hostName(directory, name);
  if (!host) return host.error();
  return host->hostPath();
}

}  // namespace platform
