/*
 * Carries out reads, writes, seeks and dating of an open DOS file straight on a host descriptor,
 * turning host errors into DOS ones. The position lives in the descriptor, so reads, writes, seeks
 * and room reservations all start from the same place. Room reserved past the end is remembered
 * until closing, which trims it, dates the file and gives up the descriptor, in that order. A
 * descriptor of -1 marks a file already closed.
 */
#include "platform/dos/internal/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/internal/dos_errno.h"

namespace platform {
namespace {

bool diskIsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Held at the largest DOS position instead of wrapping: a host file of exactly 4 GB would
// otherwise report length 0, and now reports 4294967295.
uint32_t dosLength(off_t length) {
  return length > LARGEST_POSITION ? static_cast<uint32_t>(LARGEST_POSITION) : static_cast<uint32_t>(length);
}

}  // namespace

HostFile::~HostFile() { close(std::nullopt); }

DosResult<size_t> HostFile::read(std::span<uint8_t> buffer) {
  size_t done = 0;
  // The host may return fewer bytes than asked before the end, so only a count of 0 ends the loop
  // early.
  while (done < buffer.size()) {
    const ssize_t count = ::read(descriptor_, buffer.data() + done, buffer.size() - done);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return dosErrorForErrno(errno);
    }
    done += static_cast<size_t>(count);
  }
  return done;
}

DosResult<size_t> HostFile::write(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // A count of 0 would otherwise repeat for ever; errno is looked at only after a failure.
    if (count == 0 || diskIsFull(errno)) break;
    return dosErrorForErrno(errno);
  }
  return done;
}

DosResult<uint32_t> HostFile::seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::Current) {
    base = lseek(descriptor_, 0, SEEK_CUR);
  } else if (origin == SeekOrigin::End) {
    struct stat info {};
    // A failed call leaves -1 here and its reason in errno, as lseek does, so one check below
    // serves both origins.
    base = fstat(descriptor_, &info) == 0 ? info.st_size : -1;
  }
  if (base < 0) return dosErrorForErrno(errno);
  const DosResult<uint32_t> target = seekTarget(base, offset);
  if (target && lseek(descriptor_, *target, SEEK_SET) < 0) return dosErrorForErrno(errno);
  return target;
}

DosResult<uint32_t> HostFile::length() {
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return dosErrorForErrno(errno);
  return dosLength(info.st_size);
}

DosResult<DosStamp> HostFile::stamp() {
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return dosErrorForErrno(errno);
  return times_.stampOf(info.st_mtime);
}

DosError HostFile::reserveRoom(uint64_t bytes) {
  const off_t from = lseek(descriptor_, 0, SEEK_CUR);
  // The host refuses a reservation of zero bytes as invalid, so none is asked for.
  if (from < 0 || bytes == 0) return DosError::None;
  const bool reserved = fallocate(descriptor_, FALLOC_FL_KEEP_SIZE, from, static_cast<off_t>(bytes)) == 0;
  // A refusal for want of room may leave part of it held all the same.
  const bool full = !reserved && diskIsFull(errno);
  roomReserved_ = roomReserved_ || reserved || full;
  // Other refusals, such as a file system without fallocate, count as success, since the writes
  // can still find their blocks as they come.
  return full ? DosError::DiskFull : DosError::None;
}

uint32_t HostFile::executeBits() {
  struct stat info {};
  return fstat(descriptor_, &info) == 0 ? info.st_mode & 0111 : 0;
}

DosResult<FileMarks> HostFile::marks() {
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return dosErrorForErrno(errno);
  return FileMarks{times_.stampOf(info.st_mtime), info.st_mode & 0111};
}

// Cutting the file at its own length gives back the blocks held past it; before the file
// is dated, since the cut dates it.
void HostFile::giveBackRoom() {
  struct stat info {};
  if (roomReserved_ && fstat(descriptor_, &info) == 0) (void)!ftruncate(descriptor_, info.st_size);
}

DosError HostFile::applyStamp(std::optional<DosStamp> stamp) {
  if (!stamp) return DosError::None;
  // The first entry is the access time, left as it is; only the modification time is set.
  const timespec times[2] = {timespec{0, UTIME_OMIT}, times_.instantOf(*stamp)};
  return futimens(descriptor_, times) == 0 ? DosError::None : dosErrorForErrno(errno);
}

DosError HostFile::close(std::optional<DosStamp> stamp) {
  if (descriptor_ < 0) return DosError::None;
  giveBackRoom();
  DosError error = applyStamp(stamp);
  if (::close(descriptor_) != 0 && error == DosError::None) error = dosErrorForErrno(errno);
  // Makes a second close, such as the destructor's, do nothing, even when the host's close
  // reported an error.
  descriptor_ = -1;
  return error;
}

// Dated before it is named, so that no one sees it under its name with another date. The
// link never replaces: a name taken meanwhile is EEXIST.
DosError HostFile::closeAs(std::optional<DosStamp> stamp, const std::string& hostPath) {
  if (descriptor_ < 0 || !unnamed_) {
    close(stamp);
    return DosError::InvalidFunction;
  }
  giveBackRoom();
  DosError error = applyStamp(stamp);
  if (error == DosError::None) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
    // The /proc entry is a symbolic link, so it must be followed for the open file itself to get
    // the name.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, hostPath.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      error = dosErrorForErrno(errno);
    }
  }
  if (::close(descriptor_) != 0 && error == DosError::None) error = dosErrorForErrno(errno);
  descriptor_ = -1;
  return error;
}

}  // namespace platform
