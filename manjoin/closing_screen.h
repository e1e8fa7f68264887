#pragma once
// The last screen of MANJOIN: the manual was written, or it was not and why.

#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/runtime_failure.h"

namespace manjoin {

// "ZORTASW.DOC written to ...", the console bell, a wait of 60 seconds or a key, the end.
[[noreturn]] void showCompleted(console::Console& console, std::string_view targetDir);

struct WriteFailure {
  platform::RuntimeCondition reason;  // shown by its standard text: "Disk full", "Path not found", ...
  std::string keptAs;                 // where the whole new manual is when it could not take its name
  bool oldKept = false;               // an earlier ZORTASW.DOC is still there, unchanged
};

// The same place and wait in the error colours, with the alert tone; the program ends with
// exit code 1.
[[noreturn]] void showNotWritten(console::Console& console, std::string_view targetDir, const WriteFailure& failure);

}  // namespace manjoin
