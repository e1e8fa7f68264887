#pragma once
// A script's source to its 28206-byte image, or every problem found, each on its line.

#include <optional>
#include <string_view>
#include <vector>

#include "install/script_image.h"
#include "tools/script_language/checked.h"

namespace script_language {

struct Assembly {
  std::optional<install::ScriptImage> image;  // only when there are no errors
  std::vector<Diagnostic> errors;
};

Assembly assemble(std::string_view source);

}  // namespace script_language
