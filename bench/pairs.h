#pragma once
// Ours and the peer measured in turns, so that both see the same machine while others
// build on it, and the median of each side taken.

#include <functional>
#include <vector>

namespace bench {

inline constexpr int LEAST_PAIRS = 7;

struct Medians {
  double ours = 0;
  double peer = 0;
};

double median(std::vector<double> values);

// `ours` then `peer`, `pairs` times (at least LEAST_PAIRS); each returns its figure.
Medians alternate(int pairs, const std::function<double()>& ours, const std::function<double()>& peer);

}  // namespace bench
