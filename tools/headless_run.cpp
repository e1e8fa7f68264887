/*
 * Runs one program on a virtual PC set up from RunnerOptions and turns the state it leaves behind
 * into a text report. runHeadless leads: it checks the key script, loads a font if pictures are
 * wanted, builds the configuration and the machine, then sets ports, child programs and keys
 * before the program starts. Bad key scripts, settings and machine set-ups reach the caller as
 * RunnerSetupError. After the run the report joins the screen dump, the outcome, the port output
 * and the disks in the drives.
 */
#include "tools/headless_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/dos/dos_names.h"
#include "platform/runtime_failure.h"
#include "platform/startup_error.h"
#include "platform/virtual/key_script.h"
#include "platform/virtual/screen_dump.h"
#include "tools/key_pictures.h"
#include "tools/program_registry.h"
#include "tools/screen_picture/console_font.h"
#include "tools/screen_picture/png_file.h"
#include "tools/screen_picture/screen_picture.h"

namespace tools {
namespace {

using platform::DosConfig;

struct Escape {
  char byte;
  std::string_view text;
};

// The backslash is in the table so that a backslash followed by n in the output cannot be mistaken
// for an escaped line feed.
constexpr std::array ESCAPES = {
    Escape{'\\', "\\\\"}, Escape{'\r', "\\r"}, Escape{'\n', "\\n"},
    Escape{'\t', "\\t"},  Escape{'\f', "\\f"}, Escape{'\x1B', "\\e"},
};

// Compares the paths as text. The added slash keeps /home/ab from counting as inside /home/a; the
// root "/" needs its own case because adding a slash would make it "//".
bool liesWithin(const std::string& directory, const std::string& root) {
  return directory == root || root == "/" || directory.starts_with(root + "/");
}

// The error_code form makes a path that cannot be examined count as no directory instead of
// throwing.
bool isDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Without --cd: the working directory when a drive holds it, so a run on a subdirectory
// starts there; otherwise the root of C:, or of the first drive there is. A disk image
// has no host directory to start in: its root is a start on the DOS side.
void chooseStart(DosConfig& config, const std::string& workingDirectory) {
  if (config.startPath) return;
  for (const auto& drive : config.drives) {
    // Returning here leaves startDirectory as the configuration already has it.
    if (drive && isDirectory(drive->hostRoot) && liesWithin(workingDirectory, drive->hostRoot)) return;
  }
  std::optional<int> first;
  for (int letter = 0; letter < platform::DRIVE_COUNT && !first; ++letter) {
    if (config.drives[letter]) first = letter;
  }
  // Index 2 is C:, which wins over a lower letter found by the loop: with A: and C: present, the
  // start is C:.
  if (config.drives[2]) first = 2;
  // With no drive at all the configuration is left untouched.
  if (!first) return;
  if (isDirectory(config.drives[*first]->hostRoot)) {
    config.startDirectory = config.drives[*first]->hostRoot;
  } else {
    config.startPath = std::string(1, static_cast<char>('A' + *first)) + ":\\";
  }
}

platform::HostConfig machineConfig(const RunnerOptions& options, const std::string& workingDirectory) {
  try {
    platform::HostConfig config = platform::readHostConfig(options.settings, workingDirectory);
    config.dos.followHostDirectory = false;  // the runner's own directory stays where it is
    // The directory compared with the drives is the one readHostConfig put in the configuration,
    // not the raw argument.
    chooseStart(config.dos, config.dos.startDirectory);
    return config;
  } catch (const platform::StartupError& error) {
    throw RunnerSetupError(error.what());
  }
}

// The keys given as an option come first, then the lines of the key file joined without their line
// ends, so a long script can be broken over several lines.
std::string keyScript(const RunnerOptions& options) {
  std::string script = options.keys;
  if (options.keysFile) {
    std::ifstream in(*options.keysFile, std::ios::binary);
    if (!in) throw RunnerSetupError("cannot read the key file " + *options.keysFile);
    for (std::string line; std::getline(in, line);) {
      // getline takes off only the line feed, and the binary mode leaves the carriage return of a
      // CRLF file in place.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      script += line;
    }
  }
  try {
    // Parsed only to find mistakes before a machine is built; the result is dropped and the text
    // itself is typed later.
    platform::parseKeyScript(script);
  } catch (const platform::KeyScriptError& error) {
    throw RunnerSetupError(error.what());
  }
  return script;
}

// A port without a setting keeps the state the devices already have.
void setUpPorts(platform::VirtualDevices& devices, const RunnerOptions& options) {
  for (int index = 0; index < platform::PORT_COUNT; ++index) {
    const auto& setting = options.ports[index];
    if (!setting) continue;
    const auto port = static_cast<platform::Port>(index);
    devices.setPresent(port, setting->present);
    if (setting->fault) devices.setFault(port, *setting->fault);
  }
}

// Which image of a set each drive holds at the end, where a drive has a set.
std::string diskReport(const platform::Dos& dos) {
  std::string report;
  for (const std::string& line : dos.disksInDrives()) report += line + "\n";
  return report;
}

// Absent ports are left out. A present port that received nothing still gets its line, with 0
// bytes.
std::string portReport(platform::VirtualDevices& devices) {
  std::string report;
  for (int index = 0; index < platform::PORT_COUNT; ++index) {
    const auto port = static_cast<platform::Port>(index);
    if (!devices.exists(port)) continue;
    const std::string& output = devices.port(port).output;
    report += std::string(platform::portName(port)) + ": " + std::to_string(output.size()) + " bytes\n";
    // One printed line to a report line, so a page reads as a page.
    size_t start = 0;
    while (start < output.size()) {
      const size_t end = output.find('\n', start);
      // The line feed stays with its line and is printed as an escape. The five bytes A, B, CR,
      // LF, C give two report lines, the first of four bytes and the second of one; output without
      // a final line feed ends at its last byte.
      const size_t stop = end == std::string::npos ? output.size() : end + 1;
      report += "  " + escapePortBytes(std::string_view(output).substr(start, stop - start)) + "\n";
      start = stop;
    }
  }
  return report;
}

}  // namespace

std::string escapePortBytes(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto escape =
        std::find_if(ESCAPES.begin(), ESCAPES.end(), [byte](const Escape& e) { return e.byte == byte; });
    // Where char is signed, a byte such as 0xE9 would be negative, and the hex form below would
    // not come out as two digits.
    const auto code = static_cast<unsigned char>(byte);
    if (escape != ESCAPES.end()) {
      // The table is asked first, because the backslash is itself printable and would otherwise
      // pass through unchanged.
      text += escape->text;
    } else if (code >= 0x20 && code < 0x7F) {
      text += byte;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      text += hex;
    }
  }
  return text;
}

std::string outcomeText(const platform::RunOutcome& outcome) {
  switch (outcome.end) {
    case platform::RunOutcome::End::Exited: return "exited with code " + std::to_string(outcome.exitCode);
    case platform::RunOutcome::End::KeysExhausted: return "waiting for a key with the script used up";
    case platform::RunOutcome::End::Failure: break;
  }
  // Reached for Failure, the one end with a text of its own to add.
  return "failed: " + outcome.failure;
}

HeadlessRun runHeadless(const platform::Program& program, const RunnerOptions& options,
                        const std::string& workingDirectory) {
  // Checked before anything else, so a mistake in the script costs neither a font nor a machine.
  const std::string script = keyScript(options);
  // The font first, so that a missing one stops the run before it starts.
  std::optional<Cp437Font> font;
  if (options.pictureFile || options.pictureDirectory) font = loadConsoleFont();
  platform::HostConfig config = machineConfig(options, workingDirectory);
  std::unique_ptr<platform::VirtualMachine> machine;
  try {
    machine = std::make_unique<platform::VirtualMachine>(std::move(config.dos), config.monochrome);
  } catch (const platform::StartupError& error) {
    throw RunnerSetupError(error.what());
  }
  setUpPorts(machine->devices(), options);
  registerChildPrograms(machine->exec());
  machine->type(script);
  std::optional<KeyPictures> keyPictures;
  if (options.pictureDirectory) {
    // The font is there: it was loaded above whenever a picture directory is given.
    keyPictures.emplace(*font, *options.pictureDirectory);
    // The lambda refers to locals of this function, so it must not be called after runHeadless
    // returns.
    machine->keys().setRequestListener([&] { keyPictures->catchUp(machine->keys(), machine->screen()); });
  }
  HeadlessRun run;
  run.outcome = machine->run(program, options.commandTail);
  // The listener runs only when the program asks for a key. A last key that ends the program is
  // followed by no request, so its picture is drawn here.
  if (keyPictures) keyPictures->catchUp(machine->keys(), machine->screen());
  if (options.pictureFile) writePng(drawScreen(machine->screen(), *font), *options.pictureFile);
  run.report = platform::screenDump(machine->screen()) + outcomeText(run.outcome) + "\n" +
               portReport(machine->devices()) + diskReport(machine->dos());
  return run;
}

}  // namespace tools
