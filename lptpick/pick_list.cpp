#include "lptpick/pick_list.h"

#include <algorithm>
#include <array>

namespace lptpick {
namespace {

struct KeyBinding {
  int code;
  PickAction action;
  bool modelsOnly;
};

constexpr std::array KEY_BINDINGS = {
    KeyBinding{13, PickAction::Choose, false},        // Enter, Ctrl+M
    KeyBinding{27, PickAction::GiveUp, false},        // Esc
    KeyBinding{59, PickAction::Help, false},          // F1, ;
    KeyBinding{71, PickAction::Home, false},          // Home, G
    KeyBinding{72, PickAction::Up, false},            // Up, H
    KeyBinding{73, PickAction::PageUp, false},        // PgUp, I
    KeyBinding{79, PickAction::End, false},           // End, O
    KeyBinding{80, PickAction::Down, false},          // Down, P
    KeyBinding{81, PickAction::PageDown, false},      // PgDn, Q
    KeyBinding{77, PickAction::BackToMakers, true},   // M, Right
    KeyBinding{109, PickAction::BackToMakers, true},  // m
};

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
    case PickAction::Choose:
      return !empty;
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
    case PickAction::BackToMakers:
      return true;
    case PickAction::Refused:
      return false;
  }
  return false;
}

}  // namespace lptpick
