#pragma once
// Copying one file (copyFile), for the copy block's files and the edit block's backup.
//
// The copy is written beside the destination and put in its place only once it is whole,
// with the source's date and time and, on the host, its execute permission. A failure
// after the source was opened (a destination that cannot be made, a read or write error, a
// full disk) shows its panel with the destination path: a file already there stays as it
// was, a partial copy is removed, and the user retries where the panel offers it or quits.

#include <string_view>

#include "install/install_run.h"
#include "platform/dos/dos.h"

namespace install {

enum class CopyOutcome {
  Copied,
  Kept,  // the destination was there and the user chose to keep it
};

// Doubled backslashes in both paths count as one. A source that cannot be opened shows
// panel 2 with its path (or the panel of another error), retried or quit as answered;
// with `askOverwrite` an existing destination is asked about (panel 226) first.
CopyOutcome copyFile(InstallRun& run, std::string_view source, std::string_view destination, bool askOverwrite);

// Whether a file is there, as INSTALL tells it: the file opens for reading (and is closed
// again). Never a directory search.
bool canBeRead(platform::Dos& dos, std::string_view path);

}  // namespace install
