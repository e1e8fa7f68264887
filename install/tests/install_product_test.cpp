// INSTALL with the product's script from its install disk, end to end on the headless PC:
// LPTPICK run from the disk on the same screen, the program files and the manual copied
// into the destination, the farewell window, and the ways a user leaves or goes wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "install/install.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_stamp.h"
#include "platform/virtual/file_size_limit.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_reader.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"
#include "tools/program_registry.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::RunOutcome;
using platform::trim;
using Names = std::set<std::string>;

std::string sample(const std::string& name) {
  std::ifstream file(std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The inside of the script's panel windows, columns 12 to 66.
std::string inPanel(const platform::Screen& screen, int row) { return trim(textAt(screen, row, 12, 55)); }

// The date every file of the install disk carries.
const platform::DosStamp RELEASED = platform::packStamp({1998, 3, 30, 0}, {3, 30, 0, 0});

time_t modified(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mtime;
}

// A file's date and time as DOS keeps it, to the even second.
platform::DosStamp dosStamp(const std::string& path) { return platform::stampOfHostTime(modified(path)); }

const Names PROGRAM_FILES = {"ZTREADME.BAT", "ZORTA.EXE", "LPTPICK.EXE", "PRINTERS.DAT", "SAMPLE.TJ1",
                             "AMMO.DAT",     "M.NDX",     "D.NDX",       "ARCLIST.EXE",  "FIX.BAT"};
const Names DOCUMENTATION = {"MANJOIN.EXE", "ZORTAODD.DOC", "ZORTAEVN.DOC", "ZTNOTES.DOC"};

Names with(Names names, const Names& more) {
  names.insert(more.begin(), more.end());
  return names;
}

// Drive A: the install disk as tools/sample_data makes it (the programs as stand-ins: on
// this PC LPTPICK.EXE runs our LPTPICK in-process), every file dated as released; drive
// C: empty. INSTALL starts in A:\ or a directory of A:.
class ProductRun {
 public:
  ProductRun() {
    for (const char* program : {"INSTALL.EXE", "LPTPICK.EXE", "ARCLIST.EXE", "MANJOIN.EXE"}) {
      disk_.write(program, std::string("stand-in for ") + program);
    }
    disk_.write("ZORTA.EXE", sample("ZORTA.EXE"));
    disk_.write("PRINTERS.DAT", sample("lptpick/PRINTERS.DAT"));
    disk_.write("ZORTAODD.DOC", sample("manjoin/ZORTAODD.DOC"));
    disk_.write("ZORTAEVN.DOC", sample("manjoin/ZORTAEVN.DOC"));
    const std::string ownFiles = std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/install_disk";
    for (const auto& entry : fs::directory_iterator(ownFiles)) {
      fs::copy_file(entry.path(), disk_.file(entry.path().filename().string()));
    }
    for (const auto& entry : fs::directory_iterator(disk_.path())) date(entry.path().string());
  }

  RunOutcome run(std::string_view keys, const std::string& startDirectory = "A:\\") {
    platform::DosConfig config;
    config.drives[0] = platform::DriveMapping{disk_.path(), "", std::nullopt};
    config.drives[2] = platform::DriveMapping{c_.path(), "", std::nullopt};
    config.startDirectory = disk_.path();
    vm_ = std::make_unique<platform::VirtualMachine>(config);
    registerChildPrograms(vm_->exec());
    screens_ = std::make_unique<platform::KeyScreens>(*vm_);
    EXPECT_EQ(vm_->dos().changeDirectory(startDirectory), platform::DosError::None);
    vm_->type(keys);
    return vm_->run(install::run);
  }

  void date(const std::string& path) const {
    const timespec times[2] = {platform::hostTimeOfStamp(RELEASED), platform::hostTimeOfStamp(RELEASED)};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  }

  Names installed(const std::string& directory = "ZORTA330") const {
    Names names;
    if (!fs::is_directory(c_.file(directory))) return names;
    for (const auto& entry : fs::directory_iterator(c_.file(directory))) names.insert(entry.path().filename().string());
    return names;
  }

  platform::VirtualMachine& vm() { return *vm_; }
  // The screens as the user saw them when each key (from 1) was taken.
  const platform::KeyScreens& screens() const { return *screens_; }
  size_t keysTaken() const { return screens_->keysTaken(); }
  // The screens on which a panel's title row held `title`.
  size_t panelsTitled(std::string_view title) const {
    size_t count = 0;
    for (size_t key = 1; key <= keysTaken(); ++key) {
      count += screens_->atKey(key).rowText(17).find(title) != std::string::npos ? 1 : 0;
    }
    return count;
  }
  const platform::TempDirectory& disk() const { return disk_; }
  const platform::TempDirectory& c() const { return c_; }

 private:
  platform::TempDirectory disk_;
  platform::TempDirectory c_;
  std::unique_ptr<platform::VirtualMachine> vm_;
  std::unique_ptr<platform::KeyScreens> screens_;
};

// Enter on the title, Y to configure the printer, Enter to load LPTPICK; in LPTPICK the
// first maker and model, yes for LPT1 and a key for its farewell.
constexpr std::string_view WITH_PRINTER = "{Enter}y{Enter}{Enter}{Enter}y{Enter}";
constexpr std::string_view WITHOUT_PRINTER = "{Enter}n{Enter}";

TEST(InstallProduct, TheWholeInstallationWithThePrinterChosenAndTheManual) {
  ProductRun run;
  // The default destination, the manual too, and Enter on the completion text.
  const RunOutcome outcome = run.run(std::string(WITH_PRINTER) + "{Enter}y{Enter}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_EQ(run.keysTaken(), 10u);

  const platform::Screen& title = run.screens().atKey(1);
  EXPECT_EQ(title.rowText(15).substr(27, 23), "I N S T A L L A T I O N");
  EXPECT_EQ(inPanel(run.screens().atKey(2), 16), "Configure ZORTA now? [Y]es or No");
  EXPECT_EQ(inPanel(run.screens().atKey(3), 8), "utility LPTPICK.EXE.");
  ASSERT_EQ(run.vm().exec().calls().size(), 1u);
  EXPECT_EQ(run.vm().exec().calls()[0].program, "A:\\LPTPICK.EXE");
  const platform::Screen& destination = run.screens().atKey(8);
  EXPECT_EQ(trim(destination.rowText(1)), "ZORTA Small Arms Exterior Ballistics v3.30 Installation");
  EXPECT_EQ(inPanel(destination, 7), "*** Selecting Destination Disk/Directory ***");
  EXPECT_EQ(destination.rowText(13).substr(29, 20), "C:\\ZORTA330         ");
  EXPECT_EQ(inPanel(run.screens().atKey(9), 10), "Copy documentation to C:\\ZORTA330 ? (Y/N)");
  const platform::Screen& completed = run.screens().atKey(10);
  EXPECT_EQ(inPanel(completed, 10), "ZORTA installation to C:\\ZORTA330 completed.");
  EXPECT_EQ(completed.rowText(12).substr(29, 19),
            " \xA0"
            "All Files Copied ");

  // Every file of the product and of the manual, with the disk's dates; the printer
  // LPTPICK assigned went into the disk's ZORTA.EXE, and so into the installed one.
  EXPECT_EQ(run.installed(), with(PROGRAM_FILES, DOCUMENTATION));
  for (const std::string& name : run.installed()) {
    EXPECT_EQ(run.c().read("ZORTA330/" + name), run.disk().read(name)) << name;
    EXPECT_EQ(dosStamp(run.c().file("ZORTA330/" + name)), dosStamp(run.disk().file(name))) << name;
    if (name != "ZORTA.EXE") {
      EXPECT_EQ(modified(run.disk().file(name)), platform::hostTimeOfStamp(RELEASED).tv_sec) << name;
    }
  }
  EXPECT_NE(run.disk().read("ZORTA.EXE"), sample("ZORTA.EXE"));

  // The farewell window stays, and DOS is left in the installation directory.
  const platform::Screen& farewell = run.vm().screen();
  EXPECT_EQ(farewell.rowText(2).substr(0, 50), "      INSTALL has exited in the                   ");
  EXPECT_EQ(trim(farewell.rowText(3)), "C:\\ZORTA330");
  EXPECT_EQ(farewell.cell(3, 20).attribute, 0x1E);
  EXPECT_EQ(trim(farewell.rowText(5)), "Enter ZORTA to run ZORTA.");
  EXPECT_EQ(trim(farewell.rowText(7)), "LPTPICK to configure ZORTA");
  for (int row = 10; row <= platform::SCREEN_ROWS; ++row) EXPECT_EQ(trim(farewell.rowText(row)), "") << row;
  EXPECT_TRUE(farewell.cursorVisible());
  EXPECT_EQ(run.vm().dos().currentPath(), "C:\\ZORTA330");
}

TEST(InstallProduct, NoToThePrinterAndToTheManualCopiesOnlyTheProgramFiles) {
  ProductRun run;
  const RunOutcome outcome = run.run(std::string(WITHOUT_PRINTER) + "{Enter}n{Enter}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  ASSERT_EQ(run.keysTaken(), 6u);
  EXPECT_EQ(inPanel(run.screens().atKey(3), 7), "ZORTA will not be able to print trajectory");
  EXPECT_TRUE(run.vm().exec().calls().empty());
  EXPECT_EQ(run.installed(), PROGRAM_FILES);
  EXPECT_EQ(run.disk().read("ZORTA.EXE"), sample("ZORTA.EXE"));
  EXPECT_EQ(run.vm().dos().currentPath(), "C:\\ZORTA330");
}

TEST(InstallProduct, EscapeAtTheDestinationCopiesNothingAndLeavesTheCurrentDirectory) {
  ProductRun run;
  const RunOutcome outcome = run.run(std::string(WITHOUT_PRINTER) + "{Esc}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_TRUE(fs::is_empty(run.c().path()));
  EXPECT_EQ(run.vm().dos().currentPath(), "A:\\");
  for (int row = 1; row <= platform::SCREEN_ROWS; ++row) EXPECT_EQ(trim(run.vm().screen().rowText(row)), "") << row;
}

TEST(InstallProduct, ASecondInstallationAsksAboutEveryFileAndNoKeepsTheOldOne) {
  ProductRun run;
  ASSERT_EQ(run.run(std::string(WITHOUT_PRINTER) + "{Enter}y{Enter}").end, RunOutcome::End::Exited);
  run.c().write("ZORTA330/AMMO.DAT", "the user's own loads");
  // N to each of the ten program files, Y to the manual and N to its four files.
  const RunOutcome outcome = run.run(std::string(WITHOUT_PRINTER) + "{Enter}nnnnnnnnnnynnnn{Enter}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(run.panelsTitled("File already exists C:\\ZORTA330\\"), 14u);
  EXPECT_EQ(run.panelsTitled("File already exists C:\\ZORTA330\\AMMO.DAT"), 1u);
  EXPECT_EQ(run.c().read("ZORTA330/AMMO.DAT"), "the user's own loads");
  EXPECT_EQ(run.installed(), with(PROGRAM_FILES, DOCUMENTATION));
}

TEST(InstallProduct, ADestinationTwoLevelsDeepIsMadeLevelByLevel) {
  ProductRun run;
  // Typed over the proposed directory in the field.
  const RunOutcome outcome = run.run(std::string(WITHOUT_PRINTER) + "c:\\games\\zorta{Enter}n{Enter}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(run.installed("GAMES/ZORTA"), PROGRAM_FILES);
  EXPECT_EQ(trim(run.vm().screen().rowText(3)), "c:\\games\\zorta");  // as typed
  EXPECT_EQ(run.vm().dos().currentPath(), "C:\\GAMES\\ZORTA");
}

TEST(InstallProduct, RunFromASubdirectoryLptpickComesFromThereAndTheFilesFromTheRoot) {
  ProductRun run;
  run.disk().write("SETUP/LPTPICK.EXE", "stand-in");
  run.disk().write("SETUP/PRINTERS.DAT", sample("lptpick/PRINTERS.DAT"));
  run.disk().write("SETUP/ZORTA.EXE", sample("ZORTA.EXE"));
  const RunOutcome outcome = run.run(std::string(WITH_PRINTER) + "{Enter}n{Enter}", "A:\\SETUP");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  ASSERT_EQ(run.vm().exec().calls().size(), 1u);
  EXPECT_EQ(run.vm().exec().calls()[0].program, "A:\\SETUP\\LPTPICK.EXE");
  EXPECT_NE(run.disk().read("SETUP/ZORTA.EXE"), sample("ZORTA.EXE"));
  EXPECT_EQ(run.installed(), PROGRAM_FILES);
  EXPECT_EQ(run.c().read("ZORTA330/ZORTA.EXE"), sample("ZORTA.EXE"));  // from the root, untouched
  EXPECT_EQ(run.c().read("ZORTA330/LPTPICK.EXE"), "stand-in for LPTPICK.EXE");
}

TEST(InstallProduct, ADiskThatFillsMidCopyShowsPanel101AndLeavesNothingHalfWritten) {
  ProductRun run;
  ASSERT_EQ(run.run(std::string(WITHOUT_PRINTER) + "{Enter}n{Enter}").end, RunOutcome::End::Exited);
  run.c().write("ZORTA330/PRINTERS.DAT", "the old printer list");
  fs::remove(run.c().file("ZORTA330/SAMPLE.TJ1"));
  // PRINTERS.DAT (12514 bytes) does not fit any more; Y to overwrite the files before it.
  RunOutcome outcome;
  {
    platform::FileSizeLimit full(4000);
    outcome = run.run(std::string(WITHOUT_PRINTER) + "{Enter}yyyy{Esc}");
  }
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  ASSERT_EQ(run.keysTaken(), 9u);
  EXPECT_NE(run.screens().atKey(9).rowText(17).find("This disk is full!"), std::string::npos);
  EXPECT_EQ(run.screens().atKey(9).rowText(22).substr(73, 3), "101");
  EXPECT_EQ(run.c().read("ZORTA330/PRINTERS.DAT"), "the old printer list");
  Names left = PROGRAM_FILES;
  left.erase("SAMPLE.TJ1");
  EXPECT_EQ(run.installed(), left);  // and no part of a copy under another name
  for (int row = 1; row <= platform::SCREEN_ROWS; ++row) EXPECT_EQ(trim(run.vm().screen().rowText(row)), "") << row;
}

}  // namespace
}  // namespace tools
