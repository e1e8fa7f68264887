#pragma once
// The settings block that ZORTA.EXE carries at byte 31: the colours, the printer driver of
// each port and the default printing port, shared with the host program. The three tools
// read it in their own ways; only LPTPICK writes it, and then only the driver names change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colour_scheme.h"
#include "console/console.h"

namespace console {

inline constexpr uint32_t HOST_SETTINGS_OFFSET = 31;
inline constexpr size_t HOST_SETTINGS_SIZE = 117;
// Fields 1-9 (the host text and the colours): all SearchedColoursOnly reads.
inline constexpr size_t HOST_SETTINGS_COLOURS_END = 46;
inline constexpr std::string_view HOST_PROGRAM_FILE = "ZORTA.EXE";
inline constexpr size_t DRIVER_NAME_WIDTH = 8;

struct HostSettings {
  std::string hostText = std::string(30, '\0');  // the host's own; carried, never read
  ColourScheme colours;                          // as the block holds them
  std::string hostTextA = std::string(6, '\0');
  std::string hostTextB = std::string(6, '\0');
  std::array<std::string, 6> hostValues{std::string(4, '\0'), std::string(4, '\0'), std::string(4, '\0'),
                                        std::string(4, '\0'), std::string(4, '\0'), std::string(4, '\0')};
  std::array<int16_t, 3> hostWords{};
  std::array<std::string, 3> portDriver{std::string(8, '\0'), std::string(8, '\0'), std::string(8, '\0')};
  std::string defaultPort = std::string(5, '\0');  // "LPT1:" ...

  // LPTPICK's view of the drivers: blanks (only blanks) trimmed from both ends.
  std::array<std::string, 3> assignedDriver;
  int16_t defaultPortNumber = 0;  // the digit in defaultPort's 4th character, else 0
  std::string currentDriver;      // assignedDriver of defaultPortNumber when it is 1-3

  friend bool operator==(const HostSettings&, const HostSettings&) = default;
};

// The block's bytes to the record (bytes missing at the end read as zero bytes) and back.
HostSettings decodeHostSettings(std::string_view block);
std::string encodeHostSettings(const HostSettings& settings);

struct HostSettingsRead {
  HostSettings settings;
  ColourScheme colours;  // the block's, or the defaults when it was not found
  bool found = false;    // the settings came from ZORTA.EXE, not from defaults
};

// Reads the block from ZORTA.EXE in the current directory as the tool's variant says
// (SettingsReading): after a search, a file that is not there or is too short to hold the
// whole block (148 bytes) gives the defaults; opened for update, the file is never created
// and reads zero bytes for what lies beyond its end. Other failures, and a ZORTA.EXE that
// cannot be opened for update, throw RuntimeFailure.
HostSettingsRead readHostSettings(platform::Dos& dos, const ToolVariant& tool);

// Puts three driver names into the portDriver fields, padded with blanks or cut to 8.
void storeDriverNames(HostSettings& settings, const std::array<std::string, 3>& drivers);

// Stores the three driver names (padded with blanks or cut to 8) and writes the whole
// block back into ZORTA.EXE, every other field as it was read. A missing ZORTA.EXE is not
// created (a file of nothing but the block would colour the other tools black on black):
// that and every other failure throw RuntimeFailure.
void writeHostSettings(platform::Dos& dos, HostSettings& settings, const std::array<std::string, 3>& drivers);

}  // namespace console
