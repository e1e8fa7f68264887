#pragma once
// One range table as ARCLIST holds it while it is shown: the byte positions of its data
// lines (the viewer reads each shown line from the open file), every line of the file
// for printing, and the layout that a "Remarks" line chooses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/dos_text_reader.h"
#include "platform/dos/dos.h"
#include "platform/runtime_failure.h"

namespace arclist {

inline constexpr size_t INDEX_CAPACITY = 5000;
inline constexpr size_t LINE_CAPACITY = 1767;

struct Layout {
  int16_t headerLineCount;
  int16_t firstDataRow;
  int16_t pageLength;  // a full page shows one line more than this
  friend bool operator==(const Layout&, const Layout&) = default;
};
inline constexpr Layout NORMAL_LAYOUT{18, 14, 9};
inline constexpr Layout TALL_LAYOUT{20, 16, 7};

struct RangeTableView {
  std::string fileName;
  std::unique_ptr<console::DosTextReader> file;  // open while the table is shown
  std::vector<uint32_t> dataLineIndex;           // 1-based file position of each data line
  std::vector<std::string> tableLines;           // the file's lines, for printing
  bool indexFull = false;                        // data lines beyond INDEX_CAPACITY were left out of the index
  bool storeFull = false;                        // lines beyond LINE_CAPACITY were not stored
  uint32_t storedEnd = 0;                        // file offset just after the last stored line
  Layout layout = NORMAL_LAYOUT;
  int16_t topLine = 1;

  int16_t dataLineCount() const { return static_cast<int16_t>(dataLineIndex.size()); }
};

// Indexes the file's data lines, stores its lines, and opens it once more for showing.
// Returns the failure (FileNotFound, ...) when the file cannot be read; the view is then
// closed.
std::optional<platform::RuntimeCondition> readTable(platform::Dos& dos, const std::string& name, RangeTableView& view);

}  // namespace arclist
