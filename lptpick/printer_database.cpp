/*
 * Hands out maker names and model lines as views into the text held in bytes_, so a view is good
 * no longer than those bytes. The constructor indexes the makers; modelLine splits a maker's lines
 * when first asked and keeps them until another maker's are wanted. The two free functions then
 * cut a model line into its shown text and its driver name.
 */
#include "lptpick/printer_database.h"

#include <algorithm>
#include <limits>

#include "console/text_trim.h"
#include "lptpick/text_lines.h"

namespace lptpick {
namespace {

constexpr size_t COUNT_LIMIT = std::numeric_limits<int16_t>::max();

}  // namespace

PrinterDatabase::PrinterDatabase(DatabaseBytes bytes) : bytes_(std::move(bytes)) {
  MakerIndex index = indexMakers(bytes_.text());
  modelTotal_ = index.modelTotal;
  maxModelsPerMaker_ = index.maxModelsPerMaker;
  // Capped before the cast, so a huge name cannot wrap to a negative width: 10 gives 12, 40000
  // gives 32767.
  makerNameWidth_ = static_cast<int16_t>(std::min(index.longestName + 2, COUNT_LIMIT));
  makers_ = std::move(index.makers);
}

std::string_view PrinterDatabase::textAt(LineSpan span) const {
  return std::string_view(bytes_.text().data() + span.start, span.length);
}

std::string_view PrinterDatabase::makerName(int maker) const {
  if (maker < 1 || maker > makerCount()) return {};
  return textAt(makers_[maker - 1].name);
}

int16_t PrinterDatabase::modelCount(int maker) const {
  if (maker < 1 || maker > makerCount()) return 0;
  return makers_[maker - 1].modelCount;
}

std::string_view PrinterDatabase::modelLine(int maker, int model) const {
  // modelCount gives 0 for an unknown maker, so this also keeps splitModels from indexing outside
  // makers_.
  if (model < 1 || model > modelCount(maker)) return {};
  if (splitMaker_ != maker) splitModels(maker);
  // Bytes changed on the host since the start may split into fewer lines than were counted.
  if (static_cast<size_t>(model) > splitModels_.size()) return {};
  return textAt(splitModels_[model - 1]);
}

// The lines from the maker's own to where its model lines end, all but its own.
void PrinterDatabase::splitModels(int maker) const {
  const MakerEntry& entry = makers_[maker - 1];
  const std::string_view text = bytes_.text();
  const std::string_view lines = text.substr(entry.name.start, entry.modelsEnd - entry.name.start);
  splitModels_.clear();
  splitModels_.reserve(static_cast<size_t>(entry.modelCount));
  TextLines split(lines);
  std::string_view line;
  // Reads past the maker's own line, so model 1 lands at index 0.
  split.next(line);
  while (split.next(line) && splitModels_.size() < static_cast<size_t>(entry.modelCount)) {
    // Starts are measured from the whole text, as textAt expects, not from the maker's part.
    splitModels_.push_back(
        LineSpan{static_cast<uint32_t>(line.data() - text.data()), static_cast<uint32_t>(line.size())});
  }
  splitMaker_ = maker;
}

std::string_view modelDisplayText(std::string_view modelLine) {
  // Cut first, stripped second: three leading blanks leave at most 53 characters.
  std::string_view text = modelLine.substr(0, MODEL_TEXT_WIDTH);
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view modelDriverName(std::string_view modelLine) {
  // A line of 56 characters stops short of column 57, which is index 56.
  if (modelLine.size() < DRIVER_COLUMN) return {};
  return console::trimBlanks(modelLine.substr(DRIVER_COLUMN - 1));
}

}  // namespace lptpick
