/*
 * Maps a column and row to a place in the packed RGB bytes; reading and writing a pixel share the
 * same range check, which throws std::out_of_range.
 */
#include "tools/screen_picture/picture.h"

namespace tools {

size_t Picture::offsetOf(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("pixel outside the picture");
  // In a picture 720 wide, x 2 and y 1 give (720 + 2) * 3 = 2166.
  return (static_cast<size_t>(y) * width_ + x) * 3;
}

Rgb Picture::pixel(int x, int y) const {
  const size_t offset = offsetOf(x, y);
  return Rgb{pixels_[offset], pixels_[offset + 1], pixels_[offset + 2]};
}

void Picture::setPixel(int x, int y, Rgb colour) {
  const size_t offset = offsetOf(x, y);
  pixels_[offset] = colour.red;
  pixels_[offset + 1] = colour.green;
  pixels_[offset + 2] = colour.blue;
}

}  // namespace tools
