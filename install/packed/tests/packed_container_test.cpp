// The container of packed install files: members one after another with the separator
// byte that the zero code leaves, names read back, and the names members are written
// under.
#include "install/packed/packed_container.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "install/packed/lzw_decoder.h"
#include "install/packed/lzw_encoder.h"
#include "install/packed/tests/hand_streams.h"

namespace install {
namespace {

using Members = testing::PackedMembers;
using testing::packedFile;
using testing::packerStream;

// Every member as the extraction reads them, until the end of the file.
Members unpacked(std::string_view file, NameRead& last) {
  LzwDecoder decoder;
  lzwBegin(decoder, 14);
  SpanSource source(file);
  Members members;
  for (;;) {
    StoredName stored = readStoredName(source);
    last = stored.read;
    if (stored.read != NameRead::Name) return members;
    StringSink sink;
    EXPECT_EQ(lzwExpand(decoder, source, sink), LzwOutcome::Complete) << stored.name;
    members.emplace_back(stored.name, sink.bytes());
  }
}

TEST(PackedContainer, MembersFollowOneAnotherAndReadBackInOrder) {
  const Members members = {{"ZTREADME.BAT", "@echo off\r\ntype ZTREADME.TXT\r\n"},
                           {"EMPTY.DAT", ""},
                           {"ONE.BIN", std::string(1, '\xFF')},
                           {"TABLES\\RANGE.R01", std::string(5000, '\x01') + "end"}};
  NameRead last = NameRead::Name;
  EXPECT_EQ(unpacked(packedFile(members), last), members);
  EXPECT_EQ(last, NameRead::EndOfFile);
}

TEST(PackedContainer, AStreamEndingOnAByteBoundaryIsFollowedByOneZeroByte) {
  // Seven literals and the end code make 72 bits, nine whole bytes; the zero code then
  // fills a byte of its own.
  const std::string first = packerStream("abcdefg");
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first.back(), '\0');
  const Members members = {{"FIRST.TXT", "abcdefg"}, {"SECOND.TXT", "hi"}};
  const std::string file = packedFile(members);
  EXPECT_EQ(file,
            "FIRST.TXT" + std::string(1, '\0') + first + "SECOND.TXT" + std::string(1, '\0') + packerStream("hi"));
  NameRead last = NameRead::Name;
  EXPECT_EQ(unpacked(file, last), members);
}

TEST(PackedContainer, TheEndOfTheFileInsideANameIsACutFile) {
  const std::string whole = packedFile({{"A.TXT", "abc"}});
  NameRead last = NameRead::Name;
  unpacked(whole + "B.TX", last);
  EXPECT_EQ(last, NameRead::Cut);
  unpacked(whole + std::string(1, '\0'), last);
  EXPECT_EQ(last, NameRead::EndOfFile);
}

TEST(MemberName, OnlyASafeNameAndExtensionInsideTheDestination) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"readme.txt", "README.TXT"},
      {"ZORTA.EXE", "ZORTA.EXE"},
      {"NOEXT", "NOEXT"},
      {"LONGFILENAME.TEXT", "LONGFILE.TEX"},
      {"SUB\\DIR\\TABLE.R01", "TABLE.R01"},
      {"../../etc/PASSWD", "PASSWD"},
      {"..\\..\\AUTOEXEC.BAT", "AUTOEXEC.BAT"},
      {"C:\\DOS\\COMMAND.COM", "COMMAND.COM"},
      {"A:FORMAT.COM", "FORMAT.COM"},
      {"", std::nullopt},
      {"..", std::nullopt},
      {"SUB\\", std::nullopt},
      {"SUB\\.", std::nullopt},
      {"A B.TXT", std::nullopt},
      {"A*.TXT", std::nullopt},
      {"A?.TXT", std::nullopt},
      {"A.B.C", std::nullopt},
      {"PIPE|X", std::nullopt},
      {"BELL\x07.TXT", std::nullopt},
      {"\x82T\x82.TXT", std::nullopt},
      // Every device DOS knows, whether this PC has it or not, and with any extension.
      {"PRN", std::nullopt},
      {"LPT1.TXT", std::nullopt},
      {"NUL.DAT", std::nullopt},
      {"CON", std::nullopt},
      {"con.txt", std::nullopt},
      {"SUB\\CON.TXT", std::nullopt},
      {"CLOCK$", std::nullopt},
      {"AUX.", std::nullopt},
      {"COM3", std::nullopt},
      {"COM4.BIN", std::nullopt},
      {"CONFIG.SYS", "CONFIG.SYS"},
      {"COM5", "COM5"},
      {"LPT4.TXT", "LPT4.TXT"},
      {"CLOCK", "CLOCK"},
  };
  for (const auto& [stored, name] : cases) EXPECT_EQ(memberFileName(stored), name) << stored;
}

}  // namespace
}  // namespace install
