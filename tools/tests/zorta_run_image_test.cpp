// zorta-run with drives on disk images, as a user runs it: the product installed from the
// build's sample disk image, LPTPICK on a write-protected one, and the one line a mapping
// that cannot be a drive gives, for images whole and damaged.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/host/tests/command_run.h"
#include "platform/virtual/temp_directory.h"

namespace tools {
namespace {

namespace images = platform::fat_images;
using platform::CommandRun;
using platform::runCommand;
using platform::TempDirectory;

const std::string SAMPLE_IMAGE = std::string(ZORTA_BINARY_DIR) + "/sample-disk.img";

CommandRun runRunner(const std::string& arguments) {
  return runCommand(std::string(ZORTA_BINARY_DIR) + "/tools/zorta-run " + arguments);
}

// A copy of the sample disk image, which the run may change.
std::string sampleImageIn(const TempDirectory& directory) {
  const std::string image = directory.file("zorta330.img");
  std::filesystem::copy_file(SAMPLE_IMAGE, image);
  return image;
}

// The whole installation with LPTPICK and the manual, as ./run-sample's keys.
constexpr const char* WHOLE_INSTALLATION = "'{Enter}y{Enter}{Enter}{Enter}y{Enter}{Enter}y{Enter}'";

TEST(ZortaRunOnImages, TheProductInstallsFromTheSampleDiskImage) {
  TempDirectory directory;
  TempDirectory c;
  const std::string image = sampleImageIn(directory);
  const CommandRun run =
      runRunner("INSTALL --install-status --keys " + std::string(WHOLE_INSTALLATION) +
                " --drive A=" + images::quote(image) + " --drive C=" + images::quote(c.path()) + " --cd 'A:\\'");
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* name : {"ZORTA.EXE", "LPTPICK.EXE", "PRINTERS.DAT", "ZTNOTES.DOC", "ZORTAODD.DOC"}) {
    EXPECT_EQ(images::readFile(c.file(std::string("ZORTA330/") + name)),
              images::fileFromImage(image, name, directory.path()))
        << name;
  }
  EXPECT_FALSE(c.exists("ZORTA330/ZTDRAFT.DOC"));  // hidden on the disk
  EXPECT_NE(images::fileFromImage(image, "ZORTA.EXE", directory.path()),
            images::fileFromImage(SAMPLE_IMAGE, "ZORTA.EXE", directory.path()));
  EXPECT_EQ(images::fsckProblems(image), "");
}

// LPTPICK stops on the run-time's report of the write-protected disk; the image stays.
TEST(ZortaRunOnImages, LptpickOnAWriteProtectedImageSaysSoAndChangesNothing) {
  TempDirectory directory;
  const std::string image = sampleImageIn(directory);
  const auto before = images::readFile(image);
  const CommandRun run =
      runRunner("LPTPICK --keys '{Enter}{Enter}y ' --drive A=" + images::quote(image + ":ro") + " --cd 'A:\\'");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("failed: Permission denied (ZORTA.EXE)"), std::string::npos) << run.output;
  EXPECT_EQ(images::readFile(image), before);
}

// Each bad mapping stops the run before it starts, with one line that names the variable
// and what the file holds; a damaged disk that opens gives the DOS error where it is read.
TEST(ZortaRunOnImages, FilesThatHoldNoUsableFatFileSystemAreRefusedWithOneLine) {
  TempDirectory directory;
  images::writeFile(directory.file("notes.txt"), std::string(4096, 'x'));
  images::mustRun("mkfs.fat -C " + images::quote(directory.file("zero.img")) + " 1440");
  auto zero = images::readFile(directory.file("zero.img"));
  zero[11] = zero[12] = 0;  // a sector size of 0
  images::writeFile(directory.file("zero.img"), zero);
  images::mustRun("mkfs.fat -F 32 -C " + images::quote(directory.file("fat32.img")) + " 300000");
  const struct {
    const char* file;
    const char* said;
  } cases[] = {
      {"notes.txt", "no FAT file system: neither a boot sector nor a partition table at the start"},
      {"zero.img", "no FAT file system: impossible FAT geometry: sector size 0"},
      {"fat32.img", "FAT32"},
      {"missing.img:ro", "No such file or directory"},
  };
  for (const auto& test : cases) {
    const CommandRun run = runRunner("DEMO --drive A=" + images::quote(directory.file(test.file)) + " --cd 'A:\\'");
    EXPECT_EQ(run.status, 2) << test.file;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_NE(run.output.find("DOS_DRIVE_A=\"" + directory.file(test.file).substr(0, directory.path().size())),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(test.said), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace tools
