/*
 * Finds the script image's section in an ELF file held in memory by walking its section header
 * table and comparing names. Offsets and sizes read from the file are checked against its length
 * before they are followed, so a truncated or damaged file gives no range instead of a read
 * outside the span.
 */
#include "tools/script_language/image_section.h"

#include <elf.h>

#include <cstring>

namespace script_language {
namespace {

template <class T>
std::optional<T> readAt(std::span<const uint8_t> file, uint64_t offset) {
  // The offset is compared first, so the unsigned subtraction cannot wrap.
  if (offset > file.size() || file.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  // Copied because the offset may not be aligned for T.
  std::memcpy(&value, file.data() + offset, sizeof(T));
  return value;
}

bool fits(std::span<const uint8_t> file, uint64_t offset, uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

}  // namespace

// Only the 64-bit little-endian form the host builds; any other file is searched whole.
std::optional<FileRange> imageSectionIn(std::span<const uint8_t> file) {
  const auto header = readAt<Elf64_Ehdr>(file, 0);
  if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
      header->e_ident[EI_DATA] != ELFDATA2LSB || header->e_shentsize != sizeof(Elf64_Shdr)) {
    return std::nullopt;
  }
  // e_shstrndx is the index of the section that holds the names of all the others.
  const auto names = readAt<Elf64_Shdr>(file, header->e_shoff + uint64_t{header->e_shstrndx} * sizeof(Elf64_Shdr));
  if (!names || !fits(file, names->sh_offset, names->sh_size)) return std::nullopt;
  for (uint64_t index = 0; index < header->e_shnum; ++index) {
    const auto section = readAt<Elf64_Shdr>(file, header->e_shoff + index * sizeof(Elf64_Shdr));
    if (!section || section->sh_name >= names->sh_size) continue;
    const char* name = reinterpret_cast<const char*>(file.data() + names->sh_offset + section->sh_name);
    // The name may use only what is left of the table, which bounds strnlen when no zero byte ends
    // it.
    const size_t room = names->sh_size - section->sh_name;
    if (strnlen(name, room) != IMAGE_SECTION.size() ||
        IMAGE_SECTION.compare(0, room, name, IMAGE_SECTION.size()) != 0) {
      continue;
    }
    // A NOBITS section takes up no bytes in the file, so its offset and size describe nothing to
    // search.
    if (section->sh_type == SHT_NOBITS || !fits(file, section->sh_offset, section->sh_size)) return std::nullopt;
    return FileRange{section->sh_offset, section->sh_size};
  }
  return std::nullopt;
}

}  // namespace script_language
