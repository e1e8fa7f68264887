#pragma once
// Where a line of the tools' text files ends: at LF, at CR, or at the Ctrl-Z that ends the
// whole text. Found at memory speed, for PRINTERS.DAT is tens of thousands of short lines.

#include <cstddef>
#include <string_view>

namespace console {

// Where the first LF, CR or Ctrl-Z stands in `text`, or its length.
size_t firstLineBreak(std::string_view text);

}  // namespace console
