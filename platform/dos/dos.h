#pragma once
// DOS file services. Each drive letter maps to a host directory, whose names resolve
// case-insensitively and are seen through the 8.3 view, or to the FAT file system of a
// disk image (or of a set of them), seen as a PC saw the disk; every failure is a DOS
// error number. Device names (LPT1, PRN, COM1, ...) open the ports of `Devices`.
//
// On a disk image the disk's own facts stand: names as stored, a search in the order of
// the directory on the disk, the stored dates and attributes (hidden, system, read-only),
// the label's entry, the free space of its FAT. Its changes reach the image file in one
// step as each change another program could look for is made (a file closed, removed or
// renamed, a directory made or removed, the label set, a child program run), so the
// image is never half-written; an image mapped write-protected, or one the user may not
// write, is a write-protected disk (WriteProtected, as a change is tried).
//
// How this DOS behaves on host directories where a choice had to be made:
// - Names a program gives are upper-cased and cut to 8.3, as DOS 6 does: "LONGFILENAME.TXT"
//   opens and creates "LONGFILE.TXT". A host name that is not an 8.3 name as it stands
//   (too long, a blank, a second full stop, a byte from 0x80 up) is invisible.
// - Two host names that read as one 8.3 name (README.TXT and readme.txt): the one spelled
//   exactly as the 8.3 name wins, otherwise the first in byte order of the host names; a
//   search shows the name once, with the size and date of the file that opens.
// - New files and directories get upper-case host names; an existing file keeps its host
//   spelling when it is created anew.
// - A name that DOS cannot hold is FileNotFound where a file is looked for (open, delete,
//   search, rename's old name) and PathNotFound where one is to be made (create, make
//   directory, rename's new name).
// - Host files carry no hidden, system or archive bits: files are reported with ARCHIVE,
//   and READ_ONLY when the owner may not write them; nothing is ever hidden or system.
// - A machine with no drive mapped at all is a PC without disks: every call fails with
//   InvalidDrive. With drives, a start directory outside all of them throws StartupError.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/dos/dos_entry.h"
#include "platform/dos/dos_error.h"

namespace platform {

using FileHandle = uint16_t;

enum class OpenMode : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };
enum class SeekOrigin : uint8_t { Start = 0, Current = 1, End = 2 };

// One directory search (find first / find next). It owns its state, so searches never
// disturb each other.
class DirSearch {
 public:
  DirSearch() = default;
  DirSearch(std::vector<DirEntry> entries, DosError error);
  // The error of the last step: None while an entry is there, FileNotFound or
  // PathNotFound on a failed first search, NoMoreFiles after the last entry.
  DosError error() const { return error_; }
  bool found() const { return error_ == DosError::None; }
  const DirEntry& entry() const { return entries_.at(index_); }
  DosError next();

 private:
  std::vector<DirEntry> entries_;
  size_t index_ = 0;
  DosError error_ = DosError::NoMoreFiles;
};

// The allocation figures of a drive (function 36h): 16-bit values whose product is the
// free space, at most about 2 GB, as DOS reported large drives.
struct DiskFree {
  uint16_t sectorsPerCluster = 0;
  uint16_t availableClusters = 0;
  uint16_t bytesPerSector = 0;
  uint16_t totalClusters = 0;
  uint32_t freeBytes() const { return uint32_t{sectorsPerCluster} * availableClusters * bytesPerSector; }
};

// What a drive letter stands for: a host directory, or a disk image (a regular file, or a
// set of images, or one mapped write-protected), whose FAT file system is then the drive.
struct DriveMapping {
  DriveMapping() = default;
  DriveMapping(std::string root, std::string driveLabel, std::optional<uint64_t> reportedFree)
      : hostRoot(std::move(root)), label(std::move(driveLabel)), freeBytes(reportedFree) {}

  std::string hostRoot;                 // absolute host path: the directory, or the image in the drive
  std::string label;                    // volume label of a directory drive, CP437, up to 11 characters
  std::optional<uint64_t> freeBytes;    // reported free space instead of the disk's
  std::vector<std::string> moreImages;  // the images of the set after the first, absolute
  bool writeProtected = false;          // images only: every change fails as on a protected disk
};

// A read-only view of part of a host file in memory (Dos::mapFileBytes), let go when it goes.
// Bytes the file loses while they are mapped (cut short on the host) read as zeros, and
// shrunk() tells so once the file is shorter than the view: check it after reading them,
// before they are used.
class FileBytes {
 public:
  struct Mapping;
  FileBytes();
  explicit FileBytes(std::unique_ptr<Mapping> mapping);
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  ~FileBytes();
  const uint8_t* data() const;
  size_t size() const;
  // The file is shorter now than the view (a look at the host's file).
  bool shrunk() const;
  // A lost page of the view was read (no look at the host): cheap enough for each line,
  // but blind to a cut inside a page, whose rest reads as zeros with no fault.
  bool faulted() const;

 private:
  std::unique_ptr<Mapping> mapping_;
};

struct DosConfig {
  std::array<std::optional<DriveMapping>, 26> drives;  // index 0 = A:
  int versionMajor = 6;
  int versionMinor = 22;
  // The host directory that is the DOS current directory at start; it must lie inside a
  // drive that is a host directory, unless `startPath` is given.
  std::string startDirectory;
  // The DOS drive and directory to start in (A:\ or C:\ZORTA330), CP437: a start on a
  // disk image, where no host directory can be. Checked as DOS starts.
  std::optional<std::string> startPath;
  // Keep the host process's working directory equal to the DOS current directory (the
  // real machine does; tests leave it alone so that runs in one process stay apart).
  bool followHostDirectory = false;
  std::map<std::string, std::string> environment;  // the DOS environment (COMSPEC, ...)
};

class Dos {
 public:
  Dos(DosConfig config, Devices& devices, Clock& clock);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // --- drives and directories (drive numbers: 0 = A) ---
  int currentDrive() const;
  // A drive that is not ready can be selected, as with DOS; its files fail on use.
  DosError setCurrentDrive(int drive);
  bool driveExists(int drive) const;
  // The current directory of a drive without drive and leading backslash ("ZORTA330",
  // "" at the root), as function 47h gives it.
  DosResult<std::string> currentDirectory(int drive) const;
  // "C:\ZORTA330", or "C:\" at the root.
  std::string currentPath() const;
  // A path on another drive ("D:\WORK") changes that drive's current directory, not the
  // current drive.
  DosError changeDirectory(std::string_view path);
  DosError makeDirectory(std::string_view path);
  DosError removeDirectory(std::string_view path);

  // --- files ---
  // Handles run from 5 (0-4 are DOS's own); 15 files may be open at once, and the 16th
  // open or create fails with TooManyOpenFiles. A device name, in any directory that
  // exists and with any extension, opens its port; NUL swallows output and reads nothing.
  DosResult<FileHandle> open(std::string_view path, OpenMode mode);
  // Creates the file, or empties it when it exists.
  DosResult<FileHandle> create(std::string_view path, uint8_t attributes = 0);
  // Function 5Bh: creates the file only when the name is free, and never empties one.
  // A name held by a file, a directory, a device or a host entry that DOS cannot see
  // gives FileExists.
  DosResult<FileHandle> createNew(std::string_view path);
  // Not DOS functions: a new file written whole before anyone sees it. `createUnnamed`
  // makes it in the directory of `path` without a name, refused as createNew refuses
  // (FileExists for a name that is held), so a run that ends before `closeNamed` leaves
  // nothing at all; InvalidFunction where the drive cannot make such files (a disk image,
  // some host file systems), for the caller to write the file another way. `closeNamed`
  // closes it, dated as a close dates it, under `path` (on the same drive) in one step that
  // never replaces: a name taken meanwhile is AccessDenied, and the file is then gone.
  DosResult<FileHandle> createUnnamed(std::string_view path);
  DosError closeNamed(FileHandle handle, std::string_view path);
  // Fewer bytes than asked for at the end of the file; 0 at its end. A printer or serial
  // port has nothing to read and gives 0 bytes, like a file at its end.
  DosResult<size_t> read(FileHandle handle, std::span<uint8_t> buffer);
  // A count below the size asked for means the disk is full, as with DOS. A port's fault
  // is its error (OutOfPaper, WriteFault, DriveNotReady for a time-out, GeneralFailure);
  // the bytes before the fault have gone out. A write of no bytes writes nothing.
  DosResult<size_t> write(FileHandle handle, std::string_view bytes);
  // Not a DOS function: the pieces one after another, as one write of all of them would
  // write them, gathered by the host without a copy into a buffer where the file is on a
  // host directory, and written one by one elsewhere; the count and its errors are a
  // write's (fewer bytes means the disk is full).
  DosResult<size_t> writeGather(FileHandle handle, std::span<const std::string_view> pieces);
  // Asks the disk for room for `bytes` more from where the file stands, where the host
  // finds room faster so than write by write (a file on a host directory); the file keeps
  // its length, and room left unused is given back when it is closed. DiskFull when the
  // disk has no such room (the writes may still fit, if fewer bytes come); nothing on other
  // disks and devices.
  DosError reserveRoom(FileHandle handle, uint64_t bytes);
  // Not a DOS function: up to `count` bytes from where the file open as `source` stands to
  // where the one open as `copy` stands, copied by the host without passing through the
  // program, the copy dated as a write dates it; fewer only at the source's end, and a
  // full disk is DiskFull. Nothing where the host cannot copy between the two (a port,
  // NUL, a file that is not on a host directory, a file system that refuses): the caller
  // reads and writes instead, from where the files now stand.
  std::optional<DosResult<size_t>> copyFileBytes(FileHandle source, FileHandle copy, size_t count);
  // Not a DOS function: `count` bytes of the file open as `handle` from `offset`, mapped for
  // reading without a copy, wherever the file is on a host directory and that many bytes
  // are there now; the handle's position does not move. Nothing for a port, NUL, a file
  // on a disk image, a handle open only for writing, or a host that refuses: the caller
  // reads instead.
  std::optional<FileBytes> mapFileBytes(FileHandle handle, uint64_t offset, size_t count);
  // Past the end is allowed; before the start (or beyond 4 GB) gives InvalidFunction.
  DosResult<uint32_t> seek(FileHandle handle, int64_t offset, SeekOrigin origin);
  DosResult<uint32_t> length(FileHandle handle);
  DosError close(FileHandle handle);
  DosResult<DosStamp> fileStamp(FileHandle handle);
  // Applied when the file is closed, so writes after it cannot move the date.
  DosError setFileStamp(FileHandle handle, DosStamp stamp);
  DosError remove(std::string_view path);
  // Never replaces: a new name that exists fails with AccessDenied.
  DosError rename(std::string_view from, std::string_view to);
  // Not a DOS function: the host's atomic rename, for a file written beside its place and
  // put there only once it is whole. A file at `to` is replaced in one step, so that it is
  // always there, the old one or the new one; a missing one is made. Refused with
  // AccessDenied as DOS refuses to create over them: a read-only file, a directory, a
  // device, a host entry DOS cannot see. Both names on one drive (NotSameDevice otherwise).
  DosError hostAtomicRename(std::string_view from, std::string_view to);
  // Not a DOS function either (DOS files have no such bit): gives the file open as `copy`
  // the host's execute permission for owner, group and others wherever the file open as
  // `source` has it and the copy may be read by them, so that a program copied from one
  // host directory into another can still be run there. Nothing else of the mode changes.
  DosError carryExecutePermission(FileHandle source, FileHandle copy);
  // For a copy: the date `source` reports set for `copy` as setFileStamp sets it, and its
  // execute permission carried as far as the host lets, with one look at `source`. An
  // error is that of the look at the date.
  DosError carryDateAndExecutePermission(FileHandle source, FileHandle copy);
  // Entries come back in a fixed order: in a subdirectory "." and ".." first (when
  // directories are asked for and the pattern matches them), then by byte order of the
  // upper-cased 8.3 names. With VOLUME_LABEL only the drive's label is searched for; the
  // label belongs to the drive, so "A:*.*" finds it from any directory of A:.
  DirSearch findFirst(std::string_view pattern, uint8_t attributes);

  // --- system ---
  // drive 0 = the current drive, 1 = A, as function 36h counts.
  DosResult<DiskFree> diskFree(int drive) const;
  // Function 440Eh: 0 when the drive (1 = A) is the only letter of its physical drive,
  // else the letter number that is active now. Function 440Fh makes `drive` the active one.
  DosResult<uint8_t> logicalDriveMap(int drive) const;
  DosError setLogicalDrive(int drive);
  // What LABEL does: a disk image's label entry is written; a host directory drive (0 = A)
  // carries this label from now on, as a floppy drive does the label of the next disk put in.
  DosError setVolumeLabel(int drive, std::string_view label);
  // What a user does when a program asks for a disk: a drive with a set of images takes
  // the one labelled `wantedLabel` (blanks and case aside), or with none wanted, or none of
  // that label, the next one of the set. Other drives keep their disk, read afresh.
  void changeDisk(int drive, std::string_view wantedLabel);
  // For each drive with a set of images, which one is in it: "A: disk2.img (2 of 3)"; for
  // each whose last changes could not be written, why: "A: changes not written: ...".
  std::vector<std::string> disksInDrives() const;
  int versionMajor() const;
  int versionMinor() const;
  std::optional<std::string> environment(std::string_view name) const;
  CalendarDate date();
  TimeOfDay time();

  // --- for the platform itself (running children, naming drives for them) ---
  // Called as every service that goes to the host's files or devices begins: the terminal
  // keeps its view of the screen up to date through long work that only calls DOS.
  void setServiceHook(std::function<void()> hook);
  // Called after it as every read and write begins, and may throw to end the run there (the
  // terminal does on a signal from outside): a copy of any length is many of them, and none
  // comes from a destructor, as closes and removals do.
  void setTransferHook(std::function<void()> hook);
  // The host path of a file or directory, or the one a new file would be created as;
  // InvalidFunction on a disk image, whose files have none.
  DosResult<std::string> hostPath(std::string_view path) const;
  // Around a child program, which may use the same disk images: before it runs, every
  // change is in them (the error of one that could not be written); after it, they are
  // read again.
  DosError handOverDisks();
  void takeBackDisks();

  const DosConfig& config() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Packs and unpacks the DOS date and time.
DosStamp packStamp(CalendarDate date, TimeOfDay time);
CalendarDate stampDate(DosStamp stamp);
TimeOfDay stampTime(DosStamp stamp);

}  // namespace platform
