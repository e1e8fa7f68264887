/*
 * Turns the host's environment variables into a HostConfig. Each reader fetches its variables
 * through lookup(), then either fills its part of the configuration or stops the start with a
 * StartupError that names the variable. readDrives() and readPorts() also write what they
 * understood back into childEnvironment, so that map has to hold the parent's variables before
 * they run. Relative paths are resolved against one start directory, which readHostConfig() works
 * out first.
 */
#include "platform/host/host_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr int DRIVE_COUNT = 26;
// The message in readLabel() spells this number out, so the two change together.
constexpr size_t LABEL_LENGTH = 11;
constexpr const char* DEFAULT_COMSPEC = "C:\\COMMAND.COM";

// An empty value counts as unset, so `DOS_DRIVE_A=` on a command line switches a drive off.
std::optional<std::string> lookup(const Environment& environment, const std::string& name) {
  const auto found = environment.find(name);
  if (found == environment.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

// Never returns, so callers may use a value right after its check, and readSwitch() can end on
// this call without a return statement.
[[noreturn]] void badValue(const std::string& name, const std::string& value, const std::string& why) {
  throw StartupError(name + "=\"" + value + "\": " + why);
}

// Drives count from 0 for A, so "DOS_DRIVE_" and 2 give "DOS_DRIVE_C".
std::string driveVariable(const char* prefix, int drive) {
  return prefix + std::string(1, static_cast<char>('A' + drive));
}

// Made absolute against the start directory, because the process's working directory
// follows the DOS one and a relative path would mean something else after a CD.
std::string absoluteHostPath(const std::string& path, const std::string& base) {
  std::filesystem::path full(path);
  if (full.is_relative()) full = std::filesystem::path(base) / full;
  // Normalising works on the text alone and never asks the file system, so a path that does not
  // exist is accepted. From "/home/u", "../x/" becomes "/home/x/" and then loses its slash; the
  // root "/" keeps its own.
  std::string text = full.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower() is undefined for negative values, which a plain char above 127 may be, hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The digits must fill the whole text: "12k", a sign, a leading blank, an empty text and a number
// too large for 64 bits all give nothing.
std::optional<uint64_t> parseWhole(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "6.22", "5.0", "3.30"; one digit after the point is tenths, as "3.3" means 3.30.
void readVersion(const Environment& environment, DosConfig& dos) {
  const auto value = lookup(environment, "DOS_VERSION");
  if (!value) return;
  const size_t point = value->find('.');
  const std::string_view text = *value;
  const std::string_view minorText = point == std::string::npos ? std::string_view{} : text.substr(point + 1);
  const auto major = parseWhole(text.substr(0, point));
  const auto minor = parseWhole(minorText);
  // A point at index 1 limits the major version to one digit, 2 to 9. Without a point minorText is
  // empty, so a bare "6" is refused here too.
  if (point != 1 || !major || *major < 2 || !minor || minorText.size() > 2) {
    badValue("DOS_VERSION", *value, "not a DOS version such as 6.22, 5.0 or 3.30");
  }
  dos.versionMajor = static_cast<int>(*major);
  // The number of digits decides, not the value: "3.3" gives 30, while "3.03" gives 3.
  dos.versionMinor = static_cast<int>(minorText.size() == 1 ? *minor * 10 : *minor);
}

std::string readLabel(const std::string& name, const std::string& value) {
  // Zero is the substitute for characters that cannot be converted, which the next line looks for.
  // The length is checked after conversion, so a letter that takes two bytes in UTF-8 counts once.
  const std::string label = utf8ToCp437(value, uint8_t{0});
  if (label.find('\0') != std::string::npos) badValue(name, value, "has a character code page 437 does not have");
  if (label.size() > LABEL_LENGTH) badValue(name, value, "a volume label has at most 11 characters");
  return label;
}

// Called for mapped drives only: a label or free size given for an unmapped drive is ignored, even
// a malformed one.
void readDriveDetails(const Environment& environment, int drive, DriveMapping& mapping) {
  const std::string labelName = driveVariable("DOS_LABEL_", drive);
  if (const auto label = lookup(environment, labelName)) mapping.label = readLabel(labelName, *label);
  const std::string freeName = driveVariable("DOS_FREE_", drive);
  if (const auto free = lookup(environment, freeName)) {
    mapping.freeBytes = parseWhole(*free);
    if (!mapping.freeBytes) badValue(freeName, *free, "not a whole number of bytes");
  }
}

constexpr std::string_view WRITE_PROTECTED = ":ro";

// "PATH" (a host directory, or a disk image), "PATH:ro" (an image, write-protected), or
// "PATH1,PATH2,..." (a set of images for the drive, the first in it), with or without
// ":ro" after the last. A comma always parts images: it is no part of a name.
DriveMapping readDriveValue(const std::string& name, const std::string& value, const std::string& startDirectory) {
  std::string_view rest = value;
  DriveMapping mapping;
  // Taken off before the list is split, so it covers the whole set. In "a.img:ro,b.img" the ending
  // is not last and stays part of the first name.
  if (rest.ends_with(WRITE_PROTECTED)) {
    mapping.writeProtected = true;
    rest.remove_suffix(WRITE_PROTECTED.size());
  }
  std::vector<std::string> paths;
  // Running while start equals the size catches a trailing comma: "a," yields "a", then an empty
  // path at 2, which is refused. The same check refuses a bare ":ro", so paths has at least one
  // entry when front() is called.
  for (size_t start = 0; start <= rest.size();) {
    const size_t comma = std::min(rest.find(',', start), rest.size());
    const std::string_view path = rest.substr(start, comma - start);
    if (path.empty()) badValue(name, value, "names no disk image between its commas");
    paths.push_back(absoluteHostPath(std::string(path), startDirectory));
    start = comma + 1;
  }
  mapping.hostRoot = paths.front();
  mapping.moreImages.assign(paths.begin() + 1, paths.end());
  return mapping;
}

// What a child is given: the same mapping, absolute.
std::string driveValueText(const DriveMapping& mapping) {
  std::string text = mapping.hostRoot;
  for (const std::string& image : mapping.moreImages) text += "," + image;
  return mapping.writeProtected ? text + std::string(WRITE_PROTECTED) : text;
}

// A drive whose directory is missing stays mapped: DOS then finds it not ready, as an
// empty floppy drive. Which kind a drive is, DOS tells when it maps it.
void readDrives(const Environment& environment, const std::string& startDirectory, HostConfig& config) {
  bool anyMapped = false;
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    const std::string name = driveVariable("DOS_DRIVE_", drive);
    const auto value = lookup(environment, name);
    if (!value) continue;
    config.dos.drives[drive] = readDriveValue(name, *value, startDirectory);
    config.childEnvironment[name] = driveValueText(*config.dos.drives[drive]);
    anyMapped = true;
  }
  // The default applies only when no drive is mapped at all: setting just DOS_DRIVE_A leaves the
  // program without a C drive. The default is also written out for children, which would otherwise
  // take their own start directory as C.
  if (!anyMapped) {
    config.dos.drives[2] = DriveMapping{startDirectory, "", std::nullopt};
    config.childEnvironment["DOS_DRIVE_C"] = startDirectory;
  }
  // A second pass, after the default is in place, so that DOS_LABEL_C and DOS_FREE_C work for the
  // default drive too.
  for (int drive = 0; drive < DRIVE_COUNT; ++drive) {
    if (config.dos.drives[drive]) readDriveDetails(environment, drive, *config.dos.drives[drive]);
  }
}

// "A:\", "C:\ZORTA330", "a:tools": where on the DOS drives to start, which DOS checks.
void readStartPath(const Environment& environment, DosConfig& dos) {
  const auto value = lookup(environment, "DOS_CD");
  if (!value) return;
  const std::string path = utf8ToCp437(*value, uint8_t{0});
  if (path.find('\0') != std::string::npos) badValue("DOS_CD", *value, "has a character code page 437 does not have");
  // Only the letter and colon are checked, so "A:" alone passes.
  const bool shaped = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  if (!shaped) badValue("DOS_CD", *value, "not a DOS drive and directory such as A:\\ or C:\\ZORTA330");
  dos.startPath = path;
}

// The prefixes are matched exactly, case included, and whatever matches none is a device path:
// "NULL" names a device of that name in the start directory. A command is kept as written, with no
// path in it made absolute.
PortTarget parsePortTarget(const std::string& name, const std::string& value, const std::string& startDirectory) {
  if (value == "null") return PortTarget{PortTarget::Kind::Discard, ""};
  if (value.starts_with("file:")) {
    if (value.size() == 5) badValue(name, value, "file: needs a path");
    return PortTarget{PortTarget::Kind::File, absoluteHostPath(value.substr(5), startDirectory)};
  }
  if (value.starts_with("|")) {
    if (value.find_first_not_of(" \t", 1) == std::string::npos) badValue(name, value, "| needs a command");
    return PortTarget{PortTarget::Kind::Command, value.substr(1)};
  }
  return PortTarget{PortTarget::Kind::Device, absoluteHostPath(value, startDirectory)};
}

// Writes the form parsePortTarget() reads. A device needs no prefix, because its absolute path
// starts with "/" and cannot be taken for another kind.
std::string portTargetText(const PortTarget& target) {
  switch (target.kind) {
    case PortTarget::Kind::Discard: return "null";
    case PortTarget::Kind::File: return "file:" + target.value;
    case PortTarget::Kind::Command: return "|" + target.value;
    case PortTarget::Kind::Device: break;
  }
  return target.value;
}

void readPorts(const Environment& environment, const std::string& startDirectory, HostConfig& config) {
  for (int index = 0; index < PORT_COUNT; ++index) {
    const std::string name = "DOS_" + std::string(portName(static_cast<Port>(index)));
    const auto value = lookup(environment, name);
    if (!value) continue;
    config.ports[index] = parsePortTarget(name, *value, startDirectory);
    config.childEnvironment[name] = portTargetText(*config.ports[index]);
  }
}

// The fallback stands in only for an unset or empty variable; any other unknown word is an error.
// Case does not matter, so "OFF" works for "off".
bool readSwitch(const Environment& environment, const std::string& name, std::string_view on, std::string_view off,
                bool fallback) {
  const auto value = lookup(environment, name);
  if (!value) return fallback;
  if (equalsIgnoringCase(*value, on)) return true;
  if (equalsIgnoringCase(*value, off)) return false;
  badValue(name, *value, "must be " + std::string(on) + " or " + std::string(off));
}

}  // namespace

HostConfig readHostConfig(const Environment& environment, const std::string& workingDirectory) {
  HostConfig config;
  // Copied before readDrives() and readPorts() run, since they overwrite single entries in it; a
  // later copy would undo their absolute paths.
  config.childEnvironment = environment;
  const std::string startDirectory = absoluteHostPath(workingDirectory, "/");
  config.dos.startDirectory = startDirectory;
  config.dos.followHostDirectory = true;
  readDrives(environment, startDirectory, config);
  readStartPath(environment, config.dos);
  readVersion(environment, config.dos);
  readPorts(environment, startDirectory, config);
  // NO_COLOR, set and not empty, is a user's wish for no colour anywhere; the monochrome
  // adapter is how this PC has none. DOS_MONO, where set, is the more particular wish.
  const auto noColour = lookup(environment, "NO_COLOR");
  // NO_COLOR only supplies the fallback, so NO_COLOR=1 with DOS_MONO=0 still gives colour.
  config.monochrome = readSwitch(environment, "DOS_MONO", "1", "0", noColour && !noColour->empty());
  config.sound = readSwitch(environment, "DOS_SOUND", "on", "off", true);
  const auto comspec = lookup(environment, "COMSPEC");
  // Unlike a label or start path, a COMSPEC with characters outside code page 437 does not stop
  // the start: they become question marks.
  config.dos.environment["COMSPEC"] = comspec ? utf8ToCp437(*comspec, uint8_t{'?'}) : DEFAULT_COMSPEC;
  return config;
}

Environment environmentFromEntries(const char* const* entries) {
  Environment environment;
  for (; entries && *entries; ++entries) {
    const std::string_view entry = *entries;
    const size_t equals = entry.find('=');
    // An entry with nothing before its first '=' is skipped as well.
    if (equals == std::string_view::npos || equals == 0) continue;
    // Split at the first '=', so "A=b=c" gives A the value "b=c". emplace() leaves an existing key
    // alone, so the first of two entries with the same name wins.
    environment.emplace(std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1)));
  }
  return environment;
}

}  // namespace platform
