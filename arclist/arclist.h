#pragma once
// ARCLIST, the range-table reader: finds the range tables ZORTA wrote into the current
// directory, numbers them without gaps, shows the chosen one and prints it.

#include <string>

#include "platform/machine.h"

namespace arclist {

// Takes no arguments; the command tail is ignored. Ends through ProgramEnd.
int run(platform::Machine& machine, const std::string& commandTail);

}  // namespace arclist
