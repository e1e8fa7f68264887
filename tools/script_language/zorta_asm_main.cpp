// zorta-asm: assembles an install script's source into its 28206-byte image.
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/script_language/image_cpp_source.h"
#include "tools/script_language/image_file.h"
#include "tools/script_language/output_file.h"
#include "tools/script_language/script_assembler.h"
#include "tools/tool_support/arguments.h"
#include "tools/tool_support/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-asm";

constexpr const char* HELP =
    "Usage: zorta-asm SOURCE [-o IMAGE | --into PROGRAM | --cpp NAME -o FILE]\n"
    "Assembles an install script's source into the 28206-byte script image INSTALL\n"
    "runs. With no output named, only checks the script.\n"
    "\n"
    "  -o IMAGE         write the image to the file IMAGE\n"
    "  --into PROGRAM   write the image over the one a built INSTALL program carries,\n"
    "                   in place (the program must carry exactly one)\n"
    "  --cpp NAME       with -o FILE: write C++ source that defines the image as the\n"
    "                   constant byte array NAME (which may name its namespace,\n"
    "                   ns::NAME)\n"
    "\n"
    "Problems are reported as SOURCE:LINE: message, the first 50 of them (then\n"
    "\"... and more\"); on any problem nothing is written.\n"
    "Exit status: 0 assembled, 1 problems in the script or a PROGRAM that carries no\n"
    "single image, 2 not run (usage, a file that cannot be read or written).\n";

// The true marks an option that takes a value, which takeOptions reads with value().
constexpr std::array OPTIONS = {
    tools::ToolOption{"-o", true},
    tools::ToolOption{"--into", true},
    tools::ToolOption{"--cpp", true},
};

// An empty string stands for an option that was not given, so -o "" counts the same as no -o at
// all. takeOptions fills source from the one operand.
struct Options {
  std::string source;
  std::string output;
  std::string into;
  std::string cppName;
};

// The options, or the usage problem that keeps the tool from running.
tools::Result<Options> takeOptions(const tools::Arguments& arguments) {
  if (arguments.operands.empty()) return tools::Problem{"no source named"};
  if (arguments.operands.size() > 1) {
    return tools::Problem{"more than one source named: " + arguments.operands[0] + " and " + arguments.operands[1]};
  }
  const Options options{.source = arguments.operands[0],
                        .output = arguments.value("-o").value_or(""),
                        .into = arguments.value("--into").value_or(""),
                        .cppName = arguments.value("--cpp").value_or("")};
  // The order decides the message: --into P --cpp N fails here for want of -o, before the --into
  // rule is reached. After both checks cppName implies output, and into stands alone, which
  // writeOutput relies on.
  if (!options.cppName.empty() && options.output.empty()) return tools::Problem{"--cpp needs -o FILE"};
  if (!options.into.empty() && (!options.output.empty() || !options.cppName.empty())) {
    return tools::Problem{"--into writes the image into a program; it does not go with -o or --cpp"};
  }
  return options;
}

// written starts as true, so with no output named no branch runs and the result is EXIT_DONE: the
// script was only checked.
int writeOutput(const Options& options, const install::ScriptImage& image) {
  tools::Result<bool> written = true;
  // cppName must be tested before output: --cpp NAME comes with -o FILE, so both are set, and
  // testing output first would write raw bytes where C++ source was asked for.
  if (!options.into.empty()) {
    written = script_language::writeImageInto(options.into, image);
  } else if (!options.cppName.empty()) {
    // Only the last part of the source path is passed on, setup.src for scripts/setup.src, which
    // keeps the directory out of the generated text.
    written = script_language::writeOutputFile(
        options.output,
        script_language::imageAsCppSource(image, options.cppName, std::filesystem::path(options.source).filename()));
  } else if (!options.output.empty()) {
    // The length goes with the pointer, so zero bytes in the image do not end the string early.
    written = script_language::writeOutputFile(
        options.output, std::string(reinterpret_cast<const char*>(image.bytes().data()), image.bytes().size()));
  }
  return written ? tools::EXIT_DONE : tools::reportProblem(TOOL, written.error());
}

int assembleSource(const tools::Arguments& arguments) {
  const tools::Result<Options> options = takeOptions(arguments);
  if (!options) return tools::reportUsageProblem(TOOL, options.error().message);
  // The pointer closes the file on each way out of the function. A failed fopen leaves it null,
  // and then fclose is not called.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(std::fopen(options->source.c_str(), "rb"), std::fclose);
  if (!source) return tools::reportProblem(TOOL, tools::systemProblem("read", options->source, errno));
  script_language::FileLines lines(source.get());
  const script_language::Assembly assembly = script_language::assemble(lines);
  // A read error can show only once assemble has gone through the lines. It is tested before the
  // script's errors are printed, since a source cut short could yield misleading ones.
  if (lines.error() != 0) {
    return tools::reportProblem(TOOL, tools::systemProblem("read", options->source, lines.error()));
  }
  for (const auto& error : assembly.errors) {
    std::fprintf(stderr, "%s\n", script_language::formatDiagnostic(options->source, error).c_str());
  }
  if (assembly.moreErrors) std::fprintf(stderr, "... and more\n");
  // Leaving here when there is no image keeps writeOutput from touching an existing output.
  if (!assembly.image) return tools::EXIT_INPUT_AT_FAULT;
  return writeOutput(*options, *assembly.image);
}

}  // namespace

int main(int argc, char** argv) { return tools::runTool(TOOL, argc, argv, OPTIONS, HELP, assembleSource); }
