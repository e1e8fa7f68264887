// zorta-pack: makes packed install files for INSTALL's EXTRACT_ARCHIVE step, lists them
// and unpacks them.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/packer/packer.h"
#include "tools/script_language/output_file.h"
#include "tools/tool_messages.h"

namespace {

constexpr std::string_view TOOL = "zorta-pack";
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;

constexpr const char* HELP =
    "Usage: zorta-pack -o PACKED FILE...\n"
    "       zorta-pack --list PACKED\n"
    "       zorta-pack --extract DIRECTORY PACKED\n"
    "       zorta-pack --help | --version\n"
    "Makes a packed install file, the kind INSTALL's EXTRACT_ARCHIVE step writes out\n"
    "into the destination directory: one member for each FILE, in the order given, named\n"
    "by the file's DOS name (upper case, cut to 8.3 as DOS cuts it) and LZW-coded.\n"
    "\n"
    "  -o PACKED            pack the FILEs into PACKED (an old PACKED is replaced only\n"
    "                       once the new one is whole; a link's file is the one replaced,\n"
    "                       and a device or FIFO is written as it is)\n"
    "  --list PACKED        show each member's name and unpacked size\n"
    "  --extract DIRECTORY  write the members of PACKED into DIRECTORY under the names\n"
    "                       INSTALL would give them, replacing files of those names\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "\n"
    "Exit status: 0 done, 1 a file that cannot be packed or a damaged packed file,\n"
    "2 not run (usage) or PACKED could not be written.\n";

int usage(const std::string& problem) { return tools::reportUsageProblem(TOOL, problem); }

int failed(const std::string& problem) { return tools::reportProblem(TOOL, problem, EXIT_FAILED); }

int list(const std::string& packed) {
  const auto members = packer::listPacked(packed);
  if (!members) return failed(members.problem());
  for (const auto& member : *members) {
    std::printf("%-12s %10llu", member.fileName.c_str(), static_cast<unsigned long long>(member.size));
    if (member.storedName != member.fileName) std::printf("  (stored as %s)", member.storedName.c_str());
    std::printf("\n");
  }
  // A listing cut short by a full disk or a closed pipe is no listing.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return failed("cannot write to standard output");
  return EXIT_DONE;
}

int extract(const std::string& directory, const std::string& packed) {
  const auto members = packer::unpackInto(packed, directory);
  if (!members) return failed(members.problem());
  return EXIT_DONE;
}

// The output is opened only once every file has a member name, and a packed file that
// cannot be written is the tool's files failing (2), not the files to pack (1).
int pack(const std::string& output, const std::vector<std::string>& inputs) {
  const auto names = packer::memberNamesOf(inputs);
  if (!names) return failed(names.problem());
  auto packed = script_language::openOutputFile(output);
  if (!packed) return tools::reportProblem(TOOL, packed.problem());
  const auto streamed = packer::packFiles(inputs, *names, *packed);
  if (!streamed) return failed(streamed.problem());
  const auto written = packed->commit();
  return written ? EXIT_DONE : tools::reportProblem(TOOL, written.problem());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return usage("nothing to do");
  const std::string& first = arguments[0];
  if (first == "--help" || first == "-h" || first == "--version") {
    return tools::printHelpOrVersion(TOOL, first != "--version", HELP);
  }
  if (first == "--list") return arguments.size() == 2 ? list(arguments[1]) : usage("--list takes one packed file");
  if (first == "--extract") {
    return arguments.size() == 3 ? extract(arguments[1], arguments[2])
                                 : usage("--extract takes a directory and a packed file");
  }
  if (first == "-o") {
    if (arguments.size() < 3) return usage("-o takes the packed file and the files to pack");
    for (size_t i = 2; i < arguments.size(); ++i) {
      if (arguments[i].starts_with("-")) return usage("unknown option " + arguments[i]);
    }
    return pack(arguments[1], std::vector<std::string>(arguments.begin() + 2, arguments.end()));
  }
  return usage("unknown option " + first);
}
