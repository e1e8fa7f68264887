/*
 * Checks the reading and writing of DOS text files through a ConsoleFixture, and the search that
 * tells whether a file exists. Files are set up with exact bytes and read through DosTextReader,
 * or written through LineWriter and compared byte for byte. The large inputs are there to cross
 * buffer ends, where line ends and positions are easily lost.
 */
#include <gtest/gtest.h>

#include "console/dos_failure.h"
#include "console/dos_text_reader.h"
#include "console/file_search.h"
#include "console/line_writer.h"
#include "console/tests/console_fixture.h"

namespace console {
namespace {

using testing::ConsoleFixture;

std::vector<std::string> readAll(ConsoleFixture& f, const std::string& name) {
  DosTextReader reader(f.vm().dos());
  EXPECT_EQ(reader.open(name), platform::DosError::None);
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.push_back(*line);
  return lines;
}

TEST(DosTextReader, LineEndsAndTheEndOfText) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CR LF ends one line, but LF CR ends two, both empty. Ctrl-Z ends the text and adds no empty
  // line after a finished one. Some literals are split because a hex escape would otherwise take
  // in the letters a or f that follow it.
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
      {"\n\r", {"", ""}},
      {"text\x1A"
       "after\r\n",
       {"text"}},
      {"one\r\n\x1A", {"one"}},
      {"form\x0C"
       "feed\ttab\x01\r\n",
       {"form\x0C"
        "feed\ttab\x01"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    ConsoleFixture f;
    f.directory().write("T.TXT", c.bytes);
    EXPECT_EQ(readAll(f, "T.TXT"), c.lines) << c.bytes;
  }
}

TEST(DosTextReader, PositionsSurviveSeeksAcrossTheBuffer) {
  ConsoleFixture f;
  std::string bytes;
  std::vector<uint32_t> starts;
  for (int i = 0; i < 5000; ++i) {
    starts.push_back(static_cast<uint32_t>(bytes.size()));
    bytes += "line " + std::to_string(i) + "\r\n";
  }
  f.directory().write("BIG.TXT", bytes);
  DosTextReader reader(f.vm().dos());
  ASSERT_EQ(reader.open("BIG.TXT"), platform::DosError::None);
  for (int i = 0; i < 5000; ++i) {
    // The position must be the start of the next unread line, however far ahead the buffer has
    // been filled.
    ASSERT_EQ(reader.position(), starts[i]);
    ASSERT_EQ(reader.readLine(), "line " + std::to_string(i));
  }
  EXPECT_FALSE(reader.readLine());
  // The end of the text was reached just before, so a seek has to make the reader usable again,
  // backwards as well as forwards.
  for (int i : {4999, 0, 2500, 2501, 17}) {
    reader.seek(starts[i]);
    EXPECT_EQ(reader.readLine(), "line " + std::to_string(i));
  }
}

TEST(DosTextReader, LinesLongerThanTheBufferAndLineEndsSplitByIt) {
  ConsoleFixture f;
  const std::string longLine(40000, 'x');
  // The CR of the second line ends the first 16 KB buffer; its LF starts the next.
  const std::string second(16384 - 3 - 1, 'y');
  f.directory().write("LONG.TXT", "a\r\n" + second + "\r\n" + longLine + "\r\nz");
  DosTextReader reader(f.vm().dos());
  ASSERT_EQ(reader.open("LONG.TXT"), platform::DosError::None);
  std::string_view line;
  // Each view is copied into a string before the next line is asked for.
  std::vector<std::string> lines;
  while (reader.readLineView(line)) lines.emplace_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", second, longLine, "z"}));
}

TEST(DosTextReader, AMissingFileIsDosError) {
  ConsoleFixture f;
  DosTextReader reader(f.vm().dos());
  EXPECT_EQ(reader.open("GONE.TXT"), platform::DosError::FileNotFound);
  EXPECT_FALSE(reader.isOpen());
}

TEST(LineWriter, WritesLinesWithCrLfThroughItsBuffer) {
  ConsoleFixture f;
  LineWriter writer(f.vm().dos(), valueOrThrow(f.vm().dos().create("OUT.DOC"), "OUT.DOC"), "OUT.DOC");
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "page line " + std::to_string(i);
    writer.writeLine(line);
    expected += line + "\r\n";
  }
  // write adds no line end of its own.
  writer.write("\x0C");
  expected += "\x0C";
  // The file is compared only after close, by which time what was left in the buffer must be
  // written.
  writer.close();
  EXPECT_EQ(f.directory().read("OUT.DOC"), expected);
}

TEST(FileSearch, ExistsByDirectorySearch) {
  ConsoleFixture f;
  // Lower case here and capitals in the search below, since DOS names ignore case.
  f.directory().write("zorta.exe", "x");
  f.directory().makeDirectory("D.R03");
  EXPECT_TRUE(fileExists(f.vm().dos(), "ZORTA.EXE"));
  EXPECT_FALSE(fileExists(f.vm().dos(), "PRINTERS.FLG"));
  EXPECT_FALSE(fileExists(f.vm().dos(), "D.R03")) << "a directory is not a file";
}

}  // namespace
}  // namespace console
