/*
 * Builds the text byte by byte, reading each as unsigned so that 0x80 and above print as two hex
 * digits.
 */
#include "platform/terminal/tests/printable_bytes.h"

#include <cstdio>

namespace platform {

std::string printableBytes(std::string_view bytes) {
  std::string text;
  for (unsigned char byte : bytes) {
    if (byte == 0x1B) {
      text += "\\e";
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += static_cast<char>(byte);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    }
  }
  return text;
}

}  // namespace platform
