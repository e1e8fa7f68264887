/*
 * Fills its text and size caches on first use, from const methods, so threads sharing one object
 * need a lock around it.
 */
#include "platform/terminal/formatted_capability.h"

#include "platform/terminal/terminal_capabilities.h"

namespace platform {

// The table's size is read from capability_ after the move, so that member must stay declared
// before table_; an empty capability gets no table.
FormattedCapability::FormattedCapability(std::string capability, int firstLimit, int secondLimit)
    : capability_(std::move(capability)), firstLimit_(firstLimit), secondLimit_(secondLimit),
      table_(capability_.empty() ? 0 : static_cast<size_t>(firstLimit) * static_cast<size_t>(secondLimit)),
      sizes_(table_.size()) {}

std::string FormattedCapability::formatted(int first, int second) const {
  return parameterised(capability_, first, second);
}

const std::string& FormattedCapability::other(int first, int second) const {
  // The unsigned cast keeps a negative second from spreading its sign over first: (1, -1) gives
  // 0x1FFFFFFFF.
  const auto [place, fresh] = others_.try_emplace((int64_t{first} << 32) | static_cast<uint32_t>(second));
  if (fresh) place->second = formatted(first, second);
  return place->second;
}

// A text too long for its size's place keeps 0 there and is measured each time.
size_t FormattedCapability::sizeFormatted(int first, int second) const {
  const size_t size = (*this)(first, second).size();
  if (size <= UINT16_MAX) sizes_[indexOf(first, second)] = static_cast<uint16_t>(size);
  return size;
}

}  // namespace platform
