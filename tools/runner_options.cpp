/*
 * Turns the runner's command line into a RunnerOptions, or throws RunnerUsageError.
 * parseRunnerOptions has readArguments take the words apart by the option table, then
 * runnerOptionsFrom applies the options one by one and checks how they fit together once all are
 * in. Drive, start, version and adapter values are only stored as DOS_ settings here, while port
 * settings are parsed down to the fault and its position. The option tables are built from one
 * another during static initialization, so their order in the file matters.
 */
#include "tools/runner_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/cp437.h"
#include "platform/dos/dos_names.h"
#include "tools/program_registry.h"

namespace tools {
namespace {

using platform::PrinterCondition;

struct NamedCondition {
  std::string_view name;
  PrinterCondition condition;
};

// The words accepted after "fault:" and "stuck:". runnerHelp spells them out by hand, so a new one
// has to go into both places.
constexpr std::array CONDITIONS = {
    NamedCondition{"out-of-paper", PrinterCondition::OutOfPaper},
    NamedCondition{"device-fault", PrinterCondition::DeviceFault},
    NamedCondition{"timeout", PrinterCondition::Timeout},
    NamedCondition{"unavailable", PrinterCondition::Unavailable},
    NamedCondition{"unknown", PrinterCondition::Unknown},
};

// Options that take "L=VALUE" for a drive letter, and the variable each one sets.
struct DriveOption {
  std::string_view option;
  // The upper-cased drive letter is appended to this, so "--label a=GAMES" sets DOS_LABEL_A.
  std::string_view variablePrefix;
};

constexpr std::array DRIVE_OPTIONS = {
    DriveOption{"--drive", "DOS_DRIVE_"},
    DriveOption{"--label", "DOS_LABEL_"},
    DriveOption{"--free", "DOS_FREE_"},
};

// "--lpt1", ... "--com2", in the order of the machine's ports.
const std::vector<std::string> PORT_OPTIONS = [] {
  // An option's place in this list is its port's number: portIndex turns the position back into
  // the index for RunnerOptions::ports, so nothing may be sorted or inserted here.
  std::vector<std::string> options;
  for (int index = 0; index < platform::PORT_COUNT; ++index) {
    std::string name = "--" + std::string(platform::portName(static_cast<platform::Port>(index)));
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    options.push_back(name);
  }
  return options;
}();

// Every option but --help and --version.
const std::vector<ToolOption> RUNNER_OPTIONS = [] {
  std::vector<ToolOption> options = {{"--mono"}, {"--install-status"}};
  for (const auto& kind : DRIVE_OPTIONS) options.push_back({kind.option, true});
  // PORT_OPTIONS has to be defined above this list: objects in one source file are initialized in
  // the order they are written, and this loop reads it.
  for (const auto& port : PORT_OPTIONS) options.push_back({port, true});
  // A name added here also needs a branch in applyValueOption, which passes over a name it does
  // not know without an error.
  for (const std::string_view option :
       {"--cd", "--keys", "--keys-file", "--dos-version", "--tail", "--png", "--png-every"}) {
    options.push_back({option, true});
  }
  return options;
}();

// Being noreturn, it lets parseCondition end on this call without a return value, and lets the
// callers carry on as if their check had passed.
[[noreturn]] void usage(const std::string& message) { throw RunnerUsageError(message); }

// The match is exact and case-sensitive. An empty name, as in "fault:@line:3", equals no entry and
// ends in the usage error, which quotes the whole setting and not just the name.
PrinterCondition parseCondition(std::string_view name, const std::string& whole) {
  for (const auto& entry : CONDITIONS) {
    if (entry.name == name) return entry.condition;
  }
  usage("unknown printer condition in \"" + whole + "\"");
}

template <class Number>
Number parsePositive(std::string_view text, const std::string& whole) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no blanks and takes no plus sign, and it must stop exactly at the end of the
  // text, so "+3" and "3x" are refused. A number too large for the type comes back as an error
  // instead of wrapping. The last test turns away 0, and -2 when Number is int; for size_t a minus
  // sign is already a parse error.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1) {
    usage("bad position in \"" + whole + "\"");
  }
  return value;
}

// Gives nothing for an option that is not a port's, which applyValueOption takes as the sign to
// try the remaining names.
std::optional<int> portIndex(std::string_view option) {
  const auto found = std::ranges::find(PORT_OPTIONS, option);
  if (found == PORT_OPTIONS.end()) return std::nullopt;
  return static_cast<int>(found - PORT_OPTIONS.begin());
}

void setDriveOption(RunnerOptions& options, const DriveOption& kind, const std::string& value) {
  // The size test comes first so that value[1] is not read from a text too short to have it. Only
  // the letter and the '=' are checked; what follows may be anything, even empty.
  const bool shaped = value.size() >= 2 && value[1] == '=' && std::isalpha(static_cast<unsigned char>(value[0]));
  if (!shaped) usage(std::string(kind.option) + " wants LETTER=VALUE, not \"" + value + "\"");
  // Upper-casing makes "c=" and "C=" the same setting, so the later of the two replaces the
  // earlier.
  const char letter = platform::upperAscii(value[0]);
  options.settings[std::string(kind.variablePrefix) + letter] = value.substr(2);
}

std::string cp437Argument(const std::string& option, const std::string& text) {
  // Zero is asked for in place of a character the code page lacks, so one zero byte in the result
  // is enough to refuse the text. An argument from the operating system cannot contain a zero of
  // its own.
  const std::string bytes = platform::utf8ToCp437(text, uint8_t{0});
  if (bytes.find('\0') != std::string::npos) usage(option + " has a character code page 437 does not have");
  return bytes;
}

// Applies one option that takes a value, one of RUNNER_OPTIONS.
void applyValueOption(RunnerOptions& options, const std::string& option, const std::string& value) {
  for (const auto& kind : DRIVE_OPTIONS) {
    if (option == kind.option) return setDriveOption(options, kind, value);
  }
  if (const auto port = portIndex(option)) {
    options.ports[*port] = parsePortSetting(value);
  } else if (option == "--cd") {
    options.settings["DOS_CD"] = value;
  } else if (option == "--keys") {
    // Each value is appended to the keys already there, so "ab" followed by "{Enter}" gives
    // "ab{Enter}"; the other branches overwrite what was set before.
    options.keys += value;
  } else if (option == "--keys-file") {
    options.keysFile = value;
  } else if (option == "--dos-version") {
    options.settings["DOS_VERSION"] = value;
  } else if (option == "--tail") {
    options.commandTail = cp437Argument(option, value);
  } else if (option == "--png") {
    options.pictureFile = value;
  } else if (option == "--png-every") {
    options.pictureDirectory = value;
  }
}

}  // namespace

PortSetting parsePortSetting(const std::string& text) {
  if (text == "absent") return PortSetting{false, std::nullopt};
  if (text == "present") return PortSetting{true, std::nullopt};
  const bool stuck = text.starts_with("stuck:");
  if (!stuck && !text.starts_with("fault:")) usage("bad port setting \"" + text + "\"");
  // Both prefixes are six characters long, so one cut serves either: "fault:out-of-paper@line:3"
  // leaves "out-of-paper@line:3". The view points into text, which outlives it.
  const std::string_view rest = std::string_view(text).substr(6);
  const size_t at = rest.find('@');
  // Without an '@', at is npos and substr takes the whole rest as the condition. Both positions
  // start out unset and at most one is filled in below; with neither, the fault is there from the
  // start. The last member is true for "fault:" and false for "stuck:".
  platform::PortFault fault{parseCondition(rest.substr(0, at), text), std::nullopt, std::nullopt, !stuck};
  if (at != std::string_view::npos) {
    const std::string_view where = rest.substr(at + 1);
    if (where.starts_with("line:")) {
      // "line:" and "byte:" are both five characters, so "line:3" leaves "3" and atLine becomes 3.
      fault.atLine = parsePositive<int>(where.substr(5), text);
    } else if (where.starts_with("byte:")) {
      fault.atByte = parsePositive<size_t>(where.substr(5), text);
    } else {
      usage("bad fault position in \"" + text + "\" (line:N or byte:N)");
    }
  }
  return PortSetting{true, fault};
}

RunnerOptions runnerOptionsFrom(const Arguments& arguments) {
  RunnerOptions options;
  options.help = arguments.help;
  options.version = arguments.version;
  for (const auto& [option, value] : arguments.options) {
    if (option == "--mono") {
      // Kept among the settings like the drive values; the picture check further down looks only
      // for the key, not for its value.
      options.settings["DOS_MONO"] = "1";
    } else if (option == "--install-status") {
      options.installStatus = true;
    } else {
      // The value is dereferenced without a test, so any option other than the two flags must come
      // with one. A caller that fills in Arguments itself has to keep to this.
      applyValueOption(options, option, *value);
    }
  }
  // The checks from here on wait until the loop is done because they weigh options against each
  // other, whatever order they were typed in.
  if (arguments.operands.size() > 1) {
    usage("more than one program named: " + arguments.operands[0] + " and " + arguments.operands[1]);
  }
  if (!arguments.operands.empty()) options.program = arguments.operands[0];
  // Asking for help or the version excuses a missing program, but a second program name has been
  // refused by now even then.
  if (options.program.empty() && !options.help && !options.version) {
    usage("no program named");
  }
  if (options.installStatus && !options.help) {
    // The lookup lets "install" and "Install.exe" both count as INSTALL.EXE. A name the registry
    // does not know passes this check; ZTTOUR is refused, although it runs the installer too.
    const auto program = findProgram(options.program);
    if (program && program->dosName != "INSTALL.EXE") usage("--install-status is for INSTALL, not " + options.program);
  }
  // The pictures are of the colour text mode; a monochrome adapter's attributes mean
  // underline and brightness, which its palette does not draw.
  if ((options.pictureFile || options.pictureDirectory) && options.settings.contains("DOS_MONO")) {
    usage("--png and --png-every draw the colour screen, not a monochrome one (--mono)");
  }
  return options;
}

// The span views a list that stays unchanged until the program ends, so callers may keep it. It
// must not be asked for during another file's static initialization, when the list may not be
// built yet.
std::span<const ToolOption> runnerOptionTable() { return RUNNER_OPTIONS; }

RunnerOptions parseRunnerOptions(const std::vector<std::string>& arguments) {
  const Result<Arguments> read = readArguments(arguments, RUNNER_OPTIONS);
  // A reading error is rethrown as RunnerUsageError, so a bad command line reaches the caller as
  // the same exception whichever step found it.
  if (!read) usage(read.error().message);
  return runnerOptionsFrom(*read);
}

std::string runnerHelp() {
  // The options described here are not drawn from RUNNER_OPTIONS, so one added there has to be
  // written in by hand.
  std::string text =
      "Usage: zorta-run PROGRAM [options]\n"
      "Runs PROGRAM on the headless PC and prints its final screen (25 rows of text,\n"
      "the attributes of each row as runs, the cursor), how it ended, what each present\n"
      "port received, with control bytes escaped, and which image of a set each drive\n"
      "with a set holds at the end (\"A: disk2.img (2 of 3)\").\n"
      "\n"
      "Options:\n"
      "  --drive L=DIR      map drive L: to host directory DIR (repeatable); with none,\n"
      "                     C: is the working directory\n"
      "  --drive L=IMAGE[:ro]  or a FAT12/FAT16 disk image (a floppy image, a hard-disk\n"
      "                     image or its first FAT partition); :ro write-protects it\n"
      "  --drive L=IMAGE1,IMAGE2,...  a set of images for the drive, IMAGE1 in it; a\n"
      "                     program that asks for a disk gets the one with the label\n"
      "                     asked for, or the next; a retry after \"drive not ready\"\n"
      "                     (an image gone from the host) gets the next\n"
      "  --cd DOSPATH       start in this DOS drive and directory (A:\\, C:\\ZORTA330);\n"
      "                     else the working directory when it lies in a drive, or the\n"
      "                     root of C: (of the first drive)\n"
      "  --keys SCRIPT      keys to type: text as it stands, {Enter} {Esc} {Tab} {Bksp}\n"
      "                     {F1}..{F10} {Home} {End} {PgUp} {PgDn} {Up} {Down} {Left}\n"
      "                     {Right} {Ins} {Del}, {Wait 6} lets 6 virtual seconds pass,\n"
      "                     {Char N} any character code, {Scan N} any extended key\n"
      "  --keys-file FILE   more keys from a file, typed after --keys; its line ends\n"
      "                     are not keys (write {Enter})\n"
      "  --lpt1 SETTING     also --lpt2, --lpt3, --com1, --com2; SETTING is one of\n"
      "                       absent | present\n"
      "                       fault:CONDITION[@line:N|@byte:N]  clears on the next key\n"
      "                       stuck:CONDITION[@line:N|@byte:N]  never clears\n"
      "                     CONDITION: out-of-paper, device-fault, timeout,\n"
      "                     unavailable, unknown; without @ the fault is there from\n"
      "                     the start. Unless set, LPT1 is present, the others absent.\n"
      "  --label L=LABEL    volume label of drive L:\n"
      "  --free L=BYTES     free space drive L: reports\n"
      "  --dos-version V    DOS version: 6.22 (default), 5.0, 3.30, ...\n"
      "  --mono             monochrome adapter\n"
      "  --tail TEXT        the program's command tail\n"
      "  --png FILE         also draw the final screen as a PNG picture, 720x400, as\n"
      "                     the PC's VGA showed it\n"
      "  --png-every DIR    also draw the screen after each key of the script, as it\n"
      "                     stands when the program asks for the next key or ends:\n"
      "                     DIR/001.png for the first key, DIR/002.png, ...\n"
      "  --install-status   (INSTALL only) exit 0 only when the install script ran to\n"
      "                     its end, 3 when INSTALL quit before it\n"
      "Drive, start, label, free-space and version values follow the rules of the\n"
      "variables DOS_DRIVE_L, DOS_CD, DOS_LABEL_L, DOS_FREE_L and DOS_VERSION; the\n"
      "runner itself reads no environment. The pictures' font is the console font of\n"
      "Debian's console-data. Changes to a disk image go into it whole, as the program\n"
      "makes them.\n"
      "\n"
      "Exit status: 0 when the program ended, 1 when it waited for a key after the\n"
      "script ran out or stopped on a failure, 2 when it could not be run (usage, a\n"
      "file that cannot be read or written); with --install-status 0 when INSTALL's\n"
      "script reached its end, 3 when INSTALL quit (an error panel or a question\n"
      "answered with Escape, or the identification code), 1 and 2 as before.\n"
      "\n"
      "Programs:\n";
  for (const auto& program : registeredPrograms()) {
    std::string name(program.dosName.substr(0, program.dosName.find('.')));
    // Pads the stem with spaces to ten columns so that the summaries line up; "DEMO" gets six. A
    // longer name would be cut, but a DOS stem has at most eight characters.
    name.resize(10, ' ');
    text += "  " + name + std::string(program.summary) + "\n";
  }
  return text;
}

}  // namespace tools
