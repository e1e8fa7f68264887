#pragma once
// The file a tool writes its output to when the user names it (-o). A regular file or a
// new name is made anew and renamed into place when whole; a symbolic link is followed, so
// the file it names is the one replaced and the link stays; anything else (a device, a
// FIFO) is written as it is, since renaming over it would put a plain file in its place.

#include <string>

#include "tools/script_language/new_file.h"
#include "tools/tool_support/problem.h"

namespace script_language {

tools::Result<NewFile> openOutputFile(const std::string& path);

// Writes `bytes` to the output file `path`, whole or with the failure reported.
tools::Result<bool> writeOutputFile(const std::string& path, const std::string& bytes);

}  // namespace script_language
