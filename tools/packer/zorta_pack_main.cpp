// zorta-pack: makes packed install files for INSTALL's EXTRACT_ARCHIVE step, lists them
// and unpacks them.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/packer/packer.h"
#include "tools/script_language/output_file.h"
#include "tools/tool_support/arguments.h"
#include "tools/tool_support/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-pack";

// zorta_pack_test.cpp compares the first usage line, so a change to it has to be made there as
// well.
constexpr const char* HELP =
    "Usage: zorta-pack -o PACKED FILE...\n"
    "       zorta-pack --list PACKED\n"
    "       zorta-pack --extract DIRECTORY PACKED\n"
    "Makes a packed install file, the kind INSTALL's EXTRACT_ARCHIVE step writes out\n"
    "into the destination directory: one member for each FILE, in the order given,\n"
    "named by the file's DOS name (upper case, cut to 8.3 as DOS cuts it) and\n"
    "LZW-coded.\n"
    "\n"
    "  -o PACKED            pack the FILEs into PACKED (an old PACKED is replaced\n"
    "                       only once the new one is whole; a link's file is the one\n"
    "                       replaced, and a device or FIFO is written as it is)\n"
    "  --list PACKED        show each member's name and unpacked size\n"
    "  --extract DIRECTORY  write the members of PACKED into DIRECTORY under the\n"
    "                       names INSTALL would give them, replacing files of those\n"
    "                       names\n"
    "\n"
    "Exit status: 0 done, 1 a file whose name cannot be a member's or a damaged\n"
    "packed file, 2 not run (usage, a file that cannot be read or written).\n";

// Each of these takes a value, so the word after -o is the packed file and not an operand. --help
// and --version are not listed here; runTool answers them.
constexpr std::array OPTIONS = {
    tools::ToolOption{"-o", true},
    tools::ToolOption{"--list", true},
    tools::ToolOption{"--extract", true},
};

int usage(const std::string& problem) { return tools::reportUsageProblem(TOOL, problem); }

// The exit status depends on the problem: a damaged packed file gives 1, one that cannot be read
// gives 2.
int failed(const tools::Problem& problem) { return tools::reportProblem(TOOL, problem); }

// Prints only after the whole file has been decoded, so a damaged one yields a message and no
// partial listing.
int list(const std::string& packed) {
  const auto members = packer::listPacked(packed);
  if (!members) return failed(members.error());
  for (const auto& member : *members) {
    // The cast fits %llu on platforms where uint64_t is some other unsigned type.
    std::printf("%-12s %10llu", member.fileName.c_str(), static_cast<unsigned long long>(member.size));
    // The stored name is added only when INSTALL would write the member under a different one.
    if (member.storedName != member.fileName) std::printf("  (stored as %s)", member.storedName.c_str());
    std::printf("\n");
  }
  // A listing cut short by a full disk or a closed pipe is no listing.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // printf may only fill a buffer, so a failed write can first show at the flush; the error flag
    // covers one that failed earlier.
    return failed(tools::hostProblem("cannot write to standard output"));
  }
  return tools::EXIT_DONE;
}

// When a member fails, the ones before it have already been written and stay in the directory.
int extract(const std::string& directory, const std::string& packed) {
  const auto members = packer::unpackInto(packed, directory);
  if (!members) return failed(members.error());
  return tools::EXIT_DONE;
}

// The output is opened only once every file has a member name.
int pack(const std::string& output, const std::vector<std::string>& inputs) {
  const auto names = packer::memberNamesOf(inputs);
  if (!names) return failed(names.error());
  auto packed = script_language::openOutputFile(output);
  if (!packed) return failed(packed.error());
  const auto streamed = packer::packFiles(inputs, *names, *packed);
  // Leaves without commit(), which is what keeps an old packed file as it was when an input cannot
  // be read.
  if (!streamed) return failed(streamed.error());
  // Writes that failed during packing come to light here, so success must not be reported before
  // this.
  const auto written = packed->commit();
  return written ? tools::EXIT_DONE : failed(written.error());
}

// One of the three modes, each with its own operands.
int packOrListOrExtract(const tools::Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands;
  // Counts which modes appear, not how often: "-o X.PAK -o Y.PAK a" gives 1, and only the number
  // of options, 2, shows the repeat.
  const int modes = arguments.has("-o") + arguments.has("--list") + arguments.has("--extract");
  if (modes == 0) return usage(operands.empty() ? "nothing to do" : "no -o, --list or --extract given");
  if (modes > 1 || arguments.options.size() > 1) return usage("give one of -o, --list and --extract, once");
  if (const auto packed = arguments.value("--list")) {
    return operands.empty() ? list(*packed) : usage("--list takes one packed file");
  }
  if (const auto directory = arguments.value("--extract")) {
    return operands.size() == 1 ? extract(*directory, operands[0])
                                : usage("--extract takes a directory and a packed file");
  }
  if (operands.empty()) return usage("-o takes the packed file and the files to pack");
  // -o has a value here: exactly one mode was given, and the other two have returned above.
  return pack(*arguments.value("-o"), operands);
}

}  // namespace

int main(int argc, char** argv) { return tools::runTool(TOOL, argc, argv, OPTIONS, HELP, packOrListOrExtract); }
