/*
 * Reads and writes go to the volume shared by all files open on the disk, at this file's own
 * position, which moves only by the count that a successful call returns. Opening and closing keep
 * the disk's count of open files. Closing also sends the held changes through ImageDisk::commit,
 * whose commit count tells whether a new file must wait.
 */
#include "platform/dos/internal/image_file.h"

#include <array>

#include "platform/dos/host_program_start.h"

namespace platform {

// A failed commit keeps its message in problem and leaves the count alone, so a new file's close
// still sees no commit since it was made.
DosError ImageDisk::commit() {
  if (!volume->hasChanges()) return DosError::None;
  const fat::Status done = volume->commit();
  problem = done.message;
  if (done.ok()) ++commits;
  return done.error;
}

void ImageDisk::readAgain() {
  if (volume->hasChanges()) return;
  unreadable = !volume->reload();
}

ImageFile::ImageFile(std::shared_ptr<ImageDisk> disk, fat::EntryRef where, bool madeNew)
    : disk_(std::move(disk)), where_(where) {
  if (madeNew) madeAtCommit_ = disk_->commits;
  ++disk_->openFiles;
}

ImageFile::~ImageFile() { close(std::nullopt); }

DosResult<size_t> ImageFile::read(std::span<uint8_t> buffer) {
  const DosResult<size_t> got = disk_->volume->read(where_, position_, buffer);
  if (got) position_ += static_cast<uint32_t>(*got);
  return got;
}

DosResult<size_t> ImageFile::write(std::string_view bytes) {
  const std::span<const uint8_t> from(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const DosResult<size_t> put = disk_->volume->write(where_, position_, from);
  if (put) position_ += static_cast<uint32_t>(*put);
  return put;
}

DosResult<uint32_t> ImageFile::seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::Current) base = position_;
  if (origin == SeekOrigin::End) {
    const DosResult<uint32_t> size = length();
    if (!size) return size.error();
    base = *size;
  }
  const DosResult<uint32_t> target = seekTarget(base, offset);
  if (target) position_ = *target;
  return target;
}

DosResult<uint32_t> ImageFile::length() {
  const DosResult<fat::Entry> entry = disk_->volume->entryAt(where_);
  if (!entry) return entry.error();
  return entry->size;
}

DosResult<DosStamp> ImageFile::stamp() {
  const DosResult<fat::Entry> entry = disk_->volume->entryAt(where_);
  if (!entry) return entry.error();
  return DosStamp{entry->date, entry->time};
}

// Reads from offset 0 without touching position_, and judges only the bytes got, since a file may
// be shorter than the buffer.
uint32_t ImageFile::executeBits() {
  std::array<uint8_t, HOST_PROGRAM_START_BYTES> start{};
  const DosResult<size_t> got = disk_->volume->read(where_, 0, start);
  if (!got) return 0;
  return isHostProgramStart(std::span(start).first(*got)) ? 0111 : 0;
}

DosError ImageFile::close(std::optional<DosStamp> stamp) {
  // The destructor closes too: after an explicit close it must not lower openFiles again.
  if (!open_) return DosError::None;
  open_ = false;
  --disk_->openFiles;
  DosError error = DosError::None;
  // The stamp is set before the commit so that both reach the image together.
  if (stamp) error = disk_->volume->setStamp(where_, *stamp);
  // Made at count 3, a file is skipped while the count is 3 and commits at 4. An empty
  // madeAtCommit_ equals no count, so an existing file goes on to commit.
  if (madeAtCommit_ == disk_->commits) return error;
  const DosError committed = disk_->commit();
  return error != DosError::None ? error : committed;
}

}  // namespace platform
