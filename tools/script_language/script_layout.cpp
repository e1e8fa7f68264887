/*
 * Builds the image from a parsed source, in one pass over the steps and then one over each kind of
 * directive. StepLayout encodes a step's operands, finds where they start and hands the bytes to
 * ImageWriter, which remembers the line that filled each pool and string entry and refuses a
 * different value for it. Errors do not stop the work: they gather in the Layout, sorted by line
 * at the end, and the image is of use only if there are none. Blocks are checked last, as that
 * needs the opcodes of all steps in place.
 */
#include "tools/script_language/script_layout.h"

#include <algorithm>

#include "tools/script_language/block_rules.h"
#include "tools/script_language/layout_cursor.h"

namespace script_language {
namespace {

using install::OperandKind;

// The image being written, with the line that set each pool byte and string entry, so
// that two things meant for one entry are caught.
class ImageWriter {
 public:
  explicit ImageWriter(std::vector<Diagnostic>& errors) : errors_(errors) {}

  // Direct access for the header and the messages, which are written without the check for two
  // values in one entry.
  install::ScriptImage& image() { return image_; }

  void fail(int line, std::string message) { errors_.push_back(Diagnostic{line, std::move(message)}); }

  // An instruction is four bytes long, so the program counter is also its byte offset in the
  // instruction area.
  void setInstruction(int programCounter, const install::Instruction& instruction) {
    auto* at = image_.bytes().data() + install::INSTRUCTION_AREA_OFFSET + programCounter;
    at[0] = instruction.opcode;
    at[1] = instruction.operandHigh;
    at[2] = instruction.operandLow;
    at[3] = instruction.stringStart;
  }

  void setPool(int entry, uint8_t byte, int line) {
    uint8_t& stored = image_.bytes()[install::OPERAND_POOL_OFFSET + entry];
    if (poolLines_[entry] != 0 && stored != byte) {
      return fail(line, "pool entry " + std::to_string(entry) + " already holds " + std::to_string(stored) + " (line " +
                            std::to_string(poolLines_[entry]) + "), not " + std::to_string(byte));
    }
    stored = byte;
    poolLines_[entry] = line;
  }

  // The text may have at most TEXT_LENGTH bytes; the copy below has no limit of its own. As in the
  // pool, the same text may be set twice.
  void setString(int entry, const std::string& text, int line) {
    if (stringLines_[entry] != 0 && image_.stringText(entry) != text) {
      return fail(line, "string " + std::to_string(entry) + " already holds another text (line " +
                            std::to_string(stringLines_[entry]) + ")");
    }
    // Skips the length byte, which only setStringLength changes. The whole entry is filled first,
    // so that the bytes behind a short text are filler.
    auto* at = stringAt(entry) + 1;
    std::fill_n(at, install::TEXT_LENGTH, install::TEXT_FILLER);
    std::copy(text.begin(), text.end(), at);
    stringLines_[entry] = line;
  }

  void setStringLength(int entry, uint8_t length) { *stringAt(entry) = length; }

 private:
  uint8_t* stringAt(int entry) {
    return image_.bytes().data() + install::STRING_TABLE_OFFSET + entry * install::STRING_ENTRY_SIZE;
  }

  install::ScriptImage image_;
  // The line that last set each entry. 0 stands for not set, so lines must count from 1.
  std::array<int, install::OPERAND_POOL_SIZE> poolLines_{};
  std::array<int, install::STRING_COUNT> stringLines_{};
  std::vector<Diagnostic>& errors_;
};

// A step's operands as the bytes they put in the pool and the texts they put in the table.
struct Encoded {
  std::vector<uint8_t> pool;
  std::vector<std::string> texts;
};

class StepLayout {
 public:
  StepLayout(const ScriptSource& source, ImageWriter& writer) : source_(source), writer_(writer) {}

  void lay(const Step& step) {
    // A step given by its four bytes is stored as it stands. It does not move the cursor, and the
    // disassembler counts on that.
    if (!step.opcode) return writer_.setInstruction(step.programCounter, step.bytes);
    Encoded encoded;
    for (size_t i = 0; i < step.operands.size(); ++i) {
      if (!encode(step, step.opcode->operands[i], step.operands[i], encoded)) return;
    }
    // Kept as a byte pair, because a source may name a pair that pairOf would not give. The pair
    // goes into the instruction unchanged; its sum is used only to find the place in the pool.
    const std::array<uint8_t, 2> operandBytes = step.operandStart.value_or(cursor_.operandBytes());
    const int operandStart = install::targetOf(operandBytes[0], operandBytes[1]);
    const int stringStart = step.stringStart.value_or(static_cast<uint8_t>(cursor_.string));
    if (!fits(step, operandStart, encoded.pool.size(), install::OPERAND_POOL_SIZE, step.operandStart.has_value(),
              "operands", "operand pool")) {
      return;
    }
    if (!fits(step, stringStart, encoded.texts.size(), install::STRING_COUNT, step.stringStart.has_value(), "texts",
              "string table")) {
      return;
    }
    // A clash does not end the loop, so each byte that differs from what is stored gets its own
    // error.
    for (size_t i = 0; i < encoded.pool.size(); ++i) {
      writer_.setPool(operandStart + static_cast<int>(i), encoded.pool[i], step.line);
    }
    for (size_t i = 0; i < encoded.texts.size(); ++i) {
      writer_.setString(stringStart + static_cast<int>(i), encoded.texts[i], step.line);
    }
    writer_.setInstruction(step.programCounter, {static_cast<uint8_t>(step.opcode->code), operandBytes[0],
                                                 operandBytes[1], static_cast<uint8_t>(stringStart)});
    cursor_.advance(operandStart, static_cast<int>(encoded.pool.size()), stringStart,
                    static_cast<int>(encoded.texts.size()));
  }

 private:
  bool fits(const Step& step, int start, size_t count, int size, bool placed, const char* what, const char* where) {
    // A step that puts nothing there may start anywhere, even past the end. Otherwise the sum may
    // reach the size but not pass it: in a table of 250, two texts from 248 fit and three do not.
    if (count == 0 || start + static_cast<long>(count) <= size) return true;
    // A start set by the source is that step's own mistake; without one, the steps before it have
    // used up the room.
    if (placed) {
      writer_.fail(step.line, std::string("this step's ") + what + " run past the end of the " + where);
    } else if (size == install::OPERAND_POOL_SIZE) {
      writer_.fail(step.line, "more than 980 operand bytes: the operand pool is full at this step");
    } else {
      writer_.fail(step.line, "more than 250 strings: the string table is full at this step");
    }
    return false;
  }

  bool encode(const Step& step, OperandKind kind, const Operand& operand, Encoded& encoded) {
    switch (kind) {
      case OperandKind::Target:
      case OperandKind::OptionalTarget: {
        const auto target = this->target(step, kind, operand);
        if (!target) return false;
        encoded.pool.insert(encoded.pool.end(), target->begin(), target->end());
        return true;
      }
      case OperandKind::Text: encoded.texts.push_back(operand.text); return true;
      case OperandKind::TextList:
        // The count goes in the pool and the texts in the table, the way decode reads them: three
        // texts give one pool byte, 3, and three strings.
        encoded.pool.push_back(static_cast<uint8_t>(operand.texts.size()));
        encoded.texts.insert(encoded.texts.end(), operand.texts.begin(), operand.texts.end());
        return true;
      // The remaining kinds take one byte each, and the number must already be within 0 to 255 or
      // the cast cuts it.
      default: encoded.pool.push_back(static_cast<uint8_t>(operand.number)); return true;
    }
  }

  // An empty result means the error has been reported, not that the step has no target: that is
  // NO_TARGET_BYTES.
  std::optional<std::array<uint8_t, 2>> target(const Step& step, OperandKind kind, const Operand& operand) {
    long pc = operand.number;
    std::string written = std::to_string(pc);
    if (operand.form == Operand::Form::Name) {
      // Tested before the labels, so a label with this name could never be reached as a target.
      if (operand.name == NO_TARGET_WORD) {
        if (kind == OperandKind::OptionalTarget) return NO_TARGET_BYTES;
        writer_.fail(step.line, std::string(step.opcode->name) + " needs a target; only a menu item takes none");
        return std::nullopt;
      }
      const auto label = source_.labels.find(operand.name);
      if (label == source_.labels.end()) {
        writer_.fail(step.line, "unknown label " + operand.name);
        return std::nullopt;
      }
      pc = label->second.programCounter;
      written = "label " + operand.name + " (pc " + std::to_string(pc) + ")";
    }
    // Applies to labels as well as numbers: a label at pc 980 is refused just as a plain 6 is.
    if (!install::isProgramCounter(pc)) {
      writer_.fail(step.line, "target " + written + " is no instruction: a pc is a multiple of 4 from 0 to 976");
      return std::nullopt;
    }
    return install::pairOf(static_cast<int>(pc));
  }

  const ScriptSource& source_;
  ImageWriter& writer_;
  LayoutCursor cursor_;
};

void layHeader(const ScriptSource& source, install::ScriptImage& image) {
  auto& bytes = image.bytes();
  if (const auto& id = source.identification) {
    // The length byte may be given apart from the text, so that an image whose two disagree can be
    // rebuilt.
    bytes[0] = id->length.value_or(static_cast<uint8_t>(id->shown.size()));
    for (size_t i = 0; i < id->shown.size(); ++i) {
      // The reverse of the disassembler's header: 'A' (65) is stored as 64.
      bytes[1 + i] = static_cast<uint8_t>(static_cast<uint8_t>(id->shown[i]) - 1);
    }
  }
  if (const auto& marker = source.marker) {
    std::copy(marker->bytes.begin(), marker->bytes.end(), bytes.begin() + install::HEADER_MARKER_OFFSET);
  }
}

// The text, one filler and afterFiller must together fit in MESSAGE_LENGTH bytes; a text that
// fills the entry leaves no room for the other two.
void layMessage(const MessageEntry& message, install::ScriptImage& image) {
  auto* at = image.bytes().data() + install::MESSAGE_TABLE_OFFSET + message.number * install::MESSAGE_ENTRY_SIZE;
  at[0] = message.length.value_or(static_cast<uint8_t>(install::MESSAGE_LENGTH));
  std::copy(message.text.begin(), message.text.end(), at + 1);
  // The filler after the text is there already; what follows it goes after it.
  std::copy(message.afterFiller.begin(), message.afterFiller.end(), at + 1 + message.text.size() + 1);
}

void checkBlocks(const ScriptSource& source, ImageWriter& writer) {
  const SlotOpcodes opcodes = slotOpcodes(writer.image());
  for (const auto& step : source.steps) {
    // Steps given by their bytes are not checked themselves, but their opcodes are in the image
    // and count for the blocks around them.
    if (!step.opcode) continue;
    if (const auto problem = blockProblem(opcodes, step.programCounter / install::INSTRUCTION_SIZE)) {
      writer.fail(step.line, *problem);
    }
  }
}

}  // namespace

Layout layOut(const ScriptSource& source) {
  Layout layout;
  // The writer adds its errors straight to the result, while the image is its own until it is
  // copied below.
  ImageWriter writer(layout.errors);
  layHeader(source, writer.image());
  StepLayout steps(source, writer);
  // Steps go before the .string and .pool directives, so where the two disagree the error falls on
  // the directive's line and names the step's.
  for (const auto& step : source.steps) steps.lay(step);
  for (const auto& entry : source.strings) {
    if (entry.text) writer.setString(entry.number, *entry.text, entry.line);
    // Text and length are set apart, so a directive with only a length leaves the text a step has
    // put there.
    if (entry.length) writer.setStringLength(entry.number, *entry.length);
  }
  for (size_t entry = 0; entry < source.pool.size(); ++entry) {
    if (source.pool[entry].line != 0)
      writer.setPool(static_cast<int>(entry), source.pool[entry].byte, source.pool[entry].line);
  }
  for (const auto& message : source.messages) layMessage(message, writer.image());
  checkBlocks(source, writer);
  layout.image = writer.image();
  // The passes report in their own order, and the caller wants errors by line. A stable sort keeps
  // several errors on one line in the order they were found.
  std::stable_sort(layout.errors.begin(), layout.errors.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return layout;
}

}  // namespace script_language
