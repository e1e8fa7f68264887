/*
 * Checks how the runner's arguments become a RunnerOptions, how the text of a printer port setting
 * is read, and which command lines are refused with RunnerUsageError. The parser gets the
 * arguments without the runner's own name, so the bare word in each list is the program to run.
 * The tests share no state and start no program.
 */
#include "tools/runner_options.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

using platform::PrinterCondition;

TEST(RunnerOptions, EveryOptionLandsWhereTheMachineReadsIt) {
  // The drive option appears in both its forms. In --drive=a=/floppy the first equals sign ends
  // the option's name and the second parts the letter from the path; the letter is raised to upper
  // case, giving DOS_DRIVE_A with /floppy.
  const RunnerOptions options = parseRunnerOptions({"demo",          "--drive",      "C=disk",   "--drive=a=/floppy",
                                                    "--label",       "A=ZORTA330_2", "--free",   "A=1024",
                                                    "--dos-version", "3.30",         "--mono",   "--cd",
                                                    "A:\\",          "--keys",       "ab",       "--keys",
                                                    "{Esc}",         "--keys-file",  "k.txt",    "--lpt2",
                                                    "present",       "--tail",       "BW \u00E9"});
  // Parsed on its own because the list above holds --mono, which is refused together with either
  // picture option.
  const RunnerOptions pictures = parseRunnerOptions({"demo", "--png", "end.png", "--png-every=shots"});
  EXPECT_EQ(pictures.pictureFile, "end.png");
  EXPECT_EQ(pictures.pictureDirectory, "shots");
  EXPECT_EQ(options.program, "demo");
  EXPECT_EQ(options.settings, (platform::Environment{{"DOS_DRIVE_C", "disk"},
                                                     {"DOS_DRIVE_A", "/floppy"},
                                                     {"DOS_LABEL_A", "ZORTA330_2"},
                                                     {"DOS_FREE_A", "1024"},
                                                     {"DOS_VERSION", "3.30"},
                                                     {"DOS_MONO", "1"},
                                                     {"DOS_CD", "A:\\"}}));
  // A repeated --keys adds to the earlier one in order: "ab" and then "{Esc}".
  EXPECT_EQ(options.keys, "ab{Esc}");
  EXPECT_EQ(options.keysFile, "k.txt");
  // Ports are indexed from 0, so --lpt2 fills entry 1, and entry 0 stays empty because --lpt1 was
  // not given.
  ASSERT_TRUE(options.ports[1]);
  EXPECT_TRUE(options.ports[1]->present);
  EXPECT_FALSE(options.ports[0]);
  // The tail is held in the PC's own character set: U+00E9 becomes the single byte 82h of code
  // page 437.
  EXPECT_EQ(options.commandTail, "BW \x82");
  EXPECT_FALSE(options.help);
  // Help and version are accepted without a program, although an empty command line is an error.
  EXPECT_TRUE(parseRunnerOptions({"--help"}).help);
  EXPECT_TRUE(parseRunnerOptions({"--version"}).version);
}

TEST(RunnerOptions, PortSettings) {
  // A row without a condition expects no fault, and its last three columns are then not compared.
  // The word before the colon decides clearsOnKey: true for "fault", false for "stuck". For
  // example, "fault:out-of-paper@line:3" gives OutOfPaper with atLine 3, atByte empty and
  // clearsOnKey true.
  const struct {
    const char* text;
    bool present;
    std::optional<PrinterCondition> condition;
    std::optional<int> atLine;
    std::optional<size_t> atByte;
    bool clearsOnKey;
  } cases[] = {
      {"absent", false, std::nullopt, std::nullopt, std::nullopt, true},
      {"present", true, std::nullopt, std::nullopt, std::nullopt, true},
      {"fault:out-of-paper@line:3", true, PrinterCondition::OutOfPaper, 3, std::nullopt, true},
      {"fault:device-fault@byte:100", true, PrinterCondition::DeviceFault, std::nullopt, 100, true},
      {"fault:unknown", true, PrinterCondition::Unknown, std::nullopt, std::nullopt, true},
      {"stuck:timeout", true, PrinterCondition::Timeout, std::nullopt, std::nullopt, false},
      {"stuck:unavailable@line:1", true, PrinterCondition::Unavailable, 1, std::nullopt, false},
  };
  for (const auto& test : cases) {
    const PortSetting setting = parsePortSetting(test.text);
    EXPECT_EQ(setting.present, test.present) << test.text;
    // This has to be an ASSERT: the lines below dereference both optionals, and they may do so
    // only once it is known that both are set or both empty.
    ASSERT_EQ(setting.fault.has_value(), test.condition.has_value()) << test.text;
    if (!setting.fault) continue;
    EXPECT_EQ(setting.fault->condition, *test.condition) << test.text;
    EXPECT_EQ(setting.fault->atLine, test.atLine) << test.text;
    EXPECT_EQ(setting.fault->atByte, test.atByte) << test.text;
    EXPECT_EQ(setting.fault->clearsOnKey, test.clearsOnKey) << test.text;
  }
}

TEST(RunnerOptions, MistakesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--mono"},
      {"demo", "other"},
      {"demo", "--keys"},
      {"demo", "--colour"},
      {"demo", "--drive", "/tmp"},
      {"demo", "--drive", "1=/tmp"},
      {"demo", "--lpt1", "broken"},
      {"demo", "--lpt1", "fault:on-fire"},
      {"demo", "--lpt1", "fault:timeout@page:2"},
      {"demo", "--lpt1", "fault:timeout@line:0"},
      {"demo", "--lpt1", "fault:timeout@byte:x"},
      {"demo", "--tail", "\u20AC"},
      {"demo", "--png"},
      {"demo", "--png", "end.png", "--mono"},  // the pictures are of the colour text mode
      {"demo", "--mono", "--png-every", "shots"},
  };
  for (const auto& arguments : cases) {
    // The joined arguments tell which row failed to throw; the empty first row prints as an empty
    // text.
    std::string line;
    for (const auto& argument : arguments) line += argument + " ";
    EXPECT_THROW(parseRunnerOptions(arguments), RunnerUsageError) << line;
  }
}

TEST(RunnerOptions, HelpListsTheOptionsAndTheRegisteredPrograms) {
  const std::string help = runnerHelp();
  // The words are looked for anywhere in the text, so the help's layout can change freely. DEMO
  // stands for the list of programs and is sought in capitals, though the command lines above give
  // it in small letters.
  for (const char* word : {"--drive", "--cd", "--keys", "--lpt1", "--label", "--free", "--mono", "--tail", "--png",
                           "--png-every", "DEMO"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace tools
