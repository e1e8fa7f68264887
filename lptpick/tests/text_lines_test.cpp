#include "lptpick/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dos_text_reader.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace lptpick {
namespace {

std::vector<std::string> splitInMemory(std::string_view text) {
  std::vector<std::string> lines;
  TextLines split(text);
  for (std::string_view line; split.next(line);) lines.emplace_back(line);
  return lines;
}

// The same bytes as a file read line by line through the run-time library's reader, with a
// buffer small enough that lines run across its refills.
std::vector<std::string> readFromFile(const std::string& text) {
  platform::TempDirectory directory;
  directory.write("T.TXT", text);
  auto vm = platform::VirtualMachine::onDirectory(directory.path());
  console::DosTextReader reader(vm->dos(), 7);
  EXPECT_EQ(reader.open("T.TXT"), platform::DosError::None);
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.push_back(*line);
  return lines;
}

// PRINTERS.DAT is split in memory as the file would be read: every kind of line end, the
// end of the text, and line ends on either side of the 64-byte blocks the search takes.
TEST(TextLines, SplitsAsTheFileReaderReads) {
  const std::vector<std::string> texts = {
      "",
      "one",
      "one\r\ntwo\r\n",
      "one\r\ntwo",
      "lone\rcr\nlf\r\n\r\nempty lines\n\n",
      "ends with a lone cr\r",
      "cut here\x1a after the end\r\n",
      "\x1a",
      "line\r\n\x1a",
      "   a model line that is longer than two blocks of sixteen bytes\r\n   and the next\r\n",
      "Maker\r\n   model 1\r\n\r\n   model 2\x1a",
      std::string(63, 'a') + "\r\n" + std::string(62, 'b') + "\r\nc",  // CR LF across a block's edge
      std::string(64, 'a') + "\r\n" + std::string(63, 'b') + "\n",     // a break as a block's first byte
      std::string(63, 'a') + "\n",                                     // the text's last byte ends a block
      std::string(200, 'a') + "\r" + std::string(63, 'b') + "\x1a" + std::string(70, 'c'),
  };
  for (const std::string& text : texts) EXPECT_EQ(splitInMemory(text), readFromFile(text)) << text;
}

}  // namespace
}  // namespace lptpick
