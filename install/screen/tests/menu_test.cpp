// The choice menu: where its items stand, how the selection moves, and the screen after it.
#include "install/screen/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "install/tests/install_fixture.h"

namespace install {
namespace {

using platform::Cell;
using platform::makeAttribute;
using testing::cellsOf;
using testing::InstallFixture;

MenuLayout layoutOf(bool vertical, int gap, int frameColour) {
  MenuLayout layout;
  layout.column = 5;
  layout.row = 8;
  layout.width = 10;
  layout.height = 3;
  layout.selectedFore = 15;
  layout.selectedFill = 4;
  layout.otherFore = 0;
  layout.otherFill = 3;
  layout.gap = gap;
  layout.vertical = vertical;
  layout.selectedFrameColour = frameColour;
  return layout;
}

std::vector<MenuItem> itemsNamed(std::initializer_list<const char*> labels) {
  std::vector<MenuItem> items;
  for (const char* label : labels) items.push_back(MenuItem{label, std::string(label) + " value", std::nullopt});
  return items;
}

TEST(InstallMenu, ThreeSideBySideAtColumns5_17_29AndEscapeDoesNothing) {
  InstallFixture f;
  const std::string before = f.fillWithPattern();
  const platform::Screen patterned = f.screen();
  const auto items = itemsNamed({"Full", "Custom", "Quit"});
  f.type("{Esc}{Right}{Esc}{Enter}");
  EXPECT_EQ(runMenu(f.layer(), f.keyboard(), layoutOf(false, 2, 16), items), 1u);
  const platform::Screen& first = f.screens().atKey(1);
  const int columns[] = {5, 17, 29};
  for (int i = 0; i < 3; ++i) {
    const int column = columns[i];
    const uint8_t fill = i == 0 ? makeAttribute(4, 4) : makeAttribute(3, 3);
    const uint8_t label = i == 0 ? makeAttribute(15, 4) : makeAttribute(0, 3);
    for (int row = 8; row <= 10; ++row) {
      EXPECT_EQ(first.cell(row, column + 9).attribute, fill) << i << " row " << row;
    }
    EXPECT_EQ(first.rowText(9).substr(static_cast<size_t>(column - 1), 10).substr(0, items[i].label.size()),
              items[i].label);
    EXPECT_EQ(first.cell(9, column).attribute, label) << i;
    EXPECT_EQ(first.cell(8, column).character, ' ');
  }
  // The gaps and the cells round the items are as they were: no frame above colour 15.
  for (int column = 4; column <= 39; ++column) {
    EXPECT_EQ(first.cell(7, column), patterned.cell(7, column)) << column;
    EXPECT_EQ(first.cell(11, column), patterned.cell(11, column)) << column;
  }
  for (int row = 8; row <= 10; ++row) {
    for (int column : {4, 15, 16, 27, 28, 39}) EXPECT_EQ(first.cell(row, column), patterned.cell(row, column));
  }
  EXPECT_EQ(cellsOf(f.screens().atKey(2)), cellsOf(first));                     // after the first Escape
  EXPECT_EQ(f.screens().atKey(4).cell(9, 17).attribute, makeAttribute(15, 4));  // the second selected
  EXPECT_EQ(f.screens().atKey(4).cell(9, 5).attribute, makeAttribute(0, 3));
  EXPECT_EQ(cellsOf(f.screen()), before);
}

struct MoveCase {
  bool vertical;
  std::string keys;
  size_t chosen;
};

TEST(InstallMenu, ArrowsAndTheLettersThatShareTheirCodesMoveWithinTheItems) {
  const MoveCase cases[] = {
      {true, "{Down}{Down}", 2},
      {true, "PP", 2},
      {true, "{Down}{Down}{Down}{Down}", 3},
      {true, "PPH", 1},
      {true, "{Up}{Up}", 0},
      {true, "{Right}MKpx", 0},
      {false, "{Right}M", 2},
      {false, "MMMK", 2},
      {false, "{Left}K", 0},
      {false, "{Down}P{Up}Hm", 0},
  };
  for (const auto& c : cases) {
    InstallFixture f;
    f.type(c.keys + "{Enter}");
    EXPECT_EQ(runMenu(f.layer(), f.keyboard(), layoutOf(c.vertical, 1, 16), itemsNamed({"A", "B", "C", "D"})), c.chosen)
        << c.vertical << " " << c.keys;
  }
}

TEST(InstallMenu, TheSelectedItemsFrameAndNoMoreThanTenItems) {
  InstallFixture f;
  const auto items = itemsNamed({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  f.type(std::string(12 * 3, 'M') + "{Enter}");
  MenuLayout layout = layoutOf(false, 1, 2);
  layout.column = 1;
  layout.width = 6;
  EXPECT_EQ(runMenu(f.layer(), f.keyboard(), layout, items), 9u);
  // The first item framed in colour 2 with the current frame characters.
  const platform::Screen& first = f.screens().atKey(1);
  EXPECT_EQ(first.cell(7, 1), (Cell{' ', makeAttribute(15, 2)}));
  EXPECT_EQ(first.cell(8, 7), (Cell{RIGHT_HALF_BLOCK, makeAttribute(2, 7)}));
  EXPECT_EQ(first.cell(11, 7), (Cell{' ', makeAttribute(15, 2)}));
  // The tenth item is the last one: the eleventh is never drawn.
  const platform::Screen& last = f.screens().atKey(f.keysTaken());
  EXPECT_EQ(last.cell(9, 64).attribute, makeAttribute(15, 4));
  EXPECT_EQ(last.cell(9, 71).attribute, makeAttribute(7, 0));
}

TEST(InstallMenu, AFrameOverANeighbourIsTakenAwayWithTheMenu) {
  InstallFixture f;
  const std::string before = f.fillWithPattern();
  f.type("{Down}{Enter}");
  EXPECT_EQ(runMenu(f.layer(), f.keyboard(), layoutOf(true, 0, 5), itemsNamed({"One", "Two", "Three"})), 1u);
  EXPECT_EQ(cellsOf(f.screen()), before);
}

TEST(InstallMenu, NoItemsNoMenu) {
  InstallFixture f;
  const std::string before = cellsOf(f.screen());
  EXPECT_EQ(runMenu(f.layer(), f.keyboard(), layoutOf(true, 0, 5), {}), std::nullopt);
  EXPECT_EQ(cellsOf(f.screen()), before);
}

}  // namespace
}  // namespace install
