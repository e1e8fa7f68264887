// The host tools' command line as the reader takes it apart, and what it refuses.
#include "tools/tool_support/arguments.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using tools::Arguments;
using tools::ToolOption;

// One short and one long option that take a value, and a flag that takes none, so each branch of
// the reader can be reached.
constexpr std::array OPTIONS = {ToolOption{"-o", true}, ToolOption{"--into", true}, ToolOption{"--glyphs"}};

// The options as "name=value" or "name", in order, then the operands after "|".
std::string shape(const Arguments& read) {
  // The "=" is written whenever a value is present, even an empty one, which keeps "--into="
  // distinct from a bare "--into".
  std::string text = read.help ? "help " : "";
  if (read.version) text += "version ";
  for (const auto& [name, value] : read.options) text += name + (value ? "=" + *value : "") + " ";
  text += "|";
  for (const auto& operand : read.operands) text += " " + operand;
  return text;
}

TEST(Arguments, OptionsAndOperandsInAnyOrder) {
  // Each row pairs the arguments after the tool's name with the shape expected of them. After
  // "--", even "--help" must come out as an operand and leave the help flag unset.
  const struct {
    std::vector<std::string> argv;
    const char* read;
  } rows[] = {
      {{}, "|"},
      {{"a.zis", "-o", "a.img"}, "-o=a.img | a.zis"},
      {{"-o", "a.img", "a.zis"}, "-o=a.img | a.zis"},
      {{"--into=PROG", "a.zis", "--glyphs"}, "--into=PROG --glyphs | a.zis"},
      {{"--into=", "a"}, "--into= | a"},
      {{"--into", "--glyphs"}, "--into=--glyphs |"},  // a value may look like an option
      {{"-o", "x", "-o", "y"}, "-o=x -o=y |"},
      {{"a", "--", "-o", "--help"}, "| a -o --help"},
      {{"-", "b"}, "| - b"},
      {{"-h", "--version", "a"}, "help version | a"},
      {{"a=b"}, "| a=b"},
  };
  for (const auto& row : rows) {
    const auto read = tools::readArguments(row.argv, OPTIONS);
    // Ends the test at a failed row, before the next line dereferences a result that holds no
    // arguments.
    ASSERT_TRUE(read) << row.read << ": " << read.error().message;
    EXPECT_EQ(shape(*read), row.read);
  }
}

// Each row yields one problem, the first met from the left: "--frobnicate" is refused before the
// reader gets to the "-o" that lacks its value.
TEST(Arguments, UsageProblemsNameTheOption) {
  const struct {
    std::vector<std::string> argv;
    const char* problem;
  } rows[] = {
      {{"a", "-o"}, "-o needs a value"},
      {{"--into"}, "--into needs a value"},
      {{"--frobnicate", "-o"}, "unknown option --frobnicate"},
      {{"-x=1"}, "unknown option -x=1"},
      {{"--glyphs=yes"}, "--glyphs takes no value"},
      {{"--help=me"}, "--help takes no value"},
  };
  for (const auto& row : rows) {
    const auto read = tools::readArguments(row.argv, OPTIONS);
    ASSERT_FALSE(read) << row.problem;
    EXPECT_EQ(read.error().message, row.problem);
  }
}

TEST(Arguments, TheLastValueGivenIsTheOneTaken) {
  // The flag between the two "-o" options shows that the repeats need not be adjacent for "y" to
  // win over "x".
  const auto read = tools::readArguments({"-o", "x", "--glyphs", "-o", "y"}, OPTIONS);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->value("-o"), "y");
  EXPECT_TRUE(read->has("--glyphs"));
  EXPECT_FALSE(read->has("--into"));
  EXPECT_EQ(read->value("--into"), std::nullopt);
}

}  // namespace
