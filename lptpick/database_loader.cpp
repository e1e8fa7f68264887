#include "lptpick/database_loader.h"

#include <string>

#include "console/dos_failure.h"
#include "console/dos_text_reader.h"
#include "console/frame.h"
#include "lptpick/message_box.h"

namespace lptpick {
namespace {

// Hands every line of the file to `take`, opening and closing it around the pass.
template <class Take>
void readPass(platform::Dos& dos, Take take) {
  console::DosTextReader reader(dos);
  console::throwOnDosError(reader.open(PRINTER_DATABASE_FILE), PRINTER_DATABASE_FILE);
  std::string_view line;
  while (reader.readLineView(line)) take(line);
  reader.close();
}

void showStatusLine(LptpickRun& run, const DatabaseCount& count) {
  run.console.selectColours(run.console.colours.normalFore, run.console.colours.barColour);
  console::printCentred(run.console, 25, 40, std::string(80, ' '));
  console::printCentred(run.console, 25, 40,
                        "Found: " + std::to_string(count.modelTotal()) + " printers by " +
                            std::to_string(count.makerCount()) + " makers.");
}

}  // namespace

DatabaseCount countPrinterDatabase(platform::Dos& dos) {
  DatabaseCount count;
  readPass(dos, [&](std::string_view line) { count.add(line); });
  return count;
}

PrinterDatabase fillPrinterDatabase(platform::Dos& dos, const DatabaseCount& count) {
  DatabaseBuilder builder(count);
  readPass(dos, [&](std::string_view line) { builder.add(line); });
  return builder.finish();
}

PrinterDatabase loadPrinterDatabase(LptpickRun& run) {
  showMessageBox(run, 20, 60, "Accessing PRINTERS.DAT data file...");
  const DatabaseCount count = countPrinterDatabase(run.dos());
  showStatusLine(run, count);
  run.console.selectNormalColours();
  console::paintBackdrop(run.console, console::BackdropMode::Middle);
  showMessageBox(run, 28, 52, "Making arrays...");
  return fillPrinterDatabase(run.dos(), count);
}

}  // namespace lptpick
