#pragma once
// What a directory search finds of a drive's volume label.

#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"

namespace platform {

// The volume-label entry, or none when the label is empty or the pattern misses it.
std::vector<DirEntry> labelMatches(std::string_view label, DosStamp stamp, const NameFields& pattern);

}  // namespace platform
