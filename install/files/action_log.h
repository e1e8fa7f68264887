#pragma once
// INSTALL's action log: a text file the script names (OPEN_LOG), into which the file steps
// write one line for each change they make. A write that fails turns logging off for the
// rest of the run; nothing else of the installation depends on the log.

#include <string_view>

namespace install {

struct InstallRun;

// Creates the file, emptying an old one; logging is on when that worked. A log already
// open is closed first.
void openLog(InstallRun& run, std::string_view path);
// One line, with its line end, when logging is on.
void logLine(InstallRun& run, std::string_view text);
void closeLog(InstallRun& run);
bool logOn(const InstallRun& run);

}  // namespace install
