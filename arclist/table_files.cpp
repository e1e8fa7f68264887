/*
 * Finds the directory's range tables and gives them consecutive numbers by renaming the files.
 * listTables searches, filters, sorts, cuts the list to 99 and only then hands it to Renumbering,
 * because a table's place in that final order is its new number. Renumbering queues the tables
 * whose number differs from their place and sweeps the queue until it is empty. A rename that
 * succeeds updates the list, and one that does not is recorded in the list's failures while the
 * table keeps its old name there.
 */
#include "arclist/table_files.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace arclist {
namespace {

// The search also returns "README.RST" and "X.R1" ("?" matches any character or none):
// isTableName picks the tables out of it.
constexpr std::string_view TABLE_PATTERN = "*.R??";
// A DOS search with attribute 0 passes over directories and hidden or system files, yet these also
// occupy a name, so the check for a name in use must ask for them.
constexpr uint8_t ANY_ENTRY = platform::attr::DIRECTORY | platform::attr::HIDDEN | platform::attr::SYSTEM;

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::vector<std::string> tableFilesInDirectoryOrder(platform::Dos& dos) {
  std::vector<std::string> names;
  for (platform::DirSearch search = dos.findFirst(TABLE_PATTERN, 0); search.found(); search.next()) {
    if (isTableName(search.entry().name)) names.push_back(search.entry().name);
  }
  return names;
}

RenameFailure refusal(platform::Dos& dos, std::string from, std::string to, platform::DosError error) {
  const bool inUse = dos.findFirst(to, ANY_ENTRY).found();
  return RenameFailure{std::move(from), std::move(to),
                       inUse ? RenameFailure::Reason::NameInUse : RenameFailure::Reason::Refused, error};
}

// One table that has to change its name.
struct Move {
  // Place in TableList::names, valid throughout the run because names are replaced there but not
  // moved.
  size_t index;
  std::string current;
  std::string target;
};

bool byExtension(const std::string& a, const std::string& b) {
  const std::string_view x = sortKey(a), y = sortKey(b);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
    return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
  });
}

class Renumbering {
 public:
  Renumbering(platform::Dos& dos, TableList& list) : dos_(dos), list_(list) {}

  void run() {
    for (size_t i = 0; i < list_.names.size(); ++i) {
      const int place = static_cast<int>(i) + 1;
      if (tableNumberOf(list_.names[i]) == place) continue;
      pending_.push_back(Move{i, list_.names[i], numberedName(list_.names[i], place)});
    }
    while (!pending_.empty()) {
      // With A.R01, B.R01 and B.R02, the first sweep leaves B.R01 waiting for B.R02 and renames
      // the latter B.R03; the second sweep gives B.R01 the freed name. A sweep that takes nothing
      // off the queue must end the wait, or this loop would not stop.
      if (!moveFreeOnes()) giveUp();
    }
  }

 private:
  bool heldByPending(const Move& move) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Move& other) { return &other != &move && other.current == move.target; });
  }

  // Renames every table whose new name no waiting table holds; false when none could go.
  bool moveFreeOnes() {
    bool moved = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (heldByPending(*it)) {
        ++it;
        continue;
      }
      finish(*it);
      // A table leaves the queue even when its rename was refused, so one that wants its old name
      // stops waiting, tries, and is refused in turn.
      it = pending_.erase(it);
      moved = true;
    }
    return moved;
  }

  void finish(const Move& move) {
    const platform::DosError error = dos_.rename(move.current, move.target);
    if (error == platform::DosError::None) {
      list_.names[move.index] = move.target;
      return;
    }
    list_.failures.push_back(refusal(dos_, move.current, move.target, error));
  }

  // Sorting by extension puts every table before the ones whose names it wants, so a
  // wait that never ends would be a fault of its own: report the tables, rename none.
  void giveUp() {
    for (const Move& move : pending_) {
      list_.failures.push_back(RenameFailure{move.current, move.target, RenameFailure::Reason::HeldByWaitingTable,
                                             platform::DosError::None});
    }
    pending_.clear();
  }

  platform::Dos& dos_;
  TableList& list_;
  std::vector<Move> pending_;
};

}  // namespace

bool isTableName(std::string_view name) {
  const size_t stop = name.find('.');
  if (stop == std::string_view::npos) return false;
  const std::string_view extension = name.substr(stop + 1);
  return extension.size() == 3 && extension[0] == 'R' && isDigit(extension[1]) && isDigit(extension[2]);
}

std::string_view sortKey(std::string_view name) { return name.size() <= 3 ? name : name.substr(name.size() - 3); }

int tableNumberOf(std::string_view name) {
  const std::string_view last = name.size() <= 2 ? name : name.substr(name.size() - 2);
  if (last.empty() || !isDigit(last[0])) return 0;
  int value = last[0] - '0';
  if (last.size() > 1 && isDigit(last[1])) value = value * 10 + (last[1] - '0');
  return value;
}

std::string numberedName(std::string_view name, int number) {
  std::string renamed(name.substr(0, name.find('.')));
  renamed += ".R";
  // Only 0 to 99 give digits here: 7 becomes 07, while 100 would put a colon in the name.
  renamed += static_cast<char>('0' + number / 10);
  renamed += static_cast<char>('0' + number % 10);
  return renamed;
}

void sortTables(std::vector<std::string>& names) { std::stable_sort(names.begin(), names.end(), byExtension); }

TableList listTables(platform::Dos& dos) {
  TableList list;
  list.names = tableFilesInDirectoryOrder(dos);
  sortTables(list.names);
  if (list.names.size() > static_cast<size_t>(MAX_TABLES)) {
    list.notShown = static_cast<int>(list.names.size()) - MAX_TABLES;
    // Sorted already, the list loses its highest extensions; 101 tables leave notShown at 2.
    list.names.resize(MAX_TABLES);
  }
  Renumbering(dos, list).run();
  return list;
}

}  // namespace arclist
