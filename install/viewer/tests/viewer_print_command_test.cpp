// The viewer's printout to a real print command on this host: a command that fails or
// does not end in time brings the printer panel, whose retry hands the whole file to a
// fresh run of the command.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "install/install_run.h"
#include "install/tests/install_fixture.h"
#include "install/viewer/viewer.h"
#include "platform/host/host_devices.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace install {
namespace {

using platform::Port;

// The headless PC with LPT1 fed to `command` and the count 1 (half a second) as its BIOS
// time-out; its DOS opens devices through the same host ports.
class CommandPortViewing {
 public:
  explicit CommandPortViewing(const std::string& command)
      : vm_(platform::VirtualMachine::onDirectory(drive_.path())), devices_(lpt1Fed(command), vm_->bios()),
        dos_(vm_->dos().config(), devices_, vm_->clock()),
        machine_(vm_->screen(), vm_->machine().keyboard, vm_->clock(), vm_->speaker(), vm_->bios(), dos_, devices_,
                 vm_->exec()),
        run_(machine_, image_), screens_(*vm_) {
    testing::useProductMessages(image_);
    vm_->bios().setPrinterTimeout(1, 1);
  }

  const platform::TempDirectory& drive() const { return drive_; }

  // Views a file of a few lines with the keys; whether the printer panel stood on the
  // screen at each key the viewer took.
  std::vector<bool> view(std::string_view keys) {
    drive_.write("README.TXT", FILE_TEXT);
    vm_->type(keys);
    viewTextFile(run_, "C:\\README.TXT");
    std::vector<bool> panelAtKey;
    for (size_t key = 1; key <= screens_.keysTaken(); ++key) {
      panelAtKey.push_back(testing::showsPanelTitle(screens_.atKey(key), "Printer error"));
    }
    return panelAtKey;
  }

  static constexpr std::string_view FILE_TEXT = "Range  Drop\r\n  100   2.5\r\n";
  static constexpr std::string_view PRINTOUT = "Range  Drop\r\n  100   2.5\r\n\f\r\n";

 private:
  static platform::PortTargets lpt1Fed(const std::string& command) {
    platform::PortTargets targets;
    targets[static_cast<int>(Port::LPT1)] = platform::PortTarget{platform::PortTarget::Kind::Command, command};
    return targets;
  }

  platform::TempDirectory drive_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  platform::HostDevices devices_;
  platform::Dos dos_;
  platform::Machine machine_;
  ScriptImage image_;
  InstallRun run_;
  platform::KeyScreens screens_;
};

TEST(ViewerPrintCommand, ACommandThatFailsBringsThePanelAndARetryRunsItAgainOnTheWholeFile) {
  platform::TempDirectory out;
  CommandPortViewing f("cat >>'" + out.file("jobs") + "'; exit 1");
  // F8, A, the panel (Enter), the panel again (Esc), Esc.
  EXPECT_EQ(f.view("{F8}a{Enter}{Esc}{Esc}"), (std::vector<bool>{false, false, true, true, false}));
  const std::string once(CommandPortViewing::PRINTOUT);
  EXPECT_EQ(out.read("jobs"), once + once) << "each run had the whole file";
}

TEST(ViewerPrintCommand, ACommandThatNeverReadsTimesOutAsTheBiosCountSays) {
  CommandPortViewing f("exec sleep 1000");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(f.view("{F8}a{Esc}{Esc}"), (std::vector<bool>{false, false, true, false}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "waited as for the count 20";
}

}  // namespace
}  // namespace install
