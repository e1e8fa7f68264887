#pragma once
// The printer database: makers and, under each, its models, as PRINTERS.DAT lists them.
// Its lines are gone through twice: a counting pass sizes every table exactly, a filling
// pass fills them, so nothing grows while they are stored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lptpick/held_text.h"

namespace lptpick {

inline constexpr size_t MODEL_TEXT_WIDTH = 56;
inline constexpr size_t DRIVER_COLUMN = 57;

// Three leading blanks make a model line; every other line, even an empty one, names a maker.
bool isModelLine(std::string_view line);

// The first pass. Model lines ahead of the first maker line have no maker to be filed
// under and could never be chosen, so they are not counted at all.
class DatabaseCount {
 public:
  // Counts past 32767 end the run with "Overflow", as the 16-bit counters did.
  void add(std::string_view line);

  int16_t makerCount() const { return makerCount_; }
  int16_t modelTotal() const { return modelTotal_; }
  int16_t maxModelsPerMaker() const { return maxModelsPerMaker_; }
  size_t textBytes() const { return textBytes_; }

 private:
  int16_t makerCount_ = 0;
  int16_t modelTotal_ = 0;
  int16_t maxModelsPerMaker_ = 0;
  int16_t run_ = 0;
  size_t textBytes_ = 0;
};

class PrinterDatabase;

// The second pass, into tables of exactly the counted size.
class DatabaseBuilder {
 public:
  // With `fileBytes`, the whole file as read, whose lines are then added in order as views
  // into it: each line is moved down to follow the last, so the file's own bytes become
  // the stored text and the tables need no second copy of it.
  explicit DatabaseBuilder(const DatabaseCount& count, HeldText fileBytes = {});
  // More lines than were counted, or a maker with a longer run of models than any maker
  // had when counted, end the run with "Subscript out of range", as writing past the
  // tables did; nothing is stored beyond them.
  void add(std::string_view line);
  PrinterDatabase finish();

 private:
  friend class PrinterDatabase;
  DatabaseCount count_;
  HeldText text_;  // the stored lines in its first `filled_` bytes
  size_t filled_ = 0;
  std::vector<uint32_t> lineStart_;
  std::vector<uint32_t> makerLine_;
  int16_t makersFilled_ = 0;
  int16_t modelsFilled_ = 0;
  int16_t run_ = 0;  // models filed under the current maker so far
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

 private:
  friend class DatabaseBuilder;
  std::string_view line(size_t index) const;

  int16_t makerCount_ = 0;
  int16_t modelTotal_ = 0;
  int16_t maxModelsPerMaker_ = 0;
  int16_t makerNameWidth_ = 2;
  HeldText text_;                    // every stored line, back to back
  std::vector<uint32_t> lineStart_;  // where each line starts in text_, plus the end
  std::vector<uint32_t> makerLine_;  // index of each maker's line, plus the line count
};

// The model list shows the first 56 characters without their leading blanks.
std::string_view modelDisplayText(std::string_view modelLine);
// Column 57 to the end, without blanks at either end; empty for a short line.
std::string_view modelDriverName(std::string_view modelLine);

}  // namespace lptpick
