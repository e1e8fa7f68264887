/*
 * Cuts the source into tokens in one pass from front to back. run() calls next() until the text is
 * used up, and next() picks a reader by the character at at_. When a reader reports a problem,
 * skipLine() removes the tokens the line has given so far and moves to the line's end, so the
 * parser gets no half statement. listDepth_ decides whether a newline closes the statement.
 */
#include "tools/script_language/script_tokens.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "tools/script_language/quoted_text.h"

namespace script_language {
namespace {

// Larger numbers are surely slips; no operand, pc or entry number comes near.
constexpr long LARGEST_NUMBER = 999999;

struct Punctuation {
  char character;
  TokenKind kind;
};

constexpr std::array PUNCTUATION = {
    Punctuation{',', TokenKind::Comma},    Punctuation{':', TokenKind::Colon},     Punctuation{'=', TokenKind::Equals},
    Punctuation{'[', TokenKind::OpenList}, Punctuation{']', TokenKind::CloseList},
};

// The cast is needed because isalpha is undefined for a negative char, which bytes from 0x80 up
// can be.
bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view source) : source_(source) {}

  Tokens run() {
    while (at_ < source_.size()) {
      if (!next()) skipLine();
    }
    // Closes a last line that has no newline after it.
    endLine();
    return std::move(result_);
  }

 private:
  // Reads one token or blank; false after reporting a problem.
  bool next() {
    const char c = source_[at_];
    if (c == '\n') {
      ++at_;
      // Comes before line_ is raised, so the LineEnd carries the number of the line it closes.
      // Inside brackets no LineEnd is made, and the list goes on.
      if (listDepth_ == 0) endLine();
      ++line_;
      return true;
    }
    if (c == ' ' || c == '\t' || c == '\r') return ++at_, true;
    if (c == ';') {
      while (at_ < source_.size() && source_[at_] != '\n') ++at_;
      return true;
    }
    if (c == '"' || c == '\'') return quoted(c);
    if (std::isdigit(static_cast<unsigned char>(c))) return number();
    if (isWordStart(c)) return word(TokenKind::Word, 0);
    // A dot or an at sign counts only with a name right behind it; alone it falls through to
    // punctuation(), which reports it.
    if ((c == '.' || c == '@') && at_ + 1 < source_.size() && isWordStart(source_[at_ + 1])) {
      return word(c == '.' ? TokenKind::Directive : TokenKind::Modifier, 1);
    }
    return punctuation(c);
  }

  bool punctuation(char c) {
    const auto* found = std::find_if(PUNCTUATION.begin(), PUNCTUATION.end(),
                                     [c](const Punctuation& entry) { return entry.character == c; });
    if (found == PUNCTUATION.end()) return fail(std::string("unexpected character '") + c + "'");
    if (found->kind == TokenKind::OpenList) ++listDepth_;
    if (found->kind == TokenKind::CloseList) {
      // Keeps the depth from going below zero, where newlines would no longer close a statement.
      if (listDepth_ == 0) return fail("a ] without its [");
      --listDepth_;
    }
    push(found->kind);
    ++at_;
    return true;
  }

  // `skip` leaves the leading dot or at sign out of the token's text. The caller has checked the
  // first character, so the name is never empty.
  bool word(TokenKind kind, size_t skip) {
    const size_t start = at_ + skip;
    size_t end = start;
    while (end < source_.size() && isWordPart(source_[end])) ++end;
    push(kind, std::string(source_.substr(start, end - start)));
    at_ = end;
    return true;
  }

  bool number() {
    size_t end = at_;
    // substr stops at the end of the source, so a lone 0 as the last character is no problem.
    const bool hex = source_.substr(at_, 2) == "0x" || source_.substr(at_, 2) == "0X";
    if (hex) end += 2;
    while (end < source_.size() && isWordPart(source_[end])) ++end;
    const std::string digits(source_.substr(at_ + (hex ? 2 : 0), end - at_ - (hex ? 2 : 0)));
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Letters were taken along with the digits, so 12ab is one bad number and not a number and a
    // word. At most six digits pass, leading zeros included, which keeps stol from overflowing.
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos || digits.size() > 6) {
      return fail("not a number: " + std::string(source_.substr(at_, end - at_)));
    }
    // The base is given outright, so a leading zero does not mean octal: 010 is 10.
    const long value = std::stol(digits, nullptr, hex ? 16 : 10);
    // Six decimal digits cannot exceed the limit, so only hexadecimal ones fail here: 0xF423F is
    // 999999 and passes, 0xF4240 does not.
    if (value > LARGEST_NUMBER) return fail("number too large: " + digits);
    push(TokenKind::Number, {}, value);
    at_ = end;
    return true;
  }

  bool quoted(char quote) {
    size_t end = at_ + 1;
    while (end < source_.size() && source_[end] != quote && source_[end] != '\n') {
      // A backslash and the character after it are passed over together, so \" does not close the
      // text. A newline is never passed over this way, so a text cannot run on to the next line.
      end += source_[end] == '\\' && end + 1 < source_.size() && source_[end + 1] != '\n' ? 2 : 1;
    }
    if (end >= source_.size() || source_[end] != quote) {
      return fail(quote == '"' ? "a text without its closing \"" : "a character without its closing '");
    }
    // The escapes are still in here as written; readCharacter and readText turn them into bytes.
    const std::string_view inside = source_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    if (quote == '\'') {
      const Checked<uint8_t> character = readCharacter(inside);
      if (!character) return fail(character.problem());
      push(TokenKind::Character, {}, *character);
    } else {
      Checked<std::string> text = readText(inside);
      if (!text) return fail(text.problem());
      push(TokenKind::Text, std::move(*text));
    }
    return true;
  }

  bool fail(std::string message) {
    result_.errors.push_back(Diagnostic{line_, std::move(message)});
    return false;
  }

  // Drops what the line has given so far and passes over the rest of it (with a text
  // list open, up to its closing bracket's line).
  void skipLine() {
    while (!result_.tokens.empty() && result_.tokens.back().kind != TokenKind::LineEnd) result_.tokens.pop_back();
    listDepth_ = 0;
    while (at_ < source_.size() && source_[at_] != '\n') ++at_;
  }

  void endLine() {
    // Lines that are blank, hold only a comment or were dropped give no LineEnd of their own, so
    // each statement has at least one other token.
    if (!result_.tokens.empty() && result_.tokens.back().kind != TokenKind::LineEnd) push(TokenKind::LineEnd);
  }

  void push(TokenKind kind, std::string text = {}, long number = 0) {
    result_.tokens.push_back(Token{kind, line_, std::move(text), number});
  }

  std::string_view source_;
  size_t at_ = 0;
  int line_ = 1;
  int listDepth_ = 0;
  Tokens result_;
};

}  // namespace

Tokens tokenize(std::string_view source) { return Tokenizer(source).run(); }

}  // namespace script_language
