/*
 * Checks how range tables are recognised, sorted by extension and renumbered without gaps, first
 * on bare names and then on files in a virtual directory. Listing the tables sorts them, gives
 * each its place as its number and renames the files to match. The tests therefore compare the
 * returned list with the disk and with the file contents, so that a rename which overwrote or
 * swapped a table would show.
 */
#include "arclist/table_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "arclist/tests/arclist_fixture.h"

namespace arclist {
namespace {

using testing::ArclistFixture;

// The sort key is the last three characters of the name, whatever they are, so "A.R7" gives ".R7"
// with the dot. The number is read from the last two and stops at the first non-digit: "5X" gives
// 5, while "X5" and "R7" give 0. A new name keeps the part before the dot and gets R and two
// digits.
TEST(TableFiles, NumbersKeysAndNewNames) {
  struct Case {
    std::string name;
    std::string key;
    int number;
    std::string renamedTo3;
  };
  const Case cases[] = {
      {"A.R07", "R07", 7, "A.R03"}, {"A.R7", ".R7", 0, "A.R03"},  {"LONGNAME.R12", "R12", 12, "LONGNAME.R03"},
      {"A.R5X", "R5X", 5, "A.R03"}, {"A.RX5", "RX5", 0, "A.R03"}, {"A.R", "A.R", 0, "A.R03"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sortKey(c.name), c.key) << c.name;
    EXPECT_EQ(tableNumberOf(c.name), c.number) << c.name;
    EXPECT_EQ(numberedName(c.name, 3), c.renamedTo3) << c.name;
  }
  EXPECT_EQ(numberedName("B.R01", 42), "B.R42");
}

// The rule is stricter than the number reading above: "A.R5X" yields the number 5 there but is no
// table here. A name without a dot, such as "R01", is none either.
TEST(TableFiles, OnlyRAndTwoDigitsMakeATable) {
  const std::pair<const char*, bool> cases[] = {
      {"A.R01", true},     {"LONGNAME.R99", true}, {"MOVIE.R00", true}, {"README.RST", false}, {"TOOL.RPM", false},
      {"MAIN.REJ", false}, {"MOVIE.RAR", false},   {"X.R1", false},     {"Y.RAB", false},      {"A.R5X", false},
      {"A.RX5", false},    {"A.R", false},         {"R01", false},      {"A.X01", false},
  };
  for (const auto& [name, table] : cases) EXPECT_EQ(isTableName(name), table) << name;
}

// B.R02 stays ahead of A.R02 because the sort is stable and looks at the extension alone. Codes
// above 127 must compare as unsigned: as a negative char, 0x82 would come before the digits. The
// literal is split because a hex escape would otherwise take in the 1 that follows.
TEST(TableFiles, EqualExtensionsKeepTheirDirectoryOrder) {
  std::vector<std::string> names = {"B.R02",
                                    "C.R10",
                                    "A.R02",
                                    "Z.R7",
                                    "D.R\x82"
                                    "1",
                                    "E.R01"};
  sortTables(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Z.R7", "E.R01", "B.R02", "A.R02", "C.R10",
                                             "D.R\x82"
                                             "1"}))
      << "'.' before digits, and codes above 127 after them";
}

// The search with attribute 0 finds plain files and no directories. It yields them in directory
// order, so they are sorted to compare with a fixed list.
std::vector<std::string> filesOnDisk(ArclistFixture& f) {
  std::vector<std::string> names;
  for (auto search = f.vm().dos().findFirst("*.*", 0); search.found(); search.next()) {
    names.push_back(search.entry().name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The names in "after" are compared both with the list, which is in table order, and with the
// sorted disk contents, so a new case has to be in both orders at once.
TEST(ListTables, GapsCloseAndEachTableKeepsItsContents) {
  using Files = std::vector<std::pair<std::string, std::string>>;  // name and contents
  const struct {
    const char* why;
    Files written;  // in the directory's order
    Files after;
  } cases[] = {
      {"gaps close and the files follow",
       {{"A.R01", "one"}, {"A.R03", "three"}, {"A.R07", "seven"}},
       {{"A.R01", "one"}, {"A.R02", "three"}, {"A.R03", "seven"}}},
      // P.R01 is table 02 and wants P.R02, which P.R02 holds until it becomes P.R03.
      {"a table waits for the one holding its new name",
       {{"A.R01", "was A.R01"}, {"P.R01", "was P.R01"}, {"P.R02", "was P.R02"}},
       {{"A.R01", "was A.R01"}, {"P.R02", "was P.R01"}, {"P.R03", "was P.R02"}}},
  };
  for (const auto& c : cases) {
    ArclistFixture f;
    for (const auto& [name, contents] : c.written) f.write(name, contents);
    const TableList list = listTables(f.vm().dos());
    EXPECT_TRUE(list.failures.empty()) << c.why;
    std::vector<std::string> names;
    for (const auto& [name, contents] : c.after) {
      names.push_back(name);
      // The contents tell which old file now bears the name; the names alone would look right even
      // if two tables had changed places.
      EXPECT_EQ(f.directory().read(name), contents) << c.why;
    }
    EXPECT_EQ(list.names, names) << c.why;
    EXPECT_EQ(filesOnDisk(f), names) << c.why;
  }
}

// A.R05 is the second table and wants A.R02, which a directory holds. The failure is reported, but
// the table stays in the list under the name it really has, so it can still be opened.
TEST(ListTables, ARefusedRenameKeepsTheTableUnderItsOldName) {
  ArclistFixture f;
  f.write("A.R01", "one");
  f.write("A.R05", "five");
  f.directory().makeDirectory("A.R02");  // not a table, but it holds the name
  const TableList list = listTables(f.vm().dos());
  EXPECT_EQ(list.names, (std::vector<std::string>{"A.R01", "A.R05"}));
  ASSERT_EQ(list.failures.size(), 1u);
  EXPECT_EQ(list.failures[0].from, "A.R05");
  EXPECT_EQ(list.failures[0].to, "A.R02");
  EXPECT_EQ(list.failures[0].reason, RenameFailure::Reason::NameInUse);
  EXPECT_EQ(f.directory().read("A.R05"), "five");
}

// Two digits allow numbers up to 99. All 103 files have the extension R00, so their directory
// order decides: the first 99 become R01 to R99, and the other 4 keep R00 and are counted as not
// shown, which is no failure.
TEST(ListTables, BeyondNinetyNineTheRestIsLeftAlone) {
  ArclistFixture f;
  for (int i = 1; i <= 103; ++i) f.write("T" + std::to_string(i) + ".R00", "table " + std::to_string(i));
  const TableList list = listTables(f.vm().dos());
  EXPECT_EQ(list.count(), 99);
  EXPECT_EQ(list.notShown, 4);
  EXPECT_TRUE(list.failures.empty());
  const auto names = filesOnDisk(f);
  EXPECT_EQ(names.size(), 103u);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".R00"); }), 4);
  // No listed name may still end in R00, whose number is 0.
  for (const auto& name : list.names) EXPECT_GE(tableNumberOf(name), 1);
  EXPECT_EQ(tableNumberOf(list.names.back()), 99);
}

}  // namespace
}  // namespace arclist
