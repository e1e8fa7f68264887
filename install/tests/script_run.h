#pragma once
// A script written as source, assembled with the product's message table, and run by
// INSTALL on the headless PC: drive C: a fresh directory that is also the current one,
// further drives on request.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/image/script_image.h"
#include "platform/dos/dos.h"
#include "platform/exec.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace install::testing {

// The image of `source`, its message table the product's. Fails the test on a problem.
ScriptImage assembledScript(std::string_view source);

class ScriptRun {
 public:
  explicit ScriptRun(std::string_view source);

  const platform::TempDirectory& drive() const { return drive_; }
  // Maps another drive letter to a fresh directory below the test's own ("A", "D").
  std::string mapDrive(char letter, std::optional<uint64_t> freeBytes = std::nullopt);
  platform::DosConfig& config() { return config_; }
  // The PC has a monochrome adapter (video mode 7).
  void useMonochromeAdapter() { monochromeAdapter_ = true; }
  ScriptImage& image() { return image_; }
  // Programs run answer with these in turn, the last one for ever, instead of starting
  // anything (the exec is then a stand-in that records the calls).
  void answerExec(std::vector<platform::ExecResult> answers) { execAnswers_ = std::move(answers); }
  const std::vector<std::pair<std::string, std::string>>& execCalls() const { return execCalls_; }

  // Called as each key is taken (from 1), after the screen was kept: a test changes the
  // machine there as the user would between two keys (another disk in the drive).
  void onKey(std::function<void(size_t key, platform::VirtualMachine& vm)> act) { onKey_ = std::move(act); }

  // Called once the machine is made, before INSTALL starts: a test sets DOS up there (a
  // service hook that plays another program, or a fault).
  void whenRunBegins(std::function<void(platform::VirtualMachine& vm)> act) { onBegin_ = std::move(act); }

  // Runs INSTALL with the keys and the command tail until it ends or waits with no keys left.
  platform::RunOutcome run(std::string_view keys = {}, const std::string& commandTail = {});

  platform::VirtualMachine& vm() { return *vm_; }
  platform::Screen& screen() { return vm_->screen(); }
  // The screens as the user saw them when each key (from 1) was taken.
  const platform::KeyScreens& screens() const { return *screens_; }
  size_t keysTaken() const { return screens_->keysTaken(); }
  // Whether a panel or notice frame row with this title text was on screen at that key.
  bool panelTitleAtKey(size_t key, std::string_view title) const;

 private:
  platform::TempDirectory drive_;
  ScriptImage image_;
  platform::DosConfig config_;
  bool monochromeAdapter_ = false;
  std::unique_ptr<platform::VirtualMachine> vm_;
  std::unique_ptr<platform::KeyScreens> screens_;
  std::function<void(size_t, platform::VirtualMachine&)> onKey_;
  std::function<void(platform::VirtualMachine&)> onBegin_;
  std::vector<platform::ExecResult> execAnswers_;
  std::vector<std::pair<std::string, std::string>> execCalls_;
};

}  // namespace install::testing
