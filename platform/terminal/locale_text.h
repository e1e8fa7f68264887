#pragma once
// Host text in the locale's character set (LC_CTYPE, as setlocale(LC_CTYPE, "") chose it)
// and the programs' CP437, both ways: the command line comes in as the user typed it, and
// the lines told on stderr go out as the terminal shows them, as the screen does.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Bytes in the locale's character set to CP437; a character CP437 lacks, and a byte that
// is no character of the set, becomes `missing`. ASCII stays as it is.
std::string localeToCp437(std::string_view bytes, uint8_t missing);

// CP437 to the locale's character set, each byte as the screen shows it: a glyph the set
// lacks becomes its ASCII stand-in, and a control code never goes out as one.
std::string cp437ToLocale(std::string_view text);

}  // namespace platform
