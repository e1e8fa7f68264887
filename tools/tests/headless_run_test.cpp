/*
 * Tests the headless runner at two levels. The first tests call runHeadless with a program
 * function, parsed options and a temporary directory, then look at the outcome and the text
 * report, which holds the screen, its attributes, how the run ended and what the ports received.
 * The ZortaRun tests start the built zorta-run and judge it by exit status and printed words.
 * Pictures are checked by drawing the screen found in a report and comparing it with the PNG a run
 * wrote. Runs within one test may share a temporary drive, so their order can matter.
 */
#include "tools/headless_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos/dos_stamp.h"
#include "platform/host/tests/command_run.h"
#include "platform/runtime_failure.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/temp_directory.h"
#include "tools/demo_program.h"
#include "tools/program_registry.h"
#include "tools/screen_picture/console_font.h"
#include "tools/screen_picture/png_file.h"
#include "tools/screen_picture/screen_picture.h"
#include "tools/tests/picture_difference.h"
#include "tools/tests/reference_screen.h"

namespace tools {
namespace {

using platform::CommandRun;
using platform::runCommand;
using platform::TempDirectory;

// Rows count from 1, and the report must have at least that many lines. Each step moves start just
// past the next line end: in "ab\ncd" row 2 starts at 3 and gives "cd" without its line end.
std::string screenLine(const std::string& report, int row) {
  size_t start = 0;
  for (int skip = 1; skip < row; ++skip) start = report.find('\n', start) + 1;
  return report.substr(start, report.find('\n', start) - start);
}

// The parser expects a program name first, so DEMO is put in front. The name does not choose what
// runs in these tests: runHeadless is handed the function itself.
RunnerOptions optionsFor(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "DEMO");
  return parseRunnerOptions(arguments);
}

TEST(HeadlessRun, DemoShowsEachKeyAndEndsOnEsc) {
  TempDirectory drive;
  const HeadlessRun run =
      runHeadless(demo::run, optionsFor({"--keys", "a\u00E9{F1}{Char 1}{Esc}", "--tail", "HELLO"}), drive.path());
  // Exited means the program returned by itself; a run whose keys give out ends as KeysExhausted
  // instead.
  EXPECT_EQ(run.outcome.end, platform::RunOutcome::End::Exited);
  expectMatchesReference(run.report, "demo_keys.txt");
}

TEST(HeadlessRun, DemoLogScrollsInsideTheFrameOnMonochrome) {
  TempDirectory drive;
  const HeadlessRun run = runHeadless(demo::run, optionsFor({"--keys", "abcdefghijklmn{Esc}", "--mono"}), drive.path());
  // Thirteen log rows: the first two keys have scrolled off, Esc is at the bottom.
  EXPECT_NE(screenLine(run.report, 8).find("Key    3   character  99"), std::string::npos) << run.report;
  // Fourteen letters and Esc make 15 keys. Rows 8 to 20 hold 13 of them, so row 8 shows key 3, c
  // with code 99, and row 20 shows key 15, Esc with code 27.
  EXPECT_NE(screenLine(run.report, 20).find("Key   15   character  27"), std::string::npos) << run.report;
  EXPECT_TRUE(screenLine(run.report, 21).starts_with("         \u255A\u2550\u2550")) << screenLine(run.report, 21);
  // Log lines bright, the rest of the frame normal, as a monochrome adapter shows them.
  EXPECT_EQ(screenLine(run.report, 25 + 8), "08: 07*9 0F*1 07*2 0F*42 07*16 0F*1 07*9");
}

TEST(HeadlessRun, OutcomesOtherThanAnEnd) {
  TempDirectory drive;
  // There is no {Esc} in the keys, so the demo asks for another key after x and the run stops
  // there.
  const HeadlessRun waiting = runHeadless(demo::run, optionsFor({"--keys", "x"}), drive.path());
  EXPECT_EQ(waiting.outcome.end, platform::RunOutcome::End::KeysExhausted);
  EXPECT_NE(waiting.report.find("\nwaiting for a key with the script used up\n"), std::string::npos);
  // The failure thrown here must not escape runHeadless: it is expected back as a line of the
  // report, with the error's text and the file name.
  const platform::Program failing = [](platform::Machine&, const std::string&) -> int {
    throw platform::RuntimeFailure(platform::DosError::DiskFull, "OUT.DOC");
  };
  const HeadlessRun failed = runHeadless(failing, optionsFor({}), drive.path());
  EXPECT_NE(failed.report.find("\nfailed: Disk full (OUT.DOC)\n"), std::string::npos);
}

// The screen a run's report shows, drawn.
Picture drawnReport(const HeadlessRun& run) {
  const auto screen = platform::readScreenDump(run.report);
  // Throwing fails the calling test with a reason, where going on would dereference an empty
  // screen.
  if (!screen) throw std::runtime_error("no screen in the report");
  return drawScreen(*screen, loadConsoleFont());
}

// pictureDifference gives an empty value for equal pictures. The message after EXPECT_FALSE is
// evaluated only on failure, so *difference is read only when it holds something.
void expectSamePicture(const Picture& expected, const std::string& path) {
  const auto difference = pictureDifference(expected, readPng(path));
  EXPECT_FALSE(difference) << path << ": " << *difference;
}

TEST(HeadlessRun, PicturesOfTheFinalScreenAndOfTheScreenAfterEachKey) {
  TempDirectory drive;
  // Four keys are given, so --png-every should leave 001.png to 004.png in the keys directory, and
  // --png the final screen.
  const HeadlessRun run = runHeadless(
      demo::run,
      optionsFor({"--keys", "ab{F1}{Esc}", "--png", drive.file("end.png"), "--png-every", drive.file("keys")}),
      drive.path());
  const Picture end = drawnReport(run);
  expectSamePicture(end, drive.file("end.png"));
  // After the second key: what a run that stops there is left waiting on.
  const HeadlessRun two = runHeadless(demo::run, optionsFor({"--keys", "ab"}), drive.path());
  expectSamePicture(drawnReport(two), drive.file("keys/002.png"));
  // The pictures of two successive keys must differ, which shows that each was taken at its own
  // moment and not all from the final screen.
  EXPECT_NE(readPng(drive.file("keys/001.png")), readPng(drive.file("keys/002.png")));
  expectSamePicture(end, drive.file("keys/004.png"));  // Esc ends the demo: no later request
  EXPECT_FALSE(drive.exists("keys/005.png"));
}

TEST(ReferenceScreens, AMismatchLeavesTheReportAndBothScreensAsPictures) {
  TempDirectory drive;
  const HeadlessRun expected = runHeadless(demo::run, optionsFor({"--keys", "a{Esc}"}), drive.path());
  const HeadlessRun actual = runHeadless(demo::run, optionsFor({"--keys", "b{Esc}"}), drive.path());
  // The last argument is a path without an ending; .actual, .expected.png and .actual.png are
  // added to it.
  const std::string note = writeMismatch(expected.report, actual.report, drive.file("demo"));
  EXPECT_EQ(note, "both screens drawn as " + drive.file("demo") + ".expected.png and .actual.png");
  EXPECT_EQ(drive.read("demo.actual"), actual.report);
  expectSamePicture(drawnReport(expected), drive.file("demo.expected.png"));
  expectSamePicture(drawnReport(actual), drive.file("demo.actual.png"));
  // A report with no readable screen cannot be drawn, and the note must say so instead of naming
  // pictures.
  EXPECT_NE(writeMismatch("not a report", actual.report, drive.file("bad")).find("no pictures: "), std::string::npos);
}

// Prints to every port that exists and ends with the count LPT2 accepted.
int printingProgram(platform::Machine& machine, const std::string&) {
  int lpt2Accepted = 0;
  for (const auto port : {platform::Port::LPT1, platform::Port::LPT2, platform::Port::COM1}) {
    auto opened = machine.devices.open(port);
    // A port that the options leave out opens without a stream and is passed over.
    if (!opened.stream) continue;
    // The literal is split after \x1B because a hex escape takes as many hex digits as follow, and
    // E is one. The text is 15 bytes: one, CR, LF, ESC, E, a backslash, FF, B0h, 01h, a tab and
    // two.
    const platform::PortWrite written = opened.stream->write(
        "one\r\n\x1B"
        "E\\\x0C\xB0\x01\ttwo");
    // With the fault set at byte 3 the port takes only "one", so the program returns 3, which the
    // report shows as its exit code.
    if (port == platform::Port::LPT2) lpt2Accepted = static_cast<int>(written.accepted);
    opened.stream->close();
  }
  return lpt2Accepted;
}

TEST(HeadlessRun, PortsReportWhatTheyReceivedWithControlBytesShown) {
  TempDirectory drive;
  const HeadlessRun run = runHeadless(
      printingProgram, optionsFor({"--lpt2", "fault:out-of-paper@byte:3", "--com1", "present", "--lpt3", "present"}),
      drive.path());
  // Line ends are shown as \r\n and also start a new indented line. A backslash in the data is
  // doubled, so it cannot be mistaken for the start of an escape.
  const std::string full = "  one\\r\\n\n  \\eE\\\\\\f\\xB0\\x01\\ttwo\n";
  EXPECT_NE(run.report.find("\nexited with code 3\nLPT1: 15 bytes\n" + full +
                            "LPT2: 3 bytes\n  one\nLPT3: 0 bytes\n"
                            "COM1: 15 bytes\n" +
                            full),
            std::string::npos)
      << run.report;
  // Ports that are not present get no line, while LPT3, present but never written to, is listed
  // with 0 bytes.
  EXPECT_EQ(run.report.find("COM2"), std::string::npos);
  EXPECT_EQ(run.report.substr(run.report.size() - full.size()), full);
}

TEST(HeadlessRun, DrivesLabelsFreeSpaceAndVersionReachTheMachine) {
  TempDirectory drive;
  drive.makeDirectory("floppy");
  const platform::Program show = [](platform::Machine& machine, const std::string& tail) {
    const platform::DosConfig& config = machine.dos.config();
    machine.screen.write(config.drives[0]->hostRoot + "|" + config.drives[0]->label + "|" +
                         std::to_string(*config.drives[0]->freeBytes) + "|" +
                         std::to_string(machine.dos.versionMajor()) + "." + std::to_string(machine.dos.versionMinor()) +
                         "|" + tail + "|" + (config.drives[2] ? "C" : "no C"));
    return 0;
  };
  // The relative path floppy is resolved against the directory given to runHeadless. Naming a
  // drive replaces the default C drive, hence "no C" in the expected text.
  const HeadlessRun run = runHeadless(show,
                                      optionsFor({"--drive", "A=floppy", "--label", "A=DISK2", "--free", "A=362496",
                                                  "--dos-version", "5.0", "--tail", "BW"}),
                                      drive.path());
  EXPECT_TRUE(screenLine(run.report, 1).starts_with(drive.file("floppy") + "|DISK2|362496|5.0|BW|no C "))
      << screenLine(run.report, 1);
  // Bad settings throw before a report exists, whether the fault is a number, a key name or a
  // missing key file.
  EXPECT_THROW(runHeadless(show, optionsFor({"--free", "C=lots"}), drive.path()), RunnerSetupError);
  EXPECT_THROW(runHeadless(show, optionsFor({"--keys", "{Nope}"}), drive.path()), RunnerSetupError);
  EXPECT_THROW(runHeadless(show, optionsFor({"--keys-file", drive.file("none")}), drive.path()), RunnerSetupError);
}

TEST(HeadlessRun, StartsInTheDirectoryGivenAndKeyFilesSkipLineEnds) {
  TempDirectory drive;
  drive.makeDirectory("ZORTA330");
  // The file holds four keys, a, b, Enter and c, matching the four reads below. Neither CR LF nor
  // a lone LF counts as a key; Enter has to be written as {Enter}.
  drive.write("keys.txt", "ab\r\n{Enter}\nc\n");
  const platform::Program show = [](platform::Machine& machine, const std::string&) {
    machine.screen.write(machine.dos.currentPath() + " ");
    for (int key = 0; key < 4; ++key) machine.screen.writeCharacter(machine.keyboard.read().character);
    return 0;
  };
  const HeadlessRun run =
      runHeadless(show, optionsFor({"--cd", "C:\\zorta330", "--keys-file", drive.file("keys.txt")}), drive.path());
  const std::string expected = "C:\\ZORTA330 ab\u266Ac";  // the glyph of Enter takes three bytes in UTF-8
  EXPECT_EQ(screenLine(run.report, 1).substr(0, expected.size()), expected);
  EXPECT_THROW(runHeadless(show, optionsFor({"--cd", "C:\\NOWHERE"}), drive.path()), RunnerSetupError);
}

TEST(HeadlessRun, RegisteredProgramsRunAsChildrenOnTheSameScreen) {
  TempDirectory drive;
  // The contents are no program: the file only has to exist, and its name leads to the registered
  // DEMO.
  drive.write("DEMO.EXE", "stand-in");
  const platform::Program parent = [](platform::Machine& machine, const std::string&) {
    const platform::ExecResult result = machine.exec.run("C:\\DEMO.EXE", "CHILD");
    // Adding 40 tells the child's exit code 0 from a parent that merely returned 0, and -1 marks a
    // child that did not start.
    return result.error == platform::DosError::None ? 40 + result.exitWord : -1;
  };
  const HeadlessRun run = runHeadless(parent, optionsFor({"--keys", "q{Esc}"}), drive.path());
  EXPECT_NE(run.report.find("exited with code 40"), std::string::npos) << run.report;
  EXPECT_NE(screenLine(run.report, 23).find("Command tail: CHILD"), std::string::npos);
}

// The runner as the user starts it: its exit status and where its words go.
CommandRun runRunner(const std::string& arguments) {
  // The arguments are shell text, so callers put keys and DOS paths in single quotes to protect
  // braces and backslashes.
  return runCommand(std::string(ZORTA_BINARY_DIR) + "/tools/zorta-run " + arguments);
}

TEST(ZortaRun, ExitStatusSaysHowTheRunWent) {
  TempDirectory drive;
  const std::string onDrive = " --drive C='" + drive.path() + "'";
  const CommandRun ended = runRunner("demo --keys 'x{Esc}'" + onDrive);
  EXPECT_EQ(ended.status, 0);
  EXPECT_NE(ended.output.find("exited with code 0\nLPT1: 0 bytes\n"), std::string::npos) << ended.output;
  // Status 1 is for a run left waiting for a key. The program name is found in either case, demo
  // above and DEMO here.
  EXPECT_EQ(runRunner("DEMO --keys x" + onDrive).status, 1);
  const CommandRun unknown = runRunner("NOSUCH");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.output.find("zorta-run: no program called NOSUCH"), std::string::npos) << unknown.output;
  for (const auto& [arguments, problem] : std::initializer_list<std::pair<const char*, const char*>>{
           {"demo --lpt4 present", "unknown option --lpt4"},
           {"demo --keys", "--keys needs a value"},
           {"demo --mono=1", "--mono takes no value"},
           {"--keys x", "no program named"},
           {"demo --lpt1 fault:jam", "unknown printer condition in \"fault:jam\""},
       }) {
    const CommandRun usage = runRunner(arguments);
    EXPECT_EQ(usage.status, 2) << arguments;
    // The whole output is compared, so a usage problem must print this one line and nothing else.
    EXPECT_EQ(usage.output, std::string("zorta-run: ") + problem + " (zorta-run --help shows the usage)\n");
  }
  const CommandRun help = runRunner("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("DEMO"), std::string::npos);
}

TEST(ZortaRun, AnUnattendedInstallationTellsACompletedOneFromAnAbandonedOne) {
  TempDirectory a;
  TempDirectory c;
  for (const char* name : {"ZTREADME.BAT", "ZORTA.EXE", "LPTPICK.EXE", "PRINTERS.DAT", "SAMPLE.TJ1", "AMMO.DAT",
                           "M.NDX", "D.NDX", "ARCLIST.EXE", "FIX.BAT", "MANJOIN.EXE", "ZTNOTES.DOC"}) {
    a.write(name, std::string("sample ") + name);
  }
  const std::string drives = " --drive A='" + a.path() + "' --drive C='" + c.path() + "' --cd 'A:\\'";
  const struct {
    const char* keys;
    int status;
  } cases[] = {
      {"{Enter}N{Enter}{Enter}Y{Enter}", 0},  // installed with the manual
      {"{Enter}N{Enter}{Enter}{Esc}", 3},     // Escape at the first file already there
      {"{Enter}N{Enter}", 1},                 // the keys ran out at the destination
  };
  for (const auto& test : cases) {
    const CommandRun run = runRunner(std::string("INSTALL --install-status --keys '") + test.keys + "'" + drives);
    EXPECT_EQ(run.status, test.status) << test.keys << "\n" << run.output;
  }
  // The installed file must still be whole after the two later runs that did not complete.
  EXPECT_EQ(c.read("ZORTA330/ZTNOTES.DOC"), "sample ZTNOTES.DOC");
  // Without the option INSTALL ended with its code 0, and so does the runner.
  EXPECT_EQ(runRunner("INSTALL --keys '{Enter}N{Enter}{Enter}{Esc}'" + drives).status, 0);
  EXPECT_EQ(runRunner("INSTALL --install-status --tail " + std::string("\xC3\x9F") + drives).status, 3);
  // Only INSTALL has an outcome to translate, so the option with DEMO is refused as a usage
  // problem.
  EXPECT_EQ(runRunner("DEMO --install-status").status, 2);
}

// One run of the tour unpacks, edits and logs: whatever it writes is dated by the headless
// PC's clock, as DOS dates what it writes; the copy the edit keeps of the old start-up
// file keeps that file's date.
TEST(ZortaRun, EveryFileARunWritesCarriesTheDateOfItsClock) {
  TempDirectory a;
  TempDirectory c;
  std::ifstream packed(std::string(ZORTA_BINARY_DIR) + "/sample-disk/SAMPLES.PAK", std::ios::binary);
  a.write("SAMPLES.PAK", std::string(std::istreambuf_iterator<char>(packed), std::istreambuf_iterator<char>()));
  c.write("AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  // DOS times count in steps of two seconds, so the even 6 seconds survive packing and the stamp
  // can be compared exactly later.
  const platform::DosStamp old = platform::packStamp({1990, 2, 3, 0}, {4, 5, 6, 0});
  const timespec times[2] = {platform::hostTimeOfStamp(old), platform::hostTimeOfStamp(old)};
  // The file must be dated before the run, since the tour's edit takes the date for its copy from
  // it.
  utimensat(AT_FDCWD, c.file("AUTOEXEC.BAT").c_str(), times, 0);

  const CommandRun run = runRunner("ZTTOUR --keys '{Enter}{Esc}{Enter}' --drive A='" + a.path() + "' --drive C='" +
                                   c.path() + "' --cd 'A:\\'");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(c.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), c.path()).string();
    struct stat info {};
    ASSERT_EQ(stat(entry.path().c_str(), &info), 0) << name;
    const platform::DosStamp stamp = platform::stampOfHostTime(info.st_mtime);
    // AUTOEXEC.ZTO is the kept copy: its full stamp must be the old one, and it stays out of the
    // list of newly written files.
    if (name == "AUTOEXEC.ZTO") {
      EXPECT_EQ(stamp, old);
      continue;
    }
    // Only the date is compared, as the time of day depends on when in the run a file was written.
    EXPECT_EQ(platform::stampDate(stamp), (platform::CalendarDate{1994, 6, 15, 0})) << name;
    written.push_back(name);
  }
  // Directory iteration has no set order. After sorting, ZTOUR.LOG comes before the files in ZTOUR
  // because a full stop sorts before a slash.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"AUTOEXEC.BAT", "ZTOUR.LOG", "ZTOUR/RIFLE308.R01", "ZTOUR/SAMPLE.TJ1",
                                               "ZTOUR/VARMINT.R03", "ZTOUR/ZTNOTES.DOC", "ZTOUR/ZTREADME.BAT"}));
}

}  // namespace
}  // namespace tools
