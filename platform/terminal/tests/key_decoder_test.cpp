#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/tests/printable_bytes.h"

namespace platform {
namespace {

using Keys = std::vector<DecodedKey>;
using Origin = DecodedKey::Origin;

constexpr DecodedKey typed(KeyEvent key) { return DecodedKey{key, Origin::Typed}; }
constexpr DecodedKey ext(uint8_t scanCode) { return typed(KeyEvent{0, scanCode}); }
constexpr DecodedKey ch(uint8_t character) { return typed(KeyEvent{character, 0}); }
constexpr DecodedKey ENTER = typed({13, 0x1C});
constexpr DecodedKey BACKSPACE = typed({8, 0x0E});
constexpr DecodedKey TAB = typed({9, 0x0F});
constexpr DecodedKey ESC = typed({27, 0x01});
constexpr DecodedKey CUT{{}, Origin::PasteCut};

constexpr DecodedKey pasted(DecodedKey key) { return DecodedKey{key.key, Origin::Pasted}; }
Keys pastedText(std::string_view text) {
  Keys keys;
  for (const char c : text) keys.push_back(pasted(ch(static_cast<uint8_t>(c))));
  return keys;
}

std::string printable(const Keys& keys) {
  std::string text;
  for (const auto& [key, origin] : keys) {
    const char* mark = origin == Origin::Pasted ? "p" : origin == Origin::PasteCut ? "cut" : "";
    text += std::string(mark) + "{" + std::to_string(key.character) + "," + std::to_string(key.scanCode) + "}";
  }
  return text.empty() ? "nothing" : text;
}

// Longer than any wait of the decoder's, a held Esc's or a quiet paste's.
constexpr int64_t PAUSE_MS = 10 * KeyDecoder::PASTE_QUIET_MS;

// All bytes in one read, then a pause long enough for anything held to time out; then the
// bytes that come `later` likewise.
Keys decodeAll(std::string_view bytes, InputEncoding encoding = InputEncoding::Utf8, std::string_view later = {}) {
  KeyDecoder decoder(encoding);
  Keys keys;
  decoder.feed(bytes, 0, keys);
  decoder.expire(PAUSE_MS, keys);
  decoder.feed(later, PAUSE_MS, keys);
  decoder.expire(2 * PAUSE_MS, keys);
  return keys;
}

struct Row {
  std::string bytes;
  Keys keys;
  std::string later{};  // bytes that come after a long pause
};

void expectRows(const std::vector<Row>& rows, InputEncoding encoding = InputEncoding::Utf8) {
  for (const auto& row : rows) {
    const Keys keys = decodeAll(row.bytes, encoding, row.later);
    EXPECT_EQ(keys, row.keys) << "input \"" << printableBytes(row.bytes) << "\" then \"" << printableBytes(row.later)
                              << "\" gave " << printable(keys) << ", expected " << printable(row.keys);
  }
}

TEST(KeyDecoder, FunctionKeysInEveryFormTerminalsSend) {
  expectRows({
      {"\033OP", {ext(59)}},
      {"\033OQ", {ext(60)}},
      {"\033OR", {ext(61)}},
      {"\033OS", {ext(62)}},
      {"\033[11~", {ext(59)}},
      {"\033[12~", {ext(60)}},
      {"\033[13~", {ext(61)}},
      {"\033[14~", {ext(62)}},
      {"\033[15~", {ext(63)}},
      {"\033[17~", {ext(64)}},
      {"\033[18~", {ext(65)}},
      {"\033[19~", {ext(66)}},
      {"\033[20~", {ext(67)}},
      {"\033[21~", {ext(68)}},
      {"\033[[A", {ext(59)}},
      {"\033[[E", {ext(63)}},
      {"\033[1;2P", {ext(59)}},
      {"\033[15;5~", {ext(63)}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  expectRows({
      {"\033[A", {ext(72)}},    {"\033[B", {ext(80)}},    {"\033[C", {ext(77)}},    {"\033[D", {ext(75)}},
      {"\033OA", {ext(72)}},    {"\033OB", {ext(80)}},    {"\033OC", {ext(77)}},    {"\033OD", {ext(75)}},
      {"\033[H", {ext(71)}},    {"\033[F", {ext(79)}},    {"\033OH", {ext(71)}},    {"\033OF", {ext(79)}},
      {"\033[1~", {ext(71)}},   {"\033[4~", {ext(79)}},   {"\033[7~", {ext(71)}},   {"\033[8~", {ext(79)}},
      {"\033[2~", {ext(82)}},   {"\033[3~", {ext(83)}},   {"\033[5~", {ext(73)}},   {"\033[6~", {ext(81)}},
      {"\033[1;5A", {ext(72)}}, {"\033[1;3D", {ext(75)}}, {"\033[3;2~", {ext(83)}},
  });
}

TEST(KeyDecoder, ControlKeysAndTheirPcCodes) {
  expectRows({
      {"\r", {ENTER}},
      {"\033OM", {ENTER}},
      {"\n", {ch(10)}},
      {"\x08", {BACKSPACE}},
      {"\x7F", {BACKSPACE}},
      {"\t", {TAB}},
      {"\033[Z", {ext(15)}},
      {"\x01", {ch(1)}},
      {"\x03", {ch(3)}},
      {"\x11\x13", {ch(17), ch(19)}},
      {"\x1A", {ch(26)}},
      {"\x1C", {ch(28)}},
      {std::string(1, '\0'), {typed(KeyEvent{0, 3})}},
      {"aZ~ 0", {ch('a'), ch('Z'), ch('~'), ch(' '), ch('0')}},
  });
}

TEST(KeyDecoder, EscOnItsOwnAndBeforeOtherKeys) {
  expectRows({
      {"\033", {ESC}},
      {"\033\033", {ESC, ESC}},
      {"\033x", {ESC, ch('x')}},  // Alt+x
      {"\033\033[A", {ESC, ext(72)}},
      {"\033[", {ESC, ch('[')}},  // Esc then '[' typed quickly, never finished
      {"a\033", {ch('a'), ESC}},
  });
}

TEST(KeyDecoder, TypedLettersBecomeTheirCp437Codes) {
  expectRows({
      {"\xC3\xA9", {ch(0x82)}},                                      // é
      {"\xC3\x87\xC3\xBC\xC3\xB1", {ch(0x80), ch(0x81), ch(0xA4)}},  // Ç ü ñ
      {"\xC3\x9F", {ch(0xE1)}},                                      // ß
      {"\xC2\xA3", {ch(0x9C)}},                                      // £
      {"\xE2\x82\xAC", {}},                                          // € is not in CP437
      {"\xE2\x98\xBA\xE2\x86\x90", {}},                              // ☺ and ← would be the control codes 1 and 27
      {"\xF0\x9F\x98\x80x", {ch('x')}},                              // an emoji, then x
      {"\xC3(", {ch('(')}},                                          // broken sequence
      {"\xC0\xA9", {}},                                              // overlong ')'
      {"\xA9z", {ch('z')}},                                          // stray continuation byte
  });
}

TEST(KeyDecoder, EightBitLocales) {
  // One byte is one character here: E9 is é and becomes 0x82, and A0, the no-break space, becomes
  // 0xFF. A4 is a character CP437 lacks.
  expectRows({{"\xE9", {ch(0x82)}}, {"\xA0", {ch(0xFF)}}, {"\xA4", {}}}, InputEncoding::Latin1);
  // In ASCII a byte above 0x7F means nothing and is dropped, without harm to the x behind it.
  expectRows({{"\xE9x", {ch('x')}}}, InputEncoding::Ascii);
}

TEST(KeyDecoder, SequencesNoPcKeyHasAreDropped) {
  expectRows({
      {"\033[<0;12;5Mq", {ch('q')}},   // mouse report
      {"\033[99~\033[24~\033OX", {}},  // F12 and unknown keys
      {"\033[1$y", {}},                // intermediates
  });
}

// Pasted text is what it says, never keys pressed: line ends are Enter, and no control byte
// in it presses Esc, Backspace or Ctrl+C.
TEST(KeyDecoder, APasteIsItsTextWithEachLineEndAsEnter) {
  const DecodedKey enter = pasted(ENTER);
  expectRows({
      {"\033[200~abc\033[201~", pastedText("abc")},
      {"\033[200~a\r\nb\nc\rd\033[201~",
       {pasted(ch('a')), enter, pasted(ch('b')), enter, pasted(ch('c')), enter, pasted(ch('d'))}},
      {"\033[200~\r\033[201~", {enter}},
      {"\033[200~x\033[Ay\x03\x7F\x08\tz\033[201~",
       {pasted(ch('x')), pasted(ch('[')), pasted(ch('A')), pasted(ch('y')), pasted(TAB), pasted(ch('z'))}},
      {"\033[200~\xC3\xA9\033[201~q\r", {pasted(ch(0x82)), ch('q'), ENTER}},
      {"\033[201~q", {ch('q')}},  // an end with no paste begun
      // A paste whose end never comes is over once it falls quiet: what is typed after is
      // typed, Esc is Esc again. A CR it held is its last Enter; a part of its end is dropped.
      {"\033[200~ab", {pasted(ch('a')), pasted(ch('b')), ESC, ch('q')}, "\033q"},
      {"\033[200~a\r", {pasted(ch('a')), enter, ESC}, "\033"},
      {"\033[200~a\033[20", {pasted(ch('a')), ESC}, "\033"},
      {"\033[200~a\xC3", {pasted(ch('a')), ch('x')}, "x"},
  });
}

// A paste's end, or its CR LF, split across reads with pauses far beyond an Esc's
// timeout: what it holds waits for the rest while the paste is not quiet.
TEST(KeyDecoder, APasteSplitAcrossReadsWaitsForItsEnd) {
  constexpr int64_t QUIET = KeyDecoder::PASTE_QUIET_MS;
  KeyDecoder decoder;
  Keys keys;
  decoder.feed("\033[200~ab\r", 0, keys);
  EXPECT_EQ(decoder.deadline(), QUIET);
  decoder.expire(QUIET - 1, keys);
  decoder.feed("\n\033[20", QUIET - 1, keys);
  EXPECT_EQ(decoder.deadline(), 2 * QUIET - 1);
  decoder.expire(2 * QUIET - 2, keys);
  decoder.feed("1~\033", 2 * QUIET - 2, keys);
  decoder.expire(3 * QUIET, keys);
  EXPECT_EQ(keys, (Keys{pasted(ch('a')), pasted(ch('b')), pasted(ENTER), ESC})) << printable(keys);
  EXPECT_FALSE(decoder.deadline().has_value());
}

// The quiet gap ends a paste at its time, though the next bytes come before anything asked
// whether it was over.
TEST(KeyDecoder, APasteEndsWhenItFallsQuiet) {
  constexpr int64_t QUIET = KeyDecoder::PASTE_QUIET_MS;
  KeyDecoder decoder;
  Keys keys;
  decoder.feed("\033[200~a", 100, keys);
  decoder.feed("\033b", 100 + QUIET - 1, keys);
  EXPECT_EQ(keys, (Keys{pasted(ch('a')), pasted(ch('b'))})) << printable(keys);
  decoder.feed("\033c", 100 + 2 * QUIET - 1, keys);
  EXPECT_EQ(keys, (Keys{pasted(ch('a')), pasted(ch('b')), ESC, ch('c')})) << printable(keys);
}

TEST(KeyDecoder, APasteBeyondItsLimitIsCutOnce) {
  const std::string text(KeyDecoder::PASTE_LIMIT + 100, 'x');
  Keys expected = pastedText(text.substr(0, KeyDecoder::PASTE_LIMIT));
  expected.push_back(CUT);
  expected.push_back(ch('q'));
  // The next paste has the whole limit again.
  expected.push_back(pasted(ch('y')));
  EXPECT_EQ(decodeAll("\033[200~" + text + "\033[201~q\033[200~y\033[201~"), expected);
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeoutOnly) {
  KeyDecoder decoder;
  Keys keys;
  decoder.feed("\033", 100, keys);
  EXPECT_TRUE(keys.empty());
  ASSERT_TRUE(decoder.deadline().has_value());
  EXPECT_EQ(*decoder.deadline(), 100 + KeyDecoder::ESC_TIMEOUT_MS);
  EXPECT_LT(KeyDecoder::ESC_TIMEOUT_MS, 50);
  // One millisecond early gives nothing; at the deadline itself the Esc is released and the
  // deadline cleared.
  decoder.expire(100 + KeyDecoder::ESC_TIMEOUT_MS - 1, keys);
  EXPECT_TRUE(keys.empty());
  decoder.expire(100 + KeyDecoder::ESC_TIMEOUT_MS, keys);
  EXPECT_EQ(keys, Keys{ESC});
  EXPECT_FALSE(decoder.deadline().has_value());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsInsideTheTimeoutIsOneKey) {
  KeyDecoder decoder;
  Keys keys;
  decoder.feed("\033[", 0, keys);
  // This expire falls inside the timeout, so it must leave the unfinished sequence alone.
  decoder.expire(10, keys);
  decoder.feed("1;5", 12, keys);
  // The A completes ESC [ 1 ; 5 A, the up arrow, while C3 begins a new character in the same read.
  decoder.feed("A\xC3", 20, keys);
  EXPECT_EQ(keys, Keys{ext(72)});
  // The half character that came with the last read has its own time from then on.
  EXPECT_EQ(decoder.deadline(), 20 + KeyDecoder::ESC_TIMEOUT_MS);
  // A9 completes C3 A9, which is é, at 30, still within the time counted from 20.
  decoder.feed("\xA9", 30, keys);
  EXPECT_EQ(keys, (Keys{ext(72), ch(0x82)}));
}

TEST(KeyDecoder, RestOfASequenceAfterTheTimeoutIsTypedText) {
  KeyDecoder decoder;
  Keys keys;
  decoder.feed("\033", 0, keys);
  decoder.expire(KeyDecoder::ESC_TIMEOUT_MS, keys);
  decoder.feed("[A", 40, keys);
  // Esc has already been handed out and can't be taken back, so the late bytes are ordinary
  // characters.
  EXPECT_EQ(keys, (Keys{ESC, ch('['), ch('A')}));
}

}  // namespace
}  // namespace platform
