#include "manjoin/manual_merge.h"

namespace manjoin {

std::string_view ManualLines::readWholeLines(bool& pageEnd) {
  pageEnd = false;
  return {};
}

namespace {

constexpr char FORM_FEED = '\f';

// A half with one line of look-ahead, so that its end is known before a cycle starts.
class Half {
 public:
  explicit Half(ManualLines& lines) : lines_(lines) {}

  bool atEnd() {
    if (!ended_ && !pending_) readOneLine();
    return ended_;
  }

  // Copies one page; true when it ended with a form-feed line. Whole lines go as they
  // stand; a line read on its own (the look-ahead, one with another line end, one across
  // the reader's buffers) gets its CR LF written after it.
  bool copyPage(ManualOutput& output) {
    for (;;) {
      if (pending_) {
        pending_ = false;
        output.writeLine(next_);
        if (next_.find(FORM_FEED) != std::string_view::npos) return true;
        continue;
      }
      if (ended_) return false;
      bool pageEnd = false;
      const std::string_view lines = lines_.readWholeLines(pageEnd);
      if (lines.empty()) {
        readOneLine();
        continue;
      }
      if (lines_.wholeLinesStay()) {
        output.writeLinesInPlace(lines);
      } else {
        output.writeWholeLines(lines);
      }
      if (pageEnd) return true;
    }
  }

 private:
  void readOneLine() {
    pending_ = lines_.readLine(next_);
    ended_ = !pending_;
  }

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
