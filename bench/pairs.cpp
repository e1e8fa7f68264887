/*
 * Runs two measurements strictly in turn and reduces each side to its median, so a single slow run
 * hardly moves the result.
 */
#include "bench/pairs.h"

#include <algorithm>

namespace bench {

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  // For 1, 2, 4, 9 this is (2 + 4) / 2 = 3.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Medians alternate(int pairs, const std::function<double()>& ours, const std::function<double()>& peer) {
  std::vector<double> oursFigures;
  std::vector<double> peerFigures;
  for (int pair = 0; pair < std::max(pairs, LEAST_PAIRS); ++pair) {
    oursFigures.push_back(ours());
    peerFigures.push_back(peer());
  }
  return Medians{median(oursFigures), median(peerFigures)};
}

}  // namespace bench
