#pragma once
// Loading PRINTERS.DAT at start-up, with its two progress boxes and the status line.

#include <string_view>

#include "lptpick/lptpick_run.h"

namespace lptpick {

inline constexpr std::string_view PRINTER_DATABASE_FILE = "printers.dat";

// Counts, sizes, fills, with the boxes and the status line. A missing file or a failed
// read ends the run with the unhandled-error report while the first box is on the
// screen; nothing has been written.
PrinterDatabase loadPrinterDatabase(LptpickRun& run);

// The two passes on their own: the count, then tables of exactly that size filled.
DatabaseCount countPrinterDatabase(platform::Dos& dos);
PrinterDatabase fillPrinterDatabase(platform::Dos& dos, const DatabaseCount& count);

}  // namespace lptpick
