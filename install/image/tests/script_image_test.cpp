// The script image as it is laid out: texts and messages as the engine takes them from
// their entries, the identification text, and finding an image inside a program file.
#include "install/image/script_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/image/tests/image_bytes.h"

namespace install {
namespace {

using testing_image::setMessageBytes;
using testing_image::setStringBytes;

TEST(ScriptImage, ASpareImageHoldsNoInstructionsTextsOrMessages) {
  const ScriptImage image;
  EXPECT_EQ(image.instruction(0).opcode, 0xFF);
  EXPECT_EQ(image.poolByte(979), 0xFD);
  EXPECT_EQ(image.stringText(0), "");
  EXPECT_EQ(image.messageText(83), "");
  EXPECT_EQ(image.identificationText(), "");
}

TEST(ScriptImage, AStringEntrysTextIsItsEightyBytesWithoutTheTrailingFiller) {
  struct Row {
    std::string bytes;  // the 80 bytes after the length byte, filled up with FEh
    std::string text;
  };
  const std::vector<Row> rows = {
      {"", ""},                                      // all filler
      {std::string(80, 'A'), std::string(80, 'A')},  // no filler: taken whole
      {"A\xFE"
       "B",
       "A\xFE"
       "B"},  // a filler byte inside stays
      {std::string(79, 'x') + "\xFE", std::string(79, 'x')},
      {"  lead and trail  ", "  lead and trail  "},  // blanks are text
      {"\xC9\xCD\xBB", "\xC9\xCD\xBB"},
  };
  for (const auto& row : rows) {
    ScriptImage image;
    setStringBytes(image, 7, row.bytes);
    EXPECT_EQ(image.stringText(7), row.text) << "entry bytes \"" << row.bytes << "\"";
    EXPECT_EQ(image.stringText(6), "");
    EXPECT_EQ(image.stringText(8), "");
  }
}

TEST(ScriptImage, TheLengthByteDoesNotShortenAText) {
  ScriptImage image;
  setStringBytes(image, 3, "ten chars!");
  image.bytes()[STRING_TABLE_OFFSET + 3 * STRING_ENTRY_SIZE] = 4;
  image.bytes()[MESSAGE_TABLE_OFFSET] = 4;
  setMessageBytes(image, 0, "ten chars!");
  EXPECT_EQ(image.stringText(3), "ten chars!");
  EXPECT_EQ(image.messageText(0), "ten chars!");
}

TEST(ScriptImage, AMessageEndsAtItsFirstFiller) {
  struct Row {
    std::string bytes;
    std::string text;
  };
  const std::vector<Row> rows = {
      {"", ""},
      {"Press ESC to quit", "Press ESC to quit"},
      {"Press\xFE"
       "ESC",
       "Press"},                                     // what follows the first filler is not text
      {std::string(70, 'M'), std::string(70, 'M')},  // no filler: all 70
  };
  for (const auto& row : rows) {
    ScriptImage image;
    setMessageBytes(image, 83, row.bytes);
    EXPECT_EQ(image.messageText(83), row.text) << "entry bytes \"" << row.bytes << "\"";
  }
}

TEST(ScriptImage, TheIdentificationIsStoredOneBelowTheCharactersShownAsLongAsItsLengthSays) {
  ScriptImage image;
  auto& bytes = image.bytes();
  const std::string shown = "ZORTA \x01\xFF";
  for (size_t i = 0; i < shown.size(); ++i) bytes[1 + i] = static_cast<uint8_t>(static_cast<uint8_t>(shown[i]) - 1);
  bytes[0] = static_cast<uint8_t>(shown.size());
  EXPECT_EQ(image.identificationText(), shown);
  bytes[0] = 5;
  EXPECT_EQ(image.identificationText(), "ZORTA");
  bytes[0] = 200;  // never more than the 26 bytes the header holds
  EXPECT_EQ(image.identificationText().size(), 26U);
}

std::vector<uint8_t> programWith(const std::vector<long>& imageOffsets, size_t size) {
  std::vector<uint8_t> file(size, 0x90);
  const ScriptImage image;
  for (long offset : imageOffsets) std::copy(image.bytes().begin(), image.bytes().end(), file.begin() + offset);
  return file;
}

TEST(ScriptImage, AnImageIsFoundInAProgramByItsHeader) {
  struct Row {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<long> found;
  };
  std::vector<uint8_t> falseMarker = programWith({5000}, 40000);
  // A marker whose length byte could not be a header's comes first and is passed over.
  std::copy(HEADER_MARKER.begin(), HEADER_MARKER.end(), falseMarker.begin() + 100 + HEADER_MARKER_OFFSET);
  falseMarker[100] = 27;
  std::vector<uint8_t> cutShort = programWith({}, 40000);
  std::copy(HEADER_MARKER.begin(), HEADER_MARKER.end(), cutShort.end() - 100);  // no whole image fits after it
  const std::vector<Row> rows = {
      {"the image alone", programWith({0}, SCRIPT_IMAGE_SIZE), {0}},
      {"inside a program", programWith({12345}, 60000), {12345}},
      {"two images", programWith({100, 30000}, 70000), {100, 30000}},
      {"none", programWith({}, 60000), {}},
      {"shorter than an image", programWith({}, 100), {}},
      {"a marker without a header's length byte", falseMarker, {5000}},
      {"a marker too near the end", cutShort, {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(findScriptImages(row.file), row.found) << row.what;
    EXPECT_EQ(findScriptImage(row.file), row.found.empty() ? -1 : row.found.front()) << row.what;
  }
}

}  // namespace
}  // namespace install
