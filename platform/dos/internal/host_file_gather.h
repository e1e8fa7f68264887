#pragma once
// Writing many pieces of memory to an open file as one stream: the work of
// Dos::writeGather. On a host file the host gathers them itself (writev), so that a
// program joining pieces from several places copies no byte of them into a buffer first.

#include <span>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/internal/dos_open_file.h"

namespace platform {

// The pieces in order, as one write of all of them would write them; fewer bytes only on
// a full disk. Where `file` is not a host file open for writing (a file on a disk image, a
// port, NUL), each piece goes through the file's ordinary write, which stops at the first
// that comes back short or fails. The file is marked changed at `now` once a byte is
// written.
DosResult<size_t> writeGathered(OpenFile& file, std::span<const std::string_view> pieces, DosStamp now);

}  // namespace platform
