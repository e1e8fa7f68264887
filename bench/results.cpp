/*
 * Prints benchmark rows as they come in and turns their verdicts into the process's exit code.
 * Results::add remembers whether each row so far met its goal, exitCode reports that at the end,
 * and fail ends the process at once with a code of its own.
 */
#include "bench/results.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "bench/pairs.h"

namespace bench {

// Tabs cannot occur in the texts, so bench/run splits the tagged line on them.
void Results::add(Row row) {
  allMet_ = allMet_ && row.met;
  const std::string ratio = row.ratio ? format("%.2f", *row.ratio) : "-";
  const char* verdict = row.met ? "met" : "MISSED";
  std::printf("%s: ours %s, peer %s, ratio %s, goal %s: %s\n", row.measure.c_str(), row.ours.c_str(), row.peer.c_str(),
              ratio.c_str(), row.goal.c_str(), verdict);
  std::printf("row\t%s\t%s\t%s\t%s\t%s\t%s\n", row.measure.c_str(), row.ours.c_str(), row.peer.c_str(), ratio.c_str(),
              row.goal.c_str(), verdict);
  // Output to a pipe is buffered, so without the flush a row would not show until much later.
  std::fflush(stdout);
}

int Results::exitCode() const { return allMet_ ? 0 : 1; }

// Times are turned into a speed ratio, peer over ours: 250 ms against 200 ms gives 0.80, and 100
// MB in 250 ms is 400 MB/s.
Row speedRow(const std::string& work, const Medians& ms, const std::string& peer, double megabytes, double goal) {
  const double ratio = ms.peer / ms.ours;
  return Row{work + ", speed of " + peer + "'s",
             format("%.1f ms (%.0f MB/s)", ms.ours, megabytes * 1000 / ms.ours),
             format("%.1f ms (%.0f MB/s, %s)", ms.peer, megabytes * 1000 / ms.peer, peer.c_str()),
             ratio,
             format("at least %g", goal),
             ratio >= goal};
}

// Exit code 2 keeps a run that broke down apart from 1, a missed goal.
void fail(const std::string& benchmark, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", benchmark.c_str(), why.c_str());
  std::exit(2);
}

// Text beyond 511 characters is cut off.
std::string format(const char* pattern, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(text, sizeof text, pattern, arguments);
  va_end(arguments);
  return text;
}

}  // namespace bench
