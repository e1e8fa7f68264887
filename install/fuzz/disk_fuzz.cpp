#include "install/fuzz/disk_fuzz.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "install/install.h"
#include "install/interpreter.h"
#include "install/product/product_image.h"
#include "platform/startup_error.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace install::fuzz {
namespace {

constexpr uint64_t STEP_LIMIT = 20000;
// The installation with the manual and no printer, then answers for the panels a damaged
// disk brings: retries and escapes, so both ways out of a panel are taken.
constexpr const char* KEYS = "{Enter}n{Enter}{Enter}y{Enter}{Enter}{Esc}{Enter}{Esc}{Enter}{Esc}";

}  // namespace

size_t runDiskImageInput(std::span<const uint8_t> input) {
  const platform::TempDirectory place;
  place.makeDirectory("C");
  {
    std::ofstream image(place.file("disk.img"), std::ios::binary);
    image.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  platform::DosConfig config;
  config.drives[0] = platform::DriveMapping{place.file("disk.img"), "", std::nullopt};
  config.drives[2] = platform::DriveMapping{place.file("C"), "", std::nullopt};
  config.startPath = "A:\\";
  std::unique_ptr<platform::VirtualMachine> vm;
  try {
    vm = std::make_unique<platform::VirtualMachine>(config);
  } catch (const platform::StartupError&) {
    return 0;  // refused with its one line, as a user would be told
  }
  vm->type(KEYS);
  const ScriptImage image(productScriptImage());
  const platform::Program program = [&image](platform::Machine& machine, const std::string& tail) {
    return runInstaller(machine, image, tail, RunLimits{STEP_LIMIT});
  };
  try {
    // INSTALL reports every failure of the disk in a panel: one that reaches the
    // run-time's report is a fault like a crash.
    if (vm->run(program).end == platform::RunOutcome::End::Failure) std::abort();
  } catch (const StepLimitReached&) {
    std::abort();  // the product's script never loops without waiting for a key
  }
  std::error_code error;
  size_t installed = 0;
  for (auto entry = std::filesystem::directory_iterator(place.file("C/ZORTA330"), error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    ++installed;
  }
  return installed;
}

}  // namespace install::fuzz
