#pragma once
// A script image back to the source that assembles to it byte for byte. Steps are shown by
// name with their operands, targets by label, blocks indented; where the image is not laid
// out as the assembler lays it, directives say so: @operands and @strings for a step
// whose operands or texts start elsewhere, .pool, .string and .message for entries no step
// reads or with other length bytes, and .instruction for a step no source could write
// (an unknown opcode, reads past the pool, a target that is no instruction, a block
// without its end).

#include <string>

#include "install/image/script_image.h"
#include "tools/script_language/quoted_text.h"

namespace script_language {

struct DisassemblyOptions {
  GlyphStyle style = GlyphStyle::Escapes;
  std::string origin;  // named in the first line, where the image came from
};

std::string disassemble(const install::ScriptImage& image, const DisassemblyOptions& options = {});

}  // namespace script_language
