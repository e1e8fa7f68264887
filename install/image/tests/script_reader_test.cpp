// Reading a script the way the engine steps through it: instructions, operands and texts
// from where each instruction says they start, the marks of an exhausted pool or table.
#include "install/image/script_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "install/image/opcode_table.h"
#include "install/image/tests/image_bytes.h"

namespace install {
namespace {

using testing_image::setInstruction;
using testing_image::setPoolBytes;
using testing_image::setStringBytes;

// A stored text with its leading $CURRENTPATH put in, the way the run's substitution does.
std::string withPath(std::string_view stored, const std::string& path) {
  constexpr std::string_view name = "$CURRENTPATH";
  if (stored.substr(0, name.size()) != name) return std::string(stored);
  return path + std::string(stored.substr(name.size()));
}

// A reader over `image` at the root of drive A that records the marks it shows.
struct Reading {
  explicit Reading(const ScriptImage& image, std::string path = "A:\\")
      : currentPath(std::move(path)),
        reader(
            image, [this](std::string_view stored) { return withPath(stored, currentPath); },
            [this](char mark) { marks += mark; }) {}
  std::string currentPath;
  std::string marks;
  ScriptReader reader;
};

TEST(ScriptReader, AnInstructionSaysWhereItsOperandsAndTextsStart) {
  ScriptImage image;
  setInstruction(image, 976, {61, 2, 10, 200});  // operands from pool entry 2 * 250 + 10
  setPoolBytes(image, 510, {5, 13, 0, 1});
  setStringBytes(image, 200, "\xB2");
  setStringBytes(image, 201, "next");
  Reading reading(image);
  reading.reader.loadInstruction(976);
  EXPECT_EQ(reading.reader.opcode(), 61);
  EXPECT_EQ(reading.reader.operandPosition(), 510);
  EXPECT_EQ(reading.reader.stringPosition(), 200);
  std::vector<int> operands;
  for (int i = 0; i < 4; ++i) operands.push_back(reading.reader.nextOperand());
  EXPECT_EQ(operands, (std::vector<int>{5, 13, 0, 1}));
  EXPECT_EQ(reading.reader.nextText(), "\xB2");
  EXPECT_EQ(reading.reader.nextText(), "next");
  EXPECT_EQ(reading.marks, "");
}

TEST(ScriptReader, TextsGoThroughSubstitutionWithThePathOfTheMomentStoredTextsDoNot) {
  ScriptImage image;
  setInstruction(image, 0, {57, 0, 0, 0});
  setStringBytes(image, 0, "$CURRENTPATH\\LPTPICK.EXE");
  setStringBytes(image, 1, "$CURRENTPATH\\LPTPICK.EXE");
  setStringBytes(image, 2, "$CURRENTPATH\\LPTPICK.EXE");
  Reading reading(image, "A:");
  reading.reader.loadInstruction(0);
  EXPECT_EQ(reading.reader.nextText(), "A:\\LPTPICK.EXE");
  reading.currentPath = "A:\\DISK1";
  EXPECT_EQ(reading.reader.nextText(), "A:\\DISK1\\LPTPICK.EXE");
  EXPECT_EQ(reading.reader.nextStoredText(), "$CURRENTPATH\\LPTPICK.EXE");
}

TEST(ScriptReader, AReadPastThePoolOrTheTableRepeatsTheLastEntryAndMarksEachTime) {
  ScriptImage image;
  setInstruction(image, 8, {62, 3, 228, 248});  // operand 978, string 248
  setPoolBytes(image, 978, {'Y', 'N'});
  setStringBytes(image, 248, "second last");
  setStringBytes(image, 249, "last");
  Reading reading(image);
  reading.reader.loadInstruction(8);
  std::string operands;
  for (int i = 0; i < 4; ++i) operands += static_cast<char>(reading.reader.nextOperand());
  EXPECT_EQ(operands, "YNNN");
  EXPECT_EQ(reading.marks, "**");
  EXPECT_EQ(reading.reader.operandPosition(), OPERAND_POOL_SIZE);  // stays past the last entry
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i) texts.push_back(reading.reader.nextText());
  EXPECT_EQ(texts, (std::vector<std::string>{"second last", "last", "last", "last"}));
  EXPECT_EQ(reading.marks, "**##");
  EXPECT_EQ(reading.reader.stringPosition(), STRING_COUNT);
}

TEST(ScriptReader, StartsBeyondThePoolOrTheTableMarkFromTheFirstRead) {
  struct Row {
    Instruction instruction;
    std::string marks;  // after one operand read and one text read
  };
  const std::vector<Row> rows = {
      {{56, 3, 230, 250}, "*#"},    // 980 and 250: just past the ends
      {{56, 255, 255, 255}, "*#"},  // the furthest a damaged image can point
      {{56, 3, 229, 249}, ""},      // 979 and 249: the last entries
  };
  for (const auto& row : rows) {
    ScriptImage image;
    setInstruction(image, 0, row.instruction);
    Reading reading(image);
    reading.reader.loadInstruction(0);
    reading.reader.nextOperand();
    reading.reader.nextText();
    EXPECT_EQ(reading.marks, row.marks) << "operand start " << row.instruction.operandStart() << ", string start "
                                        << int{row.instruction.stringStart};
  }
}

TEST(ScriptReader, MessagesAreReadWithoutSubstitution) {
  ScriptImage image;
  testing_image::setMessageBytes(image, 11, "Cannot locate file $INPUTRESULT");
  const Reading reading(image);
  EXPECT_EQ(reading.reader.messageText(11), "Cannot locate file $INPUTRESULT");
}

TEST(OpcodeTable, CodesWithoutAStepAreNotInTheTable) {
  for (const int code : {0, 1, 54, 75, 76, 89, 97, 98, 99, 103, 107, 126, 132, 198, 200, 254, 255}) {
    EXPECT_EQ(findOpcode(static_cast<uint8_t>(code)), nullptr) << "code " << code;
  }
  EXPECT_EQ(findOpcode("MENU_END")->code, Opcode::MENU_END);
  EXPECT_EQ(findOpcode("menu_end"), nullptr);
  EXPECT_EQ(findOpcode("FILLER"), nullptr);
}

}  // namespace
}  // namespace install
