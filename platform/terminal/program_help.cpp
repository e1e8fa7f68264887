/*
 * Answers host options from the argument list alone, without acting on them: the text and exit
 * status go back to the caller, which has to print and end. The scan hands a match to the help
 * builder, the version text or the refusal, and all three take the command name from the same
 * lookup, so the usage line, the manual hint and the error name one command. Nothing is kept
 * between calls.
 */
#include "platform/terminal/program_help.h"

#include <cctype>

#include "platform/host/host_exec.h"

namespace platform {
namespace {

// The tail of every program's help, after its own words.
constexpr std::string_view ENVIRONMENT =
    "\n"
    "The PC it runs on is set with environment variables:\n"
    "  DOS_DRIVE_A ... DOS_DRIVE_Z\n"
    "                the host directory a drive letter stands for; with none set,\n"
    "                C: is the directory the program starts in. Or a FAT12/FAT16\n"
    "                disk image (IMAGE, IMAGE:ro write-protected, IMAGE1,IMAGE2,...\n"
    "                a set of disks for the drive, the first in it)\n"
    "  DOS_CD        the DOS drive and directory to start in (A:\\); without it,\n"
    "                the one the host directory the program starts in lies in\n"
    "  DOS_LABEL_x   the volume label of drive x (up to 11 characters)\n"
    "  DOS_FREE_x    the free space drive x reports, in bytes\n"
    "  DOS_VERSION   the DOS version reported: 6.22 (default), 5.0, 3.30, ...\n"
    "  DOS_MONO=1    a monochrome adapter\n"
    "  NO_COLOR      set and not empty: as DOS_MONO=1, unless DOS_MONO is set\n"
    "  DOS_SOUND=off no tones and no bell\n"
    "  DOS_LPT1 ... DOS_LPT3, DOS_COM1, DOS_COM2\n"
    "                where a port's output goes: null (discarded), file:PATH\n"
    "                (appended), |COMMAND (fed to /bin/sh -c COMMAND) or a device\n"
    "                path; unset, the PC has no such port\n"
    "  COMSPEC       where COMMAND.COM is, as a DOS path (default C:\\COMMAND.COM)\n"
    "  TERM          the terminal, which needs at least 80x25 cells\n"
    "\n"
    "  --help, -h    show this text and end\n"
    "  --version     show the version and end\n"
    "Any other argument that starts with -- is refused; the rest are the DOS\n"
    "command line.\n";

}  // namespace

// Our programs' binaries are named once, where a parent program finds them.
std::string hostCommandName(std::string_view programName) {
  // The lookup takes a DOS file name, hence the added extension; only a name it doesn't find falls
  // through to lower case.
  if (const auto binary = ownBinaryName(std::string(programName) + ".EXE")) return std::string(*binary);
  std::string command(programName);
  // The cast to unsigned char matters: tolower is undefined for a negative char other than EOF.
  for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return command;
}

// The synopsis is joined straight to the command, so it must bring its own leading space. A null
// `help` leaves out synopsis, description and manual line.
std::string programHelp(std::string_view programName, const ProgramHelp* help) {
  const std::string command = hostCommandName(programName);
  std::string text = "Usage: " + command + std::string(help ? help->synopsis : "") + "\n";
  text += "       " + command + " --help | --version\n";
  if (help) text += help->about;
  text += ENVIRONMENT;
  if (help && help->hasManualPage) text += "\nMore in its manual page: man " + command + "\n";
  return text;
}

std::optional<HostOptionAnswer> hostOptionAnswer(int argc, const char* const* argv, std::string_view programName,
                                                 const ProgramHelp* help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return HostOptionAnswer{programHelp(programName, help)};
    if (argument == "--version") return HostOptionAnswer{versionText(hostCommandName(programName))};
    // Reached only after the exact matches, so case counts: --HELP is refused, and so is a bare
    // --. The first match decides: "--helpp --help" is refused, while "/? --help" gets the help.
    if (argument.starts_with("--")) {
      return HostOptionAnswer{usageProblem(hostCommandName(programName), unknownOption(argument)), EXIT_USAGE};
    }
  }
  return std::nullopt;
}

}  // namespace platform
