/*
 * Runs small shell scripts as real children through runChild, with their words, environment and
 * directory in a ChildLaunch, and judges each by the error and exit word it returns and by the
 * report file one of them leaves. The splitting of a command tail and the lookup of program names
 * are checked as plain string functions, with no child started.
 */
#include "platform/host/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/host/host_exec.h"
#include "platform/virtual/temp_directory.h"

namespace platform {
namespace {

std::string script(const TempDirectory& directory, const std::string& name, const std::string& body,
                   mode_t mode = 0755) {
  directory.write(name, "#!/bin/sh\n" + body);
  // Set after writing because chmod ignores the umask, so 0755 and 0644 arrive exactly as given.
  chmod(directory.file(name).c_str(), mode);
  return directory.file(name);
}

TEST(ChildProcess, ChildGetsItsWordsEnvironmentAndDirectoryAndItsCodeComesBack) {
  TempDirectory directory;
  directory.makeDirectory("work");
  // The report has a relative name, so finding it under work already proves the child's directory.
  // The brackets show where each word begins and ends.
  const std::string child = script(directory, "child",
                                   "for word in \"$@\"; do echo \"[$word]\"; done > report\n"
                                   "pwd >> report\necho \"$DOS_DRIVE_C\" >> report\nexit 7\n");
  const ChildLaunch launch{child, {"BW", "\u00E9t\u00E9"}, {{"DOS_DRIVE_C", directory.path()}}, directory.file("work")};
  const ExecResult result = runChild(launch);
  EXPECT_EQ(result.error, DosError::None);
  EXPECT_EQ(result.exitWord, 7);
  EXPECT_EQ(directory.read("work/report"),
            "[BW]\n[\u00E9t\u00E9]\n" + directory.file("work") + "\n" + directory.path() + "\n");
}

TEST(ChildProcess, ExitCodeKeepsOnlyItsLowByteAndASignalSetsTheHighByte) {
  TempDirectory directory;
  // 300 is 0x12C, so 0x2C (44) comes back.
  EXPECT_EQ(runChild({script(directory, "big", "exit 300\n"), {}, {}, ""}).exitWord, 300 & 0xFF);
  // The high byte is 1 for a signal and the low byte 0; the signal's number (15) does not appear.
  EXPECT_EQ(runChild({script(directory, "killed", "kill -TERM $$\nsleep 5\n"), {}, {}, ""}).exitWord, 0x0100);
}

TEST(ChildProcess, FilesThatCannotStart) {
  TempDirectory directory;
  directory.write("plain.exe", "MZ not a host program");
  // Executable on purpose, so that the contents alone can be what stops it.
  chmod(directory.file("plain.exe").c_str(), 0755);
  EXPECT_EQ(runChild({directory.file("plain.exe"), {}, {}, ""}).error, DosError::InvalidFormat);
  EXPECT_EQ(runChild({script(directory, "locked", "exit 0\n", 0644), {}, {}, ""}).error, DosError::AccessDenied);
  EXPECT_EQ(runChild({directory.file("missing"), {}, {}, ""}).error, DosError::FileNotFound);
}

TEST(CommandTail, SplitIntoWordsAtBlanksAndTabs) {
  const struct {
    const char* tail;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {" BW", {"BW"}},
      {"ONE  TWO\tTHREE ", {"ONE", "TWO", "THREE"}},
      {"A \x82t\x82", {"A", "\u00E9t\u00E9"}},
  };
  for (const auto& test : cases) EXPECT_EQ(commandTailWords(test.tail), test.words) << test.tail;
}

TEST(OwnPrograms, DosNamesOfOurProgramsAndNothingElse) {
  const struct {
    const char* dosPath;
    const char* binary;
  } cases[] = {
      {"INSTALL.EXE", "zorta-install"},
      {"C:\\ZORTA330\\lptpick.exe", "lptpick"},
      {"A:ARCLIST.EXE", "arclist"},
      {"c:/tools/ManJoin.Exe", "manjoin"},
      {"LPTPICK.COM", nullptr},
      {"ZORTA.EXE", nullptr},
      {"LPTPICK", nullptr},
  };
  for (const auto& test : cases) {
    const auto binary = ownBinaryName(test.dosPath);
    // A null pointer must not reach the comparison, which would build a string_view from it.
    if (test.binary) {
      EXPECT_EQ(binary, test.binary) << test.dosPath;
    } else {
      EXPECT_FALSE(binary) << test.dosPath;
    }
  }
}

}  // namespace
}  // namespace platform
