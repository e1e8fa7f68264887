// Writes the script image this program was built with to standard output: a program that
// carries the product's image the way zorta-install does, for the tests of writing a new
// image into a built program.
#include <cstdio>

#include "install/product/product_image.h"

int main() {
  const auto image = install::productScriptImage();
  return std::fwrite(image.data(), 1, image.size(), stdout) == image.size() ? 0 : 1;
}
