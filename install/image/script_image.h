#pragma once
// The script image: the 28206-byte block of product data the engine interprets (header,
// instruction area, operand pool, string table, message table), read as it is laid out.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace install {

inline constexpr int SCRIPT_IMAGE_SIZE = 28206;

inline constexpr int HEADER_SIZE = 32;
inline constexpr int IDENTIFICATION_SIZE = 26;  // bytes 1-26, each stored one below the character
inline constexpr std::array<uint8_t, 5> HEADER_MARKER = {0x00, 0xFF, 0xFE, 0xFD, 0x00};
inline constexpr int HEADER_MARKER_OFFSET = 27;

inline constexpr int INSTRUCTION_AREA_OFFSET = 32;
inline constexpr int INSTRUCTION_SIZE = 4;
inline constexpr int INSTRUCTION_COUNT = 245;
inline constexpr int INSTRUCTION_AREA_SIZE = INSTRUCTION_COUNT * INSTRUCTION_SIZE;  // 980
// The main loop runs while the program counter is below this.
inline constexpr int PROGRAM_COUNTER_LIMIT = 977;
inline constexpr int LAST_PROGRAM_COUNTER = INSTRUCTION_AREA_SIZE - INSTRUCTION_SIZE;  // 976
// Whether a pc is an instruction's offset, as a builder writes jump and call targets.
inline constexpr bool isProgramCounter(long pc) {
  return pc >= 0 && pc <= LAST_PROGRAM_COUNTER && pc % INSTRUCTION_SIZE == 0;
}

inline constexpr int OPERAND_POOL_OFFSET = 1012;
inline constexpr int OPERAND_POOL_SIZE = 980;

inline constexpr int STRING_TABLE_OFFSET = 1992;
inline constexpr int STRING_COUNT = 250;
inline constexpr int STRING_ENTRY_SIZE = 81;  // a length byte and 80 text bytes
inline constexpr int TEXT_LENGTH = 80;

inline constexpr int MESSAGE_TABLE_OFFSET = 22242;
inline constexpr int MESSAGE_COUNT = 84;
inline constexpr int MESSAGE_ENTRY_SIZE = 71;  // a length byte and 70 text bytes
inline constexpr int MESSAGE_LENGTH = 70;

// Fill values of the spare parts.
inline constexpr uint8_t SPARE_INSTRUCTION_BYTE = 0xFF;
inline constexpr uint8_t SPARE_OPERAND_BYTE = 0xFD;
inline constexpr uint8_t TEXT_FILLER = 0xFE;

struct Instruction {
  uint8_t opcode = SPARE_INSTRUCTION_BYTE;
  uint8_t operandHigh = SPARE_INSTRUCTION_BYTE;
  uint8_t operandLow = SPARE_INSTRUCTION_BYTE;
  uint8_t stringStart = SPARE_INSTRUCTION_BYTE;
  // The pool entry of the first operand; may lie past the pool in a damaged image.
  int operandStart() const { return operandHigh * 250 + operandLow; }
};

class ScriptImage {
 public:
  using Bytes = std::array<uint8_t, SCRIPT_IMAGE_SIZE>;

  // Every part spare: no instructions, no texts, no messages, an empty identification.
  ScriptImage();
  explicit ScriptImage(std::span<const uint8_t, SCRIPT_IMAGE_SIZE> bytes);

  const Bytes& bytes() const { return bytes_; }
  Bytes& bytes() { return bytes_; }

  // `programCounter` 0-976; callers keep it in the area.
  Instruction instruction(int programCounter) const;
  uint8_t poolByte(int entry) const;  // 0-979
  // A string entry's text before substitution: its 80 bytes without the trailing filler.
  std::string stringText(int entry) const;  // 0-249
  // A message entry's text: its bytes up to the first filler byte.
  std::string messageText(int entry) const;  // 0-83
  // The header's identification text as shown (every stored code raised by one), as
  // long as its length byte says, at most 26 characters.
  std::string identificationText() const;

 private:
  Bytes bytes_{};
};

// Finds a script image inside a larger file (a program that carries one) by its header:
// the marker at offset 27 and a length byte of at most 26. The offset of the first such
// header from which a whole image fits, or -1.
long findScriptImage(std::span<const uint8_t> file);
// Every such offset, in file order: a tool that writes an image into a program must know
// that the program carries exactly one.
std::vector<long> findScriptImages(std::span<const uint8_t> file);

}  // namespace install
