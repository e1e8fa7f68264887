#pragma once
// A file on a disk image, open by the place of its directory entry. Its changes are held
// by the image's volume and reach the image file when it is closed, except for a file made
// new here: that is often a work file still to be renamed into its place, and it reaches
// the image with the next change that commits (its rename), before a child program runs,
// or as the program ends.

#include <memory>
#include <optional>

#include "platform/dos/fat/volume.h"
#include "platform/dos/internal/drive.h"

namespace platform {

// One image of a drive's set, with the number of files open on it: an image is read
// afresh only when none are.
struct ImageDisk {
  std::string path;
  std::unique_ptr<fat::Volume> volume;
  int openFiles = 0;
  // Why the changes held could not be put into the image, for the user after the run;
  // empty again once a commit succeeds.
  std::string problem;
  // Replaced by a file that holds no FAT volume: the drive has no readable disk in it
  // until the image reads again.
  bool unreadable = false;
  int commits = 0;  // commits made: a file made new is in the image once one came after it

  // Every change held for the image into it, in one step; None when there were none.
  DosError commit();
  // Reads it again when another program changed it and nothing of ours is held for it.
  void readAgain();
};

class ImageFile : public DriveFile {
 public:
  // The disk stays while the file is open, whichever disk of the set is in the drive.
  // `madeNew`: the file was made by this open; its close commits only once the image
  // holds its name (a commit came while it was open).
  ImageFile(std::shared_ptr<ImageDisk> disk, fat::EntryRef where, bool madeNew = false);
  ~ImageFile() override;
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  DosResult<size_t> read(std::span<uint8_t> buffer) override;
  DosResult<size_t> write(std::string_view bytes) override;
  DosResult<uint32_t> seek(int64_t offset, SeekOrigin origin) override;
  DosResult<uint32_t> length() override;
  DosResult<DosStamp> stamp() override;
  // A disk keeps no host permissions: a program the host can run (an ELF binary, a script
  // with #!) is one a copy should be able to run, as from a host directory.
  uint32_t executeBits() override;
  DosError close(std::optional<DosStamp> stamp) override;

 private:
  std::shared_ptr<ImageDisk> disk_;
  fat::EntryRef where_;
  uint32_t position_ = 0;
  bool open_ = true;
  std::optional<int> madeAtCommit_;  // the disk's commit count when it was made new here
};

}  // namespace platform
