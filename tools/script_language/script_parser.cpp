#include "tools/script_language/script_parser.h"

#include <algorithm>
#include <array>
#include <span>

#include "tools/script_language/quoted_text.h"
#include "tools/script_language/script_tokens.h"

namespace script_language {
namespace {

using install::OperandKind;

// The largest start that splits into a high byte of at most 255 and a low part below TARGET_BASE.
// modifier() compares with it before calling install::pairOf.
constexpr long LARGEST_OPERAND_START = 255L * install::TARGET_BASE + install::TARGET_BASE - 1;

// Indexed by OperandKind and by Operand::Form.
constexpr std::array<std::string_view, 7> KIND_NAMES = {"number",         "key",  "character", "target",
                                                        "target or none", "text", "text list"};
constexpr std::array<std::string_view, 4> FORM_NAMES = {"a number", "a name", "a text", "a text list"};

// The lookup has no bounds check, so the names must keep the order of the enumerators, and a new
// enumerator needs its name as well.
std::string_view kindName(OperandKind kind) { return KIND_NAMES[static_cast<size_t>(kind)]; }
std::string_view formName(Operand::Form form) { return FORM_NAMES[static_cast<size_t>(form)]; }

bool formFits(OperandKind kind, Operand::Form form) {
  switch (kind) {
    case OperandKind::Number:
    case OperandKind::Key:
    case OperandKind::Character: return form == Operand::Form::Number;
    case OperandKind::Target:
    case OperandKind::OptionalTarget: return form == Operand::Form::Number || form == Operand::Form::Name;
    case OperandKind::Text: return form == Operand::Form::Text;
    case OperandKind::TextList: return form == Operand::Form::TextList;
  }
  return false;
}

// A problem with a text as a step's operand or a string entry, if any.
std::optional<std::string> textProblem(const std::string& text) {
  if (text.size() > static_cast<size_t>(install::TEXT_LENGTH)) {
    return "a text of " + std::to_string(text.size()) + " characters; a text holds at most 80";
  }
  // Only the last byte matters: at the end of a text the filler could not be told from padding,
  // while inside it is accepted. The empty test comes first because back() on an empty string is
  // undefined.
  if (!text.empty() && static_cast<uint8_t>(text.back()) == install::TEXT_FILLER) {
    return "a text cannot end in \\xFE, the string table's filler";
  }
  return std::nullopt;
}

// Reads the tokens of one statement at a time.
class LineParser {
 public:
  LineParser(std::span<const Token> line, ScriptSource& script, Problems& problems, int& nextPc,
             std::vector<std::string>& pendingLabels)
      : line_(line), script_(script), problems_(problems), nextPc_(nextPc), pendingLabels_(pendingLabels) {}

  void parse() {
    // A word is a label only when a colon follows it, so both tokens are looked at before either
    // is taken. The same line may go on with a step or a directive.
    if (peek(TokenKind::Word) && peek(TokenKind::Colon, 1)) {
      label(take().text);
      take();
    }
    if (peek(TokenKind::LineEnd)) return;
    if (peek(TokenKind::Directive)) return directive(take().text);
    if (peek(TokenKind::Word)) return step(take().text);
    fail("a line starts with an opcode, a label or a directive such as .at");
  }

 private:
  // --- tokens ---
  bool peek(TokenKind kind, size_t ahead = 0) const {
    // Looking past the line's last token gives false, so callers need no length check of their
    // own.
    return at_ + ahead < line_.size() && line_[at_ + ahead].kind == kind;
  }
  // Has no bounds check: callers peek first. None of them takes the LineEnd, so at_ stays inside
  // the line.
  const Token& take() { return line_[at_++]; }
  // This is the line of the token about to be read, so a problem in a text list that spans several
  // lines is reported where it stands.
  int lineNumber() const { return line_.empty() ? 0 : line_[std::min(at_, line_.size() - 1)].line; }

  void fail(std::string message) {
    if (!failed_) problems_.add(Diagnostic{lineNumber(), std::move(message)});
    failed_ = true;
  }

  std::optional<long> number(std::string_view what) {
    if (peek(TokenKind::Number) || peek(TokenKind::Character)) return take().number;
    fail(std::string(what) + " wants a number");
    return std::nullopt;
  }

  std::optional<uint8_t> byte(std::string_view what) {
    const auto value = number(what);
    if (!value) return std::nullopt;
    // The tokenizer knows no minus sign, so a number is never negative and the upper bound is
    // enough.
    if (*value > 255) {
      fail(std::string(what) + " is a byte (0 to 255), not " + std::to_string(*value));
      return std::nullopt;
    }
    return static_cast<uint8_t>(*value);
  }

  std::optional<std::string> text(std::string_view what) {
    if (peek(TokenKind::Text)) return take().text;
    fail(std::string(what) + " wants a text in double quotes");
    return std::nullopt;
  }

  // "length N" or "after TEXT" after a directive's text; false at the line's end.
  bool option(std::string_view name) {
    // A word that does not match stays unread, for the next option or for endOfLine() to report.
    // Options are therefore accepted only in the order the reader asks for them: in .message,
    // length comes before after.
    if (!peek(TokenKind::Word) || line_[at_].text != name) return false;
    take();
    return true;
  }

  bool comma() {
    if (peek(TokenKind::Comma)) return take(), true;
    return false;
  }

  void endOfLine() {
    if (!failed_ && !peek(TokenKind::LineEnd)) fail("unexpected words at the end of the line");
  }

  // --- labels and steps ---
  void label(const std::string& name) {
    if (install::findOpcode(name) || name == NO_TARGET_WORD) {
      return fail("a label cannot be called " + name);
    }
    // Known at once, so that a second definition is found by one look-up however many
    // labels wait for their step; the step gives the pc.
    const auto [known, added] = script_.labels.try_emplace(name, Label{nextPc_, lineNumber()});
    if (!added) {
      return fail("label " + name + " is defined twice (first on line " + std::to_string(known->second.line) + ")");
    }
    pendingLabels_.push_back(name);
  }

  void step(const std::string& name) {
    Step step;
    // Taken before the operands are read, since a text list may move the current token to a later
    // line.
    step.line = lineNumber();
    step.opcode = install::findOpcode(name);
    if (!step.opcode) return fail("unknown opcode " + name);
    // An opcode without operands is followed directly by the line's end or a modifier. Otherwise
    // at least one operand must be read, and another after each comma.
    if (!peek(TokenKind::LineEnd) && !peek(TokenKind::Modifier)) {
      do {
        if (auto operand = this->operand()) step.operands.push_back(std::move(*operand));
      } while (!failed_ && comma());
    }
    while (!failed_ && peek(TokenKind::Modifier)) modifier(step);
    // Runs before the operand count is checked, so a forgotten comma as in `1 2` is reported as
    // unexpected words and not as a missing operand.
    endOfLine();
    if (!failed_) checkOperands(step);
    // A step that failed takes no slot: nextPc_ stays as it is, and waiting labels go to the next
    // step that is placed.
    if (!failed_) place(std::move(step));
  }

  std::optional<Operand> operand() {
    Operand operand;
    if (peek(TokenKind::Number) || peek(TokenKind::Character)) {
      operand.number = take().number;
    } else if (peek(TokenKind::Word)) {
      operand.form = Operand::Form::Name;
      operand.name = take().text;
    } else if (peek(TokenKind::Text)) {
      operand.form = Operand::Form::Text;
      operand.text = take().text;
    } else if (peek(TokenKind::OpenList)) {
      take();
      operand.form = Operand::Form::TextList;
      if (!list(operand.texts)) return std::nullopt;
    } else {
      fail("an operand is a number, a character such as 'Y', a label, a text or a [list] of texts");
      return std::nullopt;
    }
    return operand;
  }

  bool list(std::vector<std::string>& texts) {
    // An empty list [] is accepted. After a comma another text must follow, so ["a", ] fails.
    if (peek(TokenKind::CloseList)) return take(), true;
    do {
      const auto item = text("a text list");
      if (!item) return false;
      texts.push_back(*item);
    } while (comma());
    if (!peek(TokenKind::CloseList)) {
      fail("a text list ends with ]");
      return false;
    }
    take();
    return true;
  }

  void modifier(Step& step) {
    const std::string name = take().text;
    if (!peek(TokenKind::Equals)) return fail("@" + name + " wants =, as in @" + name + "=12");
    take();
    const auto first = number("@" + name);
    if (!first) return;
    if (name == "strings") {
      if (*first > 255) return fail("@strings is a byte (0 to 255), not " + std::to_string(*first));
      step.stringStart = static_cast<uint8_t>(*first);
    } else if (name == "operands" && peek(TokenKind::Colon)) {
      take();
      // `@operands=3:17` gives the two bytes 3 and 17 as they stand, without the split that pairOf
      // makes of a single number.
      const auto low = byte("@operands' low byte");
      if (*first > 255) return fail("@operands' high byte is a byte (0 to 255), not " + std::to_string(*first));
      if (low) step.operandStart = std::array<uint8_t, 2>{static_cast<uint8_t>(*first), *low};
    } else if (name == "operands") {
      // Checked while the value is still a long, before it is narrowed to int and split into two
      // bytes.
      if (*first > LARGEST_OPERAND_START) {
        return fail("@operands=" + std::to_string(*first) + " is more than an instruction can hold");
      }
      step.operandStart = install::pairOf(static_cast<int>(*first));
    } else {
      fail("unknown modifier @" + name + " (there are @operands and @strings)");
    }
  }

  void checkOperands(const Step& step) {
    const auto kinds = step.opcode->operands;
    if (step.operands.size() != kinds.size()) {
      std::string wanted;
      for (const auto kind : kinds) wanted += (wanted.empty() ? "" : ", ") + std::string(kindName(kind));
      // For an opcode that takes a number and a target but got one operand, the message ends in
      // "takes 2 operands (number, target), not 1".
      return fail(std::string(step.opcode->name) + " takes " + std::to_string(kinds.size()) + " operand" +
                  (kinds.size() == 1 ? "" : "s") + (wanted.empty() ? "" : " (" + wanted + ")") + ", not " +
                  std::to_string(step.operands.size()));
    }
    for (size_t i = 0; i < kinds.size() && !failed_; ++i) checkOperand(step, i);
  }

  void checkOperand(const Step& step, size_t index) {
    const Operand& operand = step.operands[index];
    const OperandKind kind = step.opcode->operands[index];
    const std::string where = std::string(step.opcode->name) + " operand " + std::to_string(index + 1);
    if (!formFits(kind, operand.form)) {
      return fail(where + " is a " + std::string(kindName(kind)) + ", not " + std::string(formName(operand.form)));
    }
    const bool isByte = kind == OperandKind::Number || kind == OperandKind::Key || kind == OperandKind::Character;
    // The form has been checked above, so `number` really holds the operand's value. A target
    // written as a number is not held to this limit.
    if (isByte && operand.number > 255) {
      return fail(where + " is a byte (0 to 255), not " + std::to_string(operand.number));
    }
    if (operand.form == Operand::Form::Text) {
      if (const auto problem = textProblem(operand.text)) return fail(*problem);
    }
    if (operand.form == Operand::Form::TextList) {
      // Keeps the number of texts within what one byte can count.
      if (operand.texts.size() > 255) {
        return fail(where + " lists " + std::to_string(operand.texts.size()) + " texts; at most 255");
      }
      for (const auto& text : operand.texts) {
        if (const auto problem = textProblem(text)) return fail(*problem);
      }
    }
  }

  void place(Step step) {
    if (nextPc_ > install::LAST_PROGRAM_COUNTER) {
      return fail("more than 245 instructions: this step would stand at pc " + std::to_string(nextPc_));
    }
    step.programCounter = nextPc_;
    for (const auto& name : pendingLabels_) script_.labels[name].programCounter = nextPc_;
    pendingLabels_.clear();
    nextPc_ += install::INSTRUCTION_SIZE;
    script_.steps.push_back(std::move(step));
  }

  // --- directives ---
  struct Directive {
    std::string_view name;
    // A pointer to the method that reads what follows the directive's name; directive() calls it
    // on this parser.
    void (LineParser::*read)();
  };

  void directive(const std::string& name) {
    static constexpr std::array<Directive, 7> DIRECTIVES = {{
        {"at", &LineParser::at},
        {"instruction", &LineParser::rawStep},
        {"identification", &LineParser::identification},
        {"marker", &LineParser::marker},
        {"message", &LineParser::message},
        {"string", &LineParser::stringEntry},
        {"pool", &LineParser::pool},
    }};
    // A new directive needs a row in the table with its name, without the dot, and its reader.
    const auto* found = std::find_if(DIRECTIVES.begin(), DIRECTIVES.end(),
                                     [&name](const Directive& entry) { return entry.name == name; });
    if (found == DIRECTIVES.end()) return fail("unknown directive ." + name);
    (this->*found->read)();
    // The readers stop after the last word they know, so leftover words are caught here for all of
    // them.
    endOfLine();
  }

  void at() {
    const auto pc = number(".at");
    if (!pc) return;
    if (!install::isProgramCounter(*pc)) {
      return fail(".at " + std::to_string(*pc) + " is no instruction: a pc is a multiple of 4 from 0 to 976");
    }
    // Together with place() this keeps nextPc_ from ever going down, so the steps stay in pc order
    // and no slot is used twice. After three steps from pc 0, `.at 12` changes nothing, `.at 40`
    // leaves a gap and `.at 8` fails.
    if (*pc < nextPc_) {
      return fail(".at " + std::to_string(*pc) + " goes back: the next step would stand at pc " +
                  std::to_string(nextPc_));
    }
    nextPc_ = static_cast<int>(*pc);
  }

  void rawStep() {
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < bytes.size() && !failed_; ++i) {
      // A comma is wanted between the bytes but not before the first.
      if (i > 0 && !comma()) return fail(".instruction wants four bytes");
      if (const auto value = byte(".instruction")) bytes[i] = *value;
    }
    if (failed_) return;
    Step step;
    // The opcode stays null, which marks the step as raw bytes. It still goes through place(), so
    // labels and the instruction limit work as for a named step.
    step.line = lineNumber();
    step.bytes = install::Instruction{bytes[0], bytes[1], bytes[2], bytes[3]};
    place(std::move(step));
  }

  void identification() {
    if (script_.identification) return fail(".identification is given twice");
    Identification id{lineNumber(), {}, {}};
    const auto shown = text(".identification");
    if (!shown) return;
    if (shown->size() > static_cast<size_t>(install::IDENTIFICATION_SIZE)) {
      return fail("an identification text of " + std::to_string(shown->size()) + " characters; the header holds 26");
    }
    id.shown = *shown;
    if (option("length")) id.length = byte(".identification's length");
    script_.identification = id;
  }

  void marker() {
    if (script_.marker) return fail(".marker is given twice");
    Marker marker{lineNumber(), {}};
    for (size_t i = 0; i < marker.bytes.size() && !failed_; ++i) {
      if (i > 0 && !comma()) return fail(".marker wants five bytes");
      if (const auto value = byte(".marker")) marker.bytes[i] = *value;
    }
    script_.marker = marker;
  }

  void message() {
    MessageEntry entry{lineNumber(), 0, {}, {}, {}};
    const auto number = this->number(".message");
    if (!number) return;
    if (*number >= install::MESSAGE_COUNT) {
      return fail("more than 84 messages: message " + std::to_string(*number) + " is past the table's 0 to 83");
    }
    entry.number = static_cast<int>(*number);
    const auto text = this->text(".message");
    if (!text) return;
    entry.text = *text;
    if (entry.text.size() > static_cast<size_t>(install::MESSAGE_LENGTH)) {
      return fail("a message of " + std::to_string(entry.text.size()) + " characters; a message holds at most 70");
    }
    if (entry.text.find(static_cast<char>(install::TEXT_FILLER)) != std::string::npos) {
      return fail("a message ends at its first \\xFE; write what follows with after \"...\"");
    }
    if (option("length")) entry.length = byte(".message's length");
    if (option("after")) {
      const auto after = this->text(".message's after");
      if (!after) return;
      if (entry.text.size() + 1 + after->size() > static_cast<size_t>(install::MESSAGE_LENGTH)) {
        return fail("a message, its filler and what follows it run past the entry's 70 bytes");
      }
      entry.afterFiller = *after;
    }
    if (givenTwice("message", script_.messages, entry.number)) return;
    script_.messages.push_back(std::move(entry));
  }

  // Reports an entry number that an earlier directive gave already.
  template <class Entry>
  bool givenTwice(const char* what, const std::vector<Entry>& earlier, int number) {
    // Works for any entry type that has `number` and `line`. The caller adds its entry only after
    // this returned false, or the entry would find itself.
    const auto other =
        std::find_if(earlier.begin(), earlier.end(), [number](const Entry& e) { return e.number == number; });
    if (other == earlier.end()) return false;
    fail(std::string(what) + " " + std::to_string(number) + " is given twice (first on line " +
         std::to_string(other->line) + ")");
    return true;
  }

  void stringEntry() {
    StringEntry entry{lineNumber(), 0, {}, {}};
    const auto number = this->number(".string");
    if (!number) return;
    if (*number >= install::STRING_COUNT) {
      return fail("more than 250 strings: string " + std::to_string(*number) + " is past the table's 0 to 249");
    }
    entry.number = static_cast<int>(*number);
    if (peek(TokenKind::Text)) {
      entry.text = take().text;
      if (const auto problem = textProblem(*entry.text)) return fail(*problem);
    }
    if (option("length")) entry.length = byte(".string's length");
    if (!entry.text && !entry.length) return fail(".string wants a text, a length or both");
    if (givenTwice("string", script_.strings, entry.number)) return;
    script_.strings.push_back(std::move(entry));
  }

  void pool() {
    const auto start = number(".pool");
    if (!start) return;
    std::vector<uint8_t> bytes;
    do {
      if (const auto value = byte(".pool")) bytes.push_back(*value);
    } while (!failed_ && comma());
    if (failed_) return;
    if (*start + static_cast<long>(bytes.size()) > install::OPERAND_POOL_SIZE) {
      return fail(".pool runs past the operand pool's entries 0 to 979");
    }
    for (size_t i = 0; i < bytes.size() && !failed_; ++i)
      setPool(static_cast<int>(*start) + static_cast<int>(i), bytes[i]);
  }

  void setPool(int entry, uint8_t byte) {
    PoolByte& set = script_.pool[static_cast<size_t>(entry)];
    if (set.line != 0 && set.byte != byte) {
      return fail("pool entry " + std::to_string(entry) + " already holds " + std::to_string(set.byte) + " (line " +
                  std::to_string(set.line) + "), not " + std::to_string(byte));
    }
    set = PoolByte{lineNumber(), byte};
  }

  std::span<const Token> line_;
  ScriptSource& script_;
  Problems& problems_;
  int& nextPc_;
  std::vector<std::string>& pendingLabels_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

ScriptSource parseScript(SourceLines& lines, Problems& problems) {
  StatementReader statements(lines, problems);
  ScriptSource script;
  int nextPc = 0;
  std::vector<std::string> pendingLabels;
  while (const auto statement = statements.next()) {
    LineParser(*statement, script, problems, nextPc, pendingLabels).parse();
  }
  // Labels after the last step name the pc where the next one would stand.
  for (const auto& name : pendingLabels) script.labels[name].programCounter = nextPc;
  return script;
}

}  // namespace script_language
