#include "bench/same_bytes.h"

#include <cstring>
#include <fstream>

namespace bench {

// A megabyte at a time: the files compared run to hundreds of megabytes.
bool sameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) return false;
  std::string one(1 << 20, '\0');
  std::string other(1 << 20, '\0');
  while (first && second) {
    first.read(one.data(), static_cast<std::streamsize>(one.size()));
    second.read(other.data(), static_cast<std::streamsize>(other.size()));
    if (first.gcount() != second.gcount() ||
        std::memcmp(one.data(), other.data(), static_cast<size_t>(first.gcount())) != 0) {
      return false;
    }
  }
  return !first && !second;
}

}  // namespace bench
