#pragma once
// Which printers ARCLIST can print to: the flag file PRINTERS.FLG when it is there,
// otherwise a probe of LPT1-LPT3 and a test character sent to each port found.

#include <string>
#include <string_view>
#include <vector>

#include "arclist/arclist_run.h"
#include "console/flag.h"

namespace arclist {

inline constexpr std::string_view PRINTER_FLAG_FILE = "PRINTERS.FLG";

void surveyPrinters(ArclistRun& run);

// Sends a space and a backspace to LPT`port` with the BIOS time-out count at 1; true when
// the printer took both. Catches its own failures.
console::Flag printerAcceptsOutput(platform::Machine& machine, int port);

// Applies the records of PRINTERS.FLG (an integer and a port name each, separated by a
// comma or a line end; a port name may stand in double quotes) to the state: the last
// complete record wins, an integer left without its port name at the end is ignored, and a
// port name is cut to five characters.
void applyPrinterFlagLines(const std::vector<std::string>& lines, PrinterState& printers);

}  // namespace arclist
