#pragma once
// The section of a built program that holds its script image. A program's data can hold the
// image's header bytes by chance elsewhere (a constant, debug information, a sanitizer's
// copy), so a program built from zorta-asm's source names the image's own place.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace script_language {

inline constexpr std::string_view IMAGE_SECTION = ".zorta_script_image";

// Where the image section lies in an ELF program file (offset and size), or nothing when
// the file is no ELF file or has no such section.
struct FileRange {
  size_t offset = 0;
  size_t size = 0;
};
std::optional<FileRange> imageSectionIn(std::span<const uint8_t> file);

}  // namespace script_language
