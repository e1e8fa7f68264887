#include "manjoin/manual_merge.h"

namespace manjoin {

namespace {

constexpr char FORM_FEED = '\f';

// A half with one line of look-ahead, so that its end is known before a cycle starts.
class Half {
 public:
  explicit Half(ManualLines& lines) : lines_(lines) {}

  bool atEnd() {
    if (!ended_ && !pending_) {
      pending_ = lines_.readLine(next_);
      ended_ = !pending_;
    }
    return ended_;
  }

  // Copies one page; true when it ended with a form-feed line.
  bool copyPage(ManualOutput& output) {
    while (!atEnd()) {
      const bool pageEnd = next_.find(FORM_FEED) != std::string_view::npos;
      output.writeLine(next_);
      pending_ = false;
      if (pageEnd) return true;
    }
    return false;
  }

 private:
  ManualLines& lines_;
  std::string_view next_;
  bool pending_ = false;
  bool ended_ = false;
};

}  // namespace

int mergeManual(ManualLines& oddLines, ManualLines& evenLines, ManualOutput& output, const PageProgress& progress) {
  Half odd(oddLines);
  Half even(evenLines);
  int pageCount = 0;
  while (!odd.atEnd() || !even.atEnd()) {
    for (Half* half : {&odd, &even}) {
      if (half->copyPage(output)) ++pageCount;
      if (progress) progress(pageCount);
    }
  }
  return pageCount;
}

}  // namespace manjoin
