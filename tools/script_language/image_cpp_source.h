#pragma once
// An image as C++ source: a constant byte array the engine links in as initialised data,
// where a program file keeps it whole (the assembler's --into overwrites it there).

#include <string>

#include "install/image/script_image.h"

namespace script_language {

// Defines `const std::uint8_t NAME[28206]` with external linkage; NAME may be qualified
// by namespaces ("install::PRODUCT_SCRIPT_IMAGE"). `origin` names the source in a comment.
std::string imageAsCppSource(const install::ScriptImage& image, const std::string& qualifiedName,
                             const std::string& origin);

}  // namespace script_language
