/*
 * Generates files of synthetic data from a seeded random generator. writeInPieces owns the file,
 * the generator and the block buffer, and calls a callback that fills one block after another
 * until the size is reached. The callbacks build their blocks from small makers that append to a
 * string, so the order of the calls decides which random numbers each maker gets and therefore the
 * bytes written.
 */
#include "bench/product_data.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

namespace bench {
namespace {

using Random = std::mt19937;

uint32_t draw(Random& random) { return static_cast<uint32_t>(random()); }

// An invented vocabulary; common words come up far more often than rare ones.
const std::array<const char*, 48> WORDS = {
    "the",      "of",        "range",   "and",      "to",      "a",           "velocity",    "in",
    "is",       "drop",      "for",     "table",    "bullet",  "wind",        "yards",       "with",
    "zero",     "printer",   "file",    "drift",    "energy",  "muzzle",      "sight",       "height",
    "press",    "enter",     "menu",    "select",   "scope",   "angle",       "density",     "altitude",
    "install",  "program",   "disk",    "manual",   "graphic", "trajectory",  "coefficient", "barometric",
    "humidity", "elevation", "windage", "retained", "flight",  "temperature", "correction",  "ballistic"};

// With 48 words a draw of 0.5 gives index 12, so half of all draws fall on the first 12 words. The
// modulo keeps the index in range should the distribution round up to 1.
size_t zipfIndex(Random& random) {
  // The square of a uniform draw leans hard towards the front of the list.
  const double u = std::uniform_real_distribution<double>(0, 1)(random);
  return static_cast<size_t>(u * u * WORDS.size()) % WORDS.size();
}

// Stops at the first word that reaches the size, so it can overshoot a little and may end in the
// middle of a line.
void prose(std::string& out, size_t bytes, Random& random) {
  const size_t end = out.size() + bytes;
  size_t lineStart = out.size();
  while (out.size() < end) {
    out += WORDS[zipfIndex(random)];
    if (draw(random) % 11 == 0) out += draw(random) % 3 == 0 ? "." : ",";
    if (out.size() - lineStart > 64 + draw(random) % 10) {
      out += "\r\n";
      lineStart = out.size();
    } else {
      out += ' ';
    }
  }
}

// A row has at least 44 bytes, so 38 KB holds at most 885 rows and range ends by 22100, whose
// square still fits an int. At range 300 the third figure is -90000 / 9000 = -10.0.
void rangeTable(std::string& out, size_t bytes, Random& random) {
  const size_t end = out.size() + bytes;
  int velocity = 2600 + static_cast<int>(draw(random) % 500);
  for (int range = 0; out.size() < end; range += 25) {
    velocity -= 8 + static_cast<int>(draw(random) % 5);
    char row[96];
    std::snprintf(row, sizeof row, "%6d %6d %7.1f %6.1f %6.2f %6d\r\n", range, velocity, -range * range / 9000.0,
                  range / 40.0, 1.0 + range / 1500.0, velocity * velocity / 2000);
    out += row;
  }
}

// Instructions of a few common shapes with small operands, and zero padding between
// routines, as a compiled program lays out its code.
void programCode(std::string& out, size_t bytes, Random& random) {
  // The strings are built from C literals, which end at the first zero byte, so a shape must not
  // contain one.
  static const std::vector<std::string> shapes = {"\x55\x8B\xEC", "\x83\xEC", "\x8B\x46", "\x89\x46", "\xE8",
                                                  "\x5D\xC3",     "\x50",     "\x6A",     "\x74",     "\xB8"};
  const size_t end = out.size() + bytes;
  while (out.size() < end) {
    out += shapes[draw(random) % shapes.size()];
    out += static_cast<char>(draw(random) % 16 * 2);
    if (draw(random) % 4 == 0) out += static_cast<char>(draw(random) & 0xFF);
    if (draw(random) % 200 == 0) out.append(16 + draw(random) % 48, '\0');
  }
}

// Records of slowly changing little-endian figures.
void binaryRecords(std::string& out, size_t bytes, Random& random) {
  const size_t end = out.size() + bytes;
  uint32_t counter = draw(random) % 1000;
  while (out.size() < end) {
    counter += draw(random) % 3;
    // The third value changes only in its third byte, as counter % 64 never carries out of it.
    const uint32_t values[4] = {counter, counter * 3 / 2, 0x3F800000u + (counter % 64) * 0x10000u, draw(random) % 8};
    for (const uint32_t value : values) {
      // Shifting fixes the byte order whatever the host's is.
      for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
    }
  }
}

// Every byte is an independent uniform draw, which leaves a packer no pattern to use.
void packedPictures(std::string& out, size_t bytes, Random& random) {
  for (size_t i = 0; i < bytes; ++i) out += static_cast<char>(draw(random) & 0xFF);
}

struct Piece {
  void (*make)(std::string&, size_t, Random&);
  size_t bytes;
};

// In every 256 KB: 35% prose, 15% tables, 25% code, 15% records, 10% pictures.
constexpr std::array PIECES = {
    Piece{prose, 92 * 1024},         Piece{rangeTable, 38 * 1024},     Piece{programCode, 64 * 1024},
    Piece{binaryRecords, 36 * 1024}, Piece{packedPictures, 26 * 1024},
};

// `piece` must append something, or `written` stands still and the loop never ends. One generator
// serves all blocks, so they differ from each other, and the last block is cut to make the file
// exactly `bytes` long.
void writeInPieces(const std::string& path, size_t bytes, const std::function<void(std::string&, Random&)>& piece) {
  std::ofstream file(path, std::ios::binary);
  Random random(1994);
  std::string block;
  for (size_t written = 0; written < bytes; written += block.size()) {
    block.clear();
    piece(block, random);
    if (block.size() > bytes - written) block.resize(bytes - written);
    file.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
}

}  // namespace

void writeProductData(const std::string& path, size_t bytes) {
  writeInPieces(path, bytes, [](std::string& block, Random& random) {
    for (const Piece& piece : PIECES) piece.make(block, piece.bytes, random);
  });
}

void writeLongText(const std::string& path, size_t bytes) {
  // Lives outside the callback so that the numbering runs on from block to block.
  uint64_t line = 0;
  writeInPieces(path, bytes, [&line](std::string& block, Random& random) {
    std::string text;
    prose(text, 3000, random);
    // The table has to come last: its rows end in CR LF, so the search below always finds one.
    // Without it, `end` would be npos and `end + 2` would wrap round to 1, restarting the split
    // for ever.
    rangeTable(text, 1000, random);
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find("\r\n", start);
      block += "Line " + std::to_string(++line) + ": " + text.substr(start, end - start) + "\r\n";
      start = end + 2;
    }
  });
}

}  // namespace bench
