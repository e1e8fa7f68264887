// zorta-disasm: turns a script image back into the source that assembles to it.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/script_language/image_file.h"
#include "tools/script_language/output_file.h"
#include "tools/script_language/script_disassembler.h"
#include "tools/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-disasm";
constexpr int EXIT_DONE = 0;

constexpr const char* HELP =
    "Usage: zorta-disasm FILE [-o SOURCE] [--glyphs]\n"
    "Writes the source of the script image in FILE: a 28206-byte image file, or a program\n"
    "that carries one image (found by its header). zorta-asm assembles the source back to\n"
    "the same image byte for byte.\n"
    "\n"
    "  -o SOURCE   write the source to SOURCE instead of standard output\n"
    "  --glyphs    show characters from 80h up as their code page 437 glyphs (UTF-8)\n"
    "              instead of \\xHH\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 written, 2 not run (usage, files).\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string file;
  std::string output;
  script_language::DisassemblyOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--help" || arguments[i] == "-h" || arguments[i] == "--version") {
      return tools::printHelpOrVersion(TOOL, arguments[i] != "--version", HELP);
    }
    if (arguments[i] == "--glyphs") {
      options.style = script_language::GlyphStyle::Glyphs;
    } else if (arguments[i] == "-o" && i + 1 < arguments.size()) {
      output = arguments[++i];
    } else if (arguments[i].starts_with("-")) {
      return tools::reportUsageProblem(TOOL, "unknown option " + arguments[i]);
    } else if (file.empty()) {
      file = arguments[i];
    } else {
      return tools::reportProblem(TOOL, "more than one file named: " + file + " and " + arguments[i]);
    }
  }
  if (file.empty()) return tools::reportUsageProblem(TOOL, "no file named");
  const auto image = script_language::readImageFile(file);
  if (!image) return tools::reportProblem(TOOL, image.problem());
  options.origin = file;
  const std::string source = script_language::disassemble(*image, options);
  if (output.empty()) {
    // A pipe or disk that takes the source only in part must not pass for a whole source.
    if (std::fputs(source.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      return tools::reportProblem(TOOL, "cannot write to standard output");
    }
    return EXIT_DONE;
  }
  const auto written = script_language::writeOutputFile(output, source);
  return written ? EXIT_DONE : tools::reportProblem(TOOL, written.problem());
}
