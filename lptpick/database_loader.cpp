#include "lptpick/database_loader.h"

#include <span>
#include <string>
#include <utility>

#include "console/dos_failure.h"
#include "console/frame.h"
#include "lptpick/message_box.h"
#include "lptpick/text_lines.h"

namespace lptpick {
namespace {

// The bytes of an open file from where it stands to its end: read into room for its
// length and one byte more, so the read that finds the end needs no second buffer; a file
// that is still growing is read on until it stops.
HeldText readToEnd(platform::Dos& dos, platform::FileHandle handle) {
  const size_t length = console::valueOrThrow(dos.length(handle), PRINTER_DATABASE_FILE);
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

void showStatusLine(LptpickRun& run, const DatabaseCount& count) {
  run.console.selectColours(run.console.colours.normalFore, run.console.colours.barColour);
  console::printCentred(run.console, 25, 40, std::string(80, ' '));
  console::printCentred(run.console, 25, 40,
                        "Found: " + std::to_string(count.modelTotal()) + " printers by " +
                            std::to_string(count.makerCount()) + " makers.");
}

}  // namespace

HeldText readPrinterDatabase(platform::Dos& dos) {
  const platform::FileHandle handle =
      console::valueOrThrow(dos.open(PRINTER_DATABASE_FILE, platform::OpenMode::Read), PRINTER_DATABASE_FILE);
  HeldText bytes = readToEnd(dos, handle);
  console::throwOnDosError(dos.close(handle), PRINTER_DATABASE_FILE);
  return bytes;
}

DatabaseCount countPrinterDatabase(std::string_view file) {
  DatabaseCount count;
  TextLines lines(file);
  for (std::string_view line; lines.next(line);) count.add(line);
  return count;
}

PrinterDatabase fillPrinterDatabase(HeldText file, const DatabaseCount& count) {
  // The lines are views into the bytes the builder now holds, which it never moves.
  const std::string_view text = textOf(file);
  DatabaseBuilder builder(count, std::move(file));
  TextLines lines(text);
  for (std::string_view line; lines.next(line);) builder.add(line);
  return builder.finish();
}

PrinterDatabase loadPrinterDatabase(LptpickRun& run) {
  showMessageBox(run, 20, 60, "Accessing PRINTERS.DAT data file...");
  HeldText file = readPrinterDatabase(run.dos());
  const DatabaseCount count = countPrinterDatabase(textOf(file));
  showStatusLine(run, count);
  run.console.selectNormalColours();
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  showMessageBox(run, 28, 52, "Making arrays...");
  return fillPrinterDatabase(std::move(file), count);
}

}  // namespace lptpick
