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

// A statement's tokens past this many are no statement's: a full text list of 255 texts is
// some 520. A list left open would otherwise gather the rest of the file.
constexpr size_t MOST_TOKENS = 2048;

// The cast is needed because isalpha is undefined for a negative char, which bytes from 0x80 up
// can be.
bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::optional<std::span<const Token>> StatementReader::next() {
  statement_.clear();
  while (const std::optional<SourceLine> line = lines_.next()) {
    ++line_;
    readLine(*line);
    if (problems_.more()) return std::nullopt;
    if (listDepth_ == 0 && !statement_.empty()) break;
  }
  // A statement still open at the source's end closes there (and its list is reported).
  if (statement_.empty()) return std::nullopt;
  push(TokenKind::LineEnd);
  return std::span<const Token>(statement_);
}

// A line with a problem is dropped with what its statement has given so far, and with a
// text list open the list is taken as closed, so the lines after it are read afresh.
void StatementReader::readLine(const SourceLine& line) {
  bool read = !line.cut || fail("a line of more than " + std::to_string(LONGEST_LINE) + " characters");
  for (size_t at = 0; read && at < line.text.size();) {
    read = token(line.text, at);
    if (read && statement_.size() > MOST_TOKENS) {
      read = fail("a statement of more than " + std::to_string(MOST_TOKENS) + " words (a text list without its ]?)");
    }
  }
  if (!read) {
    statement_.clear();
    listDepth_ = 0;
  }
}

// Reads one token or blank at `at`; false after reporting a problem.
bool StatementReader::token(std::string_view text, size_t& at) {
  const char c = text[at];
  if (c == ' ' || c == '\t' || c == '\r') return ++at, true;
  if (c == ';') return at = text.size(), true;
  if (c == '"' || c == '\'') return quoted(text, at);
  if (std::isdigit(static_cast<unsigned char>(c))) return number(text, at);
  if (isWordStart(c)) return word(text, at, TokenKind::Word, 0);
  if ((c == '.' || c == '@') && at + 1 < text.size() && isWordStart(text[at + 1])) {
    return word(text, at, c == '.' ? TokenKind::Directive : TokenKind::Modifier, 1);
  }
  return punctuation(c, at);
}

bool StatementReader::punctuation(char c, size_t& at) {
  const auto* found = std::find_if(PUNCTUATION.begin(), PUNCTUATION.end(),
                                   [c](const Punctuation& entry) { return entry.character == c; });
  if (found == PUNCTUATION.end()) return fail(std::string("unexpected character '") + c + "'");
  if (found->kind == TokenKind::OpenList) ++listDepth_;
  if (found->kind == TokenKind::CloseList) {
    if (listDepth_ == 0) return fail("a ] without its [");
    --listDepth_;
  }
  push(found->kind);
  ++at;
  return true;
}

bool StatementReader::word(std::string_view text, size_t& at, TokenKind kind, size_t skip) {
  const size_t start = at + skip;
  size_t end = start;
  while (end < text.size() && isWordPart(text[end])) ++end;
  push(kind, std::string(text.substr(start, end - start)));
  at = end;
  return true;
}

bool StatementReader::number(std::string_view text, size_t& at) {
  size_t end = at;
  const bool hex = text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X";
  if (hex) end += 2;
  while (end < text.size() && isWordPart(text[end])) ++end;
  const std::string digits(text.substr(at + (hex ? 2 : 0), end - at - (hex ? 2 : 0)));
  const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos || digits.size() > 6) {
    return fail("not a number: " + std::string(text.substr(at, end - at)));
  }
  const long value = std::stol(digits, nullptr, hex ? 16 : 10);
  if (value > LARGEST_NUMBER) return fail("number too large: " + digits);
  push(TokenKind::Number, {}, value);
  at = end;
  return true;
}

bool StatementReader::quoted(std::string_view text, size_t& at) {
  const char quote = text[at];
  size_t end = at + 1;
  while (end < text.size() && text[end] != quote) end += text[end] == '\\' && end + 1 < text.size() ? 2 : 1;
  if (end >= text.size()) {
    return fail(quote == '"' ? "a text without its closing \"" : "a character without its closing '");
  }
  const std::string_view inside = text.substr(at + 1, end - at - 1);
  at = end + 1;
  if (quote == '\'') {
    const tools::Result<uint8_t> character = readCharacter(inside);
    if (!character) return fail(character.error().message);
    push(TokenKind::Character, {}, *character);
  } else {
    tools::Result<std::string> read = readText(inside);
    if (!read) return fail(read.error().message);
    push(TokenKind::Text, std::move(*read));
  }
  return true;
}

bool StatementReader::fail(std::string message) {
  problems_.add(Diagnostic{line_, std::move(message)});
  return false;
}

void StatementReader::push(TokenKind kind, std::string text, long number) {
  statement_.push_back(Token{kind, line_, std::move(text), number});
}

}  // namespace script_language
