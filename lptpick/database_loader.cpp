#include "lptpick/database_loader.h"

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "console/dos_failure.h"
#include "console/frame.h"
#include "lptpick/message_box.h"
#include "platform/runtime_failure.h"

namespace lptpick {
namespace {

// The bytes of an open file of `length` bytes from where it stands to its end, where it
// cannot be mapped: read into room for its length and one byte more, so the read that finds the end needs no second
// buffer; a file that is still growing is read on until it stops.
HeldText readToEnd(platform::Dos& dos, platform::FileHandle handle, size_t length) {
  HeldText bytes(length + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::span<uint8_t> room(reinterpret_cast<uint8_t*>(bytes.data()) + filled, bytes.size() - filled);
    const size_t read = console::valueOrThrow(dos.read(handle, room), PRINTER_DATABASE_FILE);
    if (read == 0) break;
    filled += read;
  }
  bytes.resize(filled);
  return bytes;
}

void showStatusLine(LptpickRun& run, const PrinterDatabase& database) {
  run.console.selectColours(run.console.colours.normalFore, run.console.colours.barColour);
  console::printCentred(run.console, 25, 40, std::string(80, ' '));
  console::printCentred(run.console, 25, 40,
                        "Found: " + std::to_string(database.modelTotal()) + " printers by " +
                            std::to_string(database.makerCount()) + " makers.");
}

}  // namespace

DatabaseBytes readPrinterDatabase(platform::Dos& dos) {
  const platform::FileHandle handle =
      console::valueOrThrow(dos.open(PRINTER_DATABASE_FILE, platform::OpenMode::Read), PRINTER_DATABASE_FILE);
  const size_t length = console::valueOrThrow(dos.length(handle), PRINTER_DATABASE_FILE);
  std::optional<platform::FileBytes> mapped = dos.mapFileBytes(handle, 0, length);
  DatabaseBytes bytes = mapped ? DatabaseBytes(std::move(*mapped)) : DatabaseBytes(readToEnd(dos, handle, length));
  console::throwOnDosError(dos.close(handle), PRINTER_DATABASE_FILE);
  return bytes;
}

PrinterDatabase fillPrinterDatabase(DatabaseBytes bytes) {
  PrinterDatabase database(std::move(bytes));
  throwIfDatabaseLost(database);
  return database;
}

void throwIfDatabaseLost(const PrinterDatabase& database) {
  if (database.bytesLost()) throw platform::RuntimeFailure(platform::DosError::ReadFault, PRINTER_DATABASE_FILE);
}

PrinterDatabase loadPrinterDatabase(LptpickRun& run) {
  showMessageBox(run, 20, 60, "Accessing PRINTERS.DAT data file...");
  PrinterDatabase database = fillPrinterDatabase(readPrinterDatabase(run.dos()));
  showStatusLine(run, database);
  run.console.selectNormalColours();
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  showMessageBox(run, 28, 52, "Making arrays...");
  return database;
}

}  // namespace lptpick
