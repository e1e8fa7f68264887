// INSTALL with the product's script from an install disk that is a FAT disk image, as
// mkfs.fat and mcopy make one, end to end on the headless PC: the files and their release
// dates installed, a hidden file left on the disk, LPTPICK's printer written into the
// image's ZORTA.EXE, and a write-protected image as the PC's write-protected floppy.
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
#include "platform/dos/fat/tests/fat_images.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"
#include "tools/program_registry.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
namespace images = platform::fat_images;
using platform::RunOutcome;
using Names = std::set<std::string>;

std::string sample(const std::string& name) {
  std::ifstream file(std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

const platform::DosStamp RELEASED = platform::packStamp({1998, 3, 30, 0}, {3, 30, 0, 0});

const Names PROGRAM_FILES = {"ZTREADME.BAT", "ZORTA.EXE", "LPTPICK.EXE", "PRINTERS.DAT", "SAMPLE.TJ1",
                             "AMMO.DAT",     "M.NDX",     "D.NDX",       "ARCLIST.EXE",  "FIX.BAT"};
const Names DOCUMENTATION = {"MANJOIN.EXE", "ZORTAODD.DOC", "ZORTAEVN.DOC", "ZTNOTES.DOC"};

// Drive A: the install disk as a FAT16 image labelled as the product's disk, its files put
// there by mcopy with the release date, beside a hidden draft of the manual that matches
// the manual's *.DOC but must stay on the disk; drive C: empty.
class ImageInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    images::mustRun("mkfs.fat -F 16 -C -n ZORTA330_2 " + images::quote(image) + " 16384");
    for (const char* program : {"INSTALL.EXE", "LPTPICK.EXE", "ARCLIST.EXE", "MANJOIN.EXE"}) {
      files.write(program, std::string("stand-in for ") + program);
    }
    files.write("ARCLIST.EXE", "#!/bin/sh\necho a stand-in the host can run\n");
    files.write("ZORTA.EXE", sample("ZORTA.EXE"));
    files.write("PRINTERS.DAT", sample("lptpick/PRINTERS.DAT"));
    files.write("ZORTAODD.DOC", sample("manjoin/ZORTAODD.DOC"));
    files.write("ZORTAEVN.DOC", sample("manjoin/ZORTAEVN.DOC"));
    for (const auto& entry :
         fs::directory_iterator(std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/install_disk")) {
      fs::copy_file(entry.path(), files.file(entry.path().filename().string()));
    }
    files.write("ZTDRAFT.DOC", "A draft of the manual, not for the user.\r\n");
    images::mustRun("touch -d '1998-03-30 03:30:00' " + images::quote(files.path()) + "/*");
    images::mtools("mcopy -m -i " + images::quote(image) + " " + images::quote(files.path()) + "/* ::");
    images::mtools("mattrib -i " + images::quote(image) + " +h ::ZTDRAFT.DOC");
  }

  RunOutcome run(std::string_view keys, bool writeProtected = false) {
    platform::DosConfig config;
    config.drives[0] = platform::DriveMapping{image, "", std::nullopt};
    config.drives[0]->writeProtected = writeProtected;
    config.drives[2] = platform::DriveMapping{c.path(), "", std::nullopt};
    if (destination) config.drives[3] = *destination;
    config.startPath = "A:\\";
    vm = std::make_unique<platform::VirtualMachine>(config);
    registerChildPrograms(vm->exec());
    screens = std::make_unique<platform::KeyScreens>(*vm);
    vm->type(keys);
    return vm->run(install::run);
  }

  Names installed() const {
    Names names;
    if (!fs::is_directory(c.file("ZORTA330"))) return names;
    for (const auto& entry : fs::directory_iterator(c.file("ZORTA330"))) names.insert(entry.path().filename());
    return names;
  }

  platform::DosStamp installedStamp(const std::string& name) const {
    struct stat info {};
    stat(c.file("ZORTA330/" + name).c_str(), &info);
    return platform::stampOfHostTime(info.st_mtime);
  }

  // The panel code in the bottom right of a panel INSTALL showed while a key was awaited.
  bool panelShown(const std::string& code) const {
    for (size_t key = 1; key <= screens->keysTaken(); ++key) {
      if (screens->atKey(key).rowText(22).substr(73, 3) == code) return true;
    }
    return false;
  }

  platform::TempDirectory directory;
  platform::TempDirectory files;
  platform::TempDirectory c;
  platform::TempDirectory scratch;
  std::string image = directory.file("zorta330.img");
  std::optional<platform::DriveMapping> destination;
  std::unique_ptr<platform::VirtualMachine> vm;
  std::unique_ptr<platform::KeyScreens> screens;
};

// Enter on the title, Y to configure the printer, Enter to load LPTPICK; in LPTPICK the
// first maker and model, yes for LPT1 and a key for its farewell; then the default
// destination, the manual too, and Enter on the completion text.
constexpr std::string_view WHOLE_INSTALLATION = "{Enter}y{Enter}{Enter}{Enter}y{Enter}{Enter}y{Enter}";

TEST_F(ImageInstall, TheProductInstallsFromTheImageAndLptpickWritesIntoIt) {
  const RunOutcome outcome = run(WHOLE_INSTALLATION);
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_EQ(outcome.exitCode, 0);
  ASSERT_EQ(vm->exec().calls().size(), 1u);
  EXPECT_EQ(vm->exec().calls()[0].program, "A:\\LPTPICK.EXE");

  Names expected = PROGRAM_FILES;
  expected.insert(DOCUMENTATION.begin(), DOCUMENTATION.end());
  EXPECT_EQ(installed(), expected);  // and not the hidden ZTDRAFT.DOC
  for (const std::string& name : installed()) {
    EXPECT_EQ(images::readFile(c.file("ZORTA330/" + name)), images::fileFromImage(image, name, scratch.path())) << name;
    if (name != "ZORTA.EXE") {
      EXPECT_EQ(installedStamp(name), RELEASED) << name;
    }
  }
  // A disk keeps no host permissions: what the host can run is made runnable.
  EXPECT_NE(fs::status(c.file("ZORTA330/ARCLIST.EXE")).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(fs::status(c.file("ZORTA330/ZORTA.EXE")).permissions() & fs::perms::owner_exec, fs::perms::none);
  // The printer LPTPICK assigned went into the image's ZORTA.EXE, as mcopy reads it back.
  EXPECT_NE(images::fileFromImage(image, "ZORTA.EXE", scratch.path()), bytesOf(sample("ZORTA.EXE")));
  EXPECT_EQ(images::fsckProblems(image), "");
  EXPECT_EQ(vm->dos().currentPath(), "C:\\ZORTA330");
}

// LPTPICK cannot record the printer on a write-protected disk: the run-time's error ends
// it, INSTALL goes on, and the disk is as it was.
TEST_F(ImageInstall, FromAWriteProtectedImageNothingOnItChanges) {
  const std::vector<uint8_t> before = images::readFile(image);
  const RunOutcome outcome = run(WHOLE_INSTALLATION, true);
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  ASSERT_EQ(vm->exec().calls().size(), 1u);
  EXPECT_EQ(vm->exec().calls()[0].result.exitWord, 0xFF);
  EXPECT_EQ(c.read("ZORTA330/ZORTA.EXE"), sample("ZORTA.EXE"));
  EXPECT_EQ(images::readFile(image), before);
}

// A destination on a write-protected image: INSTALL's write-protect panel, Escape ends it,
// and the image is unchanged.
TEST_F(ImageInstall, ADestinationOnAWriteProtectedImageShowsTheWriteProtectPanel) {
  const std::string target = directory.file("target.img");
  images::mustRun("mkfs.fat -C " + images::quote(target) + " 1440");
  const std::vector<uint8_t> before = images::readFile(target);
  destination = platform::DriveMapping{target, "", std::nullopt};
  destination->writeProtected = true;
  const RunOutcome outcome = run("{Enter}n{Enter}d:\\zorta{Enter}{Esc}");
  ASSERT_EQ(outcome.end, RunOutcome::End::Exited);
  EXPECT_TRUE(panelShown("150"));
  EXPECT_EQ(images::readFile(target), before);
}

}  // namespace
}  // namespace tools
