// Assembling a script's source: where each part of a step goes in the image, and the
// problems a builder must hear about, each on its line.
#include "tools/script_language/script_assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace script_language {
namespace {

// Runs small scripts through assemble and checks what comes out: an image, or errors that each
// carry a line number. This helper flattens the errors into one "line: message" text, so that a
// single comparison covers their number, order, lines and wording. The first tests read
// instructions, operand pool and texts back from the image to show where each step's parts land.
// The later ones go through the limits from both sides, the refused sources first and then the
// largest ones still accepted.
std::string problems(const Assembly& assembly) {
  std::string text;
  for (const auto& error : assembly.errors) text += std::to_string(error.line) + ": " + error.message + "\n";
  return text;
}

// A function that returns a value cannot use ASSERT_TRUE, so a failure is recorded with
// EXPECT_TRUE and a default image is returned. The calling test then goes on with its checks
// instead of reading an image that is not there.
install::ScriptImage assembled(const std::string& source) {
  const Assembly assembly = assemble(source);
  EXPECT_TRUE(assembly.image) << problems(assembly);
  return assembly.image.value_or(install::ScriptImage{});
}

// The two operand bytes give the start in the pool as high * 250 + low, so 500 is stored as 2, 0.
// The last byte is the step's first entry in the string table.
std::vector<int> instructionBytes(const install::ScriptImage& image, int pc) {
  const install::Instruction i = image.instruction(pc);
  return {i.opcode, i.operandHigh, i.operandLow, i.stringStart};
}

// Entries that nothing has set come back as 0xFD, which lets a test see where the written operands
// stop.
std::vector<int> poolBytes(const install::ScriptImage& image, int from, int count) {
  std::vector<int> bytes;
  for (int entry = from; entry < from + count; ++entry) bytes.push_back(image.poolByte(entry));
  return bytes;
}

// Both cursors run on from step to step: a step records where they stand, even if it has no
// operands or texts of its own, and then moves them by what it uses. The source includes a gap
// made by .at, a jump back, a jump forward and a step placed by modifiers.
TEST(ScriptAssembler, EachStepsOperandsAndTextsFollowThoseOfTheStepBefore) {
  const install::ScriptImage image = assembled(R"(
start:
    TEXT_AT 5, 2, 0, 1, "\xB2"
    WAIT_KEY 'Y', 'N', 0, 0
    JUMP_IF_KEY 'N', start
.at 20
    WRITE_TEXT_FILE "A.BAT", ["@ECHO OFF", "ZORTA"]
    CLEAR_SCREEN
    MENU_BEGIN 5, 10, 10, 1, 15, 1, 7, 0, 2, 0, 99
        MENU_ITEM "One", "1", pc1000
        MENU_ITEM "Two", "2", none
    MENU_END
    RUN_PROGRAM "X" @operands=500 @strings=100
    BEEP 44
pc1000:
    END_SCRIPT
)");
  struct Row {
    int pc;
    std::vector<int> bytes;
  };
  // TEXT_AT fills pool entries 0 to 3 and string 0, so WAIT_KEY starts at 4 and 1. The gap before
  // .at 20 keeps its 255 bytes and moves neither cursor. CLEAR_SCREEN uses nothing, so MENU_BEGIN
  // has the same starts, 12 and 4. RUN_PROGRAM has no pool operands, so its @operands=500 leaves
  // the pool cursor at 27 for BEEP.
  const std::vector<Row> rows = {
      {0, {61, 0, 0, 0}},
      {4, {62, 0, 4, 1}},
      {8, {79, 0, 8, 1}},
      {12, {255, 255, 255, 255}},
      {16, {255, 255, 255, 255}},
      {20, {88, 0, 11, 1}},
      {24, {56, 0, 12, 4}},
      {28, {104, 0, 12, 4}},
      {32, {105, 0, 23, 4}},
      {36, {105, 0, 25, 6}},
      {40, {106, 0, 27, 8}},
      {44, {57, 2, 0, 100}},
      // A step placed elsewhere moves a cursor only forward: texts go on after entry 100.
      {48, {86, 0, 27, 101}},
      {52, {199, 0, 28, 101}},
      {56, {255, 255, 255, 255}},
  };
  for (const auto& row : rows) EXPECT_EQ(instructionBytes(image, row.pc), row.bytes) << "pc " << row.pc;
  // A target takes two pool bytes and a text list takes one, its count: the 2 at entry 11 stands
  // for the two lines of A.BAT. The label pc1000 is just a name; it stands at pc 52 and is stored
  // as 0, 52, while none is stored as 255, 255.
  EXPECT_EQ(poolBytes(image, 0, 29), (std::vector<int>{5, 2,  0, 1, 'Y', 'N', 0, 0,  'N', 0,  0,   2,   5,  10,  10,
                                                       1, 15, 1, 7, 0,   2,   0, 99, 0,   52, 255, 255, 44, 0xFD}));
  // A text list's lines follow the file name in the table, one entry each. Entry 8 was never used
  // and reads as empty.
  const std::vector<std::string> texts = {"\xB2", "A.BAT", "@ECHO OFF", "ZORTA", "One", "1", "Two", "2", ""};
  for (size_t entry = 0; entry < texts.size(); ++entry) {
    EXPECT_EQ(image.stringText(static_cast<int>(entry)), texts[entry]);
  }
  EXPECT_EQ(image.stringText(100), "X");
}

// Covers what no ordinary step can express: header bytes, length bytes that disagree with their
// text, and entries set directly. The raw bytes are checked beside the decoded texts, since
// decoding can hide a wrong length byte.
TEST(ScriptAssembler, DirectivesSetTheHeaderAndTheEntriesNoStepReads) {
  const install::ScriptImage image = assembled(R"(
.identification "ZORTA 3.30"
.marker 1, 2, 3, 4, 5
.message 0 "Press ESC to quit"
.message 83 "short" length 12 after "rest"
.string 249 "unread" length 7
.string 3 length 0
.pool 970 1, 2, 3
    .instruction 0, 1, 2, 3
)");
  const auto& bytes = image.bytes();
  EXPECT_EQ(bytes[0], 10);
  // The header keeps each identification character one lower than it is, after a length byte;
  // identificationText undoes this.
  EXPECT_EQ(bytes[1], 'Z' - 1);
  EXPECT_EQ(image.identificationText(), "ZORTA 3.30");
  EXPECT_EQ(bytes[11], 0);
  EXPECT_EQ(std::vector<int>(bytes.begin() + 27, bytes.begin() + 32), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(image.messageText(0), "Press ESC to quit");
  const uint8_t* last = bytes.data() + install::MESSAGE_TABLE_OFFSET + 83 * install::MESSAGE_ENTRY_SIZE;
  // The 13 bytes are the given length 12, the five of "short", one filler, the four of "rest" and
  // two more fillers. The explicit size is needed because the entry is not a terminated C string.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(last), 13), "\x0Cshort\xFErest\xFE\xFE");
  EXPECT_EQ(image.stringText(249), "unread");
  // The length byte says 7 while the text has six characters, and stringText above still gives
  // just the six.
  EXPECT_EQ(bytes[install::STRING_TABLE_OFFSET + 249 * install::STRING_ENTRY_SIZE], 7);
  EXPECT_EQ(bytes[install::STRING_TABLE_OFFSET + 3 * install::STRING_ENTRY_SIZE], 0);
  // One entry on either side is read as well, to show that .pool writes its three values and
  // leaves the neighbours at their filler.
  EXPECT_EQ(poolBytes(image, 969, 5), (std::vector<int>{0xFD, 1, 2, 3, 0xFD}));
  EXPECT_EQ(instructionBytes(image, 0), (std::vector<int>{0, 1, 2, 3}));
}

// Each copy ends in a newline, the last one too, so copy n stands on line n and whatever is
// appended starts a new line.
std::string repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

const std::string MENU_LAYOUT = "MENU_BEGIN 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 99\n";

TEST(ScriptAssembler, ProblemsAreReportedOnTheirLinesAndNoImageIsMade) {
  struct Row {
    std::string source;
    std::string problems;
  };
  // A text list left open on a long line: its statement is cut off, not gathered on.
  std::string unclosedList = "WRITE_TEXT_FILE \"A\", [";
  // Each round adds two words, the text and its comma, so 1100 rounds make 2200 and pass the limit
  // of 2048.
  for (int i = 0; i < 1100; ++i) unclosedList += "\"a\", ";
  // The size rows go just one step too far. The 246th instruction would stand at 245 * 4 = 980;
  // 122 steps of eight operands fill 976 pool bytes and the next needs 984; 125 steps of two texts
  // fill all 250 strings. The message with a tail needs 60 + 1 + 10 = 71 bytes of 70. A problem of
  // a whole block is reported on the line that opens it, and a bad label target on the line that
  // uses it.
  const std::vector<Row> rows = {
      // opcodes and operands
      {"    TEXT_ATT 1, 2, 3, 4, \"x\"", "1: unknown opcode TEXT_ATT\n"},
      {"TEXT_AT 1, 2, 3, 4", "1: TEXT_AT takes 5 operands (number, number, number, number, text), not 4\n"},
      {"CLEAR_SCREEN 1", "1: CLEAR_SCREEN takes 0 operands, not 1\n"},
      {"TEXT_AT 1, 2, 3, \"x\", \"y\"", "1: TEXT_AT operand 4 is a number, not a text\n"},
      {"RUN_PROGRAM 5", "1: RUN_PROGRAM operand 1 is a text, not a number\n"},
      {"CALL \"start\"", "1: CALL operand 1 is a target, not a text\n"},
      {"WRITE_TEXT_FILE \"A\", \"B\"", "1: WRITE_TEXT_FILE operand 2 is a text list, not a text\n"},
      {"BEEP 256", "1: BEEP operand 1 is a byte (0 to 255), not 256\n"},
      {"BEEP 1 @colour=2", "1: unknown modifier @colour (there are @operands and @strings)\n"},
      {"BEEP 1, ", "1: an operand is a number, a character such as 'Y', a label, a text or a [list] of texts\n"},
      // targets
      {"CALL 980", "1: target 980 is no instruction: a pc is a multiple of 4 from 0 to 976\n"},
      {"CALL 6", "1: target 6 is no instruction: a pc is a multiple of 4 from 0 to 976\n"},
      {"CALL nowhere", "1: unknown label nowhere\n"},
      {"CALL none", "1: CALL needs a target; only a menu item takes none\n"},
      {".at 976\nCALL after\nafter:",
       "2: target label after (pc 980) is no instruction: a pc is a multiple of 4 from 0 to 976\n"},
      // blocks
      {"COPY_BEGIN\nCOPY_FILES \"A\"", "1: COPY_BEGIN has no COPY_END after it\n"},
      {"MODIFY_END\nMODIFY_BEGIN", "2: MODIFY_BEGIN has no MODIFY_END after it\n"},
      {MENU_LAYOUT + "MENU_ITEM \"a\", \"b\", none\nEND_SCRIPT",
       "1: MENU_BEGIN's items are not followed by MENU_END (the step after them would never run)\n"},
      {MENU_LAYOUT + "MENU_ITEM \"a\", \"b\", none\n.at 12\nMENU_END",
       "1: MENU_BEGIN's items are not followed by MENU_END (the step after them would never run)\n"},
      {MENU_LAYOUT + "MENU_END", "1: MENU_BEGIN needs at least one MENU_ITEM after it\n"},
      {MENU_LAYOUT + repeated("MENU_ITEM \"a\", \"b\", none", 11) + "MENU_END",
       "1: a menu shows at most ten items; this one has 11\n"},
      // sizes
      {repeated("CLEAR_SCREEN", 246), "246: more than 245 instructions: this step would stand at pc 980\n"},
      {repeated("SET_NEEDED_BYTES 0, 0, 0, 0, 0, 0, 0, 1", 123),
       "123: more than 980 operand bytes: the operand pool is full at this step\n"},
      {repeated("TEST_CONTAINS \"a\", \"b\"", 126),
       "126: more than 250 strings: the string table is full at this step\n"},
      {".string 250 \"x\"", "1: more than 250 strings: string 250 is past the table's 0 to 249\n"},
      {".message 84 \"x\"", "1: more than 84 messages: message 84 is past the table's 0 to 83\n"},
      {"RUN_PROGRAM \"" + std::string(81, 'x') + "\"", "1: a text of 81 characters; a text holds at most 80\n"},
      {"RUN_PROGRAM \"x{81}\"", "1: a repeat from 1 to 80, not {81}\n"},
      {".message 0 \"" + std::string(71, 'm') + "\"", "1: a message of 71 characters; a message holds at most 70\n"},
      {".message 0 \"" + std::string(60, 'm') + "\" after \"" + std::string(10, 'a') + "\"",
       "1: a message, its filler and what follows it run past the entry's 70 bytes\n"},
      {".identification \"" + std::string(27, 'i') + "\"",
       "1: an identification text of 27 characters; the header holds 26\n"},
      {"WAIT_KEY 1, 2, 3, 4 @operands=978", "1: this step's operands run past the end of the operand pool\n"},
      {"BEEP 1\n;" + std::string(LONGEST_LINE, ' ') + "\nBEEP 2", "2: a line of more than 1048576 characters\n"},
      {unclosedList, "1: a statement of more than 2048 words (a text list without its ]?)\n"},
      // fillers
      {"RUN_PROGRAM \"a\\xFE\"", "1: a text cannot end in \\xFE, the string table's filler\n"},
      {".message 0 \"a\\xFEb\"", "1: a message ends at its first \\xFE; write what follows with after \"...\"\n"},
      // places and names
      {"a:\nBEEP 1\na:\nBEEP 2", "3: label a is defined twice (first on line 1)\n"},
      {"CALL:\nBEEP 1", "1: a label cannot be called CALL\n"},
      {".at 6", "1: .at 6 is no instruction: a pc is a multiple of 4 from 0 to 976\n"},
      {"CLEAR_SCREEN\n.at 0", "2: .at 0 goes back: the next step would stand at pc 4\n"},
      {".frobnicate 1", "1: unknown directive .frobnicate\n"},
      {".instruction 1, 2, 3", "1: .instruction wants four bytes\n"},
      {".message 5 \"a\"\n.message 5 \"b\"", "2: message 5 is given twice (first on line 1)\n"},
      // two things in one entry
      {"BEEP 1\nBEEP 2 @operands=0", "2: pool entry 0 already holds 1 (line 1), not 2\n"},
      {".pool 7 1\n.pool 6 0, 2", "2: pool entry 7 already holds 1 (line 1), not 2\n"},
      {"RUN_PROGRAM \"A\"\nRUN_PROGRAM \"B\" @strings=0", "2: string 0 already holds another text (line 1)\n"},
      {"RUN_PROGRAM \"A\"\n.string 0 \"B\"", "2: string 0 already holds another text (line 1)\n"},
      // the words themselves
      {"RUN_PROGRAM \"C:\\ZORTA\"", "1: unknown escape \\Z (write \\\\ for a backslash)\n"},
      {"RUN_PROGRAM \"abc\nEND_SCRIPT", "1: a text without its closing \"\n"},
      {"WAIT_KEY 'YN', 0, 0, 0", "1: a character literal holds one character, as in 'Y'\n"},
      {"BEEP 0x1G", "1: not a number: 0x1G\n"},
      {"BEEP 1 # 2", "1: unexpected character '#'\n"},
      // every problem, each on its own line
      {"BEEP 1\nFOO\nBEEP 2\nBEEP 300\n", "2: unknown opcode FOO\n4: BEEP operand 1 is a byte (0 to 255), not 300\n"},
  };
  for (const auto& row : rows) {
    const Assembly assembly = assemble(row.source);
    // One problem is enough to withhold the image, even when other lines of the source are good.
    EXPECT_FALSE(assembly.image) << row.source;
    EXPECT_EQ(problems(assembly), row.problems) << row.source;
  }
}

TEST(ScriptAssembler, WhatABuilderMayDo) {
  // The counterparts of the size rows above, each exactly at its limit: 122 * 8 + 4 = 980 pool
  // bytes, 125 * 2 = 250 strings. CALL 976 passes although no step stands there, since a target
  // only has to be a possible pc. A gap inside a copy block is accepted, unlike one between a
  // menu's items and MENU_END.
  const std::vector<std::string> sources = {
      "",  // an empty script is a spare image
      repeated("CLEAR_SCREEN", 245),
      repeated("SET_NEEDED_BYTES 0, 0, 0, 0, 0, 0, 0, 1", 122) + "WAIT_KEY 1, 2, 3, 4",  // the pool exactly full
      repeated("TEST_CONTAINS \"a\", \"b\"", 125),                                       // the table exactly full
      "RUN_PROGRAM \"" + std::string(80, 'x') + "\"",
      ".message 0 \"" + std::string(70, 'm') + "\"",
      ".identification \"" + std::string(26, 'i') + "\"",
      "CALL 976",
      "BEEP 1\nBEEP 1 @operands=0",  // shared operands that agree
      MENU_LAYOUT + repeated("MENU_ITEM \"a\", \"b\", none", 10) + "MENU_END",
      "COPY_BEGIN\n.at 100\nCOPY_END",
      "WRITE_TEXT_FILE \"EMPTY.TXT\", [\n]\nWRITE_TEXT_FILE \"TWO.TXT\", [\"one\",\n    \"two\"]",
      "  ; only a comment\nBEEP 1 ; and one after a step",
  };
  for (const auto& source : sources) {
    const Assembly assembly = assemble(source);
    EXPECT_TRUE(assembly.image) << source << "\n" << problems(assembly);
  }
}

}  // namespace
}  // namespace script_language
