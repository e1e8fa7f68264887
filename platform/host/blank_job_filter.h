#pragma once
// Programs test a printer by sending a blank and a backspace, which leave nothing on
// paper. A spooler would still make a job of them, often a blank page, and a file would
// collect them at the head of every printout, each time a program starts. Output that
// leaves no mark is held back until output that does follows, and dropped if none does.

#include <memory>

#include "platform/devices.h"

namespace platform {

// True for output of blanks and backspaces only.
bool leavesNoMark(std::string_view bytes);

// `stream` gets nothing until the first output that leaves a mark, and then everything
// held back before it.
std::unique_ptr<PortStream> withoutBlankJobs(std::unique_ptr<PortStream> stream);

}  // namespace platform
