#pragma once
// One open DOS handle: a file on a drive, a printer or serial port, or NUL.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/dos/dos.h"
#include "platform/dos/internal/drive.h"

namespace platform {

class OpenFile {
 public:
  static OpenFile diskFile(std::unique_ptr<DriveFile> file, OpenMode mode);
  static OpenFile port(std::unique_ptr<PortStream> stream, OpenMode mode);
  static OpenFile nul(OpenMode mode);

  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  // Devices read nothing: a printer has no input, and NUL is empty.
  DosResult<size_t> read(std::span<uint8_t> buffer);
  // On a file a full disk shows as a short count, not as an error. A port's fault is its
  // DOS error; the bytes the port took before it are gone out all the same. A write of no
  // bytes writes nothing (DOS would cut the file at the current position).
  DosResult<size_t> write(std::string_view bytes);
  DosResult<uint32_t> seek(int64_t offset, SeekOrigin origin);
  DosResult<uint32_t> length();
  // `now` is what a device reports.
  DosResult<DosStamp> stamp(DosStamp now);
  // Kept until the file is closed, so that later writes cannot move it.
  DosError setStamp(DosStamp stamp);
  // The file was made, emptied or written at `now`, by the DOS clock: closed, it carries
  // that date and time (unless one was set), as DOS dates what it writes.
  void markChanged(DosStamp now);
  // Execute bits of `source` where this file may be read (Dos::carryExecutePermission);
  // nothing unless both are host files.
  DosError carryExecuteFrom(const OpenFile& source);
  // The date `source` would report (`now` for a device) set for this file's close, and
  // its execute bits carried as far as the host lets, from one look at `source`; an error
  // is that look's.
  DosError carryDateAndExecuteFrom(const OpenFile& source, DosStamp now);
  // DriveFile::reserveRoom for a file open for writing; nothing for others.
  DosError reserveRoom(uint64_t bytes);
  DosError close();
  // A file from Drive::createUnnamed, closed under `name` on `drive` (Drive::closeNamed);
  // InvalidFunction, closed, for any other handle.
  DosError closeNamed(Drive& drive, const DirectoryPath& directory, const std::string& name);

  // The host file's descriptor where this handle may be used so, for a service the host
  // does itself (host_file_copy.h); none for a port, NUL or a handle of the other mode.
  enum class Use { Reading, Writing };
  // A file on a disk image has none: the image's own reads and writes serve it.
  std::optional<int> hostDescriptor(Use use) const {
    const OpenMode refused = use == Use::Reading ? OpenMode::Write : OpenMode::Read;
    if (kind_ != Kind::DiskFile || mode_ == refused || file_->hostDescriptor() < 0) return std::nullopt;
    return file_->hostDescriptor();
  }

 private:
  enum class Kind { DiskFile, Port, Nul, Closed };
  DosError takeExecuteBits(uint32_t execute);
  OpenFile(Kind kind, OpenMode mode, std::unique_ptr<DriveFile> file, std::unique_ptr<PortStream> stream);
  // The date and time the file is to carry when closed, if this handle gives it one.
  std::optional<DosStamp> closingStamp() const;

  Kind kind_ = Kind::Closed;
  OpenMode mode_ = OpenMode::Read;
  std::unique_ptr<DriveFile> file_;
  std::unique_ptr<PortStream> stream_;
  std::optional<DosStamp> pendingStamp_;
  std::optional<DosStamp> changedStamp_;
};

}  // namespace platform
