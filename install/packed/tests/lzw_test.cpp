// The LZW code stream of packed install files: known answers built by hand, the packer
// and the decoder round trip at the places where widths and resets fall, and every limit
// a damaged stream can break.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "install/packed/lzw_codes.h"
#include "install/packed/lzw_decoder.h"
#include "install/packed/lzw_encoder.h"
#include "install/packed/tests/hand_streams.h"

namespace install {
namespace {

using testing::distinctPairs;
using testing::packCodes;
using testing::packerStream;
using testing::fullDictionary;
using testing::longStrings;
using testing::sixWidenCodes;
using testing::StreamBuilder;

struct Decoded {
  LzwOutcome outcome;
  std::string bytes;
};

Decoded decode(std::string_view stream, int maxWidth = MAX_WIDTH) {
  LzwDecoder decoder;
  EXPECT_EQ(lzwBegin(decoder, maxWidth), LZW_READY);
  SpanSource source(stream);
  StringSink sink;
  Decoded decoded{lzwExpand(decoder, source, sink), sink.bytes()};
  lzwEnd(decoder);
  return decoded;
}

std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct KnownAnswer {
  const char* label;
  std::string stream;
  std::string data;
  bool packerWritesIt;  // the packer makes exactly this stream of the data
};

TEST(LzwStream, KnownAnswersDecodeAndThePackerWritesTheSameBytes) {
  const KnownAnswer cases[] = {
      // The end code and the zero code: 18 bits, of which the two past the second byte
      // are not written.
      {"zero bytes", std::string("\x80\x00", 2), "", true},
      {"one byte", std::string("\x20\xC0\x00", 3), "A", true},
      {"a code equal to the next entry is the old string and its first byte",
       StreamBuilder('a').add(FIRST_ENTRY).ended(), "aaa", true},
      {"the code after a reset is a literal, and makes no entry",
       StreamBuilder('a').add('b').add(FIRST_ENTRY).flush('c').add(FIRST_ENTRY).ended(), "ababccc", false},
      {"the widen code goes in the old width and the code after it in the new",
       packCodes({{'a', 9}, {BUMP_CODE, 9}, {'b', 10}, {END_OF_STREAM, 10}, {0, 10}}), "ab", false},
      {"a string spelled from an entry made of an entry",
       StreamBuilder('x').add('y').add(FIRST_ENTRY).add(FIRST_ENTRY + 1).add(FIRST_ENTRY + 2).ended(), "xyxyyxxyy",
       false},
  };
  for (const auto& c : cases) {
    const Decoded decoded = decode(c.stream);
    EXPECT_EQ(decoded.outcome, LzwOutcome::Complete) << c.label;
    EXPECT_EQ(decoded.bytes, c.data) << c.label;
    if (c.packerWritesIt) {
      EXPECT_EQ(packerStream(c.data), c.stream) << c.label;
    }
  }
}

// The packer's stream for `count` bytes of distinct pairs, built code by code: one literal
// a byte, the widen codes where the next entry outgrows the width, a reset after 16124
// codes.
std::string expectedDistinctPairsStream(const std::string& data) {
  StreamBuilder builder(static_cast<uint8_t>(data[0]));
  int codes = 1;
  for (size_t i = 1; i < data.size(); ++i) {
    const auto byte = static_cast<uint8_t>(data[i]);
    if (codes == LAST_ENTRY - FIRST_ENTRY + 1) {
      builder.flush(byte);
      codes = 1;
    } else {
      builder.add(byte);
      ++codes;
    }
  }
  return builder.ended();
}

TEST(LzwStream, WidensAndResetsWhereTheNextEntryOutgrowsTheWidthOrTheDictionary) {
  // Codes written before each widen (9 to 14 bits) and before the reset.
  const size_t boundaries[] = {253, 765, 1789, 3837, 7933, 16124};
  for (const size_t boundary : boundaries) {
    for (size_t count = boundary - 1; count <= boundary + 2; ++count) {
      const std::string data = distinctPairs(count);
      const std::string stream = packerStream(data);
      EXPECT_EQ(stream, expectedDistinctPairsStream(data)) << count << " bytes";
      const Decoded decoded = decode(stream);
      EXPECT_EQ(decoded.outcome, LzwOutcome::Complete) << count << " bytes";
      EXPECT_EQ(decoded.bytes, data) << count << " bytes";
    }
  }
}

std::string textRunText() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "Muzzle velocity " + std::to_string(2600 + i % 37) + " ft/s, drop ";
  return text;
}

TEST(LzwStream, RoundTripsThroughEveryKindOfData) {
  const std::string text = textRunText();
  const struct {
    const char* label;
    std::string data;
  } cases[] = {
      {"one byte of each value", distinctPairs(256)},
      {"several resets of incompressible bytes", randomBytes(300000, 7)},
      {"text", text},
      // Early entries used again after a megabyte of other output: spelled out along their
      // links, as the window no longer holds them.
      {"text, a long run, the same text", text + std::string(1 << 20, '\0') + text},
      // A run of one byte long enough for strings of more than 4001 bytes, which the packer
      // never makes.
      {"nine megabytes of one byte", std::string(9 << 20, 'z')},
      {"a run after every value",
       [] {
         std::string data;
         for (int value = 0; value < 256; ++value) {
           data += std::string(static_cast<size_t>(value) * 3, static_cast<char>(value));
         }
         return data;
       }()},
  };
  for (const auto& c : cases) {
    const Decoded decoded = decode(packerStream(c.data));
    EXPECT_EQ(decoded.outcome, LzwOutcome::Complete) << c.label;
    EXPECT_TRUE(decoded.bytes == c.data) << c.label << ": " << decoded.bytes.size() << " bytes of " << c.data.size();
  }
}

// The packing side as the format states it, with a plain map for the dictionary: what the
// packer's tables must come to.
std::string referencePack(std::string_view data) {
  std::vector<testing::WidthCode> codes;
  std::map<std::pair<uint32_t, uint8_t>, uint32_t> dictionary;
  int width = START_WIDTH;
  uint32_t next = FIRST_ENTRY;
  int64_t string = -1;
  int length = 0;
  for (const char byte : data) {
    const auto c = static_cast<uint8_t>(byte);
    if (string < 0) {
      string = c;
      length = 1;
      continue;
    }
    const auto found = dictionary.find({static_cast<uint32_t>(string), c});
    if (found != dictionary.end() && length < MAX_STRING_BYTES) {
      string = found->second;
      ++length;
      continue;
    }
    dictionary.emplace(std::make_pair(static_cast<uint32_t>(string), c), next++);
    codes.push_back({static_cast<uint32_t>(string), width});
    string = c;
    length = 1;
    if (next > LAST_ENTRY) {
      codes.push_back({FLUSH_CODE, width});
      dictionary.clear();
      width = START_WIDTH;
      next = FIRST_ENTRY;
    } else if (next > (1u << width) - 1) {
      codes.push_back({BUMP_CODE, width++});
    }
  }
  if (string >= 0) codes.push_back({static_cast<uint32_t>(string), width});
  codes.push_back({END_OF_STREAM, width});
  codes.push_back({0, width});
  return packCodes(codes);
}

TEST(LzwStream, ThePackersStreamIsTheFormatsWhateverPiecesItIsFedIn) {
  const std::string text = textRunText();
  for (const std::string& data : {text, randomBytes(70000, 5), text + std::string(300000, ' ') + text}) {
    const std::string whole = packerStream(data);
    EXPECT_TRUE(whole == referencePack(data)) << data.size() << " bytes";
    StringSink sink;
    LzwEncoder encoder(sink);
    for (size_t at = 0; at < data.size(); at += 777) {
      const std::string_view piece = std::string_view(data).substr(at, 777);
      encoder.put(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
    }
    encoder.finish();
    EXPECT_TRUE(sink.bytes() == whole) << data.size() << " bytes";
  }
}

TEST(LzwStream, StopsAtTheFirstLimitADamagedStreamBreaks) {
  const struct {
    const char* label;
    std::string stream;
    LzwOutcome outcome;
  } cases[] = {
      {"no bytes at all", "", LzwOutcome::StreamCut},
      {"the bytes end before the end code", StreamBuilder('a').add('b').cut(), LzwOutcome::StreamCut},
      {"a code above the next entry", StreamBuilder('a').raw(FIRST_ENTRY + 1).ended(), LzwOutcome::CodeBeyondNextEntry},
      {"a first code that is an entry", packCodes({{FIRST_ENTRY, 9}, {END_OF_STREAM, 9}, {0, 9}}),
       LzwOutcome::NotALiteral},
      {"a widen code right after a reset", StreamBuilder('a').raw(FLUSH_CODE).raw(BUMP_CODE).ended(),
       LzwOutcome::NotALiteral},
      {"an entry beyond 16382", fullDictionary().raw('c').ended(), LzwOutcome::DictionaryOverflow},
      // After a string of 4000 links: the entry being made is one of 4001 links, and so is
      // the same entry used once made.
      {"the entry being made, of 4001 links", longStrings().add(FIRST_ENTRY + 4000).ended(),
       LzwOutcome::ExpansionTooLong},
      {"a dictionary entry of 4001 links", longStrings().add('b').add(FIRST_ENTRY + 4000).ended(),
       LzwOutcome::ExpansionTooLong},
      {"a width of 15 bits", sixWidenCodes(), LzwOutcome::WidthBeyondMaximum},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.stream).outcome, c.outcome) << c.label;
  // Up to the limit the same streams are sound: strings of 4000 links, the last as the
  // entry being made and then again from the dictionary.
  EXPECT_EQ(decode(longStrings().ended()).bytes, std::string(4001 * 4002 / 2, 'a'));
  EXPECT_EQ(decode(longStrings().add(FIRST_ENTRY + 3999).ended()).bytes, std::string(4001 * 4002 / 2 + 4001, 'a'));
  EXPECT_EQ(decode(fullDictionary().ended()).outcome, LzwOutcome::Complete);
}

TEST(LzwStream, ASmallerMaximumWidthRefusesWiderCodes) {
  const std::string stream = packerStream(randomBytes(20000, 3));
  EXPECT_EQ(decode(stream, 12).outcome, LzwOutcome::WidthBeyondMaximum);
  LzwDecoder decoder;
  for (const int width : {0, 11, 15}) EXPECT_EQ(lzwBegin(decoder, width), LZW_WIDTH_REFUSED) << width;
  for (const int width : {12, 13, 14}) EXPECT_EQ(lzwBegin(decoder, width), LZW_READY) << width;
}

}  // namespace
}  // namespace install
