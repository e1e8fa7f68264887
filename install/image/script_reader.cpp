/*
 * Steps through a script's operands and texts with two independent cursors, which loadInstruction
 * sets and each successful read moves on by one. Nothing here tells where an instruction's
 * operands end, so the caller must take as many as its opcode needs.
 */
#include "install/image/script_reader.h"

namespace install {

ScriptReader::ScriptReader(const ScriptImage& image, Substitution substitution, ExhaustionMark mark)
    : image_(image), substitution_(std::move(substitution)), mark_(std::move(mark)) {}

void ScriptReader::loadInstruction(int programCounter) {
  const Instruction instruction = image_.instruction(programCounter);
  opcode_ = instruction.opcode;
  operandPosition_ = instruction.operandStart();
  stringPosition_ = instruction.stringStart;
}

uint8_t ScriptReader::nextOperand() {
  // A start can lie far outside, up to 255 * 250 + 255 = 64005, so the position is checked before
  // it is used.
  if (operandPosition_ >= OPERAND_POOL_SIZE) {
    if (mark_) mark_(OPERANDS_EXHAUSTED_MARK);
    return image_.poolByte(OPERAND_POOL_SIZE - 1);
  }
  return image_.poolByte(operandPosition_++);
}

std::string ScriptReader::nextStoredText() {
  if (stringPosition_ >= STRING_COUNT) {
    if (mark_) mark_(TEXTS_EXHAUSTED_MARK);
    return image_.stringText(STRING_COUNT - 1);
  }
  return image_.stringText(stringPosition_++);
}

std::string ScriptReader::nextText() {
  const std::string stored = nextStoredText();
  return substitution_ ? substitution_(stored) : stored;
}

std::string ScriptReader::messageText(int entry) const { return image_.messageText(entry); }

}  // namespace install
