/*
 * Turns a key script into a list of keys and waits. Plain text becomes one key per character, and
 * an item in braces is a named key, a code, a scan code or a pause. parseKeyScript() cuts the
 * script at the braces and hands their insides to parseBraced(). Whatever cannot be understood
 * throws KeyScriptError, so no partial list is returned.
 */
#include "platform/virtual/key_script.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/cp437.h"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  KeyEvent key;
};

// Aligned by hand: two names a row.
// clang-format off
constexpr std::array NAMED_KEYS = {
    NamedKey{"Enter", ENTER_KEY},          NamedKey{"Esc", ESCAPE_KEY},
    NamedKey{"Bksp", BACKSPACE_KEY},       NamedKey{"Tab", TAB_KEY},
    NamedKey{"F1", {0, scan::F1}},         NamedKey{"F2", {0, scan::F2}},
    NamedKey{"F3", {0, scan::F3}},         NamedKey{"F4", {0, scan::F4}},
    NamedKey{"F5", {0, scan::F5}},         NamedKey{"F6", {0, scan::F6}},
    NamedKey{"F7", {0, scan::F7}},         NamedKey{"F8", {0, scan::F8}},
    NamedKey{"F9", {0, scan::F9}},         NamedKey{"F10", {0, scan::F10}},
    NamedKey{"Home", {0, scan::HOME}},     NamedKey{"End", {0, scan::END}},
    NamedKey{"PgUp", {0, scan::PAGE_UP}},  NamedKey{"PgDn", {0, scan::PAGE_DOWN}},
    NamedKey{"Up", {0, scan::UP}},         NamedKey{"Down", {0, scan::DOWN}},
    NamedKey{"Left", {0, scan::LEFT}},     NamedKey{"Right", {0, scan::RIGHT}},
    NamedKey{"Ins", {0, scan::INSERT}},    NamedKey{"Del", {0, scan::DELETE}},
};
// clang-format on

int parseByte(std::string_view text, std::string_view whole) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12x" is refused just as "300" is; an empty one already
  // fails in from_chars.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > 255) {
    throw KeyScriptError("bad number in key script item {" + std::string(whole) + "}");
  }
  return value;
}

int64_t parseSeconds(std::string_view text, std::string_view whole) {
  double seconds = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc{} || end != text.data() + text.size() || seconds < 0) {
    throw KeyScriptError("bad time in key script item {" + std::string(whole) + "}");
  }
  // Rounded to the nearest millisecond, so "1.5" gives 1500 and a product just under a whole
  // number does not lose one.
  return static_cast<int64_t>(std::llround(seconds * 1000));
}

ScriptItem parseBraced(std::string_view inside) {
  ScriptItem item;
  // The blank belongs to the prefix: a bare "Wait" is looked up as a key name and refused.
  if (inside.starts_with("Wait ")) {
    item.kind = ScriptItem::Kind::Wait;
    item.waitMs = parseSeconds(inside.substr(5), inside);
  } else if (inside.starts_with("Char ")) {
    // This is also how a script types an opening brace, which in plain text would start an item:
    // {Char 123}.
    item.key = KeyEvent{static_cast<uint8_t>(parseByte(inside.substr(5), inside)), 0};
  } else if (inside.starts_with("Scan ")) {
    item.key = KeyEvent{0, static_cast<uint8_t>(parseByte(inside.substr(5), inside))};
  } else if (!lookupKeyName(inside, item.key)) {
    throw KeyScriptError("unknown key name {" + std::string(inside) + "}");
  }
  return item;
}

}  // namespace

// Names match exactly, capitals included, and `key` is left alone when none does.
bool lookupKeyName(std::string_view name, KeyEvent& key) {
  for (const auto& entry : NAMED_KEYS) {
    if (entry.name == name) {
      key = entry.key;
      return true;
    }
  }
  return false;
}

std::vector<ScriptItem> parseKeyScript(std::string_view script) {
  std::vector<ScriptItem> items;
  size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == '{') {
      const size_t close = script.find('}', pos);
      if (close == std::string_view::npos) throw KeyScriptError("unclosed { in key script");
      items.push_back(parseBraced(script.substr(pos + 1, close - pos - 1)));
      pos = close + 1;
      continue;
    }
    size_t next = script.find('{', pos);
    if (next == std::string_view::npos) next = script.size();
    // A character without a code comes back as 0 instead of being dropped, so that the loop can
    // refuse the script rather than type it with a gap.
    const std::string typed = utf8ToCp437(script.substr(pos, next - pos), uint8_t{0});
    for (char code : typed) {
      if (code == 0) throw KeyScriptError("key script holds a character that the PC keyboard cannot type");
      items.push_back(ScriptItem{ScriptItem::Kind::Key, KeyEvent{static_cast<uint8_t>(code), 0}, 0});
    }
    // Now at the next brace or at the end of the script.
    pos = next;
  }
  return items;
}

}  // namespace platform
