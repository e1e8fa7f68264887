#include "bench/results.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Tabs cannot occur in the texts, so bench/run splits the tagged line on them.
void Results::add(Row row) {
  allMet_ = allMet_ && row.met;
  const std::string ratio = row.ratio ? format("%.2f", *row.ratio) : "-";
  const char* verdict = row.met ? "met" : "MISSED";
  std::printf("%s: ours %s, peer %s, ratio %s, goal %s: %s\n", row.measure.c_str(), row.ours.c_str(),
              row.peer.c_str(), ratio.c_str(), row.goal.c_str(), verdict);
  std::printf("row\t%s\t%s\t%s\t%s\t%s\t%s\n", row.measure.c_str(), row.ours.c_str(), row.peer.c_str(), ratio.c_str(),
              row.goal.c_str(), verdict);
  std::fflush(stdout);
}

int Results::exitCode() const { return allMet_ ? 0 : 1; }

void fail(const std::string& benchmark, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", benchmark.c_str(), why.c_str());
  std::exit(2);
}

std::string format(const char* pattern, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

}  // namespace bench
