#pragma once
// PRINTERS.DAT read into memory, where it cannot be mapped (see database_bytes.h). Room for
// it is not cleared first, since the file is read straight over it, and a file of megabytes starts on a large-page
// boundary and asks the kernel for large pages: at start-up, one fault for each 4 KB page of a 2 MB file cost more than
// reading the file and splitting it together.

#include <cstddef>
#include <string_view>
#include <vector>

namespace lptpick {

class HeldTextAllocator {
 public:
  using value_type = char;
  template <class>
  struct rebind {
    using other = HeldTextAllocator;  // a vector of bytes asks only for bytes
  };

  HeldTextAllocator() = default;

  char* allocate(size_t bytes);
  void deallocate(char* text, size_t bytes) noexcept;
  // Growing the text leaves the new bytes as they are: they are always written over.
  void construct(char*) noexcept {}

  friend bool operator==(HeldTextAllocator, HeldTextAllocator) { return true; }
};

using HeldText = std::vector<char, HeldTextAllocator>;

inline std::string_view textOf(const HeldText& text) { return std::string_view(text.data(), text.size()); }
inline HeldText heldCopy(std::string_view text) { return HeldText(text.begin(), text.end()); }

}  // namespace lptpick
