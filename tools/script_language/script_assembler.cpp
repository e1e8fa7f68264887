#include "tools/script_language/script_assembler.h"

#include "tools/script_language/script_layout.h"
#include "tools/script_language/script_parser.h"

namespace script_language {

Assembly assemble(std::string_view source) {
  ParsedScript parsed = parseScript(source);
  // A line that could not be read shifts every step after it; what the layout would
  // then say about labels and places would only mislead.
  if (!parsed.errors.empty()) return Assembly{std::nullopt, std::move(parsed.errors)};
  Layout layout = layOut(parsed.source);
  if (!layout.errors.empty()) return Assembly{std::nullopt, std::move(layout.errors)};
  return Assembly{std::move(layout.image), {}};
}

}  // namespace script_language
