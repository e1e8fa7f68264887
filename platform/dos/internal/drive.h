#pragma once
// One DOS drive, whatever stands behind it: a host directory (directory_drive.h) or a FAT
// disk image (image_drive.h). The kind is chosen when the drive is mapped; the DOS
// services above talk to this interface only, and keep to themselves the rules that are
// DOS's own whatever the disk (what may be opened, made over, removed or renamed onto).
//
// Names given to a drive are 8.3 names already (upper case, cut as DOS cuts them);
// directories are lists of them from the drive's root, whose existence the caller has
// not checked unless it says so.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"

namespace platform {

using DirectoryPath = std::vector<std::string>;  // 8.3 names from a drive's root

// The last position a DOS file has: its handles count in 32 bits.
constexpr int64_t LARGEST_POSITION = 0xFFFFFFFF;

// Where a seek lands, `offset` from `base`: past the end is allowed (a write there fills the
// gap); before the start or beyond 4 GB is InvalidFunction.
inline DosResult<uint32_t> seekTarget(int64_t base, int64_t offset) {
  const int64_t target = base + offset;
  if (target < 0 || target > LARGEST_POSITION) return DosError::InvalidFunction;
  return static_cast<uint32_t>(target);
}

// An open file on a drive. The DOS handle above it keeps the open mode's rules and the date
// the file is to carry; this is the file's bytes.
// What a copy takes from the file it copies besides the bytes.
struct FileMarks {
  DosStamp stamp{};
  uint32_t executeBits = 0;
};

class DriveFile {
 public:
  virtual ~DriveFile() = default;
  // Fewer bytes than asked for at the end of the file.
  virtual DosResult<size_t> read(std::span<uint8_t> buffer) = 0;
  // A count below the bytes given means the disk is full.
  virtual DosResult<size_t> write(std::string_view bytes) = 0;
  // Past the end is allowed; before the start or beyond 4 GB is InvalidFunction.
  virtual DosResult<uint32_t> seek(int64_t offset, SeekOrigin origin) = 0;
  virtual DosResult<uint32_t> length() = 0;
  // The date and time the file carries on the disk now.
  virtual DosResult<DosStamp> stamp() = 0;
  // The host's descriptor of a file in a host directory; -1 for others.
  virtual int hostDescriptor() const { return -1; }
  // Room for `bytes` more from where the file stands, asked for at once where the disk
  // finds it faster so than as the writes come; the file keeps its length, and room left
  // unused is given back at the close. DiskFull when the disk has no such room; nothing
  // on a disk that does not reserve.
  virtual DosError reserveRoom(uint64_t /*bytes*/) { return DosError::None; }
  // The host's execute permission for owner, group and others (0111 at most) that the
  // file carries, or that a copy on the host should carry to run there.
  virtual uint32_t executeBits() = 0;
  // Both at once, from one look at the file where the disk allows.
  virtual DosResult<FileMarks> marks() {
    const DosResult<DosStamp> dated = stamp();
    if (!dated) return dated.error();
    return FileMarks{*dated, executeBits()};
  }
  // A file made without a name (Drive::createUnnamed) takes the host path given, dated
  // with `stamp` first, and is closed whatever happens; a path that is taken meanwhile is
  // AccessDenied, and the file is then gone. InvalidFunction (and closed) for other files.
  virtual DosError closeAs(std::optional<DosStamp> stamp, const std::string& /*hostPath*/) {
    close(stamp);
    return DosError::InvalidFunction;
  }
  // Ends the use of the file, which then carries `stamp` when one is given. A change to a
  // disk image reaches the image here.
  virtual DosError close(std::optional<DosStamp> stamp) = 0;
};

enum class CreateKind : uint8_t {
  Emptying,  // function 3Ch: a file that is there is emptied
  New,       // function 5Bh: the name must be free, on the disk as the host sees it too
};

class Drive {
 public:
  virtual ~Drive() = default;

  // None, or DriveNotReady (a host directory that is missing: an empty floppy drive).
  // `wanted` is the directory the caller goes on to use (the root: none), which may show
  // that the drive is there at no further cost.
  virtual DosError ready(const DirectoryPath& wanted) const = 0;
  // The host directory the drive is, for a drive that is one.
  virtual std::optional<std::string> hostRoot() const = 0;
  // None when the directory is there, else PathNotFound (or the disk's own error).
  virtual DosError directoryThere(const DirectoryPath& directory) const = 0;
  // The entry `name` stands for in a directory that is there; none when it is not there.
  virtual DosResult<std::optional<DirEntry>> find(const DirectoryPath& directory, const std::string& name) const = 0;
  // Every entry of a directory that is there whose name matches `pattern`, in the order
  // the drive gives them, "." and ".." of a subdirectory included, the volume label not.
  virtual DosResult<std::vector<DirEntry>> search(const DirectoryPath& directory, const NameFields& pattern) const = 0;

  // The file is there and is no directory; the caller has checked `mode` against it.
  virtual DosResult<std::unique_ptr<DriveFile>> open(const DirectoryPath& directory, const std::string& name,
                                                     OpenMode mode) = 0;
  // The name is free or a file that may be emptied (Emptying); only READ_ONLY, HIDDEN and
  // SYSTEM of `attributes` count.
  virtual DosResult<std::unique_ptr<DriveFile>> create(const DirectoryPath& directory, const std::string& name,
                                                       uint8_t attributes, CreateKind kind) = 0;
  // A file with no name yet in a directory that is there, on the disk only once
  // `closeNamed` gives it one: a run that ends before that leaves nothing at all.
  // InvalidFunction where the drive does not offer it (a disk image, a host file system
  // that cannot make such files).
  virtual DosResult<std::unique_ptr<DriveFile>> createUnnamed(const DirectoryPath& /*directory*/) {
    return DosError::InvalidFunction;
  }
  // Closes a file from `createUnnamed` under `name`, free in a directory that is there, in
  // one step that never replaces what turned up there meanwhile (AccessDenied, the file
  // gone). `stamp` as for DriveFile::close.
  virtual DosError closeNamed(DriveFile& file, std::optional<DosStamp> stamp, const DirectoryPath& /*directory*/,
                              const std::string& /*name*/) {
    file.close(stamp);
    return DosError::InvalidFunction;
  }
  // A file that may be removed.
  virtual DosError remove(const DirectoryPath& directory, const std::string& name) = 0;
  // `from` is there; with `replacing` the file at `to` (one that may be removed) goes in
  // the same step, else `to` is free.
  virtual DosError rename(const DirectoryPath& fromDirectory, const std::string& fromName,
                          const DirectoryPath& toDirectory, const std::string& toName, bool replacing) = 0;
  // The name is free in a directory that is there; `now` is the DOS clock's.
  virtual DosError makeDirectory(const DirectoryPath& directory, const std::string& name, DosStamp now) = 0;
  // An empty directory other than the root.
  virtual DosError removeDirectory(const DirectoryPath& directory, const std::string& name) = 0;

  // The volume label's entry; an empty name when the disk has none.
  virtual DirEntry label() const = 0;
  virtual DosError setLabel(std::string_view label, DosStamp now) = 0;
  // `reportedFree` in place of the free space the disk has.
  virtual DosResult<DiskFree> diskFree(std::optional<uint64_t> reportedFree) const = 0;
  // The host path of a file or directory (`name` empty: the directory itself), or of the
  // file that would be made; InvalidFunction on a drive whose files have no host path.
  virtual DosResult<std::string> hostPath(const DirectoryPath& directory, const std::string& name) const = 0;

  // Before each use: a disk that another program may have changed meanwhile is read
  // again (a host directory needs nothing: it is the host's own).
  virtual void refresh() {}
  // Around a child program, which may use the same disk: before it, every change is on
  // the disk; after it, the disk is read again.
  virtual DosError handOver() { return DosError::None; }
  virtual void takeBack() {}
  // The user was asked to put in the disk labelled `wantedLabel`, or (empty) another one.
  virtual void changeDisk(std::string_view /*wantedLabel*/) {}
  // Which disk is in the drive, when it has a set to choose from: "disk2.img (2 of 3)".
  virtual std::string diskInDrive() const { return {}; }
  // Why changes made on the disk could not be put on it, when the last attempt failed.
  virtual std::string unsavedChanges() const { return {}; }
};

}  // namespace platform
