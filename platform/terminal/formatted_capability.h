#pragma once
// A parameterised capability (an address, a move of n cells) formatted once for each
// parameter it is used with: choosing a cursor move weighs several of them for every run
// of changed cells, and formatting through terminfo each time cost more than the draw.

#include <string>
#include <vector>

namespace platform {

class FormattedCapability {
 public:
  // Parameters from 0 below `firsts` (and `seconds`) are kept; others are formatted anew.
  FormattedCapability(std::string capability, int firsts, int seconds = 1);

  bool empty() const { return capability_.empty(); }
  // The capability with its parameters filled in; empty when it is.
  const std::string& operator()(int first, int second = 0) const;

 private:
  std::string capability_;
  int firsts_;
  int seconds_;
  mutable std::vector<std::string> formatted_;  // empty: not formatted yet
  mutable std::string uncached_;
};

}  // namespace platform
