// zorta-asm and zorta-disasm as a builder runs them: the files they write, the images they
// find in program files, what they say when something is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "install/image/script_image.h"
#include "install/product/product_image.h"
#include "platform/host/tests/command_run.h"
#include "platform/host/tests/device_node.h"
#include "platform/virtual/temp_directory.h"

namespace {

using platform::TempDirectory;

using ProcessResult = platform::CommandRun;

// Runs the built command line tools through a shell and checks their exit status, what they print
// and the files they leave. Each test that touches files has its own temporary directory, where it
// writes a script or an image, runs a tool and reads the result back. An image written into a
// program is compared with what -o writes for the same script, so the two ways of writing check
// each other. Status 1 is expected for problems in a script, and 2 for wrong usage or a file that
// cannot be used.
ProcessResult run(const std::string& command) { return platform::runCommand(command); }

std::string tool(const std::string& name) { return std::string(ZORTA_BINARY_DIR) + "/tools/" + name; }

// AddressSanitizer reserves terabytes of address space for itself, which no limit of a
// few hundred megabytes leaves it: the sanitized tools run without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CAN_LIMIT_MEMORY = false;
#else
constexpr bool CAN_LIMIT_MEMORY = true;
#endif

// The shell words that limit a command's memory to `kilobytes`, where that can be done.
std::string memoryLimit(int kilobytes) {
  return CAN_LIMIT_MEMORY ? "ulimit -v " + std::to_string(kilobytes) + "; " : "";
}
std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The length is passed along, so a zero byte in the image does not end the string.
std::string productImageBytes() {
  const auto image = install::productScriptImage();
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

const std::string SMALL_SCRIPT = ".identification \"SMALL\"\n    TEXT_AT 1, 1, 15, 1, \"Hello\"\n    END_SCRIPT\n";

TEST(ZortaAsm, WritesTheImageOfAScript) {
  TempDirectory directory;
  directory.write("small.zis", SMALL_SCRIPT);
  const ProcessResult result =
      run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " -o " + quoted(directory.file("small.img")));
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output, "");
  const std::string image = directory.read("small.img");
  // Asserted rather than expected, since substr below throws when the image is too short to reach
  // the instruction area.
  ASSERT_EQ(image.size(), static_cast<size_t>(install::SCRIPT_IMAGE_SIZE));
  // The header's first byte is the length of "SMALL".
  EXPECT_EQ(image[0], 5);
  // TEXT_AT is opcode 61 (0x3D) with both starts at 0. It uses four pool bytes and one text, so
  // END_SCRIPT, opcode 199 (0xC7), starts at pool entry 4 and string 1. The explicit 8 is needed
  // because the literal contains zero bytes.
  EXPECT_EQ(image.substr(install::INSTRUCTION_AREA_OFFSET, 8), std::string("\x3D\0\0\0\xC7\0\x04\x01", 8));
}

TEST(ZortaAsm, ReportsItsProblemsByFileAndLineAndWritesNothing) {
  TempDirectory directory;
  directory.write("broken.zis", "    CLEAR_SCREEN\n    TEXT_AT 1, 2\n    CALL nowhere\n    JUMP 4\n");
  directory.write("old.img", "an older image");
  const std::string source = directory.file("broken.zis");
  // Runs once with an output that does not exist and once with one that does, to show that a
  // failed run neither creates a file nor empties an old one.
  for (const std::string output : {"new.img", "old.img"}) {
    const ProcessResult result =
        run(tool("zorta-asm") + " " + quoted(source) + " -o " + quoted(directory.file(output)));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, source + ":2: TEXT_AT takes 5 operands (number, number, number, number, text), not 2\n" +
                                 source + ":4: unknown opcode JUMP\n");
  }
  EXPECT_FALSE(directory.exists("new.img"));
  EXPECT_EQ(directory.read("old.img"), "an older image");
  // A source that cannot be read and an unknown option both give 2, which a caller can tell from
  // the 1 of a faulty script.
  EXPECT_EQ(run(tool("zorta-asm") + " " + quoted(directory.file("none.zis"))).status, 2);
  EXPECT_EQ(run(tool("zorta-asm") + " " + quoted(source) + " --frobnicate").status, 2);
}

// A file that is no script at all has a problem on nearly every line: the first fifty
// are shown, and the tool stops reading there, however long the file (here, endless).
TEST(ZortaAsm, ShowsTheFirstFiftyProblemsAndStops) {
  TempDirectory directory;
  std::string fifty;
  for (int line = 1; line <= 50; ++line) fifty += "SOURCE:" + std::to_string(line) + ": unknown opcode JUMP\n";
  const struct {
    const char* label;
    const char* source;  // a shell command writing the source
    std::string says;
  } rows[] = {
      {"fifty problems", "yes JUMP | head -n 50", fifty},
      {"fifty-one problems", "yes JUMP | head -n 51", fifty + "... and more\n"},
      {"endless problems", "yes JUMP", fifty + "... and more\n"},
  };
  for (const auto& row : rows) {
    // The memory limit and the timeout stop a tool that reads on instead of the machine.
    const ProcessResult result = run(memoryLimit(400000) + std::string(row.source) + " | timeout 20 " +
                                     tool("zorta-asm") + " /dev/stdin -o " + quoted(directory.file("out.img")));
    EXPECT_EQ(result.status, 1) << row.label;
    std::string says = row.says;
    for (size_t at = 0; (at = says.find("SOURCE")) != std::string::npos;) says.replace(at, 6, "/dev/stdin");
    EXPECT_EQ(result.output, says) << row.label;
  }
  EXPECT_FALSE(directory.exists("out.img"));
}

// A long source is read a line at a time: neither it, its words nor what it sets are held
// beside the image, so a million lines assemble in a few megabytes.
TEST(ZortaAsm, AssemblesALongSourceInLittleMemory) {
  TempDirectory directory;
  const struct {
    const char* label;
    const char* source;
  } rows[] = {
      {"a million pool lines", "yes '.pool 0 1' | head -n 1000000; echo END_SCRIPT"},
      {"300000 labels", "seq 300000 | sed 's/^/l/; s/$/:/'; echo END_SCRIPT"},
  };
  for (const auto& row : rows) {
    const ProcessResult result = run(memoryLimit(150000) + "(" + std::string(row.source) + ") | timeout 20 " +
                                     tool("zorta-asm") + " /dev/stdin -o " + quoted(directory.file("out.img")));
    EXPECT_EQ(result.status, 0) << row.label << ": " << result.output.substr(0, 500);
    EXPECT_EQ(directory.read("out.img").size(), static_cast<size_t>(install::SCRIPT_IMAGE_SIZE)) << row.label;
  }
}

// A program file as the linker leaves it: code and data around the one image.
std::string programAround(const std::string& image) {
  // The image starts at offset 3000 and the whole is 3000 + 28206 + 5000 = 36206 bytes long,
  // numbers that the test with two images relies on.
  return std::string(3000, '\x90') + image + std::string(5000, '\0');
}

TEST(ZortaAsm, WritesIntoAProgramOverItsOneImageAndNothingElse) {
  TempDirectory directory;
  directory.write("small.zis", SMALL_SCRIPT);
  directory.write("INSTALL.EXE", programAround(productImageBytes()));
  const ProcessResult result = run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " --into " +
                                   quoted(directory.file("INSTALL.EXE")) + " -o " + quoted(directory.file("x")));
  EXPECT_EQ(result.status, 2) << "--into goes with no other output";
  ASSERT_EQ(
      run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " -o " + quoted(directory.file("small.img")))
          .status,
      0);
  const ProcessResult into = run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " --into " +
                                 quoted(directory.file("INSTALL.EXE")));
  ASSERT_EQ(into.status, 0) << into.output;
  // Comparing the whole file also shows that the bytes before and after the image, and the file's
  // length, are unchanged.
  EXPECT_EQ(directory.read("INSTALL.EXE"), programAround(directory.read("small.img")));
}

TEST(ZortaAsm, RefusesAProgramWithNoImageOrMoreThanOne) {
  TempDirectory directory;
  directory.write("small.zis", SMALL_SCRIPT);
  const std::string image = productImageBytes();
  struct Row {
    const char* file;
    std::string bytes;
    std::string says;
  };
  const std::vector<Row> rows = {
      {"NONE.EXE", std::string(40000, '\x90'), " carries no script image (no image header found)\n"},
      {"TWO.EXE", programAround(image) + image,
       " carries 2 script image headers (at 3000 and 36206); which to take is unclear\n"},
  };
  for (const auto& row : rows) {
    directory.write(row.file, row.bytes);
    const ProcessResult result = run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " --into " +
                                     quoted(directory.file(row.file)));
    EXPECT_EQ(result.status, 1) << row.file;
    EXPECT_EQ(result.output, "zorta-asm: " + directory.file(row.file) + row.says);
    EXPECT_EQ(directory.read(row.file), row.bytes) << row.file << " was changed";
  }
}

// A copy of a built program that prints the image it carries, with `addition` appended.
std::string carrierProgram(const TempDirectory& directory, const std::string& addition = "") {
  const std::string program = directory.file("carrier");
  EXPECT_EQ(run("cp " + quoted(tool("product_image_dump")) + " " + quoted(program)).status, 0);
  directory.write("addition", addition);
  EXPECT_EQ(run("cat " + quoted(directory.file("addition")) + " >>" + quoted(program)).status, 0);
  return program;
}

// Writes the small script into `program` and expects the program to run it.
void expectRunsTheSmallScriptWrittenInto(const TempDirectory& directory, const std::string& program) {
  directory.write("small.zis", SMALL_SCRIPT);
  const ProcessResult into =
      run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " --into " + quoted(program));
  ASSERT_EQ(into.status, 0) << into.output;
  ASSERT_EQ(
      run(tool("zorta-asm") + " " + quoted(directory.file("small.zis")) + " -o " + quoted(directory.file("small.img")))
          .status,
      0);
  EXPECT_EQ(run(quoted(program)).output, directory.read("small.img"));
}

// The image lives in the program as initialised data, so writing over it in a built
// program file changes what the program runs.
TEST(ZortaAsm, ABuiltProgramRunsTheImageWrittenIntoIt) {
  TempDirectory directory;
  const std::string program = carrierProgram(directory);
  EXPECT_EQ(run(quoted(program)).output, productImageBytes());
  expectRunsTheSmallScriptWrittenInto(directory, program);
}

// A program's data may hold an image header by chance (a sanitizer build keeps such a copy,
// debug information another); the image's own section is the one the tools take.
TEST(ZortaAsm, ABuiltProgramsImageIsFoundInItsSectionBesideAChanceHeader) {
  TempDirectory directory;
  const install::ScriptImage blank;
  const std::string program = carrierProgram(directory, std::string(blank.bytes().begin(), blank.bytes().end()));
  expectRunsTheSmallScriptWrittenInto(directory, program);
  const ProcessResult disassembled = run(tool("zorta-disasm") + " " + quoted(program));
  EXPECT_EQ(disassembled.status, 0) << disassembled.output;
}

TEST(ZortaDisasm, TurnsAnImageFileOrAProgramsImageBackIntoItsSource) {
  TempDirectory directory;
  directory.write("product.img", productImageBytes());
  for (const std::string& file : {directory.file("product.img"), tool("product_image_dump")}) {
    const std::string source = directory.file("again.zis");
    const ProcessResult disassembled = run(tool("zorta-disasm") + " " + quoted(file) + " -o " + quoted(source));
    ASSERT_EQ(disassembled.status, 0) << disassembled.output;
    const ProcessResult assembled =
        run(tool("zorta-asm") + " " + quoted(source) + " -o " + quoted(directory.file("again.img")));
    ASSERT_EQ(assembled.status, 0) << assembled.output;
    EXPECT_EQ(directory.read("again.img"), productImageBytes()) << file;
  }
  const ProcessResult glyphs = run(tool("zorta-disasm") + " --glyphs " + quoted(directory.file("product.img")));
  EXPECT_NE(glyphs.output.find("TEXT_AT 10, 8, 10, 1, \"═{36}         ═{15}\""), std::string::npos) << glyphs.output;
  if (platform::testing::makeMemoryDevice(directory.file("full"), 7)) {
    const ProcessResult full = run("(" + tool("zorta-disasm") + " " + quoted(directory.file("product.img")) + " >" +
                                   quoted(directory.file("full")) + ")");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.output, "zorta-disasm: cannot write to standard output\n");
  }
  directory.write("short.bin", "not an image");
  const ProcessResult refused = run(tool("zorta-disasm") + " " + quoted(directory.file("short.bin")));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output,
            "zorta-disasm: " + directory.file("short.bin") + " carries no script image (no image header found)\n");
}

TEST(ScriptTools, AFileThatCannotBeReadIsReportedAndNothingRuns) {
  TempDirectory directory;
  for (const char* name : {"zorta-asm", "zorta-disasm"}) {
    // A directory exists but cannot be read as a file, so this takes the read error path without
    // depending on file permissions.
    const ProcessResult result = run(tool(name) + " " + quoted(directory.path()));
    EXPECT_EQ(result.status, 2) << name;
    EXPECT_EQ(result.output, std::string(name) + ": cannot read " + directory.path() + ": Is a directory\n");
  }
}

// Every usage problem is one line that names the problem and where the usage is shown.
TEST(ScriptTools, AUsageProblemIsSaidOneWayAndNothingRuns) {
  const struct {
    const char* tool;
    const char* arguments;
    const char* problem;
  } rows[] = {
      {"zorta-asm", "x.zis -o", "-o needs a value"},
      {"zorta-disasm", "x.img -o", "-o needs a value"},
      {"zorta-asm", "", "no source named"},
      {"zorta-disasm", "", "no file named"},
      {"zorta-asm", "a.zis b.zis", "more than one source named: a.zis and b.zis"},
      {"zorta-disasm", "a.img b.img", "more than one file named: a.img and b.img"},
      {"zorta-disasm", "--glyphs=yes x.img", "--glyphs takes no value"},
      {"zorta-asm", "--frobnicate x.zis", "unknown option --frobnicate"},
      {"zorta-asm", "x.zis --cpp NAME", "--cpp needs -o FILE"},
  };
  for (const auto& row : rows) {
    const ProcessResult result = run(tool(row.tool) + " " + row.arguments);
    EXPECT_EQ(result.status, 2) << row.tool << " " << row.arguments;
    EXPECT_EQ(result.output,
              std::string(row.tool) + ": " + row.problem + " (" + row.tool + " --help shows the usage)\n");
  }
}

// Looks only for pieces of the help text, so its wording can change as long as these option names
// and phrases stay as they are.
TEST(ScriptTools, HelpNamesEveryOption) {
  const ProcessResult asmHelp = run(tool("zorta-asm") + " --help");
  EXPECT_EQ(asmHelp.status, 0);
  for (const char* option : {"-o IMAGE", "--into PROGRAM", "--cpp NAME", "SOURCE:LINE: message"}) {
    EXPECT_NE(asmHelp.output.find(option), std::string::npos) << option;
  }
  const ProcessResult disasmHelp = run(tool("zorta-disasm") + " --help");
  EXPECT_EQ(disasmHelp.status, 0);
  for (const char* option : {"-o SOURCE", "--glyphs", "carries one image"}) {
    EXPECT_NE(disasmHelp.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
