#pragma once
// The edit block (MODIFY_BEGIN ... MODIFY_END), which rewrites a text file such as a
// start-up batch file: a backup copy, lines added at the top and the bottom, lines
// disabled by a prefix, and a directory added to the search path. The text is what comes
// before the file's first Ctrl-Z, as DOS reads it; a file that had the mark ends with it
// again, after the bottom lines, and loses what stood after it.
//
// The new text goes to the work file FMODTEMP.X2X beside the file, which then takes the
// file's place in one step: whatever fails on the way, the file is either as it was or
// wholly rewritten, and the work file is gone. Lines are kept whole however long they are.
// The edit is logged once the file is in place, and not at all when it failed.

#include <string>
#include <vector>

#include "install/install_run.h"

namespace install {

inline constexpr const char* EDIT_WORK_FILE = "FMODTEMP.X2X";

// What the members of one block set.
struct EditBlockState {
  std::vector<std::string> topLines;  // up to 6 of each list; later ones are ignored
  std::vector<std::string> bottomLines;
  std::vector<std::string> disablePatterns;  // upper-cased
  std::string file;                          // without blanks
  std::string backupName;
  std::string disablePrefix;
  std::string pathAddition;
};

// A line of the file as the edit writes it, and the line as it stood before each prefix
// the disable patterns put in front of it (one for each pattern it matches).
struct EditedLine {
  std::string text;
  std::vector<std::string> disabled;
};

EditedLine editLine(const EditBlockState& edit, const std::string& line);

// Runs the members after MODIFY_BEGIN, leaves the program counter on MODIFY_END, and
// rewrites the file.
void runEditBlock(InstallRun& run);

}  // namespace install
