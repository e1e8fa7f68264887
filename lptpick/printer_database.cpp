#include "lptpick/printer_database.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "console/dos_text_reader.h"
#include "platform/runtime_failure.h"

namespace lptpick {
namespace {

using platform::RuntimeCondition;
using platform::RuntimeFailure;

constexpr int16_t COUNT_LIMIT = std::numeric_limits<int16_t>::max();

void addOne(int16_t& counter) {
  if (counter == COUNT_LIMIT) throw RuntimeFailure(RuntimeCondition::Overflow);
  ++counter;
}

}  // namespace

bool isModelLine(std::string_view line) { return line.starts_with("   "); }

void DatabaseCount::add(std::string_view line) {
  if (!isModelLine(line)) {
    addOne(makerCount_);
    run_ = 0;
    textBytes_ += line.size();
    return;
  }
  if (makerCount_ == 0) return;
  addOne(modelTotal_);
  ++run_;  // never above modelTotal_, so it cannot overflow first
  maxModelsPerMaker_ = std::max(maxModelsPerMaker_, run_);
  textBytes_ += line.size();
}

DatabaseBuilder::DatabaseBuilder(const DatabaseCount& count, HeldText fileBytes)
    : count_(count), text_(std::move(fileBytes)) {
  if (count.textBytes() > std::numeric_limits<uint32_t>::max()) throw RuntimeFailure(RuntimeCondition::OutOfMemory);
  if (text_.empty()) text_.reserve(count.textBytes());
  lineStart_.reserve(static_cast<size_t>(count.makerCount()) + static_cast<size_t>(count.modelTotal()) + 1);
  makerLine_.reserve(static_cast<size_t>(count.makerCount()) + 1);
}

void DatabaseBuilder::add(std::string_view line) {
  if (isModelLine(line)) {
    if (makersFilled_ == 0) return;
    if (modelsFilled_ == count_.modelTotal() || run_ == count_.maxModelsPerMaker()) {
      throw RuntimeFailure(RuntimeCondition::SubscriptOutOfRange);
    }
    ++modelsFilled_;
    ++run_;
  } else {
    if (makersFilled_ == count_.makerCount()) throw RuntimeFailure(RuntimeCondition::SubscriptOutOfRange);
    ++makersFilled_;
    run_ = 0;
    makerLine_.push_back(static_cast<uint32_t>(lineStart_.size()));
    longestMaker_ = std::max(longestMaker_, line.size());
  }
  if (filled_ + line.size() > std::numeric_limits<uint32_t>::max()) throw RuntimeFailure(RuntimeCondition::OutOfMemory);
  lineStart_.push_back(static_cast<uint32_t>(filled_));
  // A line of the file handed in lies at or after `filled_`, so the text never grows for
  // it; a line from elsewhere grows it.
  if (filled_ + line.size() > text_.size()) text_.resize(filled_ + line.size());
  std::memmove(text_.data() + filled_, line.data(), line.size());
  filled_ += line.size();
}

PrinterDatabase DatabaseBuilder::finish() {
  PrinterDatabase database;
  database.makerCount_ = makersFilled_;
  database.modelTotal_ = modelsFilled_;
  const size_t lines = lineStart_.size();
  makerLine_.push_back(static_cast<uint32_t>(lines));
  lineStart_.push_back(static_cast<uint32_t>(filled_));
  text_.resize(filled_);
  database.text_ = std::move(text_);
  database.lineStart_ = std::move(lineStart_);
  database.makerLine_ = std::move(makerLine_);
  int16_t longestRun = 0;
  for (int maker = 1; maker <= database.makerCount_; ++maker) {
    longestRun = std::max(longestRun, database.modelCount(maker));
  }
  database.maxModelsPerMaker_ = longestRun;
  database.makerNameWidth_ = static_cast<int16_t>(std::min<size_t>(longestMaker_ + 2, COUNT_LIMIT));
  return database;
}

std::string_view PrinterDatabase::line(size_t index) const {
  const uint32_t start = lineStart_[index];
  return textOf(text_).substr(start, lineStart_[index + 1] - start);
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
