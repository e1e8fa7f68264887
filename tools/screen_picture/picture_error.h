#pragma once
// The one failure of drawing, writing and reading pictures: a font that cannot be had or
// used, a picture that cannot be written or read. Its text names the file.

#include <stdexcept>

namespace tools {

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tools
