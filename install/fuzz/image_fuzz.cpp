#include "install/fuzz/image_fuzz.h"

#include <algorithm>
#include <cstdlib>

#include "install/interpreter.h"
#include "install/product/product_image.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace install::fuzz {
namespace {

constexpr uint64_t STEP_LIMIT = 20000;

ScriptImage imageFrom(std::span<const uint8_t> input) {
  ScriptImage image(productScriptImage());
  const size_t laid = std::min(input.size(), static_cast<size_t>(SCRIPT_IMAGE_SIZE));
  std::copy_n(input.begin(), laid, image.bytes().begin());
  return image;
}

void typeKeys(platform::ScriptedKeys& keys, std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0 && i + 1 < bytes.size()) {
      keys.push(platform::KeyEvent{0, bytes[++i]});
    } else {
      keys.push(platform::KeyEvent{bytes[i], 0});
    }
  }
}

}  // namespace

void runImageInput(std::span<const uint8_t> input) {
  const ScriptImage image = imageFrom(input);
  platform::TempDirectory drive;
  const auto vm = platform::VirtualMachine::onDirectory(drive.path());
  if (input.size() > static_cast<size_t>(SCRIPT_IMAGE_SIZE)) typeKeys(vm->keys(), input.subspan(SCRIPT_IMAGE_SIZE));
  const platform::Program program = [&image](platform::Machine& machine, const std::string& tail) {
    return runInstaller(machine, image, tail, RunLimits{STEP_LIMIT});
  };
  try {
    // INSTALL reports every failure in a panel: one that reaches the run-time's report
    // is a fault like a crash.
    if (vm->run(program).end == platform::RunOutcome::End::Failure) std::abort();
  } catch (const StepLimitReached&) {
    // A script that loops for ever without waiting is the script's own affair.
  }
}

}  // namespace install::fuzz
