/*
 * Runs small shell scripts and the host's shell through HostExec and checks what the child was
 * given and what came back. Each test builds a Dos with drive C: on a temporary directory, then an
 * executor with its own environment and list of directories for our binaries. The scripts leave
 * their words and working directory in a report file outside the drive, so the tests can tell
 * which file ran, where and with what. Exit codes differ between candidate scripts for the same
 * reason.
 */
#include "platform/host/host_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_clock.h"
#include "platform/virtual/virtual_devices.h"

namespace platform {
namespace {

// Drive C: on one directory, our binaries in another.
class HostExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.makeDirectory("SUB");
    DosConfig config;
    config.drives[2] = DriveMapping{drive.path(), "", std::nullopt};
    config.startDirectory = drive.path();
    dos = std::make_unique<Dos>(config, devices, clock);
  }

  // A shell script that reports its words and working directory to `report` and exits
  // with `code`.
  std::string reportingScript(const TempDirectory& where, const std::string& name, int code) const {
    where.write(name, "#!/bin/sh\necho \"$# $1 $2\" > '" + bin.file("report") + "'\npwd >> '" + bin.file("report") +
                          "'\nexit " + std::to_string(code) + "\n");
    // The host starts a script directly only when its execute bit is set; README.TXT below goes
    // without it and is refused.
    chmod(where.file(name).c_str(), 0755);
    return where.file(name);
  }

  TempDirectory drive;
  TempDirectory bin;
  VirtualClock clock;
  VirtualDevices devices;
  // Declared last, so it is destroyed first, while the devices, clock and directories it was set
  // up with still exist.
  std::unique_ptr<Dos> dos;
};

TEST_F(HostExecTest, OurProgramNameRunsOurBinaryInTheDosCurrentDirectory) {
  drive.write("LPTPICK.EXE", "a copy from the install disk");
  reportingScript(bin, "lptpick", 4);
  ASSERT_EQ(dos->changeDirectory("C:\\SUB"), DosError::None);
  std::vector<std::string> events;
  // Each hook looks for the report the child writes, so a hook called on the wrong side of the run
  // pushes a different string and the comparison at the end fails.
  HostExec exec(*dos, {}, {bin.path()},
                ExecHooks{[&] { events.push_back(bin.exists("report") ? "before, too late" : "before"); },
                          [&] { events.push_back(bin.exists("report") ? "after" : "after, too early"); }});
  const ExecResult result = exec.run("c:\\lptpick.exe", " BW 7");
  EXPECT_EQ(result.error, DosError::None);
  EXPECT_EQ(result.exitWord, 4);
  // The tail " BW 7" arrives as two words, its leading blank adding no empty one, and the child's
  // directory is SUB although the program was named in the root.
  EXPECT_EQ(bin.read("report"), "2 BW 7\n" + drive.file("SUB") + "\n");
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
}

TEST_F(HostExecTest, OurBinaryIsFoundOnThePathToo) {
  drive.write("ARCLIST.EXE", "stand-in");
  reportingScript(bin, "arclist", 0);
  // With no directories of our own given, only PATH can lead to the script; a missing directory
  // and an empty entry ahead of it must not stop the search.
  HostExec exec(*dos, {{"PATH", "/nowhere::" + bin.path()}}, {});
  EXPECT_EQ(exec.run("C:\\ARCLIST.EXE", "").error, DosError::None);
  EXPECT_TRUE(bin.exists("report"));
}

// A program run from a build tree finds the others where they are installed, ahead of
// whatever PATH holds.
TEST_F(HostExecTest, OurBinaryIsLookedForInEachOwnDirectoryBeforeThePath) {
  drive.write("LPTPICK.EXE", "stand-in");
  const TempDirectory installed;
  const TempDirectory onPath;
  reportingScript(installed, "lptpick", 5);
  reportingScript(onPath, "lptpick", 6);
  // The first directory exists but holds no lptpick, so the search has to go on to the second; 6
  // instead of 5 would mean PATH had won.
  HostExec exec(*dos, {{"PATH", onPath.path()}}, {drive.file("SUB"), installed.path()});
  EXPECT_EQ(exec.run("C:\\LPTPICK.EXE", "").exitWord, 5);
}

TEST_F(HostExecTest, OtherFilesRunOnlyWhenTheHostCanExecuteThem) {
  reportingScript(drive, "TOOL.EXE", 9);
  drive.write("MANJOIN.EXE", "our name, but our binary is nowhere");
  drive.write("README.TXT", "text");
  HostExec exec(*dos, {{"PATH", "/nowhere"}}, {});
  const struct {
    const char* program;
    DosError error;
    uint16_t exitWord;
  } cases[] = {
      {"C:\\TOOL.EXE", DosError::None, 9},
      {"C:\\MANJOIN.EXE", DosError::InvalidFormat, 0},
      {"C:\\README.TXT", DosError::InvalidFormat, 0},
      {"C:\\MISSING.EXE", DosError::FileNotFound, 0},
      {"C:\\SUB", DosError::AccessDenied, 0},
  };
  // A failed start must also leave the exit word at 0, so that it can't be taken for a code from a
  // child.
  for (const auto& test : cases) {
    const ExecResult result = exec.run(test.program, "");
    EXPECT_EQ(result.error, test.error) << test.program;
    EXPECT_EQ(result.exitWord, test.exitWord) << test.program;
  }
}

TEST_F(HostExecTest, CommandComIsTheHostShellInTheDosCurrentDirectory) {
  ASSERT_EQ(dos->changeDirectory("C:\\SUB"), DosError::None);
  HostExec exec(*dos, {{"DOS_DRIVE_C", drive.path()}, {"PATH", "/usr/bin:/bin"}}, {});
  // No COMMAND.COM needs to be on the disk: the host has no such file, only its shell.
  const ExecResult result = exec.run("A:\\COMMAND.COM", "/C echo \x82t\xE9 $DOS_DRIVE_C > OUT.TXT; exit 3");
  EXPECT_EQ(result.error, DosError::None);
  EXPECT_EQ(result.exitWord, 3);
  // The command is CP437 and the shell gets UTF-8: byte 82 becomes C3 A9 (é) and E9 becomes CE 98
  // (Θ). The relative OUT.TXT lands in SUB, the DOS current directory.
  EXPECT_EQ(drive.read("SUB/OUT.TXT"), "\xC3\xA9t\xCE\x98 " + drive.path() + "\n");
}

}  // namespace
}  // namespace platform
