#pragma once
// The member writer: a member's bytes gathered 2048 at a time and written to DOS.
//
// A member is written as a staged file: beside an existing file of its name, and put in
// that file's place only once whole, so a member cut short by a damaged stream or a failed
// write leaves nothing behind, and a file that was there before stays as it was.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "install/files/staged_file.h"
#include "install/packed/byte_stream.h"
#include "platform/dos/dos.h"

namespace install {

inline constexpr size_t MEMBER_BUFFER_BYTES = 2048;

class MemberWriter : public ByteSink {
 public:
  MemberWriter(platform::Dos& dos, std::set<std::string>& swept) : dos_(dos), swept_(swept) {}
  MemberWriter(const MemberWriter&) = delete;
  MemberWriter& operator=(const MemberWriter&) = delete;

  // 0; 226 when `ask` is set and the file exists (it is left untouched); or the panel code
  // of what stands in the way: a missing directory, a directory or a read-only file of
  // that name.
  uint16_t createMember(std::string_view path, bool ask);
  void write(std::span<const uint8_t> bytes) override;
  // Unless discarding, writes what is left, dates the file now and puts it in its place.
  // 0, or the panel code of the first failure (101 for a full disk); a discarded or
  // failed member is removed.
  uint16_t closeMember(bool discard);

 private:
  void writeBuffer();

  platform::Dos& dos_;
  std::set<std::string>& swept_;
  // A member not closed is removed, however the extraction is left.
  std::optional<StagedFile> staged_;
  std::array<uint8_t, MEMBER_BUFFER_BYTES> buffer_{};
  size_t used_ = 0;
  uint16_t failure_ = 0;
};

}  // namespace install
