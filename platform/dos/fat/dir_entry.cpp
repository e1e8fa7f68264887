/*
 * Converts between raw 32-byte directory slots, the decoded Entry, and names as text. Typed names
 * become padded 11-character fields, so callers can compare names field by field without parsing.
 * A reader asks slotKind first, because decodeEntry takes any slot at face value.
 */
#include "platform/dos/fat/dir_entry.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/fat/le.h"

namespace platform::fat {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool allowedInName(char c) {
  auto u = static_cast<unsigned char>(c);
  // The cast matters where char is signed: a CP437 letter such as 0x81 would be negative and fail
  // the control-character test.
  if (u < 0x20 || u == 0x7F) return false;
  return std::string_view(" \"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

// Expects `into` already filled with spaces and may leave it half written on failure.
bool fill(std::string_view part, char* into, std::size_t width) {
  if (part.size() > width) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (!allowedInName(part[i])) return false;
    into[i] = upper(part[i]);
  }
  return true;
}

std::string trimmed(const char* from, std::size_t width) {
  std::string text(from, width);
  // For an all-space field the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string Entry::name() const {
  if (isLabel()) return labelText(fields);
  std::string base = trimmed(fields.data(), 8);
  if (!base.empty() && static_cast<uint8_t>(base[0]) == E5_STAND_IN) base[0] = char(DELETED_MARK);
  std::string ext = trimmed(fields.data() + 8, 3);
  return ext.empty() ? base : base + "." + ext;
}

SlotKind slotKind(std::span<const uint8_t> raw) {
  if (raw[0] == 0x00) return SlotKind::End;
  // Tested before the attribute, which a deleted slot keeps: a deleted long-name piece counts as
  // Deleted.
  if (raw[0] == DELETED_MARK) return SlotKind::Deleted;
  if (raw[11] == LONG_NAME_PIECE) return SlotKind::LongName;
  return SlotKind::Used;
}

Entry decodeEntry(std::span<const uint8_t> raw) {
  Entry e;
  std::memcpy(e.fields.data(), raw.data(), e.fields.size());
  e.attributes = raw[11];
  e.time = le16(raw, 22);
  e.date = le16(raw, 24);
  e.firstCluster = le16(raw, 26);
  e.size = le32(raw, 28);
  return e;
}

void encodeEntry(const Entry& e, std::span<uint8_t> raw) {
  std::memcpy(raw.data(), e.fields.data(), e.fields.size());
  raw[11] = e.attributes;
  put16(raw, 22, e.time);
  put16(raw, 24, e.date);
  put16(raw, 26, uint16_t(e.firstCluster));
  put32(raw, 28, e.size);
}

std::optional<NameFields> nameFields(std::string_view name) {
  NameFields f;
  f.fill(' ');
  if (name == "." || name == "..") {
    std::copy(name.begin(), name.end(), f.begin());
    return f;
  }
  // Cutting at the first full stop leaves "B.C" as the extension of "A.B.C", which fill refuses
  // for its full stop.
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || !fill(base, f.data(), 8) || !fill(ext, f.data() + 8, 3)) return std::nullopt;
  // Stored as E5, the name would read back as a deleted slot; name() reverses this.
  if (static_cast<uint8_t>(f[0]) == DELETED_MARK) f[0] = char(E5_STAND_IN);
  return f;
}

std::optional<NameFields> labelFields(std::string_view label) {
  NameFields f;
  f.fill(' ');
  if (label.size() > f.size()) return std::nullopt;
  for (std::size_t i = 0; i < label.size(); ++i) {
    // A label may hold spaces, unlike a file name; the other reserved characters it may not.
    if (label[i] != ' ' && !allowedInName(label[i])) return std::nullopt;
    f[i] = upper(label[i]);
  }
  return f;
}

std::string labelText(const NameFields& fields) { return trimmed(fields.data(), fields.size()); }

}  // namespace platform::fat
