#pragma once
// What a program takes from the host environment: the drives DOS sees, the display
// adapter, the sound, what stands behind the printer and serial ports, and the environment
// a child program inherits. A pure function of the variables and the working directory;
// main() hands it the real environment, and nothing else reads it.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/devices.h"
#include "platform/dos/dos.h"
#include "platform/startup_error.h"

namespace platform {

using Environment = std::map<std::string, std::string>;

// What one port's output goes to.
struct PortTarget {
  enum class Kind {
    Discard,  // "null": the port exists and swallows everything
    File,     // "file:PATH": appended to a file
    Command,  // "|COMMAND": fed to a command started through /bin/sh with the first printable output
    Device,   // anything else: a device path opened for writing
  };
  Kind kind = Kind::Discard;
  std::string value;  // absolute path, or the command as written
  friend bool operator==(const PortTarget&, const PortTarget&) = default;
};

using PortTargets = std::array<std::optional<PortTarget>, PORT_COUNT>;  // empty: no such port

struct HostConfig {
  DosConfig dos;
  bool monochrome = false;
  bool sound = true;
  PortTargets ports;
  // The parent's environment with every drive and port made explicit and absolute, so a
  // child started in another directory sees the same drives and printers.
  Environment childEnvironment;
};

// `workingDirectory` is the absolute host directory the program starts in. A variable
// whose value cannot be used throws StartupError naming the variable.
HostConfig readHostConfig(const Environment& environment, const std::string& workingDirectory);

// The environment from a list of "NAME=VALUE" entries ending in a null pointer, as main()
// receives it; entries without '=' are skipped.
Environment environmentFromEntries(const char* const* entries);

}  // namespace platform
