#pragma once
// The tools' flags are 16-bit integers: -1 for true, 0 for false, and any non-zero value
// counts as set. Deliberately not bool: a flag read from PRINTERS.FLG may hold any number
// and still counts as set, and the -1 a test expects is the value the tools stored.

#include <cstdint>

namespace console {

using Flag = int16_t;
inline constexpr Flag TRUE_FLAG = -1;
inline constexpr Flag FALSE_FLAG = 0;

constexpr Flag flagOf(bool value) { return value ? TRUE_FLAG : FALSE_FLAG; }

}  // namespace console
