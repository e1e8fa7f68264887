#pragma once
// A parameterised capability (an address, a move of n cells) formatted once for each
// parameter it is used with: choosing a cursor move weighs several of them for every run
// of changed cells, and formatting through terminfo each time cost more than the draw.
// Parameters inside the limits given (the screen's places, the moves across it) are kept
// in a table by their values, as a page's runs ask for a dozen of them each; any others in
// a map. Either way a formatted text stays where it is for as long as the capability.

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
  // The capability with its parameters filled in; empty when it is. Inline, as a move is
  // weighed by a dozen of these.
  const std::string& operator()(int first, int second = 0) const {
    if (capability_.empty()) return capability_;
    if (first < 0 || first >= firstLimit_ || second < 0 || second >= secondLimit_) return other(first, second);
    std::string& kept =
        table_[static_cast<size_t>(first) * static_cast<size_t>(secondLimit_) + static_cast<size_t>(second)];
    if (kept.empty()) kept = formatted(first, second);
    return kept;
  }

 private:
  std::string formatted(int first, int second) const;
  const std::string& other(int first, int second) const;

  std::string capability_;
  int firstLimit_;
  int secondLimit_;
  // Empty where not formatted yet.
  mutable std::vector<std::string> table_;
  mutable std::unordered_map<int64_t, std::string> others_;
};

}  // namespace platform
