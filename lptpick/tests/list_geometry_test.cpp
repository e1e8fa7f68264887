/*
 * Checks the window layouts worked out from a model count or a name width, and the texts put in
 * them. The cases sit on both sides of the page and width limits, so a shift of one shows.
 */
#include "lptpick/list_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lptpick {
namespace {

TEST(ListGeometry, ModelWindowFollowsTheModelCount) {
  struct Case {
    int16_t models;
    int top, bottom, pageCapacity, firstEntryRow, hintRow, windowTop, windowBottom;
  };
  // Three models fill rows 13 to 15, from three below the top border to one above the bottom one.
  // Up to 14 the page grows with the count; 15 and 20 share one window, a row higher than that of
  // 14. With none, the first entry row falls on the bottom border, 14.
  const std::vector<Case> cases = {
      {3, 10, 16, 3, 13, 18, 13, 17}, {1, 11, 15, 1, 14, 17, 14, 16}, {14, 4, 21, 14, 7, 23, 7, 22},
      {15, 3, 20, 14, 6, 22, 6, 21},  {20, 3, 20, 14, 6, 22, 6, 21},  {0, 11, 14, 0, 14, 16, 14, 15},
  };
  for (const auto& c : cases) {
    const ListGeometry g = modelListGeometry(c.models);
    EXPECT_EQ(g.left, 10);
    EXPECT_EQ(g.right, 70);
    EXPECT_EQ(g.entryColumn, 12);
    EXPECT_EQ(g.top, c.top) << c.models;
    EXPECT_EQ(g.bottom, c.bottom) << c.models;
    EXPECT_EQ(g.pageCapacity, c.pageCapacity) << c.models;
    EXPECT_EQ(g.firstEntryRow, c.firstEntryRow) << c.models;
    EXPECT_EQ(g.hintRow, c.hintRow) << c.models;
    EXPECT_EQ(g.textWindowTop, c.windowTop) << c.models;
    EXPECT_EQ(g.textWindowBottom, c.windowBottom) << c.models;
  }
}

TEST(ListGeometry, MakerWindowGrowsWithTheLongestNameUpToTheScreenEdge) {
  struct Case {
    int16_t width;
    int left, right;
  };
  // Widths 20 and 21 share a window, as do 71, 72 and 300: the left edge stops at 2.
  for (const auto& c : std::vector<Case>{{20, 27, 53}, {21, 27, 53}, {71, 2, 78}, {72, 2, 78}, {300, 2, 78}}) {
    const ListGeometry g = makerListGeometry(c.width);
    EXPECT_EQ(g.left, c.left) << c.width;
    EXPECT_EQ(g.right, c.right) << c.width;
    EXPECT_EQ(g.entryColumn, c.left + 2);
    EXPECT_EQ(g.top, 3);
    EXPECT_EQ(g.bottom, 20);
    EXPECT_EQ(g.hintRow, 22);
  }
}

TEST(ListGeometry, EntryTexts) {
  EXPECT_EQ(makerEntryText("Osprey", 10), " Osprey     ");
  EXPECT_EQ(makerEntryText("", 10), std::string(12, ' '));
  // A 100-character name in a window capped at width 71: 69 characters of it are shown.
  const std::string longName(100, 'x');
  // Those 73 characters run from column 4 to 76, inside the right border at 78.
  EXPECT_EQ(makerEntryText(longName, 102), " " + std::string(69, 'x') + "   ");
  EXPECT_EQ(modelEntryText("   Petrel 9   B&W"), " Petrel 9   B&W ");
  EXPECT_EQ(modelListTitle("Quail & sons 2"), "QUAIL & SONS 2 printers");
  // The limit of 50 holds for the whole title, so a long name pushes out the word "printers".
  EXPECT_EQ(modelListTitle(std::string(70, 'r')), std::string(50, 'R'));
}

}  // namespace
}  // namespace lptpick
