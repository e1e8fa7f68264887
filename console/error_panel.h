#pragma once
// The timed error panel: one message of the caller's table in a frame titled "Error",
// centred on column 40 just below the cursor's row, with the alert tone.

#include <string>
#include <vector>

#include "console/console.h"

namespace console {

// The caller's messages, numbered from 1: deliberately, as the tools' tables were, so that
// MANJOIN's message numbers index it as they stand.
using MessageTable = std::vector<std::string>;

// Shows message `index` until a key (which it consumes) or 6 seconds, then restores the
// screen; `keyText` is emptied. The caller keeps the panel on the screen: a message of at
// most 73 characters and a cursor on row 21 or above. An index outside the table is the
// run-time library's "Subscript out of range".
void showErrorPanel(Console& console, int index, const MessageTable& messages, std::string& keyText);

}  // namespace console
