#pragma once
// Free space on a drive named by the user, as DOS reports it (function 36h).

#include <cstdint>
#include <string_view>

#include "platform/dos.h"

namespace manjoin {

// The free bytes of the drive whose letter is `driveText`, or -1 when the text is not one
// letter, the drive does not exist or it is not ready.
int32_t driveFreeBytes(const platform::Dos& dos, std::string_view driveText);

}  // namespace manjoin
