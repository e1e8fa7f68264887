/*
 * Cuts a stored name to its last part, refuses device names, and gives the rest its DOS form.
 */
#include "install/packed/member_name.h"

#include "platform/dos_names.h"

namespace install {

std::optional<std::string> memberFileName(std::string_view storedName) {
  const std::string name = platform::splitAtName(storedName).name;
  if (platform::isDeviceName(name)) return std::nullopt;
  return platform::dosName(name);
}

}  // namespace install
