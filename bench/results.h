#pragma once
// What a benchmark reports: rows of measure, our figure, the peer's, their ratio and the
// goal, each printed as it is measured, and an exit status that fails when any row misses
// its goal. bench/run gathers the rows of every benchmark into one table.

#include <optional>
#include <string>

namespace bench {

struct Medians;

struct Row {
  std::string measure;
  std::string ours;  // with its unit
  std::string peer;  // "-" where there is none
  // None where the goal is a figure of ours alone ("under 5 ms"): the peer is there to
  // read it against, and a ratio beside such a goal would mean nothing.
  std::optional<double> ratio;
  std::string goal;
  bool met = false;
};

class Results {
 public:
  // Prints the row for the reader and, tagged, for bench/run.
  void add(Row row);
  // 0 when every row met its goal, 1 otherwise.
  int exitCode() const;

 private:
  bool allMet_ = true;
};

// The row of work done at a speed set against the peer's: from the median milliseconds of
// each side over the same `megabytes`, the peer's time over ours, met at `goal` or above.
Row speedRow(const std::string& work, const Medians& ms, const std::string& peer, double megabytes, double goal);

// Ends a benchmark that could not measure (a program that never showed what it should):
// the reason on stderr, exit status 2.
[[noreturn]] void fail(const std::string& benchmark, const std::string& why);

// printf into a string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bench
