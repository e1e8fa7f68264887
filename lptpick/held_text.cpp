#include "lptpick/held_text.h"

#include <sys/mman.h>

#include <new>

namespace lptpick {
namespace {

// The x86-64 large page. Smaller texts gain nothing from the alignment and use the heap.
constexpr size_t LARGE_PAGE = size_t{2} << 20;
constexpr std::align_val_t LARGE_ALIGNMENT{LARGE_PAGE};

}  // namespace

char* HeldTextAllocator::allocate(size_t bytes) {
  if (bytes < LARGE_PAGE) return static_cast<char*>(::operator new(bytes));
  void* text = ::operator new(bytes, LARGE_ALIGNMENT);
  // Only a hint: where the kernel has no large page to give, small pages serve as before.
  madvise(text, bytes, MADV_HUGEPAGE);
  return static_cast<char*>(text);
}

// Unsized: not every compiler offers sized deallocation by default.
void HeldTextAllocator::deallocate(char* text, size_t bytes) noexcept {
  if (bytes < LARGE_PAGE) ::operator delete(text);
  else ::operator delete(text, LARGE_ALIGNMENT);
}

}  // namespace lptpick
