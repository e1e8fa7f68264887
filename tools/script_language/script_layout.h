#pragma once
// Lays a ScriptSource out as a script image: each step in its slot, its operands and texts
// where the source says or right after the step before, the directives' entries, spare
// parts as the layout fills them. Reports what only the whole script shows: labels and
// targets, a full pool or table, two things in one entry, blocks without their end.

#include <vector>

#include "install/image/script_image.h"
#include "tools/script_language/diagnostic.h"
#include "tools/script_language/script_source.h"

namespace script_language {

struct Layout {
  install::ScriptImage image;
  std::vector<Diagnostic> errors;
};

Layout layOut(const ScriptSource& source);

}  // namespace script_language
