#pragma once
// A FAT12 or FAT16 volume in an image file, read and changed as DOS would, with every
// change held back until commit() puts all of them into the image in one step.
//
// Paths are DOS paths below the volume's root without a drive: "\DOCS\README.TXT",
// "DOCS/readme.txt" and "" (the root) all work; names are 8.3 and compared upper-cased.
// A name that cannot be an 8.3 name is FileNotFound where a file is looked for and
// PathNotFound where one is to be made.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/fat/commit.h"
#include "platform/dos/fat/dir_entry.h"
#include "platform/dos/fat/geometry.h"
#include "platform/dos/fat/status.h"

namespace platform::fat {

struct OpenOptions {
  bool readOnly = false;
  // Changed sectors beyond this many bytes go to a temporary file beside the image.
  uint64_t spillAboveBytes = uint64_t{64} << 20;
  CommitHook commitHook;  // for tests that stop a commit half-way
};

// Where a directory entry lives: it stays put while the file grows, so it identifies an
// open file. The root directory has no entry; its reference has sector 0 (the boot sector).
struct EntryRef {
  uint64_t sector = 0;
  uint32_t slot = 0;       // the entry's index within that sector
  uint32_t directory = 0;  // first cluster of the directory holding it; 0: the root
  bool isRoot() const { return sector == 0; }
  friend bool operator==(const EntryRef&, const EntryRef&) = default;
};

struct Listed {
  Entry entry;
  EntryRef where;
};

class Volume;
struct OpenOutcome {
  std::unique_ptr<Volume> volume;
  std::string error;  // why there is no volume, for the user
};

class Volume {
 public:
  static OpenOutcome open(const std::string& imagePath, OpenOptions options = {});
  ~Volume();
  Volume(const Volume&) = delete;
  Volume& operator=(const Volume&) = delete;

  const Geometry& geometry() const;
  // False for an image opened read-only, or one whose file or directory we may not
  // write: every change then fails with WriteProtect.
  bool writable() const;

  // --- reading ---
  // The entries of a directory in the order they are stored: "." and ".." of a
  // subdirectory, the root's volume label, hidden and system files. Deleted entries and
  // pieces of long names are left out.
  DosResult<std::vector<Listed>> list(std::string_view directoryPath) const;
  DosResult<Listed> find(std::string_view path) const;
  DosResult<Entry> entryAt(const EntryRef& where) const;
  // Bytes from `offset`, fewer at the file's end. A file whose chain ends before its size
  // gives GeneralFailure when the read reaches past the chain.
  DosResult<std::size_t> read(const EntryRef& file, uint64_t offset, std::span<uint8_t> into) const;
  uint32_t freeClusters() const;
  std::string label() const;  // "" when the root has no label entry

  // --- changing ---
  // A new file of size 0. FileExists when the name is taken (the DOS layer decides
  // whether to truncate instead); AccessDenied when the directory is full.
  DosResult<EntryRef> create(std::string_view path, uint8_t attributes, DosStamp stamp = {});
  // A count below the bytes given means the volume is full. Writing past the end fills
  // the gap with zeros. Marks the file for archiving, as DOS does.
  DosResult<std::size_t> write(const EntryRef& file, uint64_t offset, std::span<const uint8_t> bytes);
  DosError truncate(const EntryRef& file, uint32_t size);
  DosError setStamp(const EntryRef& where, DosStamp stamp);
  DosError setAttributes(std::string_view path, uint8_t attributes);
  // Files only; AccessDenied for a read-only file or a directory.
  DosError remove(std::string_view path);
  // Never replaces (AccessDenied when the new name exists); moves between directories,
  // but never a directory into itself.
  DosError rename(std::string_view from, std::string_view to);
  // The file `from` takes the place of the file `to`, whose clusters are freed: one step,
  // so a commit holds the old file or the new one under that name, never neither.
  // AccessDenied when either is a directory or `to` is read-only.
  DosError replace(std::string_view from, std::string_view to);
  DosError makeDirectory(std::string_view path, DosStamp stamp = {});
  // AccessDenied when it is the root or not empty.
  DosError removeDirectory(std::string_view path);
  // "" removes the label.
  DosError setLabel(std::string_view label, DosStamp stamp = {});

  // --- the image ---
  bool hasChanges() const;
  // Writes a new image with all changes beside the old one and renames it over it. On
  // failure (DiskFull for a full host disk, WriteFault otherwise, GeneralFailure when
  // another program replaced the image since we read it) the image is as it was and the
  // changes are still held.
  Status commit();
  // Reads the image afresh when another program replaced or changed it (compared by
  // inode, size and modification time: one stat when nothing changed). Uncommitted
  // changes are dropped. True when the image had changed.
  DosResult<bool> reload();

  struct State;

 private:
  explicit Volume(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform::fat
