#pragma once
// DOS name logic with no file access: drive letters, separators, "." and "..", the 8.3
// form of a name and the wildcard match of a directory search.
//
// Over-long names are cut to 8.3 as DOS 6 does, both in what a program asks for and in
// search patterns: "LONGFILENAME.TXT" opens (and creates) "LONGFILE.TXT". Host names are
// never cut: a host name that is not already a valid 8.3 name is invisible.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace platform {

inline constexpr int DRIVE_COUNT = 26;

// A DOS path taken apart, with nothing resolved yet.
struct PathSplit {
  std::optional<int> drive;             // 0 = A; none: the current drive; -1: a "drive" that is no letter
  bool absolute = false;                // begins with a separator: counted from the drive's root
  std::vector<std::string> components;  // the texts between separators, as written
  bool trailingSeparator = false;       // "C:\DIR\" (the empty last component is dropped)
};

PathSplit splitPath(std::string_view path);

// A path's directory part, up to and including its last separator or its drive's colon,
// and the name after it: "A:\TOOLS\LPTPICK.EXE" is "A:\TOOLS\" and "LPTPICK.EXE". The
// separators are splitPath's, so a name is cut where DOS would look for it.
struct DirectoryAndName {
  std::string directory;
  std::string name;
};
DirectoryAndName splitAtName(std::string_view path);

// Only a-z change, as DOS and the programs' run-time upper-cased names, keys and answers:
// the letters of code page 437 above 127 keep their case.
char upperAscii(char c);
std::string upperAscii(std::string_view text);

// True for the characters DOS allows in a name or extension (wildcards excluded). Bytes
// from 0x80 up are refused: a host name in UTF-8 has no CP437 name to be seen by.
bool isDosNameCharacter(char c);

// A host name that DOS can see as it stands: 1-8 characters, optionally a full stop and
// 1-3 more, of the allowed characters in either case.
bool isVisibleHostName(std::string_view hostName);

// The 8.3 name a program's name stands for: upper-cased, name cut to 8 and extension to 3
// characters. None when it holds a character DOS does not allow (wildcards included), a
// second full stop, or no name before its full stop.
std::optional<std::string> dosName(std::string_view component);

// A directory path after "." and "..": `base` (8.3 names) extended by `components`.
// ".." at the root stays at the root, as DOS keeps it. None when a component is no valid
// name (an empty one between two separators included).
std::optional<std::vector<std::string>> walkPath(std::vector<std::string> base,
                                                 const std::vector<std::string>& components);

// The name and extension of a directory entry in the 11-character padded form.
using NameFields = std::array<char, 11>;

// "README.TXT" as "README  TXT"; "." and ".." stay as they are, padded.
NameFields nameFields(std::string_view name);

// A search pattern in padded form: "?" stands for a character or the padding, "*" fills
// the rest of its field with "?", and whatever follows a "*" in its field is ignored (so
// "A*B.TXT" is "A*.TXT"). None for a pattern with a character DOS does not allow.
std::optional<NameFields> patternFields(std::string_view pattern);

bool fieldsMatch(const NameFields& pattern, const NameFields& name);
// The one 8.3 name a pattern without wildcards matches ("README  TXT" is "README.TXT");
// none when it has a wildcard, or is "." or "..", or has no name before its extension.
std::optional<std::string> literalName(const NameFields& pattern);
// Convenience for one pattern and one 8.3 name; false for an invalid pattern.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// What a name that DOS reserves for a device opens, in any directory and with any
// extension ("LPT1", "prn:", "NUL.TXT").
struct DeviceName {
  std::optional<Port> port;  // none: NUL
};
std::optional<DeviceName> deviceName(std::string_view component);

// Every name DOS keeps for a device, whether or not this PC has it (CON, AUX, PRN, NUL,
// CLOCK$, COM1-COM4, LPT1-LPT3), in the same forms: any case, a trailing colon, any
// extension. No file can be made under such a name: DOS would open the device.
bool isDeviceName(std::string_view component);

// The directory-entry name of a volume label: cut to 11 characters, upper-cased, and a
// label longer than 8 split like a file name ("ZORTA330_2" comes back as "ZORTA330._2").
std::string labelEntryName(std::string_view label);

}  // namespace platform
