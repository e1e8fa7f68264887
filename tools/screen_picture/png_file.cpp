/*
 * Writes and reads pictures through libpng's simplified png_image interface. Both directions use
 * packed 8-bit RGB, the layout of Picture's bytes, so no pixel is rearranged here. libpng reports
 * failure by a zero result, which becomes a PictureError carrying its message.
 */
#include "tools/screen_picture/png_file.h"

#include <png.h>

#include <cstring>

namespace tools {
namespace {

// Releases what libpng holds for an image on every way out.
class PngImage {
 public:
  PngImage() {
    // libpng expects the structure zeroed and its version set before the first call.
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image_); }
  // A copy would share libpng's internal pointer and free it twice.
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image& get() { return image_; }
  std::string message() const { return image_.message; }

 private:
  png_image image_;
};

}  // namespace

void writePng(const Picture& picture, const std::string& path) {
  PngImage image;
  image.get().width = static_cast<png_uint_32>(picture.width());
  image.get().height = static_cast<png_uint_32>(picture.height());
  image.get().format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows follow each other without padding.
  if (png_image_write_to_file(&image.get(), path.c_str(), 0, picture.bytes().data(), 0, nullptr) == 0) {
    throw PictureError("cannot write the picture " + path + ": " + image.message());
  }
}

Picture readPng(const std::string& path) {
  PngImage image;
  if (png_image_begin_read_from_file(&image.get(), path.c_str()) == 0) {
    throw PictureError("cannot read the picture " + path + ": " + image.message());
  }
  // The format must be set after the header is read and before the pixels are; it makes libpng
  // deliver three bytes a pixel, exactly what the Picture below allocates.
  image.get().format = PNG_FORMAT_RGB;
  Picture picture(static_cast<int>(image.get().width), static_cast<int>(image.get().height));
  if (png_image_finish_read(&image.get(), nullptr, picture.bytes().data(), 0, nullptr) == 0) {
    throw PictureError("cannot read the picture " + path + ": " + image.message());
  }
  return picture;
}

}  // namespace tools
