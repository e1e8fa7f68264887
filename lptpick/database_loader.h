#pragma once
// Loading PRINTERS.DAT at start-up, with its two progress boxes and the status line.

#include <string>
#include <string_view>

#include "lptpick/database_bytes.h"
#include "lptpick/lptpick_run.h"

namespace lptpick {

inline constexpr std::string_view PRINTER_DATABASE_FILE = "printers.dat";

// Reads and files, with the boxes and the status line. A missing file or a failed read
// ends the run with the unhandled-error report while the first box is on the screen;
// nothing has been written.
PrinterDatabase loadPrinterDatabase(LptpickRun& run);

// The steps on their own: the whole file held once, then its makers counted and filed in
// one pass over its own bytes.
DatabaseBytes readPrinterDatabase(platform::Dos& dos);
PrinterDatabase fillPrinterDatabase(DatabaseBytes bytes);

// A PRINTERS.DAT cut short on the host while it is held ends the run as a failed read of
// it, so that nothing taken from the bytes it lost goes into ZORTA.EXE.
void throwIfDatabaseLost(const PrinterDatabase& database);

}  // namespace lptpick
