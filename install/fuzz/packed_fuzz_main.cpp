// libFuzzer's entry: every input is one packed install file extracted.
#include <cstddef>
#include <cstdint>

#include "install/fuzz/packed_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  install::fuzz::runPackedInput({data, size});
  return 0;
}
