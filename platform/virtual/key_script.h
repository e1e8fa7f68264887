#pragma once
// Key scripts for headless runs: text typed as it stands, keys named in braces ({Enter},
// {Esc}, {F1}-{F10}, {Home}, {End}, {PgUp}, {PgDn}, {Up}, {Down}, {Left}, {Right}, {Ins},
// {Del}, {Bksp}, {Tab}), {Wait 6} to let 6 virtual seconds pass (fractions allowed),
// {Char 123} for any character code and {Scan 109} for any extended key.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform {

struct ScriptItem {
  enum class Kind { Key, Wait };
  Kind kind = Kind::Key;
  KeyEvent key;
  int64_t waitMs = 0;
};

class KeyScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Parses a script; UTF-8 characters become their CP437 codes. Throws KeyScriptError on
// an unknown name or a character CP437 does not have.
std::vector<ScriptItem> parseKeyScript(std::string_view script);

// The key a name in braces stands for (without the braces), as a table lookup.
bool lookupKeyName(std::string_view name, KeyEvent& key);

}  // namespace platform
