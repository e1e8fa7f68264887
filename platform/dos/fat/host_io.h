#pragma once
// The few host file operations the volume code needs, with short reads and writes and
// EINTR handled once here.

#include <cstdint>
#include <span>
#include <string>

#include "platform/dos/fat/status.h"

namespace platform::fat {

// The bytes read; fewer than asked for at the end of the file or on an error.
std::size_t readFully(int fd, uint64_t offset, std::span<uint8_t> into);
bool writeFully(int fd, uint64_t offset, std::span<const uint8_t> from);
// A file in `directory` that has no name, so it disappears with the process. -1 on error.
int openUnnamedTemporary(const std::string& directory);
// ENOSPC and EDQUOT are a full disk; the rest is the host refusing to write.
Status hostFailure(const std::string& what, int err);
std::string directoryOf(const std::string& path);

}  // namespace platform::fat
