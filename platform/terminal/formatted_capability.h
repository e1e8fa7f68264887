#pragma once
// A parameterised capability (an address, a move of n cells) formatted once for each
// parameter it is used with: choosing a cursor move weighs several of them for every run
// of changed cells, and formatting through terminfo each time cost more than the draw.
// Parameters inside the limits given (the screen's places, the moves across it) are kept
// in a table by their values, any others in a map; either way a formatted text stays where
// it is for as long as the capability. The sizes, which weighing a move needs, are kept
// apart in a table of their own: a program that slept until a key finds its memory cold,
// and a few lines of sizes are read in where the texts would be a line each.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class FormattedCapability {
 public:
  // `firstLimit` and `secondLimit`: the parameters below them are the ones kept in the
  // table.
  FormattedCapability(std::string capability, int firstLimit, int secondLimit = 1);

  bool empty() const { return capability_.empty(); }
  // The capability with its parameters filled in; empty when it is.
  const std::string& operator()(int first, int second = 0) const {
    if (capability_.empty()) return capability_;
    if (!inTable(first, second)) return other(first, second);
    std::string& kept = table_[indexOf(first, second)];
    if (kept.empty()) kept = formatted(first, second);
    return kept;
  }
  // The size of that text. Inline, as a move is weighed by a dozen of these.
  size_t size(int first, int second = 0) const {
    if (capability_.empty()) return 0;
    if (!inTable(first, second)) return other(first, second).size();
    const uint16_t kept = sizes_[indexOf(first, second)];
    return kept != 0 ? kept : sizeFormatted(first, second);
  }

 private:
  bool inTable(int first, int second) const {
    return first >= 0 && first < firstLimit_ && second >= 0 && second < secondLimit_;
  }
  size_t indexOf(int first, int second) const {
    return static_cast<size_t>(first) * static_cast<size_t>(secondLimit_) + static_cast<size_t>(second);
  }
  std::string formatted(int first, int second) const;
  const std::string& other(int first, int second) const;
  size_t sizeFormatted(int first, int second) const;

  std::string capability_;
  int firstLimit_;
  int secondLimit_;
  // Empty, and of size 0, where not formatted yet.
  mutable std::vector<std::string> table_;
  mutable std::vector<uint16_t> sizes_;
  mutable std::unordered_map<int64_t, std::string> others_;
};

}  // namespace platform
