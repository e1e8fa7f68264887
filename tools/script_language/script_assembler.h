#pragma once
// A script's source to its 28206-byte image, or the problems found, each on its line.

#include <optional>
#include <string_view>
#include <vector>

#include "install/image/script_image.h"
#include "tools/script_language/diagnostic.h"
#include "tools/script_language/source_lines.h"

namespace script_language {

struct Assembly {
  std::optional<install::ScriptImage> image;  // only when there are no errors
  std::vector<Diagnostic> errors;             // the first ones, in line order
  bool moreErrors = false;                    // there were more than `errors` holds
};

Assembly assemble(SourceLines& lines);
// A source held whole already.
Assembly assemble(std::string_view source);

}  // namespace script_language
