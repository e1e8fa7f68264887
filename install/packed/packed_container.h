#pragma once
// The container of a packed install file: members one after the other, each its stored
// name, a 00h and its code stream, with a 00h that may stand between one member's stream
// and the next name. Nothing else is in the file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "install/packed/byte_stream.h"

namespace install {

enum class NameRead {
  Name,       // a name and its terminator
  EndOfFile,  // no member is left
  Cut,        // the file ends inside the name
};

struct StoredName {
  NameRead read = NameRead::EndOfFile;
  std::string name;  // as stored, code page 437, a directory part and all
};

// The next member's stored name, a separator byte before it skipped. The source then
// stands at the member's stream.
StoredName readStoredName(ByteSource& source);

// Appends a member's name and its terminator; its stream comes next.
void writeMemberName(ByteSink& sink, std::string_view name);
// Appends one member: `name`, its terminator, and the stream of `bytes`.
void writeMember(ByteSink& sink, std::string_view name, std::span<const uint8_t> bytes);

// The name a member is written under. Only the stored name's name and extension count:
// whatever stands before its last backslash, slash or colon (a directory part, "..", a
// drive) is dropped, so a member always lands in the destination directory itself.
// The 8.3 name (upper case, name cut to 8 and extension to 3 characters, as DOS takes a
// longer name). None when no safe name is left: nothing, "." or "..", a character DOS
// refuses, a second full stop, or the name of a device with any extension (PRN, CON.TXT,
// CLOCK$), whose "file" would be the printer, the screen or the clock.
std::optional<std::string> memberFileName(std::string_view storedName);

}  // namespace install
