#include "lptpick/pick_list.h"

#include <algorithm>
#include <array>

#include "platform/keyboard.h"

namespace lptpick {
namespace {

namespace scan = platform::scan;

struct KeyBinding {
  int code;
  PickAction action;
  bool modelsOnly;
};

// A key is the code of its last character, so each row also takes the character whose
// code an extended key's scan code is: G is Home, H Up, P Down, ; F1, and the Right arrow
// is M. Deliberate, not a slip: the PC's lists took keys so, and the key table's tests
// hold every look-alike to it.
// Aligned by hand: one key a row, its keys beside it.
// clang-format off
constexpr std::array KEY_BINDINGS = {
    KeyBinding{platform::key::ENTER, PickAction::Choose, false},    // Enter, Ctrl+M
    KeyBinding{platform::key::ESCAPE, PickAction::GiveUp, false},   // Esc
    KeyBinding{scan::F1, PickAction::Help, false},                  // F1, ;
    KeyBinding{scan::HOME, PickAction::Home, false},                // Home, G
    KeyBinding{scan::UP, PickAction::Up, false},                    // Up, H
    KeyBinding{scan::PAGE_UP, PickAction::PageUp, false},           // PgUp, I
    KeyBinding{scan::END, PickAction::End, false},                  // End, O
    KeyBinding{scan::DOWN, PickAction::Down, false},                // Down, P
    KeyBinding{scan::PAGE_DOWN, PickAction::PageDown, false},       // PgDn, Q
    KeyBinding{'M', PickAction::BackToMakers, true},                // M, Right
    KeyBinding{'m', PickAction::BackToMakers, true},                // m
};
// clang-format on

bool fitsOnOnePage(const PickList& list) { return list.entryCount <= list.pageRows; }

void pageUp(PickList& list) {
  if (list.firstShown - list.pageRows >= 1) {
    list.firstShown = static_cast<int16_t>(list.firstShown - list.pageRows);
  } else {
    list.firstShown = 1;
    list.highlightRow = 1;
  }
}

void pageDown(PickList& list) {
  if (list.firstShown + list.pageRows > list.lastPageStart()) {
    list.firstShown = list.lastPageStart();
    list.highlightRow = list.pageRows;
  } else {
    list.firstShown = static_cast<int16_t>(list.firstShown + list.pageRows);
  }
}

void up(PickList& list) {
  if (list.highlightRow > 1) {
    --list.highlightRow;
  } else if (list.firstShown > 1) {
    --list.firstShown;
  }
}

void down(PickList& list) {
  if (list.highlightRow < list.pageRows) {
    ++list.highlightRow;
  } else if (list.firstShown + list.pageRows <= list.entryCount) {
    ++list.firstShown;
  }
}

}  // namespace

PickList startPickList(int16_t entryCount, int16_t pageCapacity) {
  PickList list;
  list.entryCount = std::max<int16_t>(entryCount, 0);
  list.pageRows = std::min(list.entryCount, pageCapacity);
  return list;
}

PickAction actionForKey(int code, ListKind kind) {
  for (const auto& binding : KEY_BINDINGS) {
    if (binding.code == code && (!binding.modelsOnly || kind == ListKind::Models)) return binding.action;
  }
  return PickAction::Refused;
}

bool applyPickAction(PickList& list, PickAction action) {
  const bool empty = list.entryCount == 0;
  switch (action) {
    case PickAction::Choose: return !empty;
    case PickAction::Home:
      list.firstShown = 1;
      list.highlightRow = 1;
      return true;
    case PickAction::Up:
      if (!empty) up(list);
      return true;
    case PickAction::Down:
      if (!empty) down(list);
      return true;
    case PickAction::End:
      if (!empty) {
        list.firstShown = list.lastPageStart();
        list.highlightRow = list.pageRows;
      }
      return true;
    case PickAction::PageUp:
      if (fitsOnOnePage(list)) return false;
      pageUp(list);
      return true;
    case PickAction::PageDown:
      if (fitsOnOnePage(list)) return false;
      pageDown(list);
      return true;
    case PickAction::GiveUp:
    case PickAction::Help:
    case PickAction::BackToMakers: return true;
    case PickAction::Refused: return false;
  }
  return false;
}

}  // namespace lptpick
