#pragma once
// What a directory search finds in one host directory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/internal/dos_paths.h"

namespace platform {

// Normal files always; directories, hidden and system files only when `attributes` asks
// for them. In a subdirectory "." and ".." come first, as DOS returns them, when
// directories are asked for and the pattern matches them; then name order.
std::vector<DirEntry> directoryMatches(const HostTree& tree, const std::string& hostDirectory, bool root,
                                       const NameFields& pattern, uint8_t attributes);

// The volume-label entry, or none when the label is empty or the pattern misses it.
std::vector<DirEntry> labelMatches(std::string_view label, DosStamp stamp, const NameFields& pattern);

}  // namespace platform
