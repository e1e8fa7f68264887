#pragma once
// The title screen with the numbered table menu, the prompt for a table number, and the
// screen shown when there are no tables.

#include <cstdint>
#include <string>

#include "arclist/arclist_run.h"
#include "arclist/table_files.h"

namespace arclist {

struct MenuBox {
  int top = 11;
  int bottom = 13;
  friend bool operator==(const MenuBox&, const MenuBox&) = default;
};

// The box grows with the count: a row for every five names.
MenuBox menuBoxFor(int16_t count);

void drawMenuScreen(ArclistRun& run, const TableList& tables, MenuBox box);
void showTableMenu(ArclistRun& run, const TableList& tables, MenuBox box);

struct TableChoice {
  int16_t number = 0;  // the table's place in the list, 1 to the count
  std::string text;    // the two digits typed, such as "07"
};

// Reads numbers until one is the number of a listed table, as the menu shows it; "0" or
// "00" ends the program. Of two tables that show one number, the first is chosen.
TableChoice askTableNumber(ArclistRun& run, const TableList& tables, MenuBox box);

// The line under the box that tells which table is being read.
void announceReading(ArclistRun& run, MenuBox box, const std::string& name);

[[noreturn]] void showNoTablesScreen(ArclistRun& run);

}  // namespace arclist
