#pragma once
// Reads a script's source into a ScriptSource, checking what each line can tell on its
// own: opcodes, operand counts and kinds, byte ranges, text lengths, program counters.
// What needs the whole script (labels, the layout, blocks) is checked by the layout.

#include "tools/script_language/script_problems.h"
#include "tools/script_language/script_source.h"
#include "tools/script_language/source_lines.h"

namespace script_language {

// The script as far as it could be read; its problems go to `problems`, and reading stops
// once there are more than are kept.
ScriptSource parseScript(SourceLines& lines, Problems& problems);

}  // namespace script_language
