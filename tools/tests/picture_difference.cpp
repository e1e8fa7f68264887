/*
 * Compares sizes first, then scans pictures of equal size row by row from (0, 0), counting the
 * pixels that differ and putting the first into words.
 */
#include "tools/tests/picture_difference.h"

#include <cstdio>

namespace tools {
namespace {

std::string hex(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

std::string size(const Picture& picture) {
  return std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

}  // namespace

std::optional<std::string> pictureDifference(const Picture& expected, const Picture& actual) {
  // The loops below take their bounds from `expected` alone, so equal sizes are what keeps the
  // reads of `actual` in range.
  if (expected.width() != actual.width() || expected.height() != actual.height()) {
    return "the picture is " + size(actual) + ", not " + size(expected);
  }
  int differing = 0;
  std::string first;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.pixel(x, y) == actual.pixel(x, y)) continue;
      // The count is zero only at the first mismatch; later ones raise it and leave the text
      // alone.
      if (differing++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + hex(actual.pixel(x, y)) + ", not " +
                hex(expected.pixel(x, y));
      }
    }
  }
  if (differing == 0) return std::nullopt;
  return std::to_string(differing) + " pixels differ, the first at " + first;
}

}  // namespace tools
