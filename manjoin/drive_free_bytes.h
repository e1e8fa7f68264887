#pragma once
// Free space on a drive named by the user, as DOS reports it (function 36h).

#include <cstdint>
#include <string_view>

#include "platform/dos.h"

namespace manjoin {

// The free bytes of the drive whose letter is `driveText`, at most 2^31 - 1 as the program
// kept them; InvalidDrive when the text is not one letter, DOS's own error when the drive
// does not exist or is not ready.
platform::DosResult<int32_t> driveFreeBytes(const platform::Dos& dos, std::string_view driveText);

}  // namespace manjoin
