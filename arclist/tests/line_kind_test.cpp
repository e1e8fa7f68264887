// Lines classified in one pass over a run of whole lines, against each line on its own.

#include "arclist/line_kind.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace arclist {
namespace {

// Whole words stand beside shortened forms such as Rang and En, so random joins give both matches
// and near misses. No piece holds a CR or LF, or one line would become several in the run.
const char* const PIECES[] = {"  100", "  2650", " -1.5", "Range", "Rang", "Remarks", "=",     "End", "En", ",", "\f",
                              ">>>",   ">>",     "-----", "----",  "Hits", "High",    "Flght", "[",   "  ", "x"};

TEST(LineKind, AllLinesOfARunAtOnceAsEachOnItsOwn) {
  // The fixed seed repeats the same number sequence, so a failing round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> lines(std::uniform_int_distribution<size_t>(1, 30)(random));
    std::string run;
    std::vector<size_t> offsets;
    for (std::string& line : lines) {
      const size_t pieces = std::uniform_int_distribution<size_t>(0, 8)(random);
      for (size_t i = 0; i < pieces; ++i) {
        line += PIECES[std::uniform_int_distribution<size_t>(0, std::size(PIECES) - 1)(random)];
      }
      offsets.push_back(run.size());
      run += line + "\r\n";
    }
    // Small batches, so that a run is taken in several goes.
    std::vector<ClassifiedLine> batch(std::uniform_int_distribution<size_t>(1, 4)(random));
    size_t done = 0;
    size_t line = 0;
    while (done < run.size()) {
      size_t consumed = 0;
      const size_t count = classifyWholeLines(std::string_view(run).substr(done), batch, consumed);
      // A count of zero could leave done where it is and loop for ever, so the test stops here
      // instead.
      ASSERT_GT(count, 0u);
      for (size_t i = 0; i < count; ++i, ++line) {
        ASSERT_EQ(done + batch[i].offset, offsets[line]);
        ASSERT_EQ(batch[i].kind, classifyLine(lines[line])) << testing::PrintToString(lines[line]);
      }
      done += consumed;
    }
    // Catches a run that was consumed without a result for every line.
    EXPECT_EQ(line, lines.size());
  }
}

}  // namespace
}  // namespace arclist
