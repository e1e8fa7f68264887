#pragma once
// The paged pick list both selection screens share: one page of entries with one
// highlighted row, moved by the cursor and paging keys.

#include <cstdint>

namespace lptpick {

struct PickList {
  int16_t entryCount = 0;
  int16_t pageRows = 0;
  int16_t firstShown = 1;    // entry on the page's first row, from 1
  int16_t highlightRow = 1;  // row of the page, from 1 to pageRows

  int16_t chosenEntry() const { return static_cast<int16_t>(firstShown + highlightRow - 1); }
  // The first entry of the last full page.
  int16_t lastPageStart() const { return static_cast<int16_t>(entryCount - pageRows + 1); }
};

// A list of `entryCount` entries on pages of at most `pageCapacity` rows. A list shorter
// than a page shows only the entries it has, so every row on it is a real entry.
PickList startPickList(int16_t entryCount, int16_t pageCapacity);

enum class PickAction { Choose, GiveUp, Help, Home, Up, PageUp, End, Down, PageDown, BackToMakers, Refused };
enum class ListKind { Makers, Models };

// What a key does in a list. `code` is the code of the last character the key delivers:
// its character, or the scan code of an extended key, so look-alikes (P for Down, ; for
// F1, the Right arrow for M) act the same.
PickAction actionForKey(int code, ListKind kind);

// Applies a movement to the list. False when the key is refused and the alert tone is due
// (paging a list that fits on one page, choosing in an empty list).
bool applyPickAction(PickList& list, PickAction action);

}  // namespace lptpick
