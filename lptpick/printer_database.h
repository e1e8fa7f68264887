#pragma once
// The printer database: makers and, under each, its models, as PRINTERS.DAT lists them.
// The tables keep where each line lies in the file's bytes, which they hold, and never
// write into those bytes: the makers from the start (see maker_index.h), a maker's model
// lines from when they are first asked for.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lptpick/database_bytes.h"
#include "lptpick/maker_index.h"

namespace lptpick {

inline constexpr size_t MODEL_TEXT_WIDTH = 56;
inline constexpr size_t DRIVER_COLUMN = 57;

// Makers and models are numbered from 1 in file order.
class PrinterDatabase {
 public:
  PrinterDatabase() = default;
  // The makers of the text of `bytes`, counted; see indexMakers for what ends the run.
  explicit PrinterDatabase(DatabaseBytes bytes);

  int16_t makerCount() const { return static_cast<int16_t>(makers_.size()); }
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
  std::string_view textAt(LineSpan span) const;
  void splitModels(int maker) const;

  int16_t modelTotal_ = 0;
  int16_t maxModelsPerMaker_ = 0;
  int16_t makerNameWidth_ = 2;
  DatabaseBytes bytes_;
  std::vector<MakerEntry> makers_;
  // The model lines of the maker last asked for: the model list asks for one maker's
  // lines a page at a time, so one maker's are kept split.
  mutable int splitMaker_ = 0;
  mutable std::vector<LineSpan> splitModels_;
};

// The model list shows the first 56 characters without their leading blanks.
std::string_view modelDisplayText(std::string_view modelLine);
// Column 57 to the end, without blanks at either end; empty for a short line.
std::string_view modelDriverName(std::string_view modelLine);

}  // namespace lptpick
