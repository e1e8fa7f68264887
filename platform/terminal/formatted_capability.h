#pragma once
// A parameterised capability (an address, a move of n cells) formatted once for each
// parameter it is used with: choosing a cursor move weighs several of them for every run
// of changed cells, and formatting through terminfo each time cost more than the draw.
// Only the parameters used are kept: a few dozen screen places and counts.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

class FormattedCapability {
 public:
  explicit FormattedCapability(std::string capability);

  bool empty() const { return capability_.empty(); }
  // The capability with its parameters filled in; empty when it is.
  const std::string& operator()(int first, int second = 0) const;

 private:
  std::string capability_;
  mutable std::unordered_map<int64_t, std::string> formatted_;
};

}  // namespace platform
