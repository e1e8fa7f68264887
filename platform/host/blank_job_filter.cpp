/*
 * Puts a stream in front of another that keeps blanks and backspaces in heldBack_ until other
 * output arrives, then sends them on ahead of it. From then on marked_ stays set and everything
 * passes straight through.
 */
#include "platform/host/blank_job_filter.h"

#include <string>

namespace platform {
namespace {

class BlankJobFilter : public PortStream {
 public:
  explicit BlankJobFilter(std::unique_ptr<PortStream> stream) : stream_(std::move(stream)) {}

  PortWrite write(std::string_view bytes) override {
    if (!marked_ && leavesNoMark(bytes)) {
      heldBack_ += bytes;
      // Reported as taken, though the stream behind has not seen it.
      return PortWrite{bytes.size(), PrinterCondition::Ready};
    }
    marked_ = true;
    while (!heldBack_.empty()) {
      const PortWrite earlier = stream_->write(heldBack_);
      // Only what was taken is removed, so after a fault the next write resumes there. The new
      // bytes count as not accepted, and the caller must send them again.
      heldBack_.erase(0, earlier.accepted);
      if (earlier.condition != PrinterCondition::Ready) return PortWrite{0, earlier.condition};
    }
    return stream_->write(bytes);
  }

  PrinterCondition close() override {
    heldBack_.clear();
    return stream_->close();
  }

  bool holdsJob() const override { return stream_->holdsJob(); }

 private:
  std::unique_ptr<PortStream> stream_;
  bool marked_ = false;
  std::string heldBack_;
};

}  // namespace

bool leavesNoMark(std::string_view bytes) { return bytes.find_first_not_of(" \b") == std::string_view::npos; }

std::unique_ptr<PortStream> withoutBlankJobs(std::unique_ptr<PortStream> stream) {
  return std::make_unique<BlankJobFilter>(std::move(stream));
}

}  // namespace platform
