/*
 * Cuts strings out of screen rows and strips blanks from them; only the space character counts as
 * blank.
 */
#include "platform/virtual/screen_reader.h"

namespace platform {

std::string textAt(const Screen& screen, int row, int column, size_t length) {
  // A length reaching past the row's end is clipped.
  return screen.rowText(row).substr(static_cast<size_t>(column - 1), length);
}

std::string trimmedRow(const Screen& screen, int row) { return trimEnd(screen.rowText(row)); }

std::string trimEnd(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

std::string trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // The check comes first because substr throws when given npos.
  return first == std::string_view::npos ? std::string() : trimEnd(text.substr(first));
}

}  // namespace platform
