/*
 * Looks up each parameter pair in a map and formats the capability only on a miss.
 */
#include "platform/terminal/formatted_capability.h"

#include "platform/terminal/terminal_capabilities.h"

namespace platform {

FormattedCapability::FormattedCapability(std::string capability) : capability_(std::move(capability)) {}

const std::string& FormattedCapability::operator()(int first, int second) const {
  if (capability_.empty()) return capability_;
  const int64_t key = (int64_t{first} << 32) | static_cast<uint32_t>(second);
  const auto [place, fresh] = formatted_.try_emplace(key);
  if (fresh) place->second = parameterised(capability_, first, second);
  // Later insertions do not move map elements, so callers may keep views of this string.
  return place->second;
}

}  // namespace platform
