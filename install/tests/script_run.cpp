/*
 * Assembles a script's source and runs INSTALL on it in a virtual machine that each run() builds
 * anew. The drives, the adapter, the exec answers and the hooks are set on the ScriptRun
 * beforehand and come into play when run() makes the machine. The screens and the recorded exec
 * calls are there to examine afterwards, so run() must come before a look at the machine or its
 * screens, whose pointers are null until then.
 */
#include "install/tests/script_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "install/interpreter.h"
#include "install/tests/install_fixture.h"
#include "tools/script_language/script_assembler.h"

namespace install::testing {
namespace {

// Stands in for the exec so that a test can say how a program ends (a signal, a code).
class AnsweringExec : public platform::Exec {
 public:
  AnsweringExec(const std::vector<platform::ExecResult>& answers,
                std::vector<std::pair<std::string, std::string>>& calls)
      : answers_(answers), calls_(calls) {}
  platform::ExecResult run(std::string_view program, std::string_view commandTail) override {
    calls_.emplace_back(std::string(program), std::string(commandTail));
    // The call is recorded first, so the count is at least 1: with two answers, calls 1, 2 and 3
    // get answers 0, 1 and 1. The list must not be empty, or the index would wrap; run() makes
    // this exec only when there are answers.
    return answers_[std::min(calls_.size(), answers_.size()) - 1];
  }

 private:
  const std::vector<platform::ExecResult>& answers_;
  std::vector<std::pair<std::string, std::string>>& calls_;
};

}  // namespace

ScriptImage assembledScript(std::string_view source) {
  const script_language::Assembly assembly = script_language::assemble(source);
  std::string problems;
  for (const auto& error : assembly.errors) problems += std::to_string(error.line) + ": " + error.message + "\n";
  // EXPECT rather than ASSERT, which gtest allows only in void functions; after a failure the
  // blank image lets the caller go on.
  EXPECT_TRUE(assembly.image) << problems;
  ScriptImage image = assembly.image.value_or(ScriptImage{});
  useProductMessages(image);
  return image;
}

ScriptRun::ScriptRun(std::string_view source) : image_(assembledScript(source)) {
  config_.drives[2] = platform::DriveMapping{drive_.path(), "", std::nullopt};
  config_.startDirectory = drive_.path();
}

std::string ScriptRun::mapDrive(char letter, std::optional<uint64_t> freeBytes) {
  const std::string name = std::string("drive-") + letter;
  drive_.makeDirectory(name);
  // The letter must be a capital: 'A' gives index 0 and 'D' index 3, beside C: at 2.
  config_.drives[static_cast<size_t>(letter - 'A')] = platform::DriveMapping{drive_.file(name), "", freeBytes};
  return drive_.file(name);
}

platform::RunOutcome ScriptRun::run(std::string_view keys, const std::string& commandTail) {
  vm_ = std::make_unique<platform::VirtualMachine>(config_, monochromeAdapter_);
  screens_ = std::make_unique<platform::KeyScreens>(*vm_);
  screens_->onKey([this](size_t key, const platform::Screen&) {
    if (onKey_) onKey_(key, *vm_);
  });
  vm_->type(keys);
  if (onBegin_) onBegin_(*vm_);
  if (execAnswers_.empty()) {
    return vm_->run(
        [this](platform::Machine& machine, const std::string& tail) { return runInstaller(machine, image_, tail); },
        commandTail);
  }
  AnsweringExec exec(execAnswers_, execCalls_);
  platform::Machine& real = vm_->machine();
  return vm_->run(
      [&](platform::Machine&, const std::string& tail) {
        // The real machine's parts with the exec alone exchanged; INSTALL gets this machine, not
        // the one passed in.
        platform::Machine machine(real.screen, real.keyboard, real.clock, real.speaker, real.bios, real.dos,
                                  real.devices, exec);
        return runInstaller(machine, image_, tail);
      },
      commandTail);
}

bool ScriptRun::panelTitleAtKey(size_t key, std::string_view title) const {
  return showsPanelTitle(screens_->atKey(key), title);
}

}  // namespace install::testing
