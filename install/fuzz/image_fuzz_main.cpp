// libFuzzer's entry: every input is one INSTALL run on the image it makes.
#include <cstddef>
#include <cstdint>

#include "install/fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  install::fuzz::runImageInput({data, size});
  return 0;
}
