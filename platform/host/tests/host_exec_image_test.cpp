// A child program run from a disk image, which may use the image too: it runs from memory,
// starts in the DOS current directory, finds every change of its parent in the image, and
// its own changes are there for the parent when it returns.

#include <gtest/gtest.h>

#include "platform/dos/fat/tests/fat_images.h"
#include "platform/host/host_exec.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_devices.h"

namespace platform {
namespace {

namespace images = fat_images;

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

class HostExecOnImage : public ::testing::Test {
 protected:
  void SetUp() override {
    images::mustRun("mkfs.fat -C " + images::quote(image) + " 1440");
    config.drives[0] = DriveMapping{image, "", std::nullopt};
    config.startPath = "A:\\";
  }

  TempDirectory directory;
  const std::string image = directory.file("disk.img");
  const std::string report = directory.file("report");
  VirtualClock clock;
  VirtualDevices devices;
  DosConfig config;
};

TEST_F(HostExecOnImage, AProgramOnTheImageRunsFromMemoryInTheDosCurrentDirectory) {
  images::mtools("mmd -i " + images::quote(image) + " ::TOOLS");
  images::putFile(image, "TOOLS/RUN.EXE", bytesOf("#!/bin/sh\necho \"$DOS_CD $1\" > '" + report + "'\nexit 4\n"),
                  directory.path());
  Dos dos(config, devices, clock);
  ASSERT_EQ(dos.changeDirectory("TOOLS"), DosError::None);
  HostExec exec(dos, {{"PATH", "/usr/bin:/bin"}}, {});
  const ExecResult result = exec.run("RUN.EXE", " BW");
  EXPECT_EQ(result.error, DosError::None);
  EXPECT_EQ(result.exitWord, 4);
  EXPECT_EQ(images::readFile(report), bytesOf("A:\\TOOLS BW\n"));
}

// The parent still has a file open and written as the child reads and changes the image.
TEST_F(HostExecOnImage, AChildSeesTheParentsChangesAndTheParentSeesTheChilds) {
  images::writeFile(directory.file("child.sh"), "MTOOLS_SKIP_CHECK=1 mtype -i \"$DOS_DRIVE_A\" ::OPEN.TXT > '" +
                                                    report +
                                                    "'\n"
                                                    "echo child > '" +
                                                    directory.file("child") +
                                                    "'\n"
                                                    "MTOOLS_SKIP_CHECK=1 mcopy -i \"$DOS_DRIVE_A\" '" +
                                                    directory.file("child") + "' ::CHILD.TXT\n");
  Dos dos(config, devices, clock);
  const FileHandle open = *dos.create("OPEN.TXT");
  ASSERT_EQ(*dos.write(open, "the parent's, still open\n"), 25u);
  HostExec exec(dos, {{"DOS_DRIVE_A", image}, {"PATH", "/usr/bin:/bin"}}, {});
  const ExecResult result = exec.run("COMMAND.COM", "/C sh " + directory.file("child.sh"));
  EXPECT_EQ(result.error, DosError::None);
  EXPECT_EQ(images::readFile(report), bytesOf("the parent's, still open\n"));

  EXPECT_TRUE(dos.findFirst("CHILD.TXT", 0).found());
  ASSERT_EQ(*dos.write(open, "and more after\n"), 15u);
  EXPECT_EQ(dos.close(open), DosError::None);
  EXPECT_EQ(images::fsckProblems(image), "");
  EXPECT_EQ(images::fileFromImage(image, "OPEN.TXT", directory.path()),
            bytesOf("the parent's, still open\nand more after\n"));
  EXPECT_EQ(images::fileFromImage(image, "CHILD.TXT", directory.path()), bytesOf("child\n"));
}

// What the host cannot run is no program on an image either.
TEST_F(HostExecOnImage, AFileTheHostCannotRunIsNoProgram) {
  images::putFile(image, "DATA.EXE", bytesOf("MZ and a DOS program's bytes"), directory.path());
  Dos dos(config, devices, clock);
  HostExec exec(dos, {{"PATH", "/usr/bin:/bin"}}, {});
  EXPECT_EQ(exec.run("A:\\DATA.EXE", "").error, DosError::InvalidFormat);
  EXPECT_EQ(exec.run("A:\\NONE.EXE", "").error, DosError::FileNotFound);
}

}  // namespace
}  // namespace platform
