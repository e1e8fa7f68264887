/*
 * Builds the help text by joining fixed pieces around a host command name worked out at run time.
 * A constant table holds what differs between programs, and one shared block holds what is the
 * same for them all. programHelp looks the program up in the table and leaves out the parts that
 * need a row when there is none, so an unlisted name still gets usage lines and the shared block.
 * hostCommandName is also used alone for the version text. Nothing here keeps state between calls.
 */
#include "platform/terminal/program_help.h"

#include <array>
#include <cctype>

#include "platform/host/host_exec.h"

namespace platform {
namespace {

// The views point at string literals, so a row owns nothing and stays valid for the whole run.
struct ProgramDescription {
  // Compared exactly, case included, so it must be spelled as callers pass it.
  std::string_view programName;  // as the program reports its failures
  // Follows the command with nothing put between, so a synopsis that isn't empty starts with its
  // own space; an empty one leaves no trailing blank.
  std::string_view synopsis;     // the DOS command line, after the command
  // Ends in a newline, because the shared block is appended straight after it.
  std::string_view about;
};

// One row a program that is installed; the tail of its texts is ENVIRONMENT below.
constexpr std::array PROGRAMS = {
    ProgramDescription{"INSTALL", " [BW | ONECOLOR | WORD [WORD [WORD]] | \u00DF]",
                       "INSTALL, ZORTA's installer: copies the package from its install disk into a\n"
                       "directory the user chooses, offering to run LPTPICK first. Every screen,\n"
                       "question and file list comes from the product's install script built into it.\n"
                       "\n"
                       "Its DOS command line, as on the PC:\n"
                       "  BW            monochrome colours, as for a monochrome adapter\n"
                       "  ONECOLOR      monochrome colours\n"
                       "  WORD ...      up to three words become the script's $USERVAR1 to $USERVAR3,\n"
                       "                upper-cased\n"
                       "  \u00DF             the identification code (code page 437 E1h): shows the\n"
                       "                script's identification text instead of running it\n"
                       "A program the script runs by its DOS name (LPTPICK.EXE) is our program of that\n"
                       "name, found beside this one, where the tools were installed, or on PATH;\n"
                       "COMMAND.COM /C runs its command through /bin/sh.\n"},
    ProgramDescription{"LPTPICK", "",
                       "LPTPICK, ZORTA's graphics-printer configuration: picks a printer maker and\n"
                       "model from PRINTERS.DAT in the current directory and records the model's\n"
                       "driver for LPT1, LPT2 or LPT3 in the settings block of ZORTA.EXE there.\n"
                       "On the DOS side LPTPICK takes no arguments.\n"},
    ProgramDescription{"ARCLIST", "",
                       "ARCLIST, ZORTA's range-table reader: finds the range tables ZORTA wrote into\n"
                       "the current directory (*.R01 ...), numbers them without gaps, shows one with\n"
                       "a fixed header and a scrolling data area, and prints it. Colours and printer\n"
                       "come from the settings block of ZORTA.EXE there.\n"
                       "On the DOS side ARCLIST takes no arguments.\n"},
    ProgramDescription{"MANJOIN", "",
                       "MANJOIN joins the odd and even pages of ZORTA's on-disk manual (ZORTAODD.DOC\n"
                       "and ZORTAEVN.DOC in the current directory) into ZORTASW.DOC on a drive and\n"
                       "directory the user names, making missing directories and checking a floppy's\n"
                       "free space first.\n"
                       "On the DOS side MANJOIN takes no arguments.\n"},
};

// The leading newline makes the blank line that sets this block off from whatever precedes it, be
// that a program's description or just the usage lines.
constexpr std::string_view ENVIRONMENT =
    "\n"
    "The PC it runs on is set with environment variables:\n"
    "  DOS_DRIVE_A ... DOS_DRIVE_Z\n"
    "                the host directory a drive letter stands for; with none set,\n"
    "                C: is the directory the program starts in\n"
    "  DOS_LABEL_x   the volume label of drive x (up to 11 characters)\n"
    "  DOS_FREE_x    the free space drive x reports, in bytes\n"
    "  DOS_VERSION   the DOS version reported: 6.22 (default), 5.0, 3.30, ...\n"
    "  DOS_MONO=1    a monochrome adapter\n"
    "  DOS_SOUND=off no tones and no bell\n"
    "  DOS_LPT1 ... DOS_LPT3, DOS_COM1, DOS_COM2\n"
    "                where a port's output goes: null (discarded), file:PATH\n"
    "                (appended), |COMMAND (fed to /bin/sh -c COMMAND) or a device\n"
    "                path; unset, the PC has no such port\n"
    "  COMSPEC       where COMMAND.COM is, as a DOS path (default C:\\COMMAND.COM)\n"
    "  TERM          the terminal, which needs at least 80x25 cells\n"
    "\n"
    "  --help        show this text and end\n"
    "  --version     show the version and end\n"
    "Any other argument is part of the DOS command line.\n";

// A linear search that returns a pointer into the constant table, valid for the whole run, or null
// for a name without a row. "ARCLIST" finds its row, "arclist" doesn't.
const ProgramDescription* findDescription(std::string_view programName) {
  for (const auto& program : PROGRAMS) {
    if (program.programName == programName) return &program;
  }
  return nullptr;
}

}  // namespace

// Our programs' binaries are named once, where a parent program finds them.
std::string hostCommandName(std::string_view programName) {
  // The lookup is keyed by the DOS file name, so "INSTALL" is asked for as "INSTALL.EXE". A name
  // found there wins over lower-casing, which could not produce "zorta-install".
  if (const auto binary = ownBinaryName(std::string(programName) + ".EXE")) return std::string(*binary);
  std::string command(programName);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a byte above 127 gives where char is signed.
  for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return command;
}

// An unlisted name FOO with no binary of its own gives "Usage: foo", the options line and the
// shared block.
std::string programHelp(std::string_view programName) {
  const std::string command = hostCommandName(programName);
  const ProgramDescription* program = findDescription(programName);
  std::string text = "Usage: " + command + std::string(program ? program->synopsis : "") + "\n";
  // Seven spaces match the width of "Usage: ", so both forms of the command line up.
  text += "       " + command + " --help | --version\n";
  if (program) text += program->about;
  text += ENVIRONMENT;
  // Only the installed programs have a manual page.
  if (program) text += "\nMore in its manual page: man " + command + "\n";
  return text;
}

}  // namespace platform
