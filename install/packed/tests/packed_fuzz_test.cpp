// The packed-file fuzzer's run, on seeded random and damaged packed files in the normal
// build: none, whatever its bytes, crashes the extraction, runs without end or leaves
// anything outside its destination or any part of a member behind.
#include "install/fuzz/packed_fuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "install/packed/tests/hand_streams.h"

namespace install {
namespace {

std::vector<uint8_t> soundPackedFile(std::mt19937& random) {
  testing::PackedMembers members;
  for (const char* name : {"ZTREADME.BAT", "DOCS\\MANUAL.DOC", "RANGE.R01"}) {
    std::string data;
    const size_t size = random() % 3000;
    for (size_t i = 0; i < size; ++i) {
      data += static_cast<char>(random() % 5 == 0 ? random() & 0xFF : 'a' + random() % 3);
    }
    members.emplace_back(name, data);
  }
  const std::string file = testing::packedFile(members);
  return std::vector<uint8_t>(file.begin(), file.end());
}

TEST(PackedFuzz, DamagedPackedFilesEndByThemselvesInsideTheirDestination) {
  std::mt19937 random(2050);
  for (int round = 0; round < 120; ++round) {
    std::vector<uint8_t> input = soundPackedFile(random);
    const int damage = static_cast<int>(random() % 6);
    for (int i = 0; i < damage && !input.empty(); ++i) input[random() % input.size()] = static_cast<uint8_t>(random());
    if (random() % 3 == 0) input.resize(random() % (input.size() + 1));
    fuzz::runPackedInput(input);
  }
}

TEST(PackedFuzz, RandomBytesEndByThemselvesInsideTheirDestination) {
  std::mt19937 random(5);
  for (int round = 0; round < 120; ++round) {
    std::vector<uint8_t> input(random() % 1500);
    for (auto& byte : input) byte = static_cast<uint8_t>(random());
    // A plausible name first now and then, so the bytes after it reach the decoder.
    if (round % 2 == 0) input.insert(input.begin(), {'A', '.', 'T', 'X', 'T', 0});
    fuzz::runPackedInput(input);
  }
}

}  // namespace
}  // namespace install
