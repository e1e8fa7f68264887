/*
 * Builds a blank script image or copies a given one, reads its parts at fixed offsets, and finds
 * images inside larger files. The readers compute an address from an index without checking it, so
 * callers keep indexes in range. The search relies on the header alone: the marker, the length
 * byte and room for a whole image.
 */
#include "install/image/script_image.h"

#include <algorithm>

namespace install {

ScriptImage::ScriptImage() {
  bytes_.fill(0);
  std::copy(HEADER_MARKER.begin(), HEADER_MARKER.end(), bytes_.begin() + HEADER_MARKER_OFFSET);
  std::fill_n(bytes_.begin() + INSTRUCTION_AREA_OFFSET, INSTRUCTION_AREA_SIZE, SPARE_INSTRUCTION_BYTE);
  std::fill_n(bytes_.begin() + OPERAND_POOL_OFFSET, OPERAND_POOL_SIZE, SPARE_OPERAND_BYTE);
  for (int entry = 0; entry < STRING_COUNT; ++entry) {
    auto* at = bytes_.data() + STRING_TABLE_OFFSET + entry * STRING_ENTRY_SIZE;
    // The length byte states the full width even for a blank entry; the readers go by the filler
    // instead.
    at[0] = TEXT_LENGTH;
    std::fill_n(at + 1, TEXT_LENGTH, TEXT_FILLER);
  }
  for (int entry = 0; entry < MESSAGE_COUNT; ++entry) {
    auto* at = bytes_.data() + MESSAGE_TABLE_OFFSET + entry * MESSAGE_ENTRY_SIZE;
    at[0] = MESSAGE_LENGTH;
    std::fill_n(at + 1, MESSAGE_LENGTH, TEXT_FILLER);
  }
}

ScriptImage::ScriptImage(std::span<const uint8_t, SCRIPT_IMAGE_SIZE> bytes) {
  std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

Instruction ScriptImage::instruction(int programCounter) const {
  const auto* at = bytes_.data() + INSTRUCTION_AREA_OFFSET + programCounter;
  return Instruction{at[0], at[1], at[2], at[3]};
}

uint8_t ScriptImage::poolByte(int entry) const { return bytes_[OPERAND_POOL_OFFSET + entry]; }

std::string ScriptImage::stringText(int entry) const {
  const auto* text = bytes_.data() + STRING_TABLE_OFFSET + entry * STRING_ENTRY_SIZE + 1;
  // Trimmed from the end, so a filler byte between characters stays in the text, whereas
  // messageText stops at the first one.
  int length = TEXT_LENGTH;
  while (length > 0 && text[length - 1] == TEXT_FILLER) --length;
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

std::string ScriptImage::messageText(int entry) const {
  const auto* text = bytes_.data() + MESSAGE_TABLE_OFFSET + entry * MESSAGE_ENTRY_SIZE + 1;
  const auto* end = std::find(text, text + MESSAGE_LENGTH, TEXT_FILLER);
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(end - text));
}

std::string ScriptImage::identificationText() const {
  // The cap keeps a damaged length, say 200, from running into the marker at offset 27.
  const int length = std::min<int>(bytes_[0], IDENTIFICATION_SIZE);
  std::string text;
  for (int i = 1; i <= length; ++i) text += static_cast<char>(bytes_[i] + 1);
  return text;
}

namespace {

// The first image header at `from` or after, or -1.
long nextScriptImage(std::span<const uint8_t> file, size_t from) {
  // Without this test the unsigned subtraction below would wrap for a short file.
  if (file.size() < static_cast<size_t>(SCRIPT_IMAGE_SIZE)) return -1;
  const size_t last = file.size() - SCRIPT_IMAGE_SIZE;
  // Starting 27 bytes in means a marker found always has room for its header before it.
  auto at = file.begin() + static_cast<long>(from) + HEADER_MARKER_OFFSET;
  for (;;) {
    const auto found = std::search(at, file.end(), HEADER_MARKER.begin(), HEADER_MARKER.end());
    if (found == file.end()) return -1;
    const size_t start = static_cast<size_t>(found - file.begin()) - HEADER_MARKER_OFFSET;
    // Later markers start later still, so none of them could fit either.
    if (start > last) return -1;
    if (file[start] <= IDENTIFICATION_SIZE) return static_cast<long>(start);
    // One byte on, not five: the marker's closing 0 may be the opening 0 of the next.
    at = found + 1;
  }
}

}  // namespace

long findScriptImage(std::span<const uint8_t> file) { return nextScriptImage(file, 0); }

std::vector<long> findScriptImages(std::span<const uint8_t> file) {
  std::vector<long> offsets;
  for (long at = nextScriptImage(file, 0); at >= 0; at = nextScriptImage(file, static_cast<size_t>(at) + 1)) {
    offsets.push_back(at);
  }
  return offsets;
}

}  // namespace install
