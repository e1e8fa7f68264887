/*
 * Takes a member from a check of its destination, through a fixed buffer, to a staged file that is
 * committed or dropped. The first write error is kept in failure_ while decoding goes on, and
 * closeMember reports it. Calls run createMember, write as often as needed, then closeMember.
 */
#include "install/packed/member_writer.h"

#include <algorithm>

#include "install/files/file_errors.h"
#include "install/run_panels.h"

namespace install {
namespace {

using platform::DosError;
using platform::OpenMode;

// What keeps a file from being written at `path`, told before the member is decoded
// rather than after: 0 when nothing does.
uint16_t obstacleAt(platform::Dos& dos, std::string_view path) {
  const auto writable = dos.open(path, OpenMode::Write);
  if (!writable) return filePanelCode(writable.error());
  dos.close(*writable);
  return 0;
}

}  // namespace

uint16_t MemberWriter::createMember(std::string_view path, bool ask) {
  // A member still open from an earlier call is discarded first.
  closeMember(true);
  const auto existing = dos_.open(path, OpenMode::Read);
  if (existing) {
    dos_.close(*existing);
    if (ask) return PANEL_FILE_EXISTS;
    if (const uint16_t obstacle = obstacleAt(dos_, path)) return obstacle;
  } else if (existing.error() != DosError::FileNotFound) {
    // Only a file not found means the name is free; another error is reported before anything is
    // staged.
    return filePanelCode(existing.error());
  }
  platform::DosResult<StagedFile> staged = StagedFile::create(dos_, path, swept_, HeldName::Replace);
  if (!staged) return filePanelCode(staged.error());
  staged_.emplace(std::move(staged.value()));
  used_ = 0;
  failure_ = 0;
  return 0;
}

void MemberWriter::write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // With 2000 bytes held, a write of 100 takes 48, empties the buffer, then holds the other 52.
    const size_t taken = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.begin(), taken, buffer_.begin() + static_cast<ptrdiff_t>(used_));
    used_ += taken;
    bytes = bytes.subspan(taken);
    if (used_ == buffer_.size()) writeBuffer();
  }
}

// After a failure nothing more is written: the member is lost anyway.
void MemberWriter::writeBuffer() {
  const size_t count = used_;
  // Emptied even when nothing will be written: a buffer left full would give write no room, and
  // its loop would never end.
  used_ = 0;
  if (!staged_ || failure_ != 0 || count == 0) return;
  const DosError written = staged_->write(std::string_view(reinterpret_cast<const char*>(buffer_.data()), count));
  if (written != DosError::None) failure_ = filePanelCode(written);
}

uint16_t MemberWriter::closeMember(bool discard) {
  if (!staged_) return 0;
  if (!discard) writeBuffer();
  if (discard || failure_ != 0) {
    staged_.reset();
    // A discard returns 0 even if a write had failed before it.
    return discard ? 0 : failure_;
  }
  // Stamped after the last write and before the commit, while staged_ still holds the handle.
  dos_.setFileStamp(staged_->handle(), platform::packStamp(dos_.date(), dos_.time()));
  const DosError committed = staged_->commit();
  staged_.reset();
  return committed == DosError::None ? 0 : filePanelCode(committed);
}

}  // namespace install
