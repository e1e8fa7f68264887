#pragma once
// The words of a script's source, line by line. A line ends at its line end, except inside
// the brackets of a text list, which may run over several lines; ";" starts a comment.

#include <string>
#include <string_view>
#include <vector>

#include "tools/script_language/checked.h"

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

struct Tokens {
  std::vector<Token> tokens;  // every line closed by a LineEnd
  std::vector<Diagnostic> errors;
};

// A line with a word the tokens cannot read is reported and left out whole.
Tokens tokenize(std::string_view source);

}  // namespace script_language
