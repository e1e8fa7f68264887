#pragma once
// Loading PRINTERS.DAT at start-up, with its two progress boxes and the status line.

#include <string>
#include <string_view>

#include "lptpick/held_text.h"
#include "lptpick/lptpick_run.h"

namespace lptpick {

inline constexpr std::string_view PRINTER_DATABASE_FILE = "printers.dat";

// Reads, counts, sizes, fills, with the boxes and the status line. A missing file or a
// failed read ends the run with the unhandled-error report while the first box is on the
// screen; nothing has been written.
PrinterDatabase loadPrinterDatabase(LptpickRun& run);

// The steps on their own: the whole file read once, its lines counted, then tables of
// exactly that size filled from the file's own bytes.
HeldText readPrinterDatabase(platform::Dos& dos);
DatabaseCount countPrinterDatabase(std::string_view file);
PrinterDatabase fillPrinterDatabase(HeldText file, const DatabaseCount& count);

}  // namespace lptpick
