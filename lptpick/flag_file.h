#pragma once
// The print-configuration flag file, LPTPICK's sign to the host program that the printer
// settings changed. It is written only where the marker file says the host looks for it.

#include <string_view>

#include "platform/dos/dos.h"

namespace lptpick {

inline constexpr std::string_view FLAG_FILE = "PPPPPPPP.PPP";
inline constexpr std::string_view MARKER_FILE = "ztshelit.bat";
inline constexpr std::string_view FLAG_FILE_LINE = "Print config flag file.";

// At start-up: a flag file left from before goes. A failed delete ends the run with the
// unhandled-error report.
void removeOldFlagFile(platform::Dos& dos);

// After each write of the host settings: the flag file, when the marker file exists.
void writeFlagFile(platform::Dos& dos);

}  // namespace lptpick
