#pragma once
// The panel that names a printer fault and waits for the user to correct it.

#include <string>

#include "arclist/arclist_run.h"
#include "platform/devices.h"

namespace arclist {

// The message for a condition; P is the port name.
std::string faultMessage(platform::PrinterCondition condition, const std::string& portName);

enum class FaultAnswer { Retry, Abandon };

// Shows the fault, waits for a key, and puts up the progress panel again for the retry.
// Esc abandons the printout instead: a fault that no correction cures must not hold the
// user in the panel for good. `jobHeld`: the printer holds what it has taken of the
// printout and prints it only as a whole (a print command's job), so abandoning now
// leaves nothing printed, and the panel says so.
FaultAnswer onPrinterFault(ArclistRun& run, platform::PrinterCondition condition, bool jobHeld);

}  // namespace arclist
