#pragma once
// What a program on a pseudo-terminal shows, as the benchmarks wait for it.

#include <string_view>

#include "platform/terminal/tests/pty_terminal.h"

namespace bench {

// Whether `text` stands on any row, or on row `row`.
bool shows(const platform::PtyTerminal& terminal, std::string_view text);
bool rowShows(const platform::PtyTerminal& terminal, int row, std::string_view text);

}  // namespace bench
