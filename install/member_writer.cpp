#include "install/member_writer.h"

#include <algorithm>

#include "install/file_error_codes.h"
#include "install/panels.h"
#include "platform/dos_names.h"

namespace install {
namespace {

using platform::DosError;
using platform::OpenMode;

constexpr int LAST_NUMBERED_EXTENSION = 99;

// "$$$" first, then "$01" to "$99".
std::string temporaryExtension(int attempt) {
  if (attempt == 0) return "$$$";
  return std::string{'$', static_cast<char>('0' + attempt / 10), static_cast<char>('0' + attempt % 10)};
}

// The destination with its extension replaced.
std::string withExtension(std::string_view path, std::string_view extension) {
  const size_t nameStart = path.find_last_of("\\:") + 1;
  const size_t stop = path.find('.', nameStart);
  return std::string(path.substr(0, stop)) + "." + std::string(extension);
}

// What keeps a file from being written at `path`: 0 when nothing does.
uint16_t obstacleAt(platform::Dos& dos, std::string_view path) {
  const auto writable = dos.open(path, OpenMode::Write);
  if (!writable) return fileErrorCode(writable.error());
  dos.close(*writable);
  return 0;
}

}  // namespace

uint16_t MemberWriter::createMember(std::string_view path, bool ask) {
  closeMember(true);
  const auto existing = dos_.open(path, OpenMode::Read);
  if (existing) {
    dos_.close(*existing);
    if (ask) return PANEL_FILE_EXISTS;
    if (const uint16_t obstacle = obstacleAt(dos_, path)) return obstacle;
  } else if (existing.error() != DosError::FileNotFound) {
    return fileErrorCode(existing.error());
  }
  for (int attempt = 0; attempt <= LAST_NUMBERED_EXTENSION; ++attempt) {
    const std::string temporary = withExtension(path, temporaryExtension(attempt));
    // A member may itself be named like a temporary file; it never takes its own name.
    if (platform::upperAscii(temporary) == platform::upperAscii(path)) continue;
    const auto created = dos_.createNew(temporary);
    if (created) {
      handle_ = *created;
      temporaryPath_ = temporary;
      path_ = path;
      used_ = 0;
      failure_ = 0;
      return 0;
    }
    if (created.error() != DosError::FileExists) return fileErrorCode(created.error());
  }
  return fileErrorCode(DosError::FileExists);
}

void MemberWriter::putMemberByte(uint8_t byte) {
  buffer_[used_++] = byte;
  if (used_ == buffer_.size()) writeBuffer();
}

void MemberWriter::write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const size_t taken = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.begin(), taken, buffer_.begin() + static_cast<ptrdiff_t>(used_));
    used_ += taken;
    bytes = bytes.subspan(taken);
    // Emptied as soon as it is full, so there is room at each turn and the loop moves on.
    if (used_ == buffer_.size()) writeBuffer();
  }
}

// After a failure nothing more is written: the member is lost anyway.
void MemberWriter::writeBuffer() {
  const size_t count = used_;
  used_ = 0;
  if (!handle_ || failure_ != 0 || count == 0) return;
  const auto written =
      dos_.write(*handle_, std::string_view(reinterpret_cast<const char*>(buffer_.data()), count));
  if (!written) {
    failure_ = fileErrorCode(written.error());
  } else if (*written < count) {
    failure_ = FILE_ERROR_DISK_FULL;
  }
}

uint16_t MemberWriter::closeMember(bool discard) {
  if (!handle_) return 0;
  if (!discard) {
    writeBuffer();
    dos_.setFileStamp(*handle_, platform::packStamp(dos_.date(), dos_.time()));
  }
  const DosError closed = dos_.close(*handle_);
  handle_.reset();
  if (closed != DosError::None && failure_ == 0) failure_ = fileErrorCode(closed);
  const uint16_t failure = failure_;
  if (discard || failure != 0) {
    dos_.remove(temporaryPath_);
    return discard ? 0 : failure;
  }
  return putInPlace();
}

// DOS rename never replaces, so an old file goes first; should the rename then fail, the
// whole new member stays under its own name.
uint16_t MemberWriter::putInPlace() {
  const DosError removed = dos_.remove(path_);
  if (removed != DosError::None && removed != DosError::FileNotFound) {
    dos_.remove(temporaryPath_);
    return fileErrorCode(removed);
  }
  const DosError renamed = dos_.rename(temporaryPath_, path_);
  return renamed == DosError::None ? 0 : fileErrorCode(renamed);
}

}  // namespace install
