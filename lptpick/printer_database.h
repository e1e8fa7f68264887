#pragma once
// The printer database: makers and, under each, its models, as PRINTERS.DAT lists them.
// Its lines are gone through once, each counted as it is filed: the tables keep where each
// line lies in the file's bytes, which they hold, and never write into those bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lptpick/database_bytes.h"

namespace lptpick {

inline constexpr size_t MODEL_TEXT_WIDTH = 56;
inline constexpr size_t DRIVER_COLUMN = 57;

// Three leading blanks make a model line; every other line, even an empty one, names a maker.
inline bool isModelLine(std::string_view line) { return line.starts_with("   "); }

// Model lines ahead of the first maker line have no maker to be filed under and could never
// be chosen, so they are not counted at all.
class DatabaseCount {
 public:
  // Counts past 32767 end the run with "Overflow", as the 16-bit counters did.
  void add(std::string_view line);

  int16_t makerCount() const { return makerCount_; }
  int16_t modelTotal() const { return modelTotal_; }
  int16_t maxModelsPerMaker() const { return maxModelsPerMaker_; }

 private:
  int16_t makerCount_ = 0;
  int16_t modelTotal_ = 0;
  int16_t maxModelsPerMaker_ = 0;
  int16_t run_ = 0;
};

// Where a stored line lies in the file's bytes.
struct LineSpan {
  uint32_t start = 0;
  uint32_t length = 0;
};

class PrinterDatabase;

// The one pass: each line counted, then filed by where it lies.
class DatabaseBuilder {
 public:
  // A file beyond the 32-bit offsets the tables keep ends the run with "Out of memory".
  explicit DatabaseBuilder(DatabaseBytes bytes);
  std::string_view text() const { return text_; }
  // The lines of text(), in order, as views into it.
  void add(std::string_view line);
  PrinterDatabase finish();

 private:
  DatabaseCount count_;
  DatabaseBytes bytes_;
  std::string_view text_;
  std::vector<LineSpan> lines_;
  std::vector<uint32_t> makerLine_;
  size_t longestMaker_ = 0;
};

// Makers and models are numbered from 1 in file order.
class PrinterDatabase {
 public:
  PrinterDatabase() = default;

  int16_t makerCount() const { return makerCount_; }
  int16_t modelTotal() const { return modelTotal_; }
  int16_t maxModelsPerMaker() const { return maxModelsPerMaker_; }
  // Length of the longest maker name plus 2; the maker window is sized from it.
  int16_t makerNameWidth() const { return makerNameWidth_; }

  std::string_view makerName(int maker) const;
  int16_t modelCount(int maker) const;  // 0 for a number that is not a maker's
  // The whole model line; empty for a slot beyond the maker's models.
  std::string_view modelLine(int maker, int model) const;
  // See DatabaseBytes::lost: what the lines read may hold zeros in place of the file's bytes.
  bool bytesLost() const { return bytes_.lost(); }

 private:
  friend class DatabaseBuilder;
  std::string_view line(size_t index) const;

  int16_t makerCount_ = 0;
  int16_t modelTotal_ = 0;
  int16_t maxModelsPerMaker_ = 0;
  int16_t makerNameWidth_ = 2;
  DatabaseBytes bytes_;
  std::vector<LineSpan> lines_;      // every stored line in file order
  std::vector<uint32_t> makerLine_;  // index of each maker's line, plus the line count
};

// The model list shows the first 56 characters without their leading blanks.
std::string_view modelDisplayText(std::string_view modelLine);
// Column 57 to the end, without blanks at either end; empty for a short line.
std::string_view modelDriverName(std::string_view modelLine);

}  // namespace lptpick
