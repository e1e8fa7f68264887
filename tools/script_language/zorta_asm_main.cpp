// zorta-asm: assembles an install script's source into its 28206-byte image.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/script_language/image_cpp_source.h"
#include "tools/script_language/image_file.h"
#include "tools/script_language/output_file.h"
#include "tools/script_language/script_assembler.h"
#include "tools/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-asm";
constexpr int EXIT_ASSEMBLED = 0;
constexpr int EXIT_SCRIPT_ERRORS = 1;

constexpr const char* HELP =
    "Usage: zorta-asm SOURCE [-o IMAGE | --into PROGRAM | --cpp NAME -o FILE]\n"
    "Assembles an install script's source into the 28206-byte script image INSTALL runs.\n"
    "With no output named, only checks the script.\n"
    "\n"
    "  -o IMAGE         write the image to the file IMAGE\n"
    "  --into PROGRAM   write the image over the one a built INSTALL program carries,\n"
    "                   in place (the program must carry exactly one)\n"
    "  --cpp NAME       with -o FILE: write C++ source that defines the image as the\n"
    "                   constant byte array NAME (which may name its namespace, ns::NAME)\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Problems are reported as SOURCE:LINE: message, the first 50 of them (then\n"
    "\"... and more\"); on any problem nothing is written.\n"
    "Exit status: 0 assembled, 1 problems in the script, 2 not run (usage, files).\n";

struct Options {
  std::string source;
  std::string output;
  std::string into;
  std::string cppName;
  bool help = false;
  bool version = false;
};

// False with `problem` set when the command line cannot be taken.
bool parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& problem) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string* value = argument == "-o"       ? &options.output
                         : argument == "--into" ? &options.into
                         : argument == "--cpp"  ? &options.cppName
                                                : nullptr;
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (value) {
      if (i + 1 >= arguments.size()) return problem = argument + " needs a value", false;
      *value = arguments[++i];
    } else if (argument.starts_with("-")) {
      return problem = "unknown option " + argument, false;
    } else if (options.source.empty()) {
      options.source = argument;
    } else {
      return problem = "more than one source named: " + options.source + " and " + argument, false;
    }
  }
  if (options.help || options.version) return true;
  if (options.source.empty()) return problem = "no source named", false;
  if (!options.cppName.empty() && options.output.empty()) return problem = "--cpp needs -o FILE", false;
  if (!options.into.empty() && (!options.output.empty() || !options.cppName.empty())) {
    return problem = "--into writes the image into a program; it does not go with -o or --cpp", false;
  }
  return true;
}

int writeOutput(const Options& options, const install::ScriptImage& image) {
  script_language::Checked<bool> written = true;
  if (!options.into.empty()) {
    written = script_language::writeImageInto(options.into, image);
  } else if (!options.cppName.empty()) {
    written = script_language::writeOutputFile(
        options.output,
        script_language::imageAsCppSource(image, options.cppName, std::filesystem::path(options.source).filename()));
  } else if (!options.output.empty()) {
    written = script_language::writeOutputFile(
        options.output, std::string(reinterpret_cast<const char*>(image.bytes().data()), image.bytes().size()));
  }
  return written ? EXIT_ASSEMBLED : tools::reportProblem(TOOL, written.problem());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string problem;
  if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, problem)) {
    return tools::reportUsageProblem(TOOL, problem);
  }
  if (options.help || options.version) return tools::printHelpOrVersion(TOOL, options.help, HELP);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(std::fopen(options.source.c_str(), "rb"), std::fclose);
  if (!source) return tools::reportProblem(TOOL, script_language::systemProblem("read", options.source, errno).message);
  script_language::FileLines lines(source.get());
  const script_language::Assembly assembly = script_language::assemble(lines);
  if (lines.error() != 0) {
    return tools::reportProblem(TOOL, script_language::systemProblem("read", options.source, lines.error()).message);
  }
  for (const auto& error : assembly.errors) {
    std::fprintf(stderr, "%s\n", script_language::formatDiagnostic(options.source, error).c_str());
  }
  if (assembly.moreErrors) std::fprintf(stderr, "... and more\n");
  if (!assembly.image) return EXIT_SCRIPT_ERRORS;
  return writeOutput(options, *assembly.image);
}
