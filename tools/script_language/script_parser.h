#pragma once
// Reads a script's source into a ScriptSource, checking what each line can tell on its
// own: opcodes, operand counts and kinds, byte ranges, text lengths, program counters.
// What needs the whole script (labels, the layout, blocks) is checked by the layout.

#include <string_view>
#include <vector>

#include "tools/script_language/checked.h"
#include "tools/script_language/script_source.h"

namespace script_language {

struct ParsedScript {
  ScriptSource source;
  std::vector<Diagnostic> errors;
};

ParsedScript parseScript(std::string_view text);

}  // namespace script_language
