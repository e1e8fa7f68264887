/*
 * Serves reads, writes, seeks and dating for one open handle, choosing by its kind between a
 * drive's file, a port's stream and plain fixed answers. Date changes are gathered in the handle
 * and reach the file when it is closed. Closing or moving from a handle turns its kind to Closed,
 * which is what keeps later calls away from the pointers it has given up.
 */
#include "platform/dos/internal/dos_open_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/dos/internal/dos_errno.h"

namespace platform {

OpenFile::OpenFile(Kind kind, OpenMode mode, std::unique_ptr<DriveFile> file, std::unique_ptr<PortStream> stream)
    : kind_(kind), mode_(mode), file_(std::move(file)), stream_(std::move(stream)) {}

OpenFile OpenFile::diskFile(std::unique_ptr<DriveFile> file, OpenMode mode) {
  return OpenFile(Kind::DiskFile, mode, std::move(file), nullptr);
}
OpenFile OpenFile::port(std::unique_ptr<PortStream> stream, OpenMode mode) {
  return OpenFile(Kind::Port, mode, nullptr, std::move(stream));
}
OpenFile OpenFile::nul(OpenMode mode) { return OpenFile(Kind::Nul, mode, nullptr, nullptr); }

// The source becomes Closed, so its destructor finds nothing to close and does not reach through
// the emptied pointers.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : kind_(std::exchange(other.kind_, Kind::Closed)), mode_(other.mode_), file_(std::move(other.file_)),
      stream_(std::move(other.stream_)), pendingStamp_(other.pendingStamp_), changedStamp_(other.changedStamp_) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    // What this handle held is closed before it is replaced; an error from that close is dropped,
    // as an assignment has no way to return it.
    close();
    kind_ = std::exchange(other.kind_, Kind::Closed);
    mode_ = other.mode_;
    file_ = std::move(other.file_);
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
  // The kind is asked before the mode, so a device opened for writing reads as empty instead of
  // refusing.
  if (kind_ != Kind::DiskFile) return size_t{0};
  if (mode_ == OpenMode::Write) return DosError::AccessDenied;
  return file_->read(buffer);
}

DosResult<size_t> OpenFile::write(std::string_view bytes) {
  // Here the mode comes first: a port or NUL opened for reading refuses the write too.
  if (mode_ == OpenMode::Read) return DosError::AccessDenied;
  if (kind_ == Kind::Nul) return bytes.size();
  if (kind_ == Kind::Port) {
    const PortWrite written = stream_->write(bytes);
    if (written.condition != PrinterCondition::Ready) return dosErrorForCondition(written.condition);
    return written.accepted;
  }
  if (kind_ != Kind::DiskFile || bytes.empty()) return size_t{0};
  return file_->write(bytes);
}

DosResult<uint32_t> OpenFile::seek(int64_t offset, SeekOrigin origin) {
  if (kind_ != Kind::DiskFile) return uint32_t{0};
  return file_->seek(offset, origin);
}

DosResult<uint32_t> OpenFile::length() {
  if (kind_ != Kind::DiskFile) return uint32_t{0};
  return file_->length();
}

DosResult<DosStamp> OpenFile::stamp(DosStamp now) {
  if (kind_ != Kind::DiskFile) return now;
  // The file gets its new date at close, so until then the date it is going to have is reported in
  // place of the one it still carries.
  if (const std::optional<DosStamp> dated = closingStamp()) return *dated;
  return file_->stamp();
}

DosError OpenFile::setStamp(DosStamp stamp) {
  if (kind_ == Kind::DiskFile) pendingStamp_ = stamp;
  return DosError::None;
}

void OpenFile::markChanged(DosStamp now) {
  if (kind_ == Kind::DiskFile) changedStamp_ = now;
}

// A date set by the program wins over the date of a change, whichever came first.
std::optional<DosStamp> OpenFile::closingStamp() const { return pendingStamp_ ? pendingStamp_ : changedStamp_; }

DosError OpenFile::carryExecuteFrom(const OpenFile& source) {
  if (kind_ != Kind::DiskFile || source.kind_ != Kind::DiskFile) return DosError::None;
  return takeExecuteBits(source.file_->executeBits());
}

// The source is looked at before this handle is altered, so an error leaves the pending date as it
// was. Failing to carry the execute bits is not reported.
DosError OpenFile::carryDateAndExecuteFrom(const OpenFile& source, DosStamp now) {
  if (source.kind_ != Kind::DiskFile) return setStamp(now);
  const DosResult<FileMarks> marks = source.file_->marks();
  if (!marks) return marks.error();
  // The source may itself have a date waiting for its close, which goes before the one its file
  // carries now.
  setStamp(source.closingStamp().value_or(marks->stamp));
  if (kind_ == Kind::DiskFile) (void)takeExecuteBits(marks->executeBits);
  return DosError::None;
}

// Execute bits are added, not taken away, and just for classes that may read. With a mode of 0640
// and `execute` 0111, the read bits 0440 shift to 0110, so the file becomes 0750.
DosError OpenFile::takeExecuteBits(uint32_t execute) {
  const int to = file_->hostDescriptor();
  // A negative descriptor means there is no host file whose mode could be changed.
  if (to < 0 || execute == 0) return DosError::None;
  struct stat toInfo {};
  if (fstat(to, &toInfo) != 0) return dosErrorForErrno(errno);
  // Read bits sit two places above the execute bits of the same class.
  const mode_t wanted = (toInfo.st_mode & 07777) | (execute & ((toInfo.st_mode & 0444) >> 2));
  if (wanted == (toInfo.st_mode & 07777)) return DosError::None;
  return fchmod(to, wanted) == 0 ? DosError::None : dosErrorForErrno(errno);
}

DosError OpenFile::reserveRoom(uint64_t bytes) {
  if (kind_ != Kind::DiskFile || mode_ == OpenMode::Read) return DosError::None;
  return file_->reserveRoom(bytes);
}

// Closing twice is harmless: the second call finds the kind Closed and returns None. The handle is
// given up even when the close reports an error.
DosError OpenFile::close() {
  DosError error = DosError::None;
  if (kind_ == Kind::DiskFile) {
    error = file_->close(closingStamp());
    file_.reset();
  } else if (kind_ == Kind::Port) {
    // Closed whatever the stream's close does: one that ends the run leaves the stream to
    // go as this function is left, not to be closed again.
    const std::unique_ptr<PortStream> stream = std::move(stream_);
    kind_ = Kind::Closed;
    error = dosErrorForCondition(stream->close());
  }
  kind_ = Kind::Closed;
  pendingStamp_.reset();
  changedStamp_.reset();
  return error;
}

// The handle ends up closed on each path, whether or not the drive managed to give the file its
// name, so a caller cannot try again with it.
DosError OpenFile::closeNamed(Drive& drive, const DirectoryPath& directory, const std::string& name) {
  if (kind_ != Kind::DiskFile) {
    close();
    return DosError::InvalidFunction;
  }
  const DosError error = drive.closeNamed(*file_, closingStamp(), directory, name);
  file_.reset();
  kind_ = Kind::Closed;
  pendingStamp_.reset();
  changedStamp_.reset();
  return error;
}

}  // namespace platform
