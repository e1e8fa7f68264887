#pragma once
// Mapping a piece of an open host file into memory for reading, so that a program that
// streams a large file scans the host's page cache in place instead of copying it out: the
// work of Dos::mapFileBytes.
//
// A mapped file cut short on the host would make the next read of a lost page a bus error
// (SIGBUS) that ends the process. A handler catches those that fall in a view, puts zero
// pages in place of the lost ones so the read goes on, and marks the view shrunk; the
// reader checks that before it uses what it read. Views are read by the thread that made
// them, which the signal reaches.

#include <cstdint>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/internal/dos_open_file.h"

namespace platform {

// `count` bytes from `offset`, or nothing when `file` is not a host file open for reading,
// holds fewer bytes than that now, or the host refuses the mapping.
std::optional<FileBytes> mapHostFileBytes(const OpenFile& file, uint64_t offset, size_t count);

}  // namespace platform
