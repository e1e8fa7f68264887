/*
 * Turns a script image into source text in two stages: decodeAll reads the slots into Slot
 * records, then Writer prints them, so targets further on are known before the first line is
 * written. A slot is spare, decoded by name, or raw and written as its four bytes. While it prints
 * steps, Writer moves a LayoutCursor just as StepLayout does when assembling, and writes @operands
 * or @strings only where the image departs from it. Header, steps, messages and unread entries
 * follow in that order, leaving out values the layout fills in unaided.
 */
#include "tools/script_language/script_disassembler.h"

#include <algorithm>
#include <set>
#include <vector>

#include "install/image/opcode_table.h"
#include "install/image/script_reader.h"
#include "tools/script_language/block_rules.h"
#include "tools/script_language/layout_cursor.h"
#include "tools/script_language/script_source.h"

namespace script_language {
namespace {

using install::BlockRole;
using install::OperandKind;

constexpr size_t POOL_BYTES_PER_LINE = 16;
constexpr std::string_view INDENT = "    ";

// An operand as read, before it is text. A target has two bytes, high first; a text list has its
// count in bytes and that many texts; a single text has no pool byte.
struct DecodedOperand {
  OperandKind kind;
  std::vector<uint8_t> bytes;  // its pool bytes
  std::vector<std::string> texts;
};

// What decode found in one instruction slot. Spare slots write no line, Decoded ones are written
// by name, Raw ones as four numbers with rawReason behind them. A raw slot may still have its
// info, when the opcode is known but its operands or its block are not writable.
struct Slot {
  enum class Form : uint8_t { Spare, Decoded, Raw };
  Form form = Form::Spare;
  int programCounter = 0;
  install::Instruction instruction;
  const install::OpcodeInfo* info = nullptr;
  std::vector<DecodedOperand> operands;
  // Pool bytes read, not operands: one target alone makes this 2.
  int operandCount = 0;
  int stringCount = 0;
  std::string rawReason;  // why a raw step is not shown by name
};

// All four bytes must be FFh. A slot with opcode FFh and any other byte changed goes on to the
// opcode lookup, so that its bytes are not lost.
bool isSpare(const install::Instruction& instruction) {
  return instruction.opcode == 0xFF && instruction.operandHigh == 0xFF && instruction.operandLow == 0xFF &&
         instruction.stringStart == 0xFF;
}

// Why a target's two bytes are not one the source can write, if they are not.
std::optional<std::string> targetProblem(OperandKind kind, uint8_t high, uint8_t low) {
  // The no-target pair is accepted for an optional target only, before it is tried as a program
  // counter.
  if (kind == OperandKind::OptionalTarget && high == NO_TARGET_BYTES[0] && low == NO_TARGET_BYTES[1]) {
    return std::nullopt;
  }
  const int pc = install::targetOf(high, low);
  // A low byte of TARGET_BASE or more is refused even if the sum gives a good pc: the layout
  // writes a target with pairOf, so this spelling would not come back as the same two bytes.
  if (low >= install::TARGET_BASE || !install::isProgramCounter(pc)) {
    return "target bytes " + std::to_string(high) + ", " + std::to_string(low) + " name no instruction";
  }
  return std::nullopt;
}

// Dropping the operands matters: Writer collects its labels from them, and a raw step shows no
// target that would need one. The info stays, for the step's name and its block role.
Slot raw(Slot slot, std::string reason) {
  slot.form = Slot::Form::Raw;
  slot.operands.clear();
  slot.rawReason = std::move(reason);
  return slot;
}

// Reads a step as the engine would, through its reader.
Slot decode(const install::ScriptImage& image, int programCounter) {
  Slot slot;
  slot.programCounter = programCounter;
  slot.instruction = image.instruction(programCounter);
  if (isSpare(slot.instruction)) return slot;
  slot.info = install::findOpcode(slot.instruction.opcode);
  if (!slot.info) return raw(std::move(slot), "no step has opcode " + std::to_string(slot.instruction.opcode));
  std::string marks;
  // The callback gathers the reader's marks while operands are read; they are how decode learns
  // that the pool or the string table ran out.
  install::ScriptReader reader(image, nullptr, [&marks](char mark) { marks += mark; });
  reader.loadInstruction(programCounter);
  for (const OperandKind kind : slot.info->operands) {
    DecodedOperand operand{kind, {}, {}};
    if (kind == OperandKind::Target || kind == OperandKind::OptionalTarget) {
      // Braces evaluate from left to right, so the high byte is read first.
      operand.bytes = {reader.nextOperand(), reader.nextOperand()};
      if (auto problem = targetProblem(kind, operand.bytes[0], operand.bytes[1])) {
        return raw(std::move(slot), std::move(*problem));
      }
    } else if (kind == OperandKind::Text) {
      operand.texts.push_back(reader.nextStoredText());
    } else if (kind == OperandKind::TextList) {
      // The count is a pool byte, the texts come from the string table: a count of 3 takes one
      // pool byte and three strings.
      operand.bytes = {reader.nextOperand()};
      for (int i = 0; i < operand.bytes[0]; ++i) operand.texts.push_back(reader.nextStoredText());
    } else {
      operand.bytes = {reader.nextOperand()};
    }
    slot.operands.push_back(std::move(operand));
  }
  // Looked at after the loop, since a mark may come from any of the reads. A step that passes both
  // checks has its whole range inside the pool and the table, which unreadEntries relies on when
  // it indexes by these counts.
  if (marks.find(install::OPERANDS_EXHAUSTED_MARK) != std::string::npos) {
    return raw(std::move(slot), "reads past the end of the operand pool");
  }
  if (marks.find(install::TEXTS_EXHAUSTED_MARK) != std::string::npos) {
    return raw(std::move(slot), "reads past the end of the string table");
  }
  slot.form = Slot::Form::Decoded;
  // Taken from how far the reader moved, so the counts hold for every operand kind without a
  // second tally.
  slot.operandCount = reader.operandPosition() - slot.instruction.operandStart();
  slot.stringCount = reader.stringPosition() - slot.instruction.stringStart;
  return slot;
}

std::vector<Slot> decodeAll(const install::ScriptImage& image) {
  std::vector<Slot> slots;
  for (int slot = 0; slot < install::INSTRUCTION_COUNT; ++slot) {
    slots.push_back(decode(image, slot * install::INSTRUCTION_SIZE));
  }
  // Blocks need the opcodes of the whole image, so they are checked in a second pass. The opcodes
  // come from the image and not from the slots: a step made raw here still counts as what it is
  // for the steps checked after it.
  const SlotOpcodes opcodes = slotOpcodes(image);
  for (int slot = 0; slot < install::INSTRUCTION_COUNT; ++slot) {
    if (slots[slot].form != Slot::Form::Decoded) continue;
    if (auto problem = blockProblem(opcodes, slot)) slots[slot] = raw(std::move(slots[slot]), std::move(*problem));
  }
  return slots;
}

// Holds references to the image and the options, so both must outlive it. The steps must be
// written in slot order, once, because cursor_ and openBlock_ carry over from one step to the
// next.
class Writer {
 public:
  Writer(const install::ScriptImage& image, const DisassemblyOptions& options)
      : image_(image), options_(options), slots_(decodeAll(image)) {
    // Gathers the targets before anything is written, since a step may be the target of a later
    // one and its label has to stand above it.
    for (const auto& slot : slots_) {
      for (const auto& operand : slot.operands) {
        const bool target = operand.kind == OperandKind::Target || operand.kind == OperandKind::OptionalTarget;
        if (target) targets_.insert(install::targetOf(operand.bytes[0], operand.bytes[1]));
      }
    }
  }

  std::string run() {
    out_ = "; zorta-disasm" + (options_.origin.empty() ? std::string() : " of " + options_.origin) + "\n";
    header();
    steps();
    messages();
    unreadEntries();
    // A member is not moved from by a plain return, hence the move; it leaves out_ spent, so run
    // is for one call.
    return std::move(out_);
  }

 private:
  // --- header ---
  void header() {
    const auto& bytes = image_.bytes();
    // Looks for the last byte that is not zero, leaving byte 0, the length, out of the search.
    // Zeros further forward are kept.
    int stored = install::IDENTIFICATION_SIZE;
    while (stored > 0 && bytes[stored] == 0) --stored;
    if (stored > 0 || bytes[0] != 0) {
      std::string shown;
      // The stored bytes are one below the shown ones: a stored 64 is shown as 'A' (65). layHeader
      // takes the one off again, and FFh wraps to 0 and back.
      for (int i = 1; i <= stored; ++i) shown += static_cast<char>(bytes[i] + 1);
      out_ += ".identification " + writeText(shown, options_.style);
      // layHeader uses the number of shown bytes if no length is given, so five bytes with a
      // length byte of 7 need "length 7".
      if (bytes[0] != stored) out_ += " length " + std::to_string(bytes[0]);
      out_ += "\n";
    }
    if (!std::equal(install::HEADER_MARKER.begin(), install::HEADER_MARKER.end(),
                    bytes.begin() + install::HEADER_MARKER_OFFSET)) {
      out_ += ".marker";
      for (int i = 0; i < 5; ++i) {
        out_ += (i ? ", " : " ") + std::to_string(bytes[install::HEADER_MARKER_OFFSET + i]);
      }
      out_ += "\n";
    }
  }

  // --- steps ---
  void steps() {
    int nextPc = 0;
    for (const auto& slot : slots_) {
      if (slot.form == Slot::Form::Spare) continue;
      // Spare slots leave a gap that the next step must jump: with steps at 0 and 12 only, nextPc
      // is 4 at the second, and ".at 12" is written.
      if (slot.programCounter != nextPc) out_ += "\n.at " + std::to_string(slot.programCounter) + "\n";
      if (hasLabel(slot.programCounter)) out_ += labelName(slot.programCounter) + ":\n";
      // indent changes openBlock_, so it is called exactly once for each step written.
      out_ += std::string(indent(slot) ? INDENT.size() * 2 : INDENT.size(), ' ');
      out_ += slot.form == Slot::Form::Raw ? rawLine(slot) : stepLine(slot);
      out_ += "\n";
      nextPc = slot.programCounter + install::INSTRUCTION_SIZE;
    }
  }

  // Whether a step stands inside a block (its members one level further in).
  bool indent(const Slot& slot) {
    const BlockRole role = slot.info ? slot.info->role : BlockRole::None;
    const bool decoded = slot.form == Slot::Form::Decoded;
    // A menu has no end step. Its items share one role, and the first step with another role
    // closes it and stands at the outer level.
    if (openBlock_ == BlockRole::MenuItem) {
      if (role == BlockRole::MenuItem) return true;
      openBlock_ = BlockRole::None;
      return false;
    }
    // For copy and modify blocks openBlock_ holds the role of the end step; that step closes the
    // block and lines up with its beginning.
    if (openBlock_ != BlockRole::None) {
      if (role != openBlock_) return true;
      openBlock_ = BlockRole::None;
      return false;
    }
    // Only a decoded beginning opens a block. A raw one may have no end, and would push the steps
    // after it inwards.
    if (decoded && role == BlockRole::CopyBegin) openBlock_ = BlockRole::CopyEnd;
    if (decoded && role == BlockRole::ModifyBegin) openBlock_ = BlockRole::ModifyEnd;
    if (decoded && role == BlockRole::MenuBegin) openBlock_ = BlockRole::MenuItem;
    return false;
  }

  std::string stepLine(const Slot& slot) {
    std::string line(slot.info->name);
    for (size_t i = 0; i < slot.operands.size(); ++i) line += (i ? ", " : " ") + operandText(slot.operands[i]);
    const install::Instruction& instruction = slot.instruction;
    const int operandStart = instruction.operandStart();
    // The start as one number would not tell this pair from the usual spelling of the same place,
    // so both bytes are written, even when the start is where the cursor stands.
    if (instruction.operandLow >= install::TARGET_BASE) {
      line += " @operands=" + std::to_string(instruction.operandHigh) + ":" + std::to_string(instruction.operandLow);
    } else if (operandStart != cursor_.operand) {
      line += " @operands=" + std::to_string(operandStart);
    }
    if (instruction.stringStart != cursor_.string) line += " @strings=" + std::to_string(instruction.stringStart);
    // The same four values, in the same order, as at the end of StepLayout::lay. If the two
    // differ, a step without @operands or @strings is assembled to another place.
    cursor_.advance(operandStart, slot.operandCount, instruction.stringStart, slot.stringCount);
    return line;
  }

  // Leaves cursor_ alone, as lay does for a step given by its bytes.
  std::string rawLine(const Slot& slot) const {
    const install::Instruction& i = slot.instruction;
    std::string line = ".instruction " + std::to_string(i.opcode) + ", " + std::to_string(i.operandHigh) + ", " +
                       std::to_string(i.operandLow) + ", " + std::to_string(i.stringStart) + "  ; ";
    if (slot.info) line += std::string(slot.info->name) + ": ";
    return line + slot.rawReason;
  }

  std::string operandText(const DecodedOperand& operand) const {
    switch (operand.kind) {
      case OperandKind::Number: return std::to_string(operand.bytes[0]);
      case OperandKind::Key:
        // Printable keys are written as characters, the others as numbers: 41h becomes 'A', 0Dh
        // becomes 13.
        return operand.bytes[0] >= 0x20 && operand.bytes[0] < 0x7F ? writeCharacter(operand.bytes[0], options_.style)
                                                                   : std::to_string(operand.bytes[0]);
      case OperandKind::Character: return writeCharacter(operand.bytes[0], options_.style);
      case OperandKind::Target:
      case OperandKind::OptionalTarget: return targetText(operand.bytes[0], operand.bytes[1]);
      case OperandKind::Text: return writeText(operand.texts[0], options_.style);
      case OperandKind::TextList: {
        std::string list = "[";
        for (size_t i = 0; i < operand.texts.size(); ++i) {
          list += (i ? ", " : "") + writeText(operand.texts[i], options_.style);
        }
        return list + "]";
      }
    }
    return {};
  }

  std::string targetText(uint8_t high, uint8_t low) const {
    if (high == NO_TARGET_BYTES[0] && low == NO_TARGET_BYTES[1]) return std::string(NO_TARGET_WORD);
    const int pc = install::targetOf(high, low);
    return hasLabel(pc) ? labelName(pc) : std::to_string(pc);
  }

  // Targets get labels where a step stands there; a target in a spare slot stays a number.
  bool hasLabel(int pc) const {
    // The set is asked first, and the pcs passed in belong to slots or have been through
    // targetProblem, so the index stays in range: pc 12 is slot 3.
    return targets_.count(pc) != 0 && slots_[pc / install::INSTRUCTION_SIZE].form != Slot::Form::Spare;
  }
  static std::string labelName(int pc) { return "pc" + std::to_string(pc); }

  // --- tables ---
  void messages() {
    bool first = true;
    for (int entry = 0; entry < install::MESSAGE_COUNT; ++entry) {
      const auto* at = image_.bytes().data() + install::MESSAGE_TABLE_OFFSET + entry * install::MESSAGE_ENTRY_SIZE;
      const std::string text = image_.messageText(entry);
      std::string after;
      if (text.size() < static_cast<size_t>(install::MESSAGE_LENGTH)) {
        // Bytes may stand behind the filler that ends the text. With a text of 3 bytes they start
        // at at[5], after the length byte, the text and one filler; fillers at their end are
        // dropped.
        after.assign(reinterpret_cast<const char*>(at + 1 + text.size() + 1),
                     install::MESSAGE_LENGTH - text.size() - 1);
        while (!after.empty() && static_cast<uint8_t>(after.back()) == install::TEXT_FILLER) after.pop_back();
      }
      // An entry with the usual length byte and nothing else in it needs no directive.
      if (at[0] == install::MESSAGE_LENGTH && text.empty() && after.empty()) continue;
      if (first) out_ += "\n";
      first = false;
      out_ += ".message " + std::to_string(entry) + " " + writeText(text, options_.style);
      if (at[0] != install::MESSAGE_LENGTH) out_ += " length " + std::to_string(at[0]);
      if (!after.empty()) out_ += " after " + writeText(after, options_.style);
      out_ += "\n";
    }
  }

  void unreadEntries() {
    std::vector<bool> readPool(install::OPERAND_POOL_SIZE), readString(install::STRING_COUNT);
    for (const auto& slot : slots_) {
      // What a raw step reads is not marked: its line has only the four instruction bytes, so its
      // operands and texts must be written out by .pool and .string.
      if (slot.form != Slot::Form::Decoded) continue;
      const int pool = slot.instruction.operandStart();
      for (int i = 0; i < slot.operandCount; ++i) readPool[pool + i] = true;
      for (int i = 0; i < slot.stringCount; ++i) readString[slot.instruction.stringStart + i] = true;
    }
    std::string lines;
    for (int entry = 0; entry < install::STRING_COUNT; ++entry) lines += stringLine(entry, readString[entry]);
    for (int entry = 0; entry < install::OPERAND_POOL_SIZE;) entry = poolLine(entry, readPool, lines);
    if (!lines.empty()) out_ += "\n; entries no step reads, and length bytes other than 80\n" + lines;
  }

  std::string stringLine(int entry, bool read) const {
    const uint8_t length = image_.bytes()[install::STRING_TABLE_OFFSET + entry * install::STRING_ENTRY_SIZE];
    const std::string text = image_.stringText(entry);
    // A text that a step reads is already in that step's line. An odd length byte is not, so a
    // read entry can still give a line such as ".string 5 length 12".
    const bool showText = !read && !text.empty();
    if (!showText && length == install::TEXT_LENGTH) return {};
    std::string line = ".string " + std::to_string(entry);
    if (showText) line += " " + writeText(text, options_.style);
    if (length != install::TEXT_LENGTH) line += " length " + std::to_string(length);
    return line + "\n";
  }

  // Writes the run of unread, non-spare pool bytes from `entry`; the entry after it.
  int poolLine(int entry, const std::vector<bool>& read, std::string& lines) const {
    auto unread = [&](int at) {
      return at < install::OPERAND_POOL_SIZE && !read[at] && image_.poolByte(at) != install::SPARE_OPERAND_BYTE;
    };
    if (!unread(entry)) return entry + 1;
    std::string line = ".pool " + std::to_string(entry);
    int at = entry;
    // A run longer than one line goes on in the next call: 20 bytes from entry 100 give ".pool
    // 100" with 16 and ".pool 116" with 4.
    for (; unread(at) && static_cast<size_t>(at - entry) < POOL_BYTES_PER_LINE; ++at) {
      line += (at == entry ? " " : ", ") + std::to_string(image_.poolByte(at));
    }
    lines += line + "\n";
    return at;
  }

  const install::ScriptImage& image_;
  const DisassemblyOptions& options_;
  std::vector<Slot> slots_;
  std::set<int> targets_;
  LayoutCursor cursor_;
  // The role that ends the open block, or MenuItem while a menu's items run; None outside blocks.
  BlockRole openBlock_ = BlockRole::None;
  std::string out_;
};

}  // namespace

std::string disassemble(const install::ScriptImage& image, const DisassemblyOptions& options) {
  return Writer(image, options).run();
}

}  // namespace script_language
