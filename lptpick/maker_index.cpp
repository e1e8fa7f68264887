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

// The index as it fills, a maker at a time: the model lines of the maker last opened are
// counted a block's worth at once.
class IndexFill {
 public:
  explicit IndexFill(std::string_view text) : text_(text) {}

  void addModels(int count) {
    if (index_.makers.empty() || count == 0) return;
    if (index_.modelTotal + count > COUNT_LIMIT) throw RuntimeFailure(RuntimeCondition::Overflow);
    index_.modelTotal = static_cast<int16_t>(index_.modelTotal + count);
    run_ += count;  // never above modelTotal, so it cannot overflow first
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
// Ctrl-Z ends the text. Each block's line starts are split by its blank bits into model
// lines and maker lines, and the model lines between two makers are counted by popcount.
MakerIndex indexMakers(std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw RuntimeFailure(RuntimeCondition::OutOfMemory);
  IndexFill fill(text);
  size_t end = text.size();
  BlockMasks block = blockMasksAt(text, 0);
  uint64_t carriedLf = 0, carriedCr = 0, carriedStart = 1;
  for (size_t at = 0; at < end; at += MASK_BLOCK) {
    const BlockMasks next = at + MASK_BLOCK < text.size() ? blockMasksAt(text, at + MASK_BLOCK) : BlockMasks{};
    uint64_t starts = carriedStart | (block.lf << 1 | carriedLf) | ((block.cr << 1 | carriedCr) & ~block.lf);
    const uint64_t threeBlanks =
        block.blank & (block.blank >> 1 | next.blank << 63) & (block.blank >> 2 | next.blank << 62);
    if (block.ctrlZ != 0) end = at + static_cast<size_t>(std::countr_zero(block.ctrlZ));
    starts &= bitsBelow(std::min(end - at, MASK_BLOCK));
    uint64_t models = starts & threeBlanks;
    for (uint64_t makers = starts & ~threeBlanks; makers != 0; makers &= makers - 1) {
      const int bit = std::countr_zero(makers);
      fill.addModels(std::popcount(models & bitsBelow(static_cast<size_t>(bit))));
      models &= ~bitsBelow(static_cast<size_t>(bit));
      fill.openMaker(at + static_cast<size_t>(bit));
    }
    fill.addModels(std::popcount(models));
    carriedLf = block.lf >> 63;
    carriedCr = block.cr >> 63;
    carriedStart = 0;
    block = next;
  }
  return fill.finish(end);
}

}  // namespace lptpick
