#pragma once
// Copying bytes from one open host file to another inside the host (copy_file_range, and
// for a large copy splice through a pipe of our own), so that they never pass through the
// program: the work of Dos::copyFileBytes.

#include <cstddef>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/internal/dos_open_file.h"

namespace platform {

// Up to `count` bytes from where `source` stands to where `copy` stands, both moved on by
// what was copied; fewer only at the source's end. A full disk is DiskFull, another
// failure its DOS error. Nothing when either is not a host file open for that use (a port,
// NUL, a file that is not on a host directory) or the host refuses (two file systems it
// cannot copy between, one without the call): the caller reads and writes instead, from
// where the files now stand.
std::optional<DosResult<size_t>> copyHostFileBytes(const OpenFile& source, OpenFile& copy, size_t count);

}  // namespace platform
