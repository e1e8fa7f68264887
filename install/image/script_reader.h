#pragma once
// Reads a script image the way the engine steps through it: one instruction loaded at a
// time, its operands and texts taken one after the other from where the instruction says
// they start, every text through the run's substitution. Reads past the pool or the string
// table repeat the last entry and leave a mark on the screen, the only sign of a script
// that reads more than it holds.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "install/image/script_image.h"

namespace install {

inline constexpr char OPERANDS_EXHAUSTED_MARK = '*';
inline constexpr char TEXTS_EXHAUSTED_MARK = '#';

class ScriptReader {
 public:
  // What a stored text reads as at this moment (the run's variables put in); none leaves
  // texts as they are stored.
  using Substitution = std::function<std::string(std::string_view stored)>;
  // Shows the mark of an exhausted pool or string table.
  using ExhaustionMark = std::function<void(char mark)>;

  ScriptReader(const ScriptImage& image, Substitution substitution, ExhaustionMark mark);

  // Sets the current opcode and the operand and string positions from the instruction at
  // `programCounter` (0-976).
  void loadInstruction(int programCounter);
  uint8_t opcode() const { return opcode_; }
  uint8_t nextOperand();
  std::string nextText();
  // A text read without substitution, for tools that show a script as it is stored.
  std::string nextStoredText();
  std::string messageText(int entry) const;

  int operandPosition() const { return operandPosition_; }
  int stringPosition() const { return stringPosition_; }
  const ScriptImage& image() const { return image_; }

 private:
  const ScriptImage& image_;
  Substitution substitution_;
  ExhaustionMark mark_;
  uint8_t opcode_ = SPARE_INSTRUCTION_BYTE;
  int operandPosition_ = 0;
  int stringPosition_ = 0;
};

}  // namespace install
