/*
 * Moves a highlight through paged lists of numbered entries with no screen behind them. A list's
 * place is its first shown entry and its highlighted row, both counted from 1, so the chosen entry
 * is their sum less 1. Key codes become actions through actionForKey, and applyPickAction applies
 * one action and returns false when the alert tone is due. The walk helper chains actions on one
 * list, so later checks go on from where the last stopped.
 */
#include "lptpick/pick_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace lptpick {
namespace {

struct Page {
  int firstShown;
  int highlightRow;
  friend bool operator==(const Page&, const Page&) = default;
};

Page pageOf(const PickList& list) { return {list.firstShown, list.highlightRow}; }

// Applies the actions in turn; `refused` counts the ones that want the alert tone.
Page walk(PickList& list, const std::vector<PickAction>& actions, int* refused = nullptr) {
  for (auto action : actions) {
    if (!applyPickAction(list, action) && refused) ++*refused;
  }
  return pageOf(list);
}

using enum PickAction;

TEST(PickList, FortyMakersEndThenPageUpTwice) {
  PickList list = startPickList(40, 16);
  // End shows the last full page: 40 - 16 + 1 = 25. Page up gives 25 - 16 = 9, and a further one
  // would give -7, so the list goes to its first page and first row.
  EXPECT_EQ(walk(list, {End}), (Page{25, 16}));
  EXPECT_EQ(list.chosenEntry(), 40);
  EXPECT_EQ(walk(list, {PageUp}), (Page{9, 16}));
  EXPECT_EQ(list.chosenEntry(), 24);
  EXPECT_EQ(walk(list, {PageUp}), (Page{1, 1}));
}

TEST(PickList, MovesAtThePageEdges) {
  struct Case {
    int entries;
    Page start;
    std::vector<PickAction> keys;
    Page expected;
    int refused;
  };
  // A page step that would pass either end moves the highlight to the first or last entry;
  // otherwise the row is kept, as from {1, 4} to {17, 4}. With a single page both page keys are
  // refused.
  const std::vector<Case> cases = {
      {40, {16, 3}, {PageUp}, {1, 1}, 0},
      {40, {1, 16}, {Down}, {2, 16}, 0},    // scrolls by one entry
      {40, {25, 16}, {Down}, {25, 16}, 0},  // nothing follows the last page
      {40, {1, 1}, {Up}, {1, 1}, 0},        // no tone on the first row
      {40, {5, 1}, {Up}, {4, 1}, 0},
      {40, {5, 7}, {Up, Home}, {1, 1}, 0},
      {40, {1, 4}, {PageDown}, {17, 4}, 0},
      {40, {17, 4}, {PageDown}, {25, 16}, 0},
      {16, {1, 1}, {PageDown, PageUp}, {1, 1}, 2},
      {16, {1, 1}, {Down, Down, End}, {1, 16}, 0},
  };
  for (const auto& c : cases) {
    PickList list = startPickList(static_cast<int16_t>(c.entries), 16);
    list.firstShown = static_cast<int16_t>(c.start.firstShown);
    list.highlightRow = static_cast<int16_t>(c.start.highlightRow);
    int refused = 0;
    EXPECT_EQ(walk(list, c.keys, &refused), c.expected) << c.entries << " from " << c.start.firstShown;
    EXPECT_EQ(refused, c.refused) << c.entries << " from " << c.start.firstShown;
  }
}

TEST(PickList, ShortListsHoldOnlyRealEntries) {
  PickList three = startPickList(3, 3);
  int refused = 0;
  EXPECT_EQ(walk(three, {PageDown, PageUp, End}, &refused), (Page{1, 3}));
  EXPECT_EQ(refused, 2);

  PickList tenMakers = startPickList(10, 16);
  EXPECT_EQ(tenMakers.pageRows, 10);
  EXPECT_EQ(walk(tenMakers, {End, Down}), (Page{1, 10}));
  EXPECT_EQ(tenMakers.chosenEntry(), 10);

  PickList empty = startPickList(0, 16);
  refused = 0;
  walk(empty, {End, Down, Up, Home, PageDown, Choose}, &refused);
  EXPECT_EQ(refused, 2);  // PgDn and Enter
}

TEST(PickList, TwentyModelsPageByFourteen) {
  PickList list = startPickList(20, 14);
  // Page down from 1 would start at 15, past the last full page at 20 - 14 + 1 = 7, so it stops
  // there on the last row.
  EXPECT_EQ(walk(list, {PageDown}), (Page{7, 14}));
  EXPECT_EQ(list.chosenEntry(), 20);
  EXPECT_EQ(walk(list, {PageUp}), (Page{1, 1}));
}

TEST(PickList, KeyTableWithItsLookAlikes) {
  struct Case {
    int code;
    PickAction makers;
    PickAction models;
  };
  // Scan codes share their numbers with capital letters and ';': 71 is both Home and 'G', 77 both
  // Right and 'M'. The letters therefore act like those keys, while small 'p', 112, does not match
  // Down at 80.
  const std::vector<Case> cases = {
      {13, Choose, Choose},
      {27, GiveUp, GiveUp},
      {59, Help, Help},
      {';', Help, Help},
      {71, Home, Home},
      {'G', Home, Home},
      {72, Up, Up},
      {'H', Up, Up},
      {73, PageUp, PageUp},
      {'I', PageUp, PageUp},
      {79, End, End},
      {'O', End, End},
      {80, Down, Down},
      {'P', Down, Down},
      {81, PageDown, PageDown},
      {'Q', PageDown, PageDown},
      {'M', Refused, BackToMakers},
      {'m', Refused, BackToMakers},
      {77, Refused, BackToMakers},
      {'p', Refused, Refused},
      {75, Refused, Refused},
      {0, Refused, Refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(actionForKey(c.code, ListKind::Makers), c.makers) << c.code;
    EXPECT_EQ(actionForKey(c.code, ListKind::Models), c.models) << c.code;
  }
}

}  // namespace
}  // namespace lptpick
