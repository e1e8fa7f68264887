#include "lptpick/maker_index.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "lptpick/block_masks.h"
#include "platform/runtime_failure.h"

namespace lptpick {
namespace {

using platform::RuntimeCondition;
using platform::RuntimeFailure;

constexpr int COUNT_LIMIT = std::numeric_limits<int16_t>::max();

uint64_t bitsBelow(size_t bit) { return bit >= 64 ? ~uint64_t{0} : (uint64_t{1} << bit) - 1; }

// Only the bytes before `end` count: a Ctrl-Z ends the text.
bool isModelLine(std::string_view text, size_t start, size_t end) {
  return end - start >= 3 && text[start] == ' ' && text[start + 1] == ' ' && text[start + 2] == ' ';
}

// The index as it fills, a maker at a time, with the model lines of the maker last opened
// counted.
class IndexFill {
 public:
  explicit IndexFill(std::string_view text) : text_(text) {}

  void addModel() {
    if (index_.makers.empty()) return;
    if (index_.modelTotal == COUNT_LIMIT) throw RuntimeFailure(RuntimeCondition::Overflow);
    ++index_.modelTotal;
    ++run_;  // never above modelTotal, so it cannot overflow first
  }

  void openMaker(size_t at) {
    closeMaker(at);
    if (index_.makers.size() == COUNT_LIMIT) throw RuntimeFailure(RuntimeCondition::Overflow);
    const size_t end = std::find_if(text_.begin() + static_cast<ptrdiff_t>(at), text_.end(),
                                    [](char c) { return c == CR || c == LF || c == CTRL_Z; }) -
                       text_.begin();
    index_.makers.push_back(MakerEntry{LineSpan{static_cast<uint32_t>(at), static_cast<uint32_t>(end - at)}, 0, 0});
    index_.longestName = std::max(index_.longestName, end - at);
  }

  MakerIndex finish(size_t textEnd) {
    closeMaker(textEnd);
    return std::move(index_);
  }

 private:
  void closeMaker(size_t modelsEnd) {
    if (index_.makers.empty()) return;
    MakerEntry& maker = index_.makers.back();
    maker.modelsEnd = static_cast<uint32_t>(modelsEnd);
    maker.modelCount = static_cast<int16_t>(run_);
    index_.maxModelsPerMaker = std::max(index_.maxModelsPerMaker, maker.modelCount);
    run_ = 0;
  }

  std::string_view text_;
  MakerIndex index_;
  int run_ = 0;
};

}  // namespace

// A line starts at the text's start, after an LF, and after a CR that no LF follows; a
// Ctrl-Z ends the text. The line starts of a block are read off its bits, and the three
// bytes at each tell a model line from a maker line: lines are tens of bytes long, so
// there are a few starts to a block, and a mask of blanks for every byte cost more.
MakerIndex indexMakers(std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw RuntimeFailure(RuntimeCondition::OutOfMemory);
  IndexFill fill(text);
  size_t end = text.size();
  uint64_t carriedLf = 0, carriedCr = 0, carriedStart = 1;
  for (size_t at = 0; at < end; at += MASK_BLOCK) {
    const BlockMasks block = blockMasksAt(text, at);
    uint64_t starts = carriedStart | (block.lf << 1 | carriedLf) | ((block.cr << 1 | carriedCr) & ~block.lf);
    if (block.ctrlZ != 0) end = at + static_cast<size_t>(std::countr_zero(block.ctrlZ));
    starts &= bitsBelow(std::min(end - at, MASK_BLOCK));
    for (; starts != 0; starts &= starts - 1) {
      const size_t start = at + static_cast<size_t>(std::countr_zero(starts));
      if (isModelLine(text, start, end)) {
        fill.addModel();
      } else {
        fill.openMaker(start);
      }
    }
    carriedLf = block.lf >> 63;
    carriedCr = block.cr >> 63;
    carriedStart = 0;
  }
  return fill.finish(end);
}

}  // namespace lptpick
