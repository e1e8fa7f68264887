// What the host tools' -o does with each kind of name it is given: a file is replaced whole,
// a link's file is replaced and the link stays, and a FIFO or a device gets the bytes as it
// is, never a plain file in its place. Every tool that writes through -o is run on each.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/tests/command_run.h"
#include "platform/host/tests/device_node.h"
#include "platform/virtual/temp_directory.h"

namespace {

using platform::CommandRun;
using platform::TempDirectory;

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// A tool that hangs on its output (a FIFO no one reads, a FIFO replaced under its reader)
// fails its test instead of stopping the run.
std::string tool(const std::string& name, const std::string& arguments) {
  return "timeout 20 " + std::string(ZORTA_BINARY_DIR) + "/tools/" + name + " " + arguments;
}

// Each way of writing through -o, with what it writes to OUT.
struct Writer {
  const char* label;
  const char* name;
  std::string arguments;  // before -o OUT
};

// Sources in `directory` for every writer, and the writers.
std::vector<Writer> writers(const TempDirectory& directory) {
  directory.write("small.zis", ".identification \"SMALL\"\n    TEXT_AT 1, 1, 15, 1, \"Hello\"\n    END_SCRIPT\n");
  const std::string source = quoted(directory.file("small.zis"));
  EXPECT_EQ(platform::runCommand(tool("zorta-asm", source + " -o " + quoted(directory.file("small.img")))).status, 0);
  return {
      {"zorta-asm's image", "zorta-asm", source},
      {"zorta-asm's C++ source", "zorta-asm", source + " --cpp demo::IMAGE"},
      {"zorta-disasm's source", "zorta-disasm", quoted(directory.file("small.img"))},
      {"zorta-pack's packed file", "zorta-pack", source},
  };
}

std::string command(const Writer& writer, const std::string& output) {
  const std::string name = writer.name;
  if (name == "zorta-pack") return tool(name, "-o " + quoted(output) + " " + writer.arguments);
  return tool(name, writer.arguments + " -o " + quoted(output));
}

CommandRun write(const Writer& writer, const std::string& output) {
  return platform::runCommand(command(writer, output));
}

// What the writer writes, as it writes it to a new file.
std::string expectedBytes(const TempDirectory& directory, const Writer& writer) {
  EXPECT_EQ(write(writer, directory.file("expected")).status, 0) << writer.label;
  return directory.read("expected");
}

struct stat statusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path << ": " << std::strerror(errno);
  return status;
}

TEST(OutputFile, AFileIsReplacedWholeKeepingItsPermissions) {
  TempDirectory directory;
  for (const Writer& writer : writers(directory)) {
    const std::string expected = expectedBytes(directory, writer);
    directory.write("old", "an older file");
    ASSERT_EQ(::chmod(directory.file("old").c_str(), 0640), 0);
    const CommandRun result = write(writer, directory.file("old"));
    EXPECT_EQ(result.status, 0) << writer.label << ": " << result.output;
    EXPECT_EQ(directory.read("old"), expected) << writer.label;
    EXPECT_EQ(statusOf(directory.file("old")).st_mode & 07777, 0640u) << writer.label;
  }
}

TEST(OutputFile, ALinkIsFollowedAndTheFileItNamesIsReplaced) {
  TempDirectory directory;
  directory.makeDirectory("here");
  directory.makeDirectory("there");
  for (const Writer& writer : writers(directory)) {
    const std::string expected = expectedBytes(directory, writer);
    directory.write("there/target", "the link's old file");
    ASSERT_EQ(::chmod(directory.file("there/target").c_str(), 0600), 0);
    ::unlink(directory.file("there/new").c_str());
    const struct {
      const char* link;
      const char* points;
      const char* file;
    } links[] = {
        {"here/to-file", "../there/target", "there/target"},
        {"here/to-link", "to-file", "there/target"},
        {"here/to-nothing", "../there/new", "there/new"},
    };
    for (const auto& link : links) {
      ::unlink(directory.file(link.link).c_str());
      ASSERT_EQ(::symlink(link.points, directory.file(link.link).c_str()), 0);
      const CommandRun result = write(writer, directory.file(link.link));
      EXPECT_EQ(result.status, 0) << writer.label << " " << link.link << ": " << result.output;
      EXPECT_TRUE(S_ISLNK(statusOf(directory.file(link.link)).st_mode)) << writer.label << " " << link.link;
      EXPECT_EQ(directory.read(link.file), expected) << writer.label << " " << link.link;
    }
    EXPECT_EQ(statusOf(directory.file("there/target")).st_mode & 07777, 0600u) << writer.label;
  }
}

TEST(OutputFile, AFifoStaysAndItsReaderGetsTheBytes) {
  TempDirectory directory;
  const std::string fifo = directory.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const Writer& writer : writers(directory)) {
    const std::string expected = expectedBytes(directory, writer);
    const CommandRun result =
        platform::runCommand("(timeout 20 cat " + quoted(fifo) + " >" + quoted(directory.file("read")) + " & " +
                             command(writer, fifo) + "; status=$?; wait; exit $status)");
    EXPECT_EQ(result.status, 0) << writer.label << ": " << result.output;
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode)) << writer.label;
    EXPECT_EQ(directory.read("read"), expected) << writer.label;
  }
}

TEST(OutputFile, ADeviceIsWrittenAsItIsAndAFailedWriteIsReported) {
  TempDirectory directory;
  const std::string null = directory.file("null");
  const std::string full = directory.file("full");
  if (!platform::testing::makeMemoryDevice(null, 3) || !platform::testing::makeMemoryDevice(full, 7)) {
    GTEST_SKIP() << "making a device node needs root (and the right to make nodes): " << std::strerror(errno);
  }
  for (const Writer& writer : writers(directory)) {
    const CommandRun taken = write(writer, null);
    EXPECT_EQ(taken.status, 0) << writer.label << ": " << taken.output;
    const CommandRun refused = write(writer, full);
    EXPECT_EQ(refused.status, 2) << writer.label;
    EXPECT_EQ(refused.output, std::string(writer.name) + ": cannot write " + full + ": No space left on device\n")
        << writer.label;
    for (const std::string& device : {null, full}) {
      EXPECT_TRUE(S_ISCHR(statusOf(device).st_mode)) << writer.label << " replaced " << device;
    }
  }
  // Nothing was written beside the devices either.
  EXPECT_EQ(platform::runCommand("ls " + quoted(directory.path()) + " | grep -c XXXXXX; true").output, "0\n");
}

// The program --into writes over must be a plain file: a FIFO or a device is neither read
// from (a FIFO with no writer would never end) nor written into.
TEST(OutputFile, IntoRefusesWhatIsNoRegularFile) {
  TempDirectory directory;
  writers(directory);
  ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
  std::vector<std::string> programs = {"fifo"};
  if (platform::testing::makeMemoryDevice(directory.file("full"), 7)) programs.emplace_back("full");
  for (const std::string& program : programs) {
    const CommandRun result = platform::runCommand(
        tool("zorta-asm", quoted(directory.file("small.zis")) + " --into " + quoted(directory.file(program))));
    EXPECT_EQ(result.status, 2) << program;
    EXPECT_EQ(result.output, "zorta-asm: cannot write into " + directory.file(program) + ": not a regular file\n");
  }
}

}  // namespace
