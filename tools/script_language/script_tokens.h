#pragma once
// The words of a script's source, line by line. A line ends at its line end, except inside
// the brackets of a text list, which may run over several lines; ";" starts a comment.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/script_language/quoted_text.h"
#include "tools/script_language/script_problems.h"
#include "tools/script_language/source_lines.h"

namespace script_language {

enum class TokenKind : uint8_t {
  Word,       // an opcode, a label or `none`
  Directive,  // .at, .message, ...: `text` holds the name after the dot
  Modifier,   // @operands, @strings: `text` holds the name after the at sign
  Number,     // decimal or 0x hexadecimal
  Character,  // 'Y': `number` holds its code
  Text,       // "...": `text` holds its bytes
  Comma,
  Colon,
  Equals,
  OpenList,
  CloseList,
  LineEnd,
};

struct Token {
  TokenKind kind = TokenKind::LineEnd;
  int line = 0;
  std::string text;
  long number = 0;
};

// Reads a source's statements one at a time, so that only one statement's tokens are held.
// A line with a word the tokens cannot read is reported and left out whole.
class StatementReader {
 public:
  StatementReader(SourceLines& lines, Problems& problems) : lines_(lines), problems_(problems) {}

  // The tokens of the next statement, closed by a LineEnd (valid until the next call);
  // none at the source's end.
  std::optional<std::span<const Token>> next();

 private:
  void readLine(const SourceLine& line);
  bool token(std::string_view text, size_t& at);
  bool punctuation(char c, size_t& at);
  bool word(std::string_view text, size_t& at, TokenKind kind, size_t skip);
  bool number(std::string_view text, size_t& at);
  bool quoted(std::string_view text, size_t& at);
  bool fail(std::string message);
  void push(TokenKind kind, std::string text = {}, long number = 0);

  SourceLines& lines_;
  Problems& problems_;
  std::vector<Token> statement_;
  int line_ = 0;
  int listDepth_ = 0;
};

}  // namespace script_language
