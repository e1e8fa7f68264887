#include "platform/dos/internal/dos_open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos/dos_stamp.h"
#include "platform/dos/internal/dos_errno.h"

namespace platform {
namespace {

constexpr int64_t LARGEST_POSITION = 0xFFFFFFFF;

bool diskIsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

uint32_t dosLength(off_t length) {
  return length > LARGEST_POSITION ? static_cast<uint32_t>(LARGEST_POSITION) : static_cast<uint32_t>(length);
}

}  // namespace

OpenFile::OpenFile(Kind kind, int descriptor, OpenMode mode, std::unique_ptr<PortStream> stream)
    : kind_(kind), descriptor_(descriptor), mode_(mode), stream_(std::move(stream)) {}

OpenFile OpenFile::hostFile(int descriptor, OpenMode mode) {
  return OpenFile(Kind::HostFile, descriptor, mode, nullptr);
}
OpenFile OpenFile::port(std::unique_ptr<PortStream> stream, OpenMode mode) {
  return OpenFile(Kind::Port, -1, mode, std::move(stream));
}
OpenFile OpenFile::nul(OpenMode mode) { return OpenFile(Kind::Nul, -1, mode, nullptr); }

OpenFile::OpenFile(OpenFile&& other) noexcept
    : kind_(std::exchange(other.kind_, Kind::Closed)), descriptor_(std::exchange(other.descriptor_, -1)),
      mode_(other.mode_), stream_(std::move(other.stream_)), pendingStamp_(other.pendingStamp_),
      changedStamp_(other.changedStamp_) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    close();
    kind_ = std::exchange(other.kind_, Kind::Closed);
    descriptor_ = std::exchange(other.descriptor_, -1);
    mode_ = other.mode_;
    stream_ = std::move(other.stream_);
    pendingStamp_ = other.pendingStamp_;
    changedStamp_ = other.changedStamp_;
  }
  return *this;
}

// A port still open as its handle goes was left in the middle of its output (the run was
// ended from inside a print): what it holds is dropped, not closed, so that a print command
// is stopped with its job instead of being waited for once more.
OpenFile::~OpenFile() {
  if (kind_ == Kind::Port) {
    stream_.reset();
    kind_ = Kind::Closed;
  }
  close();
}

DosResult<size_t> OpenFile::read(std::span<uint8_t> buffer) {
  if (kind_ != Kind::HostFile) return size_t{0};
  if (mode_ == OpenMode::Write) return DosError::AccessDenied;
  size_t done = 0;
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

DosResult<size_t> OpenFile::write(std::string_view bytes) {
  if (mode_ == OpenMode::Read) return DosError::AccessDenied;
  if (kind_ == Kind::Nul) return bytes.size();
  if (kind_ == Kind::Port) {
    const PortWrite written = stream_->write(bytes);
    if (written.condition != PrinterCondition::Ready) return dosErrorForCondition(written.condition);
    return written.accepted;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count == 0 || diskIsFull(errno)) break;
    return dosErrorForErrno(errno);
  }
  return done;
}

DosResult<uint32_t> OpenFile::seek(int64_t offset, SeekOrigin origin) {
  if (kind_ != Kind::HostFile) return uint32_t{0};
  int64_t base = 0;
  if (origin == SeekOrigin::Current) {
    base = lseek(descriptor_, 0, SEEK_CUR);
  } else if (origin == SeekOrigin::End) {
    struct stat info {};
    base = fstat(descriptor_, &info) == 0 ? info.st_size : -1;
  }
  if (base < 0) return dosErrorForErrno(errno);
  const int64_t target = base + offset;
  // Past the end is fine (a write there fills the gap); before the start is not.
  if (target < 0 || target > LARGEST_POSITION) return DosError::InvalidFunction;
  if (lseek(descriptor_, target, SEEK_SET) < 0) return dosErrorForErrno(errno);
  return static_cast<uint32_t>(target);
}

DosResult<uint32_t> OpenFile::length() {
  if (kind_ != Kind::HostFile) return uint32_t{0};
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return dosErrorForErrno(errno);
  return dosLength(info.st_size);
}

DosResult<DosStamp> OpenFile::stamp(DosStamp now) {
  if (kind_ != Kind::HostFile) return now;
  if (const std::optional<DosStamp> dated = closingStamp()) return *dated;
  struct stat info {};
  if (fstat(descriptor_, &info) != 0) return dosErrorForErrno(errno);
  return stampOfHostTime(info.st_mtime);
}

DosError OpenFile::setStamp(DosStamp stamp) {
  if (kind_ == Kind::HostFile) pendingStamp_ = stamp;
  return DosError::None;
}

void OpenFile::markChanged(DosStamp now) {
  if (kind_ == Kind::HostFile) changedStamp_ = now;
}

std::optional<DosStamp> OpenFile::closingStamp() const { return pendingStamp_ ? pendingStamp_ : changedStamp_; }

DosError OpenFile::carryExecuteFrom(const OpenFile& source) {
  if (kind_ != Kind::HostFile || source.kind_ != Kind::HostFile) return DosError::None;
  struct stat from {};
  if (fstat(source.descriptor_, &from) != 0) return dosErrorForErrno(errno);
  const mode_t execute = from.st_mode & 0111;
  if (execute == 0) return DosError::None;
  struct stat to {};
  if (fstat(descriptor_, &to) != 0) return dosErrorForErrno(errno);
  // Read bits sit two places above the execute bits of the same class.
  const mode_t wanted = (to.st_mode & 07777) | (execute & ((to.st_mode & 0444) >> 2));
  if (wanted == (to.st_mode & 07777)) return DosError::None;
  return fchmod(descriptor_, wanted) == 0 ? DosError::None : dosErrorForErrno(errno);
}

DosError OpenFile::close() {
  DosError error = DosError::None;
  if (kind_ == Kind::HostFile) {
    if (const std::optional<DosStamp> dated = closingStamp()) {
      const timespec times[2] = {timespec{0, UTIME_OMIT}, hostTimeOfStamp(*dated)};
      if (futimens(descriptor_, times) != 0) error = dosErrorForErrno(errno);
    }
    if (::close(descriptor_) != 0 && error == DosError::None) error = dosErrorForErrno(errno);
  } else if (kind_ == Kind::Port) {
    // Closed whatever the stream's close does: one that ends the run leaves the stream to
    // go as this function is left, not to be closed again.
    const std::unique_ptr<PortStream> stream = std::move(stream_);
    kind_ = Kind::Closed;
    error = dosErrorForCondition(stream->close());
  }
  kind_ = Kind::Closed;
  descriptor_ = -1;
  pendingStamp_.reset();
  changedStamp_.reset();
  return error;
}

}  // namespace platform
