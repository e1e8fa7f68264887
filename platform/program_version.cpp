#include "platform/program_version.h"

namespace platform {

std::string versionText(std::string_view programName) {
  return std::string(programName) + " (ZORTA companion tools) " + std::string(buildVersion()) + "\n";
}

}  // namespace platform
