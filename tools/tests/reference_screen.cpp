/*
 * Compares a report with its stored reference byte for byte and, when they differ, leaves the
 * evidence in the build tree and fails the running test. The comparison hands both texts to the
 * mismatch writer, which saves the actual text first and then draws the two screens. A picture
 * that cannot be drawn only changes the note in the failure message.
 */
#include "tools/tests/reference_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/virtual/screen_dump.h"
#include "tools/screen_picture/console_font.h"
#include "tools/screen_picture/png_file.h"
#include "tools/screen_picture/screen_picture.h"

namespace tools {
namespace {

std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, so a new test without a reference yet
  // fails as a mismatch and still gets its .actual file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void drawReport(const std::string& report, const Cp437Font& font, const std::string& path) {
  const auto screen = platform::readScreenDump(report);
  if (!screen) throw PictureError(path + " not drawn: the report does not start with a screen");
  writePng(drawScreen(*screen, font), path);
}

}  // namespace

std::string writeMismatch(const std::string& expected, const std::string& actual, const std::string& base) {
  // The temporary stream closes at the end of this statement, so the text is complete on disk
  // before any drawing can throw.
  std::ofstream(base + ".actual", std::ios::binary) << actual;
  try {
    const Cp437Font font = loadConsoleFont();
    drawReport(expected, font, base + ".expected.png");
    drawReport(actual, font, base + ".actual.png");
    return "both screens drawn as " + base + ".expected.png and .actual.png";
  } catch (const PictureError& error) {
    return std::string("no pictures: ") + error.what();
  }
}

void expectMatchesReference(const std::string& actual, const std::string& name) {
  const std::string expected = readFile(std::string(ZORTA_SOURCE_DIR) + "/tools/tests/screens/" + name);
  if (actual == expected) return;
  const std::string base = std::string(ZORTA_BINARY_DIR) + "/tools/" + name;
  const std::string note = writeMismatch(expected, actual, base);
  ADD_FAILURE() << "report differs from tools/tests/screens/" << name << "; actual written to " << base << ".actual, "
                << note;
}

}  // namespace tools
