#pragma once
// The range-table files of the current directory (extension R and two digits): found,
// sorted by extension and renamed so that their numbers run from 01 without gaps. Every
// other file, however much its name looks like one ("README.RST", "MOVIE.RAR", "X.R1"),
// is neither listed nor renamed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace arclist {

// Two digits number at most this many tables.
inline constexpr int MAX_TABLES = 99;

struct RenameFailure {
  enum class Reason : uint8_t {
    NameInUse,           // another file or directory has the new name
    HeldByWaitingTable,  // a table that could not move on still has it
    Refused,             // DOS refused the rename with `error`
  };
  std::string from;
  std::string to;
  Reason reason = Reason::Refused;
  platform::DosError error = platform::DosError::None;
};

struct TableList {
  std::vector<std::string> names;  // table k is names[k - 1]
  int notShown = 0;                // table files beyond the 99 that can be numbered
  std::vector<RenameFailure> failures;
  int16_t count() const { return static_cast<int16_t>(names.size()); }
};

// A range table's name: its extension is R and two decimal digits, the only names ZORTA
// gives its tables.
bool isTableName(std::string_view name);

// The characters the tables sort by: the last three of the name.
std::string_view sortKey(std::string_view name);
// The number in the name's last two characters (their leading digits), 0 when the first
// of them is not a digit.
int tableNumberOf(std::string_view name);
// The stem (up to the first full stop) with the extension R and two digits of `number`.
std::string numberedName(std::string_view name, int number);

// Ascending by sortKey, comparing character codes; equal keys keep their order.
void sortTables(std::vector<std::string>& names);

// Finds the tables, sorts them, keeps the first 99, and renames each whose number is not
// its place. No rename ever replaces a file: a table whose new name another table still
// holds waits until that one has moved on (sorted by extension, the holder always can),
// and a rename that DOS refuses leaves the table under its old name and is reported.
TableList listTables(platform::Dos& dos);

}  // namespace arclist
