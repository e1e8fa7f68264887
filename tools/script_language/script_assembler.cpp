#include "tools/script_language/script_assembler.h"

#include "tools/script_language/script_layout.h"
#include "tools/script_language/script_parser.h"
#include "tools/script_language/script_problems.h"

namespace script_language {
namespace {

Assembly failed(const Problems& problems) { return Assembly{std::nullopt, problems.kept(), problems.more()}; }

}  // namespace

Assembly assemble(SourceLines& lines) {
  Problems problems;
  const ScriptSource source = parseScript(lines, problems);
  // A line that could not be read shifts every step after it; what the layout would
  // then say about labels and places would only mislead.
  if (problems.any()) return failed(problems);
  Layout layout = layOut(source);
  for (auto& error : layout.errors) problems.add(std::move(error));
  if (problems.any()) return failed(problems);
  return Assembly{std::move(layout.image), {}, false};
}

Assembly assemble(std::string_view source) {
  TextLines lines(source);
  return assemble(lines);
}

}  // namespace script_language
