#pragma once
// The 32-byte directory entry and the 8.3 names it holds.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/dos_entry.h"

namespace platform::fat {

// The attribute bits of a piece of a long name, which DOS never shows.
inline constexpr uint8_t LONG_NAME_PIECE = 0x0F;

inline constexpr std::size_t ENTRY_BYTES = 32;
inline constexpr uint8_t DELETED_MARK = 0xE5;
// A name whose first byte really is E5 (a CP437 letter) is stored with 05 instead.
inline constexpr uint8_t E5_STAND_IN = 0x05;

// "README  TXT": name and extension, space-padded, as the entry stores them.
using NameFields = std::array<char, 11>;

struct Entry {
  NameFields fields{};
  uint8_t attributes = 0;
  uint16_t time = 0;  // bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
  uint16_t date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
  uint32_t firstCluster = 0;
  uint32_t size = 0;

  bool isDirectory() const { return attributes & attr::DIRECTORY; }
  bool isLabel() const { return (attributes & attr::VOLUME_LABEL) && attributes != LONG_NAME_PIECE; }
  // "README.TXT", "." or ".."; a label reads as its 11 characters without the padding.
  std::string name() const;
};

enum class SlotKind : uint8_t { End, Deleted, LongName, Used };

SlotKind slotKind(std::span<const uint8_t> raw);
Entry decodeEntry(std::span<const uint8_t> raw);
// Writes the fields this code manages and leaves the rest (creation time, FAT32 bits)
// as they were, so an entry rewritten by us keeps what another system put there.
void encodeEntry(const Entry& entry, std::span<uint8_t> raw);

// The fields of a name as a program gives it: upper-cased ("readme.txt" as "README  TXT").
// None when it is no 8.3 name: empty, over 8 or 3 characters, a second full stop, or a
// character a directory entry cannot hold. "." and ".." are accepted.
std::optional<NameFields> nameFields(std::string_view name);
// A volume label's fields: up to 11 characters, upper-cased, space-padded.
std::optional<NameFields> labelFields(std::string_view label);
std::string labelText(const NameFields& fields);

}  // namespace platform::fat
