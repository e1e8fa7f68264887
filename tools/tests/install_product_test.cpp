// INSTALL with the product's script, from its install disk up to the destination question,
// with LPTPICK run from the disk on the same screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "install/install.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"
#include "tools/program_registry.h"

namespace tools {
namespace {

using platform::RunOutcome;

std::string sample(const std::string& name) {
  std::ifstream file(std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
std::string trimmed(const platform::Screen& screen, int row) { return trimmed(screen.rowText(row)); }
// The inside of the script's panel windows, columns 12 to 66.
std::string inPanel(const platform::Screen& screen, int row) { return trimmed(screen.rowText(row).substr(11, 55)); }

// Drive A: the install disk (LPTPICK and what it needs), the current directory.
class ProductRun {
 public:
  ProductRun() {
    disk_.write("LPTPICK.EXE", "stand-in for the program");
    disk_.write("PRINTERS.DAT", sample("lptpick/PRINTERS.DAT"));
    disk_.write("ZORTA.EXE", sample("ZORTA.EXE"));
    platform::DosConfig config;
    config.drives[0] = platform::DriveMapping{disk_.path(), "", std::nullopt};
    config.drives[2] = platform::DriveMapping{c_.path(), "", std::nullopt};
    config.startDirectory = disk_.path();
    vm_ = std::make_unique<platform::VirtualMachine>(config);
    registerChildPrograms(vm_->exec());
    vm_->keys().setKeyListener([this](platform::KeyEvent) {
      shown_.push_back(vm_->screen());
      vm_->devices().keyPressed();
    });
  }

  RunOutcome run(std::string_view keys) {
    vm_->type(keys);
    return vm_->run(install::run);
  }
  platform::VirtualMachine& vm() { return *vm_; }
  const platform::Screen& shownAtKey(size_t n) const { return shown_.at(n); }
  size_t keysTaken() const { return shown_.size(); }
  const platform::TempDirectory& disk() const { return disk_; }

 private:
  platform::TempDirectory disk_;
  platform::TempDirectory c_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  std::vector<platform::Screen> shown_;
};

TEST(InstallProduct, TitleThenPrinterQuestionThenLptpickThenTheDestination) {
  ProductRun run;
  // Enter on the title, Y, Enter to load LPTPICK; in LPTPICK the first maker and model,
  // yes for LPT1 and a key for its farewell; then Escape at the destination.
  const RunOutcome outcome = run.run("{Enter}y{Enter}{Enter}{Enter}y{Enter}{Esc}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  ASSERT_EQ(run.keysTaken(), 8u);

  const platform::Screen& title = run.shownAtKey(0);
  EXPECT_EQ(title.rowText(15).substr(27, 23), "I N S T A L L A T I O N");
  EXPECT_EQ(title.rowText(8).substr(46, 7), "INSTALL");

  const platform::Screen& question = run.shownAtKey(1);
  EXPECT_EQ(trimmed(question, 1), "ZORTA Small Arms Exterior Ballistics v3.30 Installation");
  EXPECT_EQ(inPanel(question, 16), "Configure ZORTA now? [Y]es or No");

  const platform::Screen& explained = run.shownAtKey(2);
  EXPECT_EQ(inPanel(explained, 8), "utility LPTPICK.EXE.");

  // LPTPICK's own screens, then its assignment in the disk's ZORTA.EXE.
  EXPECT_EQ(run.vm().exec().calls().size(), 1u);
  EXPECT_EQ(run.vm().exec().calls()[0].program, "A:\\LPTPICK.EXE");
  EXPECT_NE(run.disk().read("ZORTA.EXE"), sample("ZORTA.EXE"));

  // The bars are back over what LPTPICK left, and the destination is asked for.
  const platform::Screen& destination = run.shownAtKey(7);
  EXPECT_EQ(trimmed(destination, 1), "ZORTA Small Arms Exterior Ballistics v3.30 Installation");
  EXPECT_EQ(inPanel(destination, 7), "*** Selecting Destination Disk/Directory ***");
  EXPECT_EQ(destination.rowText(13).substr(29, 20), "C:\\ZORTA330         ");
  EXPECT_TRUE(destination.cursorVisible());
}

TEST(InstallProduct, NoAtThePrinterQuestionExplainsHowToConfigureLater) {
  ProductRun run;
  run.run("{Enter}n{Enter}{Esc}");
  ASSERT_EQ(run.keysTaken(), 4u);
  EXPECT_EQ(inPanel(run.shownAtKey(2), 7), "ZORTA will not be able to print trajectory");
  EXPECT_TRUE(run.vm().exec().calls().empty());
  EXPECT_EQ(inPanel(run.shownAtKey(3), 7), "*** Selecting Destination Disk/Directory ***");
}

TEST(InstallProduct, RunFromASubdirectoryLptpickComesFromThere) {
  ProductRun run;
  run.disk().makeDirectory("SETUP");
  run.disk().write("SETUP/LPTPICK.EXE", "stand-in");
  run.disk().write("SETUP/PRINTERS.DAT", sample("lptpick/PRINTERS.DAT"));
  run.disk().write("SETUP/ZORTA.EXE", sample("ZORTA.EXE"));
  ASSERT_EQ(run.vm().dos().changeDirectory("A:\\SETUP"), platform::DosError::None);
  run.run("{Enter}y{Enter}{Esc}{Esc}");
  ASSERT_FALSE(run.vm().exec().calls().empty());
  EXPECT_EQ(run.vm().exec().calls()[0].program, "A:\\SETUP\\LPTPICK.EXE");
}

}  // namespace
}  // namespace tools
