#pragma once
// A script as its source states it, before it is laid out in an image: the steps at their
// program counters with their operands as written, the labels, and the directives that
// set the header and the entries no step reads.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "install/image/opcode_table.h"
#include "install/image/script_image.h"

namespace script_language {

// The word a menu item writes for "no target".
inline constexpr std::string_view NO_TARGET_WORD = "none";
// How a menu item without a target stores it: any high byte above 250 would do.
inline constexpr std::array<uint8_t, 2> NO_TARGET_BYTES = {0xFF, 0xFF};

struct Operand {
  enum class Form : uint8_t { Number, Name, Text, TextList };
  Form form = Form::Number;
  long number = 0;                 // Number: a number or a character's code
  std::string name;                // Name: a label or `none`
  std::string text;                // Text: its bytes
  std::vector<std::string> texts;  // TextList
};

struct Step {
  int line = 0;
  int programCounter = 0;
  // Null for a step written as its four bytes (.instruction), which nothing checks.
  const install::OpcodeInfo* opcode = nullptr;
  install::Instruction bytes;  // such a step's bytes
  std::vector<Operand> operands;
  // Where the step's operands and texts start when the source says (@operands, @strings);
  // otherwise right after those of the steps before it.
  std::optional<std::array<uint8_t, 2>> operandStart;
  std::optional<uint8_t> stringStart;
};

struct Label {
  int programCounter = 0;
  int line = 0;
};

struct Identification {
  int line = 0;
  std::string shown;              // the characters shown, at most 26
  std::optional<uint8_t> length;  // when the length byte is not the text's length
};

struct Marker {
  int line = 0;
  std::array<uint8_t, 5> bytes{};
};

struct MessageEntry {
  int line = 0;
  int number = 0;
  std::string text;
  std::optional<uint8_t> length;  // when not 70
  std::string afterFiller;        // bytes after the first filler that are not filler
};

// A string entry no step reads, or a length byte other than 80.
struct StringEntry {
  int line = 0;
  int number = 0;
  std::optional<std::string> text;
  std::optional<uint8_t> length;
};

// A pool byte no step reads that is not the spare FDh, with the line that set it.
struct PoolByte {
  int line = 0;  // 0: not set
  uint8_t byte = 0;
};

struct ScriptSource {
  std::optional<Identification> identification;
  std::optional<Marker> marker;
  std::vector<Step> steps;  // in program-counter order
  std::map<std::string, Label, std::less<>> labels;
  std::vector<MessageEntry> messages;
  std::vector<StringEntry> strings;
  // Merged as they are read, so a source that sets them over and over holds no more.
  std::array<PoolByte, install::OPERAND_POOL_SIZE> pool{};
};

}  // namespace script_language
