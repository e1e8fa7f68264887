#pragma once
// Script images in files: an image file of its own, or the one image a built INSTALL
// carries in its data, which the assembler can overwrite in place.

#include <cstdint>
#include <string>
#include <vector>

#include "install/image/script_image.h"
#include "tools/tool_support/problem.h"

namespace script_language {

tools::Result<std::vector<uint8_t>> readFileBytes(const std::string& path);

// Where the one image of a program file starts (found by its header), or why there is
// none to take: no header at all, or more than one.
tools::Result<long> onlyImageIn(const std::vector<uint8_t>& file, const std::string& path);

// The image a file holds: the whole file when it is exactly an image's size, otherwise
// the one image it carries.
tools::Result<install::ScriptImage> readImageFile(const std::string& path);

// Writes `bytes` to a new file at `path`, through a temporary file beside it, so a failure
// leaves no half-written file and an old file stays as it was.
tools::Result<bool> writeNewFile(const std::string& path, const std::string& bytes);

// Overwrites exactly the image's bytes in the program file at `path`; nothing else of
// the file changes.
tools::Result<bool> writeImageInto(const std::string& path, const install::ScriptImage& image);

}  // namespace script_language
