/*
 * Runs the built-in product script through the interpreter; runToEnding reports a quit as
 * InstallEnding::Quit, while run lets its ProgramEnd pass to the caller.
 */
#include "install/install.h"

#include "install/interpreter.h"
#include "install/product/product_image.h"

namespace install {

InstallEnding runToEnding(platform::Machine& machine, const std::string& commandTail) {
  const ScriptImage image(productScriptImage());
  return runInstallation(machine, image, commandTail);
}

int run(platform::Machine& machine, const std::string& commandTail) {
  const ScriptImage image(productScriptImage());
  return runInstaller(machine, image, commandTail);
}

}  // namespace install
