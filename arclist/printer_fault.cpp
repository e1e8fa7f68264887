#include "arclist/printer_fault.h"

#include <array>

#include "arclist/printing.h"
#include "console/frame.h"
#include "console/key_code.h"

namespace arclist {
namespace {

struct FaultText {
  platform::PrinterCondition condition;
  const char* before;  // the text before the port name
  const char* after;
};

// In the order the conditions are tested; anything else is an unknown problem.
constexpr std::array FAULT_TEXTS = {
    FaultText{platform::PrinterCondition::DeviceFault, "Printer at ", " is off or off-line."},
    FaultText{platform::PrinterCondition::OutOfPaper, "Printer at ", " is out of paper."},
    FaultText{platform::PrinterCondition::Timeout, "Printer cable at ", " is disconnected."},
};
constexpr FaultText UNKNOWN_FAULT{platform::PrinterCondition::Unknown, "Printer at ", " has an unknown problem."};

// What Esc does, on the panel's bottom edge. A printer that holds the printout as one job
// prints none of it when the user gives up.
constexpr const char* ABANDON = " [ESC] abandons printing ";
constexpr const char* ABANDON_HELD_JOB = " [ESC] abandons, nothing was printed ";

}  // namespace

std::string faultMessage(platform::PrinterCondition condition, const std::string& portName) {
  FaultText text = UNKNOWN_FAULT;
  for (const auto& entry : FAULT_TEXTS) {
    if (entry.condition == condition) text = entry;
  }
  return text.before + portName + text.after;
}

FaultAnswer onPrinterFault(ArclistRun& run, platform::PrinterCondition condition, bool jobHeld) {
  console::Console& console = run.console;
  const console::ColourScheme& colours = console.colours;
  const std::string& port = run.printers.printPortName;
  drawPrintPanel(run, colours.errorFore, colours.errorBack, "Printer fault");
  console.selectColours(colours.errorFore, colours.errorBack);
  console::printCentred(console, 10, 40, faultMessage(condition, port));
  console::printCentred(console, 11, 40, "Please correct the fault, then");
  console::printCentred(console, 12, 40, "press any key to continue.");
  console::printCentred(console, PRINT_PANEL_BOTTOM, 40, jobHeld ? ABANDON_HELD_JOB : ABANDON);
  console.selectNormalColours();
  const console::KeyCode key = console::keyCodeOf(console::waitForKey(run.machine().keyboard));
  if (key == platform::key::ESCAPE) return FaultAnswer::Abandon;
  drawPrintPanel(run, colours.normalFore, colours.normalBack, "");
  // Not the progress panel's " Printing Table to ": deliberately, the panel put back after
  // a fault has always said this.
  console::printCentred(console, 11, 40, "Printing Slant Fire Table to " + port);
  return FaultAnswer::Retry;
}

}  // namespace arclist
