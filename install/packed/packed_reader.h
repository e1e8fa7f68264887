#pragma once
// The member reader: a packed install file read from DOS in blocks of 2048 bytes and
// handed to the name reader and the decoder a byte at a time.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "install/packed/byte_stream.h"
#include "platform/dos/dos.h"

namespace install {

inline constexpr size_t PACKED_BLOCK_BYTES = 2048;

class PackedReader : public ByteSource {
 public:
  explicit PackedReader(platform::Dos& dos) : dos_(dos) {}
  ~PackedReader() override { closePacked(); }
  PackedReader(const PackedReader&) = delete;
  PackedReader& operator=(const PackedReader&) = delete;

  // 0, or the panel code of the failure to open it (read-only).
  uint16_t openPacked(std::string_view path);
  void closePacked();

 private:
  bool refill() override;

  platform::Dos& dos_;
  std::optional<platform::FileHandle> handle_;
  std::array<uint8_t, PACKED_BLOCK_BYTES> block_{};
};

}  // namespace install
