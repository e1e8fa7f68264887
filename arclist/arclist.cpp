/*
 * Reads the host settings and surveys the printers once, then repeats menu passes until the viewer
 * reports that no other table is wanted. Each pass lists the tables afresh, takes a number from
 * the user, reads that table and hands it to the viewer. Failed renames and unreadable tables
 * become notices, after which the program carries on. Colours and printer state live in the
 * ArclistRun handed from step to step.
 */
#include "arclist/arclist.h"

#include "arclist/arclist_run.h"
#include "arclist/notice_panel.h"
#include "arclist/printer_survey.h"
#include "arclist/range_table.h"
#include "arclist/table_files.h"
#include "arclist/table_menu.h"
#include "arclist/viewer.h"
#include "console/console.h"
#include "console/host_settings.h"
#include "platform/runtime_failure.h"

namespace arclist {
namespace {

// Must run before surveyPrinters, which leaves the port name alone unless a record of the flag
// file replaces it. Without settings the name is empty, and the port is settled at the first
// printout.
void takeHostSettings(ArclistRun& run) {
  const console::HostSettingsRead read = console::readHostSettings(run.machine().dos, run.console.tool);
  run.console.colours = read.colours;
  run.printers.printPortName = read.found ? read.settings.defaultPort : std::string();
}

// A refusal has no fixed text; it is described by the DOS error that came with it.
std::string reasonText(const RenameFailure& failure) {
  switch (failure.reason) {
    case RenameFailure::Reason::NameInUse: return "name in use";
    case RenameFailure::Reason::HeldByWaitingTable: return "name held by another table";
    case RenameFailure::Reason::Refused: break;
  }
  return std::string(platform::conditionText(platform::conditionForDosError(failure.error)));
}

void reportRenameFailures(ArclistRun& run, const TableList& tables) {
  if (tables.failures.empty()) return;
  std::vector<std::string> lines;
  for (const auto& failure : tables.failures) {
    lines.push_back(failure.from + " could not be renamed " + failure.to + " (" + reasonText(failure) + ").");
  }
  lines.emplace_back("Such tables are listed under their old names.");
  showNotice(run.console, "Renumbering", lines);
}

// A full store alone shows no notice: its line only accompanies the one about the index.
void reportCapacity(ArclistRun& run, const RangeTableView& view) {
  std::vector<std::string> lines;
  if (view.indexFull) lines.push_back("Only the first " + std::to_string(INDEX_CAPACITY) + " data lines are shown.");
  if (view.storeFull) lines.emplace_back("The table is printed in full all the same.");
  if (!view.indexFull) return;
  showNotice(run.console, "Large table", lines);
}

// One pass through the menu; false when the user wants no other table.
bool menuPass(ArclistRun& run) {
  run.console.selectNormalColours();
  run.console.screen().clear();
  const TableList tables = listTables(run.machine().dos);
  if (tables.count() == 0) showNoTablesScreen(run);
  reportRenameFailures(run, tables);
  const MenuBox box = menuBoxFor(tables.count());
  drawMenuScreen(run, tables, box);
  showTableMenu(run, tables, box);
  const TableChoice choice = askTableNumber(run, tables, box);
  // Menu numbers start at 1, so choice 3 takes names[2]; the number must lie between 1 and
  // count().
  const std::string& name = tables.names[static_cast<size_t>(choice.number - 1)];
  announceReading(run, box, name);
  RangeTableView view;
  if (const auto failure = readTable(run.machine().dos, name, view)) {
    showNotice(run.console, "Table not read",
               {name + " cannot be read: " + std::string(platform::conditionText(*failure)) + "."});
    // True brings the menu back, so a table that cannot be read does not end the program.
    return true;
  }
  reportCapacity(run, view);
  return viewTable(run, view, choice.text) != console::FALSE_FLAG;
}

}  // namespace

int run(platform::Machine& machine, const std::string&) {
  ArclistRun arclist(machine);
  takeHostSettings(arclist);
  surveyPrinters(arclist);
  while (menuPass(arclist)) {
  }
  console::returnToDos(arclist.console);
}

}  // namespace arclist
