#include "manjoin/manual_merge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <vector>

#include "console/dos_text_reader.h"
#include "manjoin/manual_files.h"
#include "manjoin/mapped_half.h"
#include "manjoin/piece_writer.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace manjoin {
namespace {

// A half held in memory, with CR LF line ends (the last line may lack one).
class TextLines : public ManualLines {
 public:
  explicit TextLines(std::string text) : text_(std::move(text)) {}
  bool readLine(std::string_view& line) override {
    if (at_ >= text_.size()) return false;
    size_t end = text_.find("\r\n", at_);
    if (end == std::string::npos) end = text_.size();
    // A fresh copy each time, so that a line used after the next read shows as garbage.
    line_ = text_.substr(at_, end - at_);
    line = line_;
    at_ = std::min(end + 2, text_.size());
    return true;
  }

 private:
  std::string text_;
  std::string line_;
  size_t at_ = 0;
};

class TextOutput : public ManualOutput {
 public:
  void writeLine(std::string_view line) override {
    text.append(line);
    text.append("\r\n");
  }
  void writeWholeLines(std::string_view lines) override { text.append(lines); }
  std::string text;
};

struct MergeCase {
  const char* what;
  const char* odd;
  const char* even;
  const char* joined;
  std::vector<int> progress;
};

TEST(ManualMerge, PagesAlternateAndNothingIsLost) {
  const std::vector<MergeCase> cases = {
      {"matched pages", "1a\r\n1b\f\r\n3\f\r\n", "2\f\r\n4\f\r\n", "1a\r\n1b\f\r\n2\f\r\n3\f\r\n4\f\r\n", {1, 2, 3, 4}},
      {"a form feed inside a line ends the page, the line is copied whole",
       "1 end\fmore\r\n3\r\n",
       "2\r\n",
       "1 end\fmore\r\n2\r\n3\r\n",
       {1, 1, 1, 1}},
      {"halves without form feeds", "a\r\nb\r\n", "c\r\nd\r\n", "a\r\nb\r\nc\r\nd\r\n", {0, 0}},
      {"odd half has trailing pages",
       "1\f\r\n3\f\r\n5\r\n",
       "2\f\r\n",
       "1\f\r\n2\f\r\n3\f\r\n5\r\n",
       {1, 2, 3, 3, 3, 3}},
      {"even half has trailing pages",
       "1\f\r\n",
       "2\f\r\n4\f\r\n6\r\n",
       "1\f\r\n2\f\r\n4\f\r\n6\r\n",
       {1, 2, 2, 3, 3, 3}},
      {"empty odd half", "", "2\f\r\n4\r\n", "2\f\r\n4\r\n", {0, 1, 1, 1}},
      {"both empty", "", "", "", {}},
      {"CR LF after the last line too", "1\f\r\nlast", "2", "1\f\r\n2\r\nlast\r\n", {1, 1, 1, 1}},
      {"empty lines survive", "\r\n\f\r\n", "\r\n", "\r\n\f\r\n\r\n", {1, 1}},
  };
  for (const auto& test : cases) {
    TextLines odd(test.odd);
    TextLines even(test.even);
    TextOutput output;
    std::vector<int> progress;
    const int pages = mergeManual(odd, even, output, [&](int count) { progress.push_back(count); });
    EXPECT_EQ(output.text, test.joined) << test.what;
    EXPECT_EQ(progress, test.progress) << test.what;
    EXPECT_EQ(pages, progress.empty() ? 0 : progress.back()) << test.what;
  }
}

// A half read from a file a line at a time: the reference for MANJOIN's ReaderLines, which
// takes whole CR LF lines where it can and a line at a time where it must.
class FileLines : public ManualLines {
 public:
  explicit FileLines(console::DosTextReader& reader) : reader_(reader) {}
  bool readLine(std::string_view& line) override { return reader_.readLineView(line); }

 private:
  console::DosTextReader& reader_;
};

struct Merged {
  std::string text;
  std::vector<int> progress;
  friend bool operator==(const Merged&, const Merged&) = default;
};

Merged merged(ManualLines& odd, ManualLines& even) {
  Merged result;
  TextOutput output;
  mergeManual(odd, even, output, [&](int count) { result.progress.push_back(count); });
  result.text = output.text;
  return result;
}

std::string randomHalf(std::mt19937& random, size_t longestLine = 30) {
  const char* ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\f\r\n", "\n", "\r", "x\fy\r\n", "\x1A"};
  std::string half;
  const int lines = std::uniform_int_distribution<int>(0, 40)(random);
  for (int line = 0; line < lines; ++line) {
    half +=
        std::string(std::uniform_int_distribution<size_t>(0, longestLine)(random), 'a' + static_cast<char>(line % 26));
    half += ends[std::uniform_int_distribution<size_t>(0, std::size(ends) - 1)(random)];
  }
  return half;
}

// Two random halves written as ODD.DOC and EVEN.DOC, with what they hold for a failure's
// message.
struct Halves {
  std::string odd;
  std::string even;
  std::string told() const { return testing::PrintToString(odd) + " / " + testing::PrintToString(even); }
};

Halves writeRandomHalves(platform::TempDirectory& directory, std::mt19937& random, size_t longestLine = 30) {
  Halves halves;
  halves.odd = randomHalf(random, longestLine);
  halves.even = randomHalf(random, longestLine);
  directory.write("ODD.DOC", halves.odd);
  directory.write("EVEN.DOC", halves.even);
  return halves;
}

// Runs of whole lines taken from the reader's buffer, of any size and cut anywhere by
// its end, give the manual and the progress that lines read one by one give.
TEST(ManualMerge, WholeLinesFromTheBufferGiveTheSameManualAsLines) {
  platform::TempDirectory directory;
  auto vm = platform::VirtualMachine::onDirectory(directory.path());
  std::mt19937 random(42);
  for (int round = 0; round < 300; ++round) {
    const Halves halves = writeRandomHalves(directory, random);
    const size_t buffer = std::uniform_int_distribution<size_t>(1, 64)(random);
    std::vector<std::unique_ptr<console::DosTextReader>> readers;
    for (const char* name : {"ODD.DOC", "EVEN.DOC", "ODD.DOC", "EVEN.DOC"}) {
      readers.push_back(std::make_unique<console::DosTextReader>(vm->dos(), buffer));
      ASSERT_EQ(readers.back()->open(name), platform::DosError::None);
    }
    ReaderLines oddRuns(*readers[0]);
    ReaderLines evenRuns(*readers[1]);
    FileLines oddLines(*readers[2]);
    FileLines evenLines(*readers[3]);
    ASSERT_EQ(merged(oddRuns, evenRuns), merged(oddLines, evenLines)) << "buffer " << buffer << ": " << halves.told();
  }
}

// Halves mapped a page at a time, with lines shorter and longer than a window and cut
// anywhere by the windows' ends, give the manual and the progress that lines read one by
// one give.
TEST(ManualMerge, MappedHalvesGiveTheSameManualAsLines) {
  platform::TempDirectory directory;
  auto vm = platform::VirtualMachine::onDirectory(directory.path());
  const size_t window = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const Halves halves = writeRandomHalves(directory, random, round % 2 ? 300 : 2 * window);
    auto oddMapped = MappedHalf::open(vm->dos(), "ODD.DOC", window);
    auto evenMapped = MappedHalf::open(vm->dos(), "EVEN.DOC", window);
    ASSERT_TRUE(oddMapped && *oddMapped && evenMapped && *evenMapped);
    console::DosTextReader oddReader(vm->dos());
    console::DosTextReader evenReader(vm->dos());
    ASSERT_EQ(oddReader.open("ODD.DOC"), platform::DosError::None);
    ASSERT_EQ(evenReader.open("EVEN.DOC"), platform::DosError::None);
    FileLines oddLines(oddReader);
    FileLines evenLines(evenReader);
    ASSERT_EQ(merged(**oddMapped, **evenMapped), merged(oddLines, evenLines)) << halves.told();
  }
}

// The writer's pieces point into the mapped windows, or into its own small buffer for the
// lines it copies: with windows of a page, batches and a buffer of a few bytes, and one half
// mapped while the other is read through a buffer, the file is the manual lines give.
TEST(ManualMerge, PiecesWrittenFromTheWindowsGiveTheSameManualAsLines) {
  platform::TempDirectory directory;
  auto vm = platform::VirtualMachine::onDirectory(directory.path());
  platform::Dos& dos = vm->dos();
  const size_t window = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    const Halves halves = writeRandomHalves(directory, random, round % 2 ? 300 : 2 * window);
    const bool evenRead = round % 3 == 0;
    const PieceWriter::Sizes sizes{.batchBytes = std::uniform_int_distribution<size_t>(1, 3 * window)(random),
                                   .batchPieces = std::uniform_int_distribution<size_t>(1, 8)(random),
                                   .bufferBytes = std::uniform_int_distribution<size_t>(1, 64)(random)};
    auto oddMapped = MappedHalf::open(dos, "ODD.DOC", window);
    auto evenMapped = MappedHalf::open(dos, "EVEN.DOC", window);
    ASSERT_TRUE(oddMapped && *oddMapped && evenMapped && *evenMapped);
    console::DosTextReader evenBuffered(dos, 16);
    ASSERT_EQ(evenBuffered.open("EVEN.DOC"), platform::DosError::None);
    ReaderLines evenRuns(evenBuffered);
    const auto created = dos.create("JOINED.DOC");
    ASSERT_TRUE(created);
    {
      PieceWriter writer(dos, *created, "JOINED.DOC", sizes);
      writer.watch(**oddMapped);
      if (!evenRead) writer.watch(**evenMapped);
      mergeManual(**oddMapped, evenRead ? static_cast<ManualLines&>(evenRuns) : **evenMapped, writer, {});
      writer.close();
    }
    console::DosTextReader oddReader(dos);
    console::DosTextReader evenReader(dos);
    ASSERT_EQ(oddReader.open("ODD.DOC"), platform::DosError::None);
    ASSERT_EQ(evenReader.open("EVEN.DOC"), platform::DosError::None);
    FileLines oddLines(oddReader);
    FileLines evenLines(evenReader);
    ASSERT_EQ(directory.read("JOINED.DOC"), merged(oddLines, evenLines).text) << halves.told();
  }
}

}  // namespace
}  // namespace manjoin
