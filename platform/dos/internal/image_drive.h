#pragma once
// A drive that is the FAT file system of a disk image, or of one of a set of images: the
// first of the set is in the drive, and where a program asks for another disk the set
// gives the one with the label asked for, or the next one (as after "drive not ready").
//
// The disk's own facts stand as it stores them: names as stored, a search in the order of
// the directory on the disk, dates, attributes (hidden, system and read-only files, the
// volume label's entry), the free space of the FAT. Changes are held back and reach the
// image in one step at each change that another program could look for: a file closed
// (one made new waits for the next of these: it is often a work file about to be renamed),
// a file removed or renamed, a directory made or removed, the label set, before a child
// program runs, and as the program ends. An image opened read-only, or one the user may not write, is a
// write-protected disk.

#include <memory>
#include <vector>

#include "platform/dos/internal/drive.h"
#include "platform/dos/internal/image_file.h"

namespace platform {

class ImageDrive : public Drive {
 public:
  // `images` as mapped: every one must hold a FAT file system, else StartupError, whose
  // text begins with `variable` (DOS_DRIVE_A) and says what the file holds instead.
  ImageDrive(const std::vector<std::string>& images, bool readOnly, const std::string& variable);

  // DriveNotReady while the image in the drive is gone from the host or cannot be read
  // (the disk was taken out), or was replaced by a file that holds no FAT volume.
  DosError ready(const DirectoryPath& wanted) const override;
  std::optional<std::string> hostRoot() const override { return std::nullopt; }
  DosError directoryThere(const DirectoryPath& directory) const override;
  DosResult<std::optional<DirEntry>> find(const DirectoryPath& directory, const std::string& name) const override;
  DosResult<std::vector<DirEntry>> search(const DirectoryPath& directory, const NameFields& pattern) const override;
  DosResult<std::unique_ptr<DriveFile>> open(const DirectoryPath& directory, const std::string& name,
                                             OpenMode mode) override;
  DosResult<std::unique_ptr<DriveFile>> create(const DirectoryPath& directory, const std::string& name,
                                               uint8_t attributes, CreateKind kind) override;
  DosError remove(const DirectoryPath& directory, const std::string& name) override;
  DosError rename(const DirectoryPath& fromDirectory, const std::string& fromName, const DirectoryPath& toDirectory,
                  const std::string& toName, bool replacing) override;
  DosError makeDirectory(const DirectoryPath& directory, const std::string& name, DosStamp now) override;
  DosError removeDirectory(const DirectoryPath& directory, const std::string& name) override;
  DirEntry label() const override;
  DosError setLabel(std::string_view label, DosStamp now) override;
  DosResult<DiskFree> diskFree(std::optional<uint64_t> reportedFree) const override;
  DosResult<std::string> hostPath(const DirectoryPath& directory, const std::string& name) const override;
  DosError handOver() override;
  void takeBack() override;
  void changeDisk(std::string_view wantedLabel) override;
  std::string diskInDrive() const override;
  std::string unsavedChanges() const override;

 private:
  fat::Volume& volume() const { return *disks_[current_]->volume; }
  // A change made: into the image at once.
  DosError committed(DosError changed);

  std::vector<std::shared_ptr<ImageDisk>> disks_;
  size_t current_ = 0;
};

}  // namespace platform
