#pragma once
// The two halves of the manual in the current directory: both must be there, and their
// lengths give the space the joined manual needs.

#include <cstdint>
#include <string_view>

#include "manjoin/manjoin_run.h"

namespace manjoin {

inline constexpr std::string_view ODD_HALF = "ZORTAODD.DOC";
inline constexpr std::string_view EVEN_HALF = "ZORTAEVN.DOC";

// Ends the program with the missing-input screen unless both halves are there.
void requireManualHalves(ManjoinRun& run);

// Both lengths and 2 bytes more, in 32 bits as the program kept it.
int32_t requiredBytes(uint32_t oddLength, uint32_t evenLength);

// Opens both halves for their lengths; failures are not handled.
int32_t measureManualHalves(platform::Dos& dos);

}  // namespace manjoin
