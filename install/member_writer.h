#pragma once
// The member writer: a member's bytes gathered 2048 at a time and written to DOS.
//
// A member is written under a name of its own beside its destination, made with DOS's
// create-new so that no file of the user's is ever emptied, and takes the destination's
// name only once it is whole: a member cut short by a damaged stream or a failed write is
// removed, and a file that was there before stays as it was.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "install/byte_stream.h"
#include "platform/dos.h"

namespace install {

inline constexpr size_t MEMBER_BUFFER_BYTES = 2048;

class MemberWriter : public ByteSink {
 public:
  explicit MemberWriter(platform::Dos& dos) : dos_(dos) {}
  // A member not closed is removed, however the extraction is left.
  ~MemberWriter() override { closeMember(true); }
  MemberWriter(const MemberWriter&) = delete;
  MemberWriter& operator=(const MemberWriter&) = delete;

  // 0; 226 when `ask` is set and the file exists (it is left untouched); or the file
  // error code of what stands in the way: a missing directory, a directory or a read-only
  // file of that name.
  uint16_t createMember(std::string_view path, bool ask);
  void putMemberByte(uint8_t byte);
  void write(std::span<const uint8_t> bytes) override;
  // Unless discarding, writes what is left, dates the file now and puts it in its place.
  // 0, or the file error code of the first failure (101 for a full disk); a discarded or
  // failed member is removed.
  uint16_t closeMember(bool discard);

 private:
  void writeBuffer();
  uint16_t putInPlace();

  platform::Dos& dos_;
  std::optional<platform::FileHandle> handle_;
  std::string temporaryPath_;
  std::string path_;
  std::array<uint8_t, MEMBER_BUFFER_BYTES> buffer_{};
  size_t used_ = 0;
  uint16_t failure_ = 0;
};

}  // namespace install
