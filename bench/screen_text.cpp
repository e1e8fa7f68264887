/*
 * Looks for text in the terminal's rows one at a time, so a phrase that wraps onto the next row is
 * not found.
 */
#include "bench/screen_text.h"

#include "platform/screen.h"

namespace bench {

bool shows(const platform::PtyTerminal& terminal, std::string_view text) {
  for (int row = 1; row <= platform::SCREEN_ROWS; ++row) {
    if (rowShows(terminal, row, text)) return true;
  }
  return false;
}

bool rowShows(const platform::PtyTerminal& terminal, int row, std::string_view text) {
  return terminal.rowText(row).find(text) != std::string::npos;
}

}  // namespace bench
