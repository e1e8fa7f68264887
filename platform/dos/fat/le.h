/*
 * Reads and writes integers byte by byte, so host byte order and alignment do not matter: put32
 * stores 0x12345678 as 78 56 34 12. Callers must make sure the span covers the whole field.
 */
#pragma once
// Little-endian fields of on-disk structures.

#include <cstdint>
#include <span>

namespace platform::fat {

inline uint16_t le16(std::span<const uint8_t> b, std::size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
inline uint32_t le32(std::span<const uint8_t> b, std::size_t at) {
  return uint32_t(le16(b, at)) | uint32_t(le16(b, at + 2)) << 16;
}
inline void put16(std::span<uint8_t> b, std::size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void put32(std::span<uint8_t> b, std::size_t at, uint32_t v) {
  put16(b, at, uint16_t(v));
  put16(b, at + 2, uint16_t(v >> 16));
}

}  // namespace platform::fat
