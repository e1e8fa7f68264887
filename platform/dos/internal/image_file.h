#pragma once
// A file on a disk image, open by the place of its directory entry. Its changes are held
// by the image's volume and reach the image file when it is closed.

#include <memory>

#include "platform/dos/fat/volume.h"
#include "platform/dos/internal/drive.h"

namespace platform {

// One image of a drive's set, with the number of files open on it: an image is read
// afresh only when none are.
struct ImageDisk {
  std::string path;
  std::unique_ptr<fat::Volume> volume;
  int openFiles = 0;

  // Every change held for the image into it, in one step; None when there were none.
  DosError commit();
};

class ImageFile : public DriveFile {
 public:
  // The disk stays while the file is open, whichever disk of the set is in the drive.
  ImageFile(std::shared_ptr<ImageDisk> disk, fat::EntryRef where);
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
};

}  // namespace platform
