/*
 * Loads one terminfo entry by its name, copies what it says into a plain TerminalCapabilities and
 * puts curses' current terminal back as it was. Three tables pair the entry's names with the
 * fields they fill, so reading is one loop per table. An absent capability ends up as an empty
 * string, 0 or false, never as one of curses' own error values. parameterised() later expands one
 * of the copied strings with actual numbers.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

using Strings = std::string TerminalCapabilities::*;

// A string capability reaches its field only through a row here; a field without one stays empty.
constexpr std::pair<const char*, Strings> STRINGS[] = {
    {"cup", &TerminalCapabilities::cup},     {"hpa", &TerminalCapabilities::hpa},
    {"vpa", &TerminalCapabilities::vpa},     {"home", &TerminalCapabilities::home},
    {"cr", &TerminalCapabilities::cr},       {"cuf1", &TerminalCapabilities::cuf1},
    {"cub1", &TerminalCapabilities::cub1},   {"cud1", &TerminalCapabilities::cud1},
    {"cuu1", &TerminalCapabilities::cuu1},   {"cuf", &TerminalCapabilities::cuf},
    {"cub", &TerminalCapabilities::cub},     {"cud", &TerminalCapabilities::cud},
    {"cuu", &TerminalCapabilities::cuu},     {"civis", &TerminalCapabilities::civis},
    {"cnorm", &TerminalCapabilities::cnorm}, {"Ss", &TerminalCapabilities::Ss},
    {"Se", &TerminalCapabilities::Se},       {"sgr0", &TerminalCapabilities::sgr0},
    {"bold", &TerminalCapabilities::bold},   {"blink", &TerminalCapabilities::blink},
    {"rev", &TerminalCapabilities::rev},     {"smul", &TerminalCapabilities::smul},
    {"setaf", &TerminalCapabilities::setaf}, {"setab", &TerminalCapabilities::setab},
    {"setf", &TerminalCapabilities::setf},   {"setb", &TerminalCapabilities::setb},
    {"op", &TerminalCapabilities::op},       {"clear", &TerminalCapabilities::clear},
    {"smcup", &TerminalCapabilities::smcup}, {"rmcup", &TerminalCapabilities::rmcup},
    {"bel", &TerminalCapabilities::bel},     {"smam", &TerminalCapabilities::smam},
    {"rmam", &TerminalCapabilities::rmam},   {"ich1", &TerminalCapabilities::ich1},
    {"ich", &TerminalCapabilities::ich},     {"smir", &TerminalCapabilities::smir},
    {"rmir", &TerminalCapabilities::rmir},   {"BE", &TerminalCapabilities::BE},
    {"BD", &TerminalCapabilities::BD},
};

constexpr std::pair<const char*, int TerminalCapabilities::*> NUMBERS[] = {
    {"colors", &TerminalCapabilities::colors},
    {"ncv", &TerminalCapabilities::ncv},
    {"lines", &TerminalCapabilities::entryRows},
    {"cols", &TerminalCapabilities::entryColumns},
};

constexpr std::pair<const char*, bool TerminalCapabilities::*> FLAGS[] = {
    {"am", &TerminalCapabilities::am},
    {"xenl", &TerminalCapabilities::xenl},
    {"msgr", &TerminalCapabilities::msgr},
};

// Drops each closed "$<...>" and keeps the rest: "ab$<5>c" becomes "abc". A "$<" with no ">" after
// it is kept as ordinary text.
std::string withoutPadding(const char* text) {
  std::string result;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* close = std::strchr(p, '>')) {
        // Left on the ">", which the loop's own step then passes.
        p = close;
        continue;
      }
    }
    result += *p;
  }
  return result;
}

// Absent and cancelled capabilities come back as null and as (char*)-1.
std::string stringOf(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return withoutPadding(value);
}

TerminalCapabilities readLoaded() {
  TerminalCapabilities capabilities;
  for (const auto& [name, field] : STRINGS) capabilities.*field = stringOf(name);
  // tigetnum answers an absent or unknown capability with a negative number, which becomes 0 here.
  for (const auto& [name, field] : NUMBERS) capabilities.*field = std::max(0, tigetnum(name));
  for (const auto& [name, field] : FLAGS) capabilities.*field = tigetflag(name) > 0;
  return capabilities;
}

}  // namespace

std::optional<TerminalCapabilities> readCapabilities(const std::string& type) {
  TERMINAL* const previous = cur_term;
  // Given somewhere to put the error, setupterm returns on failure instead of printing a message
  // and ending the process.
  int error = 0;
  // No descriptor: the entry alone is wanted, not the size or mode of a terminal.
  if (setupterm(type.c_str(), -1, &error) != OK) {
    set_curterm(previous);
    return std::nullopt;
  }
  TERMINAL* const loaded = cur_term;
  const TerminalCapabilities capabilities = readLoaded();
  // The earlier terminal is made current before the loaded one is freed, so cur_term is not left
  // on a deleted entry. The capabilities are copies by now and outlive it.
  set_curterm(previous);
  del_curterm(loaded);
  return capabilities;
}

// With a cup of "\E[%i%p1%d;%p2%dH", 4 and 9 give "\E[5;10H", as %i adds one to both. An empty
// capability, or one that tiparm cannot expand, gives an empty string.
std::string parameterised(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* text = tiparm(capability.c_str(), first, second);
  return text ? withoutPadding(text) : std::string();
}

}  // namespace platform
