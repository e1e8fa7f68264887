#include "platform/virtual/screen_dump.h"

#include <cstdio>

#include "platform/cp437.h"

namespace platform {

std::string screenText(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    out += cp437ToUtf8(screen.rowText(row));
    out += '\n';
  }
  return out;
}

std::string screenAttributes(const Screen& screen) {
  std::string out;
  char buffer[16];
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    std::snprintf(buffer, sizeof buffer, "%02d:", row);
    out += buffer;
    int column = 1;
    while (column <= SCREEN_COLUMNS) {
      const uint8_t attribute = screen.cell(row, column).attribute;
      int run = 0;
      while (column <= SCREEN_COLUMNS && screen.cell(row, column).attribute == attribute) {
        ++run;
        ++column;
      }
      std::snprintf(buffer, sizeof buffer, " %02X*%d", attribute, run);
      out += buffer;
    }
    out += '\n';
  }
  return out;
}

std::string screenDump(const Screen& screen) {
  char cursor[64];
  std::snprintf(cursor, sizeof cursor, "cursor: row %d column %d %s shape %d-%d\n", screen.cursorRow(),
                screen.cursorColumn(), screen.cursorVisible() ? "shown" : "hidden", screen.cursorShape().startLine,
                screen.cursorShape().endLine);
  return screenText(screen) + screenAttributes(screen) + cursor;
}

}  // namespace platform
