/*
 * Builds the C++ text of a script image in one string: a heading, the includes, an optional
 * namespace, then the array with its bytes in hexadecimal. The array length comes from
 * SCRIPT_IMAGE_SIZE and the values from the image's own bytes.
 */
#include "tools/script_language/image_cpp_source.h"

#include <cstdio>

#include "tools/script_language/image_section.h"

namespace script_language {
namespace {

constexpr int BYTES_PER_LINE = 16;

}  // namespace

std::string imageAsCppSource(const install::ScriptImage& image, const std::string& qualifiedName,
                             const std::string& origin) {
  // The last :: parts the namespace from the name, so a::b::C gives a::b and C; a name without one
  // gets no namespace block.
  const size_t split = qualifiedName.rfind("::");
  const std::string space = split == std::string::npos ? std::string() : qualifiedName.substr(0, split);
  const std::string name = split == std::string::npos ? qualifiedName : qualifiedName.substr(split + 2);
  const std::string size = std::to_string(install::SCRIPT_IMAGE_SIZE);
  std::string out = "// Made by zorta-asm from " + origin + ": change the script, not this file.\n";
  out += "#include <cstdint>\n\n";
  if (!space.empty()) out += "namespace " + space + " {\n\n";
  // A const at namespace scope has internal linkage in C++ unless it was declared extern before.
  out += "extern const std::uint8_t " + name + "[" + size + "];\n";
  // Its own section, so that the tools find this image and no chance copy of its header.
  out += "[[gnu::section(\"" + std::string(IMAGE_SECTION) + "\")]] const std::uint8_t " + name + "[" + size + "] = {\n";
  const auto& bytes = image.bytes();
  for (size_t at = 0; at < bytes.size(); at += BYTES_PER_LINE) {
    out += "   ";
    // The second bound serves the last line: 28206 bytes make 1762 full lines and one of 14.
    for (size_t i = at; i < at + BYTES_PER_LINE && i < bytes.size(); ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[i]);
      out += hex;
    }
    out += "\n";
  }
  out += "};\n";
  if (!space.empty()) out += "\n}  // namespace " + space + "\n";
  return out;
}

}  // namespace script_language
