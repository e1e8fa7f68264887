#pragma once
// A problem the assembler finds on a line of a script's source.

#include <string>

namespace script_language {

struct Diagnostic {
  int line = 0;
  std::string message;
};

// "zorta330.zis:12: unknown opcode TEXT_ATT", the form editors and build logs point at.
inline std::string formatDiagnostic(const std::string& file, const Diagnostic& diagnostic) {
  return file + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}

}  // namespace script_language
