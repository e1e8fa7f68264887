#pragma once
// The name a member of a packed install file is written under. Only the stored name's
// name and extension count: whatever stands before its last backslash, slash or colon (a
// directory part, "..", a drive) is dropped, so a member always lands in the destination
// directory itself.

#include <optional>
#include <string>
#include <string_view>

namespace install {

// The 8.3 name (upper case, name cut to 8 and extension to 3 characters, as DOS takes a
// longer name). None when no safe name is left: nothing, "." or "..", a character DOS
// refuses, a second full stop, or the name of a device with any extension (PRN, CON.TXT,
// CLOCK$), whose "file" would be the printer, the screen or the clock.
std::optional<std::string> memberFileName(std::string_view storedName);

}  // namespace install
