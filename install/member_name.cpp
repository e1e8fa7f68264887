/*
 * Drops drive and directories from a stored name, so C:\DIR\A.TXT is judged as A.TXT, and gives
 * nothing for a device name.
 */
#include "install/member_name.h"

#include "platform/dos_names.h"

namespace install {

std::optional<std::string> memberFileName(std::string_view storedName) {
  const size_t lastSeparator = storedName.find_last_of("\\/:");
  const std::string_view name = lastSeparator == std::string_view::npos ? storedName : storedName.substr(lastSeparator + 1);
  if (platform::deviceName(name)) return std::nullopt;
  return platform::dosName(name);
}

}  // namespace install
