// The block-at-a-time search for runs of whole CR LF lines, against the plain rule read
// one byte at a time, over blocks' edges and every kind of line end.

#include "console/crlf_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace console {
namespace {

constexpr uint8_t FORM_FEED = 12;

CrLfLines found(const std::string& bytes) {
  return wholeCrLfLines(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), FORM_FEED);
}

// The rule as it reads: line after line while each is ended by CR LF, up to the first
// that holds a form feed.
CrLfLines byTheRule(const std::string& bytes) {
  CrLfLines run;
  bool holdsStop = false;
  for (size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (byte == '\f') holdsStop = true;
    if (byte == '\n' || byte == '\x1A') return run;
    if (byte != '\r') continue;
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n') return run;
    run.end = ++at + 1;
    if (holdsStop) {
      run.stopped = true;
      return run;
    }
  }
  return run;
}

TEST(CrLfLines, RunsEndAtTheFirstLineOfAnotherKind) {
  const struct {
    std::string bytes;
    size_t end;
    bool stopped;
  } cases[] = {
      {"", 0, false},
      {"one\r\ntwo\r\n", 10, false},
      {"one\r\ntwo", 5, false},             // the last line runs on past the bytes
      {"one\r\ntwo\r", 5, false},           // its LF may be in the next buffer
      {"one\r\ntwo\nthree\r\n", 5, false},  // a lone LF
      {"one\r\ntwo\rthree\r\n", 5, false},  // a lone CR
      {"one\r\nt\x1Awo\r\n", 5, false},     // Ctrl-Z
      {"one\r\nt\fwo\r\nthree\r\n", 11, true},
      {"\f\r\n\f\r\n", 3, true},
      {"\r\n\r\n", 4, false},
      {"\n", 0, false},
      {std::string(70, 'x') + "\r\n" + std::string(60, 'y') + "\f\r\nz\r\n", 135, true},
      {std::string(63, 'x') + "\r\nnext\r\n", 71, false},  // CR LF across blocks
      {std::string(63, 'x') + "\r" + "next\r\n", 0, false},
  };
  for (const auto& c : cases) {
    const CrLfLines run = found(c.bytes);
    EXPECT_EQ(run.end, c.end) << testing::PrintToString(c.bytes);
    EXPECT_EQ(run.stopped, c.stopped) << testing::PrintToString(c.bytes);
  }
}

TEST(CrLfLines, AgreeWithTheRuleOverRandomText) {
  std::mt19937 random(20240601);
  const char odd[] = {'\r', '\n', '\f', '\x1A'};
  for (int round = 0; round < 20000; ++round) {
    // Mostly CR LF lines; the other line ends, Ctrl-Z and form feeds as rare as a round
    // chooses, so that some runs cross many blocks and others end in the first.
    const unsigned rarity = std::uniform_int_distribution<unsigned>(0, 2)(random);
    const unsigned oddInThousand = rarity == 0 ? 2 : rarity == 1 ? 20 : 100;
    std::string bytes;
    const size_t length = std::uniform_int_distribution<size_t>(0, 600)(random);
    while (bytes.size() < length) {
      const unsigned pick = std::uniform_int_distribution<unsigned>(0, 999)(random);
      if (pick < oddInThousand) bytes += odd[pick % sizeof odd];
      else if (pick < 880) bytes += 'a';
      else bytes += "\r\n";
    }
    const CrLfLines expected = byTheRule(bytes);
    const CrLfLines run = found(bytes);
    ASSERT_EQ(run.end, expected.end) << testing::PrintToString(bytes);
    ASSERT_EQ(run.stopped, expected.stopped) << testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace console
