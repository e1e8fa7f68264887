#pragma once
// Making sure every level of the target directory exists, asking once before any is made.

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace manjoin {

enum class DirectoryOutcome {
  Ready,         // every level is there (or a failure other than a missing level was passed over)
  Declined,      // the user did not want the directory made
  CannotCreate,  // a missing level could not be made although the user agreed
};

struct DirectoryLevels {
  std::string root;                 // "C:"
  std::vector<std::string> levels;  // "C:\" has one empty level
};

DirectoryLevels splitTargetDirectory(std::string_view targetDir);

// Called with the cursor in the directory field: the question comes two rows below it.
// The current drive and directory are as they were afterwards.
DirectoryOutcome makeTargetDirectories(console::Console& console, std::string_view targetDir);

}  // namespace manjoin
