// zorta-pack as a product's builder runs it: the packed file it writes, its listing, the
// files it unpacks, and what it refuses.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "install/packed/tests/hand_streams.h"
#include "platform/host/tests/command_run.h"
#include "platform/host/tests/device_node.h"
#include "platform/virtual/temp_directory.h"

namespace {

using platform::TempDirectory;

// The arguments are pasted into a shell command, so a path that may hold blanks has to go through
// quoted() first.
std::string zortaPack(const std::string& arguments) {
  return std::string(ZORTA_BINARY_DIR) + "/tools/zorta-pack " + arguments;
}
// Works for paths without a single quote of their own.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The fixed seed makes the bytes the same on each run. About two in three are zero and the rest
// vary, so the coder meets both repeats and changing data.
std::string binaryBytes(size_t count) {
  std::mt19937 random(8);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() % 3 == 0 ? random() & 0xFF : 0);
  return bytes;
}

// A packed file of one member, built by the install tests' helper and not by zorta-pack. Nothing
// surrounds the members in the format, so joining such strings gives the packed file of several.
std::string member(const std::string& name, const std::string& data) {
  return install::testing::packedFile({{name, data}});
}

// A full round trip: pack, compare with the expected bytes, list, unpack and compare with the
// inputs. The four inputs cover a lower-case name, a mixed-case one, one cut to 8.3, and an empty
// file without an extension.
TEST(ZortaPack, PacksEachFileAsAMemberNamedByItsDosNameAndListsAndUnpacksThem) {
  TempDirectory directory;
  const std::string text = "@echo off\r\nrem the read-me of an invented product\r\n";
  const std::string binary = binaryBytes(100000);
  directory.write("in/ztreadme.bat", text);
  directory.write("in/Zorta.exe", binary);
  directory.write("in/longfilename.data", "long");
  directory.write("in/EMPTY", "");
  const std::string in = directory.file("in") + "/";
  const platform::CommandRun packed = platform::runCommand(
      zortaPack("-o " + quoted(directory.file("PRODUCT.PAK")) + " " + quoted(in + "ztreadme.bat") + " " +
                quoted(in + "Zorta.exe") + " " + quoted(in + "longfilename.data") + " " + quoted(in + "EMPTY")));
  // An assertion, because the rest of the test works on this packed file.
  ASSERT_EQ(packed.status, 0) << packed.output;
  EXPECT_EQ(packed.output, "");
  // The members must stand in the order of the command line, not sorted by name.
  EXPECT_EQ(directory.read("PRODUCT.PAK"), member("ZTREADME.BAT", text) + member("ZORTA.EXE", binary) +
                                               member("LONGFILE.DAT", "long") + member("EMPTY", ""));

  const platform::CommandRun listed =
      platform::runCommand(zortaPack("--list " + quoted(directory.file("PRODUCT.PAK"))));
  EXPECT_EQ(listed.status, 0);
  // Names are padded to 12 and sizes set right in 10 after one blank. The text is 51 bytes long,
  // so nine blanks come before its size; a text of 100 bytes or more would need one fewer.
  EXPECT_EQ(listed.output, "ZTREADME.BAT         " + std::to_string(text.size()) +
                               "\nZORTA.EXE        100000\nLONGFILE.DAT          4\nEMPTY                 0\n");

  // Done only where the device node can be made. A listing that cannot be written must end with
  // status 2, not pass for a good one. The parentheses keep the redirection to the tool's standard
  // output, so its error message still reaches the captured output.
  if (platform::testing::makeMemoryDevice(directory.file("full"), 7)) {
    const platform::CommandRun full =
        platform::runCommand("(" + zortaPack("--list " + quoted(directory.file("PRODUCT.PAK"))) + " >" +
                             quoted(directory.file("full")) + ")");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.output, "zorta-pack: cannot write to standard output\n");
  }

  directory.makeDirectory("out");
  const platform::CommandRun unpacked = platform::runCommand(
      zortaPack("--extract " + quoted(directory.file("out")) + " " + quoted(directory.file("PRODUCT.PAK"))));
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  EXPECT_EQ(directory.read("out/ZTREADME.BAT"), text);
  EXPECT_EQ(directory.read("out/ZORTA.EXE"), binary);
  EXPECT_EQ(directory.read("out/LONGFILE.DAT"), "long");
  EXPECT_EQ(directory.read("out/EMPTY"), "");
}

// Refused names stop the tool before it opens the output. The missing file and the directory pass
// the name check and fail while packing, when the output is already open, so those two rows show
// that an uncommitted output leaves the old file alone.
TEST(ZortaPack, RefusesWhatCannotBeAMemberAndKeepsTheOldPackedFile) {
  const struct {
    const char* label;
    const char* files;
    const char* message;
    // Rows that leave the status out expect 1, a name that cannot be a member's.
    int status = 1;  // 2: a file that cannot be read
  } cases[] = {
      {"two files of one DOS name", "'IN/a.txt' 'IN/sub/A.TXT'",
       "zorta-pack: IN/sub/A.TXT would be a second member named A.TXT\n"},
      {"a name DOS cannot hold", "'IN/a b.txt'", "zorta-pack: DOS cannot hold the name of IN/a b.txt as a file's\n"},
      {"a device's name", "'IN/prn'", "zorta-pack: DOS cannot hold the name of IN/prn as a file's\n"},
      {"a device's name with an extension", "'IN/con.txt'",
       "zorta-pack: DOS cannot hold the name of IN/con.txt as a file's\n"},
      {"the clock's device name", "'IN/CLOCK$'", "zorta-pack: DOS cannot hold the name of IN/CLOCK$ as a file's\n"},
      {"a missing file", "'IN/none.txt'", "zorta-pack: cannot read IN/none.txt: No such file or directory\n", 2},
      {"a directory", "'IN/sub'", "zorta-pack: cannot read IN/sub: Is a directory\n", 2},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so no case sees what an earlier one did to OLD.PAK.
    TempDirectory directory;
    directory.write("IN/a.txt", "a");
    directory.write("IN/sub/A.TXT", "A");
    directory.write("IN/a b.txt", "b");
    directory.write("IN/prn", "p");
    directory.write("IN/con.txt", "c");
    directory.write("IN/CLOCK$", "t");
    directory.write("OLD.PAK", "the old one");
    // Running inside the directory lets the arguments and the expected messages use the fixed
    // relative paths of the table.
    const platform::CommandRun run = platform::runCommand("cd " + quoted(directory.path()) + " && " +
                                                          zortaPack("-o OLD.PAK " + std::string(c.files)));
    EXPECT_EQ(run.status, c.status) << c.label;
    EXPECT_EQ(run.output, c.message) << c.label;
    EXPECT_EQ(directory.read("OLD.PAK"), "the old one") << c.label;
  }
}

// Listing and unpacking meet the same damage. Only unpacking leaves something behind: the members
// decoded before it.
TEST(ZortaPack, ADamagedPackedFileIsReportedByMemberAndTheMembersBeforeItAreUnpacked) {
  TempDirectory directory;
  const std::string good = member("GOOD.TXT", "good");
  const std::string cut = member("CUT.BIN", binaryBytes(4000));
  // Half of the second member is kept. Its name stands at the front and survives, so the message
  // can give it, while the codes stop short.
  directory.write("BAD.PAK", good + cut.substr(0, cut.size() / 2));
  directory.makeDirectory("out");
  const platform::CommandRun listed = platform::runCommand(zortaPack("--list " + quoted(directory.file("BAD.PAK"))));
  EXPECT_EQ(listed.status, 1);
  // The whole output is the message: GOOD.TXT is not listed, because the tool prints nothing until
  // each member has been decoded.
  EXPECT_EQ(listed.output, "zorta-pack: " + directory.file("BAD.PAK") +
                               ": member 2 (CUT.BIN) is damaged: the file ends inside its code stream\n");
  const platform::CommandRun unpacked = platform::runCommand(
      zortaPack("--extract " + quoted(directory.file("out")) + " " + quoted(directory.file("BAD.PAK"))));
  EXPECT_EQ(unpacked.status, 1);
  EXPECT_EQ(directory.read("out/GOOD.TXT"), "good");
  // A member is written only after it is decoded whole, so not even a partial file may appear.
  EXPECT_FALSE(directory.exists("out/CUT.BIN"));
}

// A directory stands in for a packed file that cannot be read. Both modes read it in the same way
// and must give the same message, with status 2 where a damaged file gives 1.
TEST(ZortaPack, APackedFileThatCannotBeReadIsReported) {
  TempDirectory directory;
  directory.makeDirectory("out");
  for (const std::string& arguments : {"--list " + quoted(directory.path()),
                                       "--extract " + quoted(directory.file("out")) + " " + quoted(directory.path())}) {
    const platform::CommandRun run = platform::runCommand(zortaPack(arguments));
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.output, "zorta-pack: cannot read " + directory.path() + ": Is a directory\n") << arguments;
  }
}

// Each mistake must give status 2 and its own message with the hint about --help. The files named
// in the rows need not exist, since usage is judged before a file is opened.
TEST(ZortaPack, UsageMistakesAreNotRunAndHelpAndVersionAnswer) {
  const struct {
    const char* arguments;
    const char* problem;
  } rows[] = {
      {"", "nothing to do"},
      {"-o ONLY.PAK", "-o takes the packed file and the files to pack"},
      {"--list", "--list needs a value"},
      {"--list A.PAK B.PAK", "--list takes one packed file"},
      {"--extract DIR", "--extract takes a directory and a packed file"},
      {"--frobnicate", "unknown option --frobnicate"},
      {"a b", "no -o, --list or --extract given"},
      {"-o X.PAK a --list Y.PAK", "give one of -o, --list and --extract, once"},
      {"-o X.PAK -o Y.PAK a", "give one of -o, --list and --extract, once"},
  };
  for (const auto& row : rows) {
    const platform::CommandRun run = platform::runCommand(zortaPack(row.arguments));
    EXPECT_EQ(run.status, 2) << row.arguments;
    EXPECT_EQ(run.output, std::string("zorta-pack: ") + row.problem + " (zorta-pack --help shows the usage)\n")
        << row.arguments;
  }
  const platform::CommandRun help = platform::runCommand(zortaPack("--help"));
  EXPECT_EQ(help.status, 0);
  // rfind from position 0 can match only at the very start, so this asks whether the output begins
  // with the usage line.
  EXPECT_EQ(help.output.rfind("Usage: zorta-pack -o PACKED FILE...\n", 0), 0u);
  const platform::CommandRun version = platform::runCommand(zortaPack("--version"));
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("zorta-pack (ZORTA companion tools) ", 0), 0u);
  // The first line feed must be the last character, which holds only for a single, finished line.
  EXPECT_EQ(version.output.find('\n'), version.output.size() - 1) << "one line: " << version.output;
}

}  // namespace
