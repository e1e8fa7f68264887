#include "platform/terminal/formatted_capability.h"

#include "platform/terminal/terminal_capabilities.h"

namespace platform {

FormattedCapability::FormattedCapability(std::string capability, int firsts, int seconds)
    : capability_(std::move(capability)), firsts_(firsts), seconds_(seconds) {}

const std::string& FormattedCapability::operator()(int first, int second) const {
  if (capability_.empty()) return capability_;
  if (first < 0 || first >= firsts_ || second < 0 || second >= seconds_) {
    uncached_ = parameterised(capability_, first, second);
    return uncached_;
  }
  if (formatted_.empty()) formatted_.resize(static_cast<size_t>(firsts_) * static_cast<size_t>(seconds_));
  std::string& text = formatted_[static_cast<size_t>(first) * static_cast<size_t>(seconds_) + static_cast<size_t>(second)];
  if (text.empty()) text = parameterised(capability_, first, second);
  return text;
}

}  // namespace platform
