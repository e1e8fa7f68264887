#include "manjoin/manual_merge.h"

#include <gtest/gtest.h>

#include <vector>

namespace manjoin {
namespace {

// A half held in memory, with CR LF line ends (the last line may lack one).
class TextLines : public ManualLines {
 public:
  explicit TextLines(std::string text) : text_(std::move(text)) {}
  bool readLine(std::string_view& line) override {
    if (at_ >= text_.size()) return false;
    size_t end = text_.find("\r\n", at_);
    if (end == std::string::npos) end = text_.size();
    // A fresh copy each time, so that a line used after the next read shows as garbage.
    line_ = text_.substr(at_, end - at_);
    line = line_;
    at_ = std::min(end + 2, text_.size());
    return true;
  }

 private:
  std::string text_;
  std::string line_;
  size_t at_ = 0;
};

class TextOutput : public ManualOutput {
 public:
  void writeLine(std::string_view line) override {
    text.append(line);
    text.append("\r\n");
  }
  std::string text;
};

struct MergeCase {
  const char* what;
  const char* odd;
  const char* even;
  const char* joined;
  std::vector<int> progress;
};

TEST(ManualMerge, PagesAlternateAndNothingIsLost) {
  const std::vector<MergeCase> cases = {
      {"matched pages", "1a\r\n1b\f\r\n3\f\r\n", "2\f\r\n4\f\r\n", "1a\r\n1b\f\r\n2\f\r\n3\f\r\n4\f\r\n", {1, 2, 3, 4}},
      {"a form feed inside a line ends the page, the line is copied whole", "1 end\fmore\r\n3\r\n", "2\r\n",
       "1 end\fmore\r\n2\r\n3\r\n", {1, 1, 1, 1}},
      {"halves without form feeds", "a\r\nb\r\n", "c\r\nd\r\n", "a\r\nb\r\nc\r\nd\r\n", {0, 0}},
      {"odd half has trailing pages", "1\f\r\n3\f\r\n5\r\n", "2\f\r\n", "1\f\r\n2\f\r\n3\f\r\n5\r\n",
       {1, 2, 3, 3, 3, 3}},
      {"even half has trailing pages", "1\f\r\n", "2\f\r\n4\f\r\n6\r\n", "1\f\r\n2\f\r\n4\f\r\n6\r\n",
       {1, 2, 2, 3, 3, 3}},
      {"empty odd half", "", "2\f\r\n4\r\n", "2\f\r\n4\r\n", {0, 1, 1, 1}},
      {"both empty", "", "", "", {}},
      {"CR LF after the last line too", "1\f\r\nlast", "2", "1\f\r\n2\r\nlast\r\n", {1, 1, 1, 1}},
      {"empty lines survive", "\r\n\f\r\n", "\r\n", "\r\n\f\r\n\r\n", {1, 1}},
  };
  for (const auto& test : cases) {
    TextLines odd(test.odd);
    TextLines even(test.even);
    TextOutput output;
    std::vector<int> progress;
    const int pages = mergeManual(odd, even, output, [&](int count) { progress.push_back(count); });
    EXPECT_EQ(output.text, test.joined) << test.what;
    EXPECT_EQ(progress, test.progress) << test.what;
    EXPECT_EQ(pages, progress.empty() ? 0 : progress.back()) << test.what;
  }
}

}  // namespace
}  // namespace manjoin
