#include "lptpick/printer_database.h"

#include <algorithm>
#include <limits>

#include "console/text_trim.h"
#include "platform/runtime_failure.h"

namespace lptpick {
namespace {

using platform::RuntimeCondition;
using platform::RuntimeFailure;

constexpr int16_t COUNT_LIMIT = std::numeric_limits<int16_t>::max();
constexpr size_t AVERAGE_LINE_AT_LEAST = 32;

void addOne(int16_t& counter) {
  if (counter == COUNT_LIMIT) throw RuntimeFailure(RuntimeCondition::Overflow);
  ++counter;
}

}  // namespace

void DatabaseCount::add(std::string_view line) {
  if (!isModelLine(line)) {
    addOne(makerCount_);
    run_ = 0;
    return;
  }
  if (makerCount_ == 0) return;
  addOne(modelTotal_);
  ++run_;  // never above modelTotal_, so it cannot overflow first
  maxModelsPerMaker_ = std::max(maxModelsPerMaker_, run_);
}

DatabaseBuilder::DatabaseBuilder(DatabaseBytes bytes) : bytes_(std::move(bytes)), text_(bytes_.text()) {
  if (text_.size() > std::numeric_limits<uint32_t>::max()) throw RuntimeFailure(RuntimeCondition::OutOfMemory);
  // Growing the line table as it fills cost more at start-up than the whole pass over the
  // file (every move faults in fresh pages), so room is set aside once for the lines a
  // database of this size holds: its model lines run to the driver at column 57, so even
  // with a maker of a few letters after every two models a line averages some 40 bytes. A
  // file of shorter lines only makes the table grow.
  lines_.reserve(text_.size() / AVERAGE_LINE_AT_LEAST + 1);
}

void DatabaseBuilder::add(std::string_view line) {
  const bool maker = !isModelLine(line);
  if (!maker && count_.makerCount() == 0) return;  // not counted either
  count_.add(line);
  if (maker) {
    makerLine_.push_back(static_cast<uint32_t>(lines_.size()));
    longestMaker_ = std::max(longestMaker_, line.size());
  }
  lines_.push_back(LineSpan{static_cast<uint32_t>(line.data() - text_.data()), static_cast<uint32_t>(line.size())});
}

PrinterDatabase DatabaseBuilder::finish() {
  PrinterDatabase database;
  database.makerCount_ = count_.makerCount();
  database.modelTotal_ = count_.modelTotal();
  database.maxModelsPerMaker_ = count_.maxModelsPerMaker();
  database.makerNameWidth_ = static_cast<int16_t>(std::min<size_t>(longestMaker_ + 2, COUNT_LIMIT));
  makerLine_.push_back(static_cast<uint32_t>(lines_.size()));
  database.bytes_ = std::move(bytes_);
  database.lines_ = std::move(lines_);
  database.makerLine_ = std::move(makerLine_);
  return database;
}

std::string_view PrinterDatabase::line(size_t index) const {
  const LineSpan span = lines_[index];
  return std::string_view(bytes_.text().data() + span.start, span.length);
}

std::string_view PrinterDatabase::makerName(int maker) const {
  if (maker < 1 || maker > makerCount_) return {};
  return line(makerLine_[maker - 1]);
}

int16_t PrinterDatabase::modelCount(int maker) const {
  if (maker < 1 || maker > makerCount_) return 0;
  return static_cast<int16_t>(makerLine_[maker] - makerLine_[maker - 1] - 1);
}

std::string_view PrinterDatabase::modelLine(int maker, int model) const {
  if (model < 1 || model > modelCount(maker)) return {};
  return line(makerLine_[maker - 1] + static_cast<uint32_t>(model));
}

std::string_view modelDisplayText(std::string_view modelLine) {
  std::string_view text = modelLine.substr(0, MODEL_TEXT_WIDTH);
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view modelDriverName(std::string_view modelLine) {
  if (modelLine.size() < DRIVER_COLUMN) return {};
  return console::trimBlanks(modelLine.substr(DRIVER_COLUMN - 1));
}

}  // namespace lptpick
