/*
 * Turns the path and name text that programs give into DOS's 8.3 form and compares names in that
 * form, without touching a disk. A path is first cut into a drive and components, which are then
 * applied one by one to a starting directory, each being checked, upper-cased and cut to 8.3.
 * Searches instead turn pattern and name into blank-padded fields and compare them position by
 * position. Device names are recognised by their base alone. Nothing is kept between calls, and
 * text that DOS cannot hold mostly comes back as an empty optional.
 */
#include "platform/dos/dos_names.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view NAME_PUNCTUATION = "!#$%&'()-@^_`{}~";
constexpr size_t NAME_WIDTH = 8;
constexpr size_t EXTENSION_WIDTH = 3;

constexpr std::array<std::string_view, 13> DEVICE_NAMES = {
    "CON", "AUX", "PRN", "NUL", "CLOCK$", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3",
};

bool isSeparator(char c) { return c == '\\' || c == '/'; }

struct NameParts {
  std::string_view name;
  std::string_view extension;
  bool secondStop = false;
};

// Splits at the first full stop; the parts are views into `text`, which must outlive them. "A.B.C"
// gives "A" and "B.C" with secondStop set, while "README." and "README" give the same parts.
NameParts nameParts(std::string_view text) {
  const size_t stop = text.find('.');
  if (stop == std::string_view::npos) return NameParts{text, {}, false};
  const std::string_view extension = text.substr(stop + 1);
  return NameParts{text.substr(0, stop), extension, extension.find('.') != std::string_view::npos};
}

bool allNameCharacters(std::string_view text) {
  for (char c : text) {
    if (!isDosNameCharacter(c)) return false;
  }
  return true;
}

// One field of a pattern; false on a character DOS does not allow.
bool fillPatternField(std::string_view text, char* field, size_t width) {
  size_t used = 0;
  for (char c : text) {
    if (c == '*') {
      while (used < width) field[used++] = '?';
      return true;
    }
    if (c != '?' && !isDosNameCharacter(c)) return false;
    if (used < width) field[used++] = upperAscii(c);
  }
  while (used < width) field[used++] = ' ';
  return true;
}

// The part of a name DOS compares with its device names: upper-cased, without a trailing
// colon or an extension.
std::string deviceBase(std::string_view component) {
  if (!component.empty() && component.back() == ':') component.remove_suffix(1);
  return upperAscii(component.substr(0, component.find('.')));
}

std::string_view trimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

PathSplit splitPath(std::string_view path) {
  PathSplit split;
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = upperAscii(path[0]);
    split.drive = letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
    path.remove_prefix(2);
  }
  if (!path.empty() && isSeparator(path.front())) {
    split.absolute = true;
    path.remove_prefix(1);
  }
  if (path.empty()) return split;
  split.components.reserve(static_cast<size_t>(std::count_if(path.begin(), path.end(), isSeparator)) + 1);
  size_t start = 0;
  // Runs one step past the end so that the last component is stored too. An empty component
  // between two separators is kept, and walkPath later refuses it.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || isSeparator(path[i])) {
      split.components.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  // "A\" splits into "A" and an empty piece; the piece becomes the trailingSeparator flag. A bare
  // root returned earlier, with no components and the flag unset.
  if (split.components.back().empty()) {
    split.components.pop_back();
    split.trailingSeparator = true;
  }
  return split;
}

// The first part keeps its separator or colon, so the two joined give the path back: "A:X.TXT"
// becomes "A:" and "X.TXT".
DirectoryAndName splitAtName(std::string_view path) {
  size_t start = path.size();
  while (start > 0 && !isSeparator(path[start - 1]) && path[start - 1] != ':') --start;
  return {std::string(path.substr(0, start)), std::string(path.substr(start))};
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upperAscii(c);
  return upper;
}

bool isDosNameCharacter(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  if (c >= '0' && c <= '9') return true;
  return NAME_PUNCTUATION.find(c) != std::string_view::npos;
}

bool isVisibleHostName(std::string_view hostName) {
  const NameParts parts = nameParts(hostName);
  // The parts alone cannot tell "README." from "README"; a host name ending in its full stop has
  // to be refused here, although dosName accepts it as "README".
  const bool hasStop = hostName.find('.') != std::string_view::npos;
  if (parts.secondStop || parts.name.empty() || parts.name.size() > NAME_WIDTH) return false;
  if (hasStop && (parts.extension.empty() || parts.extension.size() > EXTENSION_WIDTH)) return false;
  return allNameCharacters(parts.name) && allNameCharacters(parts.extension);
}

// Characters are checked over the full length before the cut, so a bad one refuses the name even
// where it would be cut off. "longfilename.text" gives "LONGFILE.TEX"; wildcards, "." and ".."
// give nothing.
std::optional<std::string> dosName(std::string_view component) {
  const NameParts parts = nameParts(component);
  if (parts.secondStop || parts.name.empty()) return std::nullopt;
  if (!allNameCharacters(parts.name) || !allNameCharacters(parts.extension)) return std::nullopt;
  std::string name;
  for (const char c : parts.name.substr(0, NAME_WIDTH)) name += upperAscii(c);
  if (!parts.extension.empty()) name += '.';
  for (const char c : parts.extension.substr(0, EXTENSION_WIDTH)) name += upperAscii(c);
  return name;
}

// Works on its own copy of `base`, so a refused component leaves the caller's directory as it was.
// A ".." at the root stays there, and whether the directories exist is not asked.
std::optional<std::vector<std::string>> walkPath(std::vector<std::string> base,
                                                 const std::vector<std::string>& components) {
  for (const std::string& component : components) {
    if (component == ".") continue;
    if (component == "..") {
      if (!base.empty()) base.pop_back();
      continue;
    }
    std::optional<std::string> name = dosName(component);
    if (!name) return std::nullopt;
    base.push_back(std::move(*name));
  }
  return base;
}

NameFields nameFields(std::string_view name) {
  NameFields fields;
  fields.fill(' ');
  // These two would split into an empty name, so they are copied as they stand.
  if (name == "." || name == "..") {
    std::copy(name.begin(), name.end(), fields.begin());
    return fields;
  }
  const NameParts parts = nameParts(name);
  for (size_t i = 0; i < parts.name.size() && i < NAME_WIDTH; ++i) fields[i] = upperAscii(parts.name[i]);
  for (size_t i = 0; i < parts.extension.size() && i < EXTENSION_WIDTH; ++i) {
    fields[NAME_WIDTH + i] = upperAscii(parts.extension[i]);
  }
  return fields;
}

// A missing extension becomes blanks, not wildcards: "*" matches only names without one, while
// "*.*" matches every name.
std::optional<NameFields> patternFields(std::string_view pattern) {
  if (pattern == "." || pattern == "..") return nameFields(pattern);
  const NameParts parts = nameParts(pattern);
  if (pattern.empty() || parts.secondStop) return std::nullopt;
  NameFields fields;
  if (!fillPatternField(parts.name, fields.data(), NAME_WIDTH)) return std::nullopt;
  if (!fillPatternField(parts.extension, fields.data() + NAME_WIDTH, EXTENSION_WIDTH)) return std::nullopt;
  return fields;
}

bool fieldsMatch(const NameFields& pattern, const NameFields& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A '?' also matches the padding blank, so "A?.TXT" finds "A.TXT".
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

// Gives the single name a pattern without wildcards can match, "README  TXT" becoming
// "README.TXT"; nothing for a wildcard, a blank name, "." or "..".
std::optional<std::string> literalName(const NameFields& pattern) {
  const std::string_view all(pattern.data(), pattern.size());
  if (all.find('?') != std::string_view::npos || all[0] == ' ' || all[0] == '.') return std::nullopt;
  std::string name(trimTrailingBlanks(all.substr(0, NAME_WIDTH)));
  const std::string_view extension = trimTrailingBlanks(all.substr(NAME_WIDTH));
  if (!extension.empty()) name += "." + std::string(extension);
  return name;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  const std::optional<NameFields> fields = patternFields(pattern);
  return fields && fieldsMatch(*fields, nameFields(name));
}

// Two levels of optional: an empty result means no device, while a DeviceName holding no port
// means NUL.
std::optional<DeviceName> deviceName(std::string_view component) {
  const std::string base = deviceBase(component);
  if (base == "NUL") return DeviceName{std::nullopt};
  if (const std::optional<Port> port = portFromDeviceName(base)) return DeviceName{port};
  return std::nullopt;
}

bool isDeviceName(std::string_view component) {
  const std::string base = deviceBase(component);
  return std::find(DEVICE_NAMES.begin(), DEVICE_NAMES.end(), base) != DEVICE_NAMES.end();
}

std::string labelEntryName(std::string_view label) {
  const std::string text = upperAscii(label.substr(0, NAME_WIDTH + EXTENSION_WIDTH));
  const std::string_view all(text);
  const std::string_view name = trimTrailingBlanks(all.substr(0, NAME_WIDTH));
  // The size check is needed because substr throws when its start lies past the end, as with a
  // label under 8 characters. An 11-character label such as "MYDISKLABEL" gives "MYDISKLA.BEL".
  const std::string_view extension = trimTrailingBlanks(all.size() > NAME_WIDTH ? all.substr(NAME_WIDTH) : "");
  return extension.empty() ? std::string(name) : std::string(name) + "." + std::string(extension);
}

}  // namespace platform
