// Writing the joined manual: the progress report, the closing screen, and what a failure
// leaves behind.
#include "manjoin/manual_writing.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "manjoin/tests/manjoin_fixture.h"

namespace manjoin {
namespace {

using testing::expectCentred;
using testing::expectText;
using testing::JOINED_TEXT;
using testing::ManjoinFixture;

// Each progress text as it is completed on row 10, and the screen when the first one was.
class ProgressRecorder : public platform::ScreenObserver {
 public:
  // Attaches itself to the screen and detaches in the destructor, so the screen must outlive the
  // recorder. Detaching sets no observer at all; it does not bring back an earlier one.
  explicit ProgressRecorder(platform::Screen& screen) : screen_(screen) { screen_.setObserver(this); }
  ~ProgressRecorder() override { screen_.setObserver(nullptr); }

  // Takes a text only when the cursor stands right behind a digit on row 10, which leaves out the
  // half-drawn states before the number. Repeated texts are kept, since halves without form feeds
  // are expected to report page 0 twice.
  void screenChanged() override {
    if (screen_.cursorRow() != 10) return;
    const std::string row = screen_.rowText(10);
    const size_t start = row.find("Processing page ");
    // The cursor column counts from 1 and the row string from 0, so this is the index just past
    // the last character written. "Processing page 1" starts at index 31 and leaves the cursor at
    // column 49, so end is 48. That is beyond 31 + 16, the length of the words before the number,
    // and the character at 47 is the digit.
    const size_t end = static_cast<size_t>(screen_.cursorColumn() - 1);
    if (start == std::string::npos || end <= start + 16 || !std::isdigit(static_cast<unsigned char>(row[end - 1]))) {
      return;
    }
    shown.push_back(row.substr(start, end - start));
    // A copy, because the live screen goes on changing as the merge proceeds.
    if (!first) first = screen_;
  }

  std::vector<std::string> shown;
  std::optional<platform::Screen> first;

 private:
  platform::Screen& screen_;
};

// Reads in binary mode so that CR LF and form feeds arrive unchanged. A file that cannot be opened
// gives an empty string, which the caller has to check for.
std::string readHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ManualWriting, ProgressReportCountsThePages) {
  ManjoinFixture f;
  f.c().makeDirectory("ZORTA330");
  ProgressRecorder progress(f.screen());
  // The keys leave the introduction, accept the default drive and directory, and close the final
  // screen. The directory exists and holds no manual, so no question needs a y.
  f.run("w{Enter}{Enter}x");
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"Processing page 1", "Processing page 2", "Processing page 3",
                                                      "Processing page 4"}));
  ASSERT_TRUE(progress.first);
  expectText(*progress.first, 4, 15, "\xD5\xCD\xCD\xB5 Progress Report... \xC6");
  expectCentred(*progress.first, 6, "Reading: ZORTAODD.DOC, ZORTAEVN.DOC");
  expectCentred(*progress.first, 7, "and");
  expectCentred(*progress.first, 8, "Writing: C:\\ZORTA330\\ZORTASW.DOC");
  expectCentred(*progress.first, 10, "Processing page 1");
  expectText(*progress.first, 12, 15, "\xC0\xC4");
  EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), JOINED_TEXT);
}

TEST(ManualWriting, HalvesWithoutFormFeedsFollowEachOther) {
  ManjoinFixture f;
  f.c().write("ZORTAODD.DOC", "odd one\r\nodd two");
  f.c().write("ZORTAEVN.DOC", "even one\r\n");
  f.c().makeDirectory("ZORTA330");
  ProgressRecorder progress(f.screen());
  f.run("w{Enter}{Enter}x");
  // Each half gives one report when its turn ends, and without a form feed the count stays at 0.
  // The last odd line has no line end and gains a CR LF in the manual, which keeps the even half
  // from running on in the same line.
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"Processing page 0", "Processing page 0"}));
  EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), "odd one\r\nodd two\r\neven one\r\n");
}

// The sample manual has one odd page more than it has even pages: the last is kept.
TEST(ManualWriting, TheSampleManualKeepsEveryPageInOrder) {
  ManjoinFixture f({}, false);
  const std::string samples = std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/manjoin/";
  const std::string odd = readHostFile(samples + "ZORTAODD.DOC");
  const std::string even = readHostFile(samples + "ZORTAEVN.DOC");
  ASSERT_FALSE(odd.empty());
  f.c().write("ZORTAODD.DOC", odd);
  f.c().write("ZORTAEVN.DOC", even);
  // The target directory does not exist yet, so the y agrees to creating it.
  f.run("w{Enter}{Enter}yx");
  const std::string joined = f.c().read("ZORTA330/ZORTASW.DOC");
  // The sizes add up only while both samples end in CR LF; a last line without it would gain two
  // bytes.
  EXPECT_EQ(joined.size(), odd.size() + even.size());
  size_t at = 0;
  for (int page = 1; page <= 9; ++page) {
    // Each search starts where the previous page's footer was found, so a page out of order is not
    // found and fails the test.
    const size_t found = joined.find("- " + std::to_string(page) + " -\r\n\f\r\n", at);
    ASSERT_NE(found, std::string::npos) << "page " << page;
    at = found;
  }
}

// Checks the failure screen at the last key, its colours, its single tone and the exit code 1.
// What is left on the disk differs from case to case, so the callers check that themselves.
void expectNotWritten(ManjoinFixture& f, const platform::RunOutcome& outcome, const std::string& reason) {
  const auto& shown = f.screens().fromEnd(1);
  expectText(shown, 4, 15, "\xD5\xCD\xCD\xB5 Not Completed... \xC6");
  expectCentred(shown, 6, "ZORTASW.DOC could not be written to");
  expectCentred(shown, 7, "C:\\ZORTA330.");
  expectCentred(shown, 9, reason);
  EXPECT_EQ(shown.cell(4, 15).attribute, platform::makeAttribute(14, 4));
  EXPECT_EQ(shown.cell(9, 40).attribute, platform::makeAttribute(15, 4));
  EXPECT_EQ(f.vm().speaker().countTones(205), 1);
  EXPECT_EQ(outcome.end, platform::RunOutcome::End::Exited);
  EXPECT_EQ(outcome.exitCode, 1);
}

TEST(ManualWriting, ATargetThatVanishedIsReportedNotCompleted) {
  ManjoinFixture f;
  f.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
  // The directory goes while the user answers "Overwrite?".
  f.screens().onKey([&](size_t key, const platform::Screen&) {
    // Counted from 1, the keys are w, Enter, Enter and y, so key 4 is the answer to the question.
    if (key == 4) std::filesystem::remove_all(f.c().file("ZORTA330"));
  });
  const auto outcome = f.run("w{Enter}{Enter}yx");
  expectNotWritten(f, outcome, "Path not found");
  EXPECT_FALSE(f.c().exists("ZORTA330"));
}

// The temporary name is the program's, not the user's: whatever holds it stays as it was.
TEST(ManualWriting, TemporaryNamesInUseAreLeftAlone) {
  ManjoinFixture f;
  f.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
  // DOS names ignore case, so this lower-case file occupies ZORTASW.$$$. The directory made next
  // takes a further name, which shows that a name can be in use without being a file.
  f.c().write("ZORTA330/zortasw.$$$", "the user's own notes\r\n");
  f.c().makeDirectory("ZORTA330/ZORTASW.$01");
  const auto outcome = f.run("w{Enter}{Enter}yx");
  EXPECT_EQ(outcome.exitCode, 0);
  expectCentred(f.screens().fromEnd(1), 6, "ZORTASW.DOC written to C:\\ZORTA330.");
  EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), JOINED_TEXT);
  EXPECT_EQ(f.c().read("ZORTA330/zortasw.$$$"), "the user's own notes\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(f.c().file("ZORTA330/ZORTASW.$01")));
  // The three entries are the manual, the notes and the directory; a temporary file left behind
  // would make a fourth.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(f.c().file("ZORTA330")), std::filesystem::directory_iterator()),
      3);
}

// Host files may grow only so far while it lives: writes beyond fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(ManualWriting, ADiskThatFillsUpMidwayKeepsTheOldManual) {
  ManjoinFixture f;
  std::string half;
  while (half.size() < 300000) half += "A line of the manual that fills the disk before long.\r\n\f\r\n";
  f.c().write("ZORTAODD.DOC", half);
  f.c().write("ZORTAEVN.DOC", half);
  f.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
  platform::RunOutcome outcome;
  {
    // Each half is a little over 300000 bytes and was written before the limit. The joined manual
    // would need over 600000, so the writing fails partway at 400000. The block lifts the limit
    // before the results are checked.
    const FileSizeLimit limit(400000);
    outcome = f.run("w{Enter}{Enter}yx");
  }
  expectNotWritten(f, outcome, "Disk full");
  expectCentred(f.screens().fromEnd(1), 10, "The existing ZORTASW.DOC is unchanged.");
  EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), "old manual\r\n");
  EXPECT_FALSE(f.c().exists("ZORTA330/ZORTASW.$$$"));
}

// A half cut short on the host while it is being joined is a read error: no manual with
// pages missing, or with bytes the half no longer has, takes the old one's place.
TEST(ManualWriting, AHalfCutShortMidwayIsAReadErrorAndKeepsTheOldManual) {
  ManjoinFixture f;
  std::string half;
  for (int page = 1; half.size() < 300000; ++page) {
    half += "Page " + std::to_string(page) + " of the manual, a line long enough to fill it.\r\n\f\r\n";
  }
  f.c().write("ZORTAODD.DOC", half);
  f.c().write("ZORTAEVN.DOC", half);
  f.c().write("ZORTA330/ZORTASW.DOC", "old manual\r\n");
  ProgressRecorder progress(f.screen());
  bool cut = false;
  // Takes the recorder's place as the screen's observer and passes each change on to it. The first
  // completed progress text is the sign that the merge has begun, and the odd half is then cut to
  // 100 bytes, once only.
  class Cutter : public platform::ScreenObserver {
   public:
    Cutter(ManjoinFixture& fixture, ProgressRecorder& recorder, bool& done)
        : f_(fixture), recorder_(recorder), done_(done) {}
    void screenChanged() override {
      recorder_.screenChanged();
      if (done_ || recorder_.shown.empty()) return;
      // Set before the file is cut, so that later screen changes return early.
      done_ = true;
      std::filesystem::resize_file(f_.c().file("ZORTAODD.DOC"), 100);
    }

   private:
    ManjoinFixture& f_;
    ProgressRecorder& recorder_;
    bool& done_;
  } cutter(f, progress, cut);
  f.screen().setObserver(&cutter);
  const auto outcome = f.run("w{Enter}{Enter}yx");
  // The observer is a local object, so it is detached before it goes out of scope while the screen
  // lives on.
  f.screen().setObserver(nullptr);
  // If no progress text had come up, the half would still be whole and the checks below would say
  // nothing about a cut.
  ASSERT_TRUE(cut);
  expectNotWritten(f, outcome, "Device I/O error");
  expectCentred(f.screens().fromEnd(1), 10, "The existing ZORTASW.DOC is unchanged.");
  EXPECT_EQ(f.c().read("ZORTA330/ZORTASW.DOC"), "old manual\r\n");
  EXPECT_FALSE(f.c().exists("ZORTA330/ZORTASW.$$$"));
}

TEST(ManualWriting, AnOutputNameTakenByADirectoryIsReported) {
  ManjoinFixture f;
  f.c().makeDirectory("ZORTA330/ZORTASW.DOC");
  // A directory under the output's name brings up no "Overwrite?" question, so the keys hold no y
  // and the x closes the failure screen.
  const auto outcome = f.run("w{Enter}{Enter}x");
  EXPECT_EQ(outcome.exitCode, 1);
  expectText(f.screens().fromEnd(1), 4, 15, "\xD5\xCD\xCD\xB5 Not Completed... \xC6");
  // The failed attempt must clean up its temporary file and leave the directory that holds the
  // name in place.
  EXPECT_FALSE(f.c().exists("ZORTA330/ZORTASW.$$$"));
  EXPECT_TRUE(std::filesystem::is_directory(f.c().file("ZORTA330/ZORTASW.DOC")));
}

}  // namespace
}  // namespace manjoin
