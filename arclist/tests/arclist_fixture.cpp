/*
 * Builds the test tables as text; every data line carries its own number, so a test can tell from
 * the screen which line, and of which table, it is looking at.
 */
#include "arclist/tests/arclist_fixture.h"

#include <cstdio>

namespace arclist::testing {

std::string dataLine(int n) {
  char line[64];
  std::snprintf(line, sizeof line, "Data %04d %5d %5d %6.1f", n, 2600 - n, 1800 - n, -0.5 * n);
  return line;
}

std::string rangeTable(int dataLines, int headerLines, const std::string& extraHeader) {
  std::string text;
  for (int i = 1; i <= headerLines; ++i) text += "Header " + std::to_string(i) + " = value\r\n";
  text += extraHeader;
  text += "\r\n\r\n\r\n\r\n\r\n";
  for (int n = 1; n <= dataLines; ++n) text += dataLine(n) + "\r\n";
  return text;
}

}  // namespace arclist::testing
