#pragma once
// A picture as rows of 8-bit RGB pixels: what the screen is drawn into and what a PNG file
// holds.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tools {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 3) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const;
  void setPixel(int x, int y, Rgb colour);
  // width * 3 bytes a row, top row first, as libpng reads and writes them.
  std::vector<uint8_t>& bytes() { return pixels_; }
  const std::vector<uint8_t>& bytes() const { return pixels_; }

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  size_t offsetOf(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace tools
