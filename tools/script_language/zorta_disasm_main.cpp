// zorta-disasm: turns a script image back into the source that assembles to it.
#include <array>
#include <cstdio>
#include <string>

#include "tools/script_language/image_file.h"
#include "tools/script_language/output_file.h"
#include "tools/script_language/script_disassembler.h"
#include "tools/tool_support/arguments.h"
#include "tools/tool_support/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-disasm";

constexpr const char* HELP =
    "Usage: zorta-disasm FILE [-o SOURCE] [--glyphs]\n"
    "Writes the source of the script image in FILE: a 28206-byte image file, or a\n"
    "program that carries one image (found by its header). zorta-asm assembles the\n"
    "source back to the same image byte for byte.\n"
    "\n"
    "  -o SOURCE   write the source to SOURCE instead of standard output\n"
    "  --glyphs    show characters from 80h up as their code page 437 glyphs (UTF-8)\n"
    "              instead of \\xHH\n"
    "\n"
    "Exit status: 0 written, 1 FILE carries no single image, 2 not run (usage, a file\n"
    "that cannot be read or written).\n";

// -o takes a value; --glyphs is a bare flag, so it is asked for with has() and not value().
constexpr std::array OPTIONS = {tools::ToolOption{"-o", true}, tools::ToolOption{"--glyphs"}};

// The whole source is built in memory before any output is opened, so a FILE without a single
// image leaves an existing SOURCE as it was.
int disassembleFile(const tools::Arguments& arguments) {
  if (arguments.operands.empty()) return tools::reportUsageProblem(TOOL, "no file named");
  if (arguments.operands.size() > 1) {
    return tools::reportUsageProblem(TOOL, "more than one file named: " + arguments.operands[0] + " and " +
                                               arguments.operands[1]);
  }
  const std::string& file = arguments.operands[0];
  const auto image = script_language::readImageFile(file);
  if (!image) return tools::reportProblem(TOOL, image.error());
  script_language::DisassemblyOptions options;
  // The style is changed only when asked for; otherwise DisassemblyOptions keeps its default,
  // which the help describes as \xHH.
  if (arguments.has("--glyphs")) options.style = script_language::GlyphStyle::Glyphs;
  options.origin = file;
  const std::string source = script_language::disassemble(*image, options);
  // No value means -o was not given, and only then does the source go to standard output.
  const std::optional<std::string> output = arguments.value("-o");
  if (!output) {
    // A pipe or disk that takes the source only in part must not pass for a whole source.
    if (std::fputs(source.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      // Standard output is buffered: fputs can succeed and a full disk show only at fflush, so
      // EXIT_DONE needs both to succeed.
      return tools::reportProblem(TOOL, tools::hostProblem("cannot write to standard output"));
    }
    return tools::EXIT_DONE;
  }
  // The result holds either success or a problem, and reportProblem turns the problem into the
  // exit status.
  const auto written = script_language::writeOutputFile(*output, source);
  return written ? tools::EXIT_DONE : tools::reportProblem(TOOL, written.error());
}

}  // namespace

int main(int argc, char** argv) { return tools::runTool(TOOL, argc, argv, OPTIONS, HELP, disassembleFile); }
