// libFuzzer's entry: every input is the image of INSTALL's install disk.
#include <cstddef>
#include <cstdint>

#include "install/fuzz/disk_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  install::fuzz::runDiskImageInput({data, size});
  return 0;
}
