/*
 * Loads a console font in three steps: the file is read and unpacked into memory, parsed as a PSF
 * font, and, for loadConsoleFont, arranged by code page 437. The path travels along as the font's
 * name in error messages.
 */
#include "tools/screen_picture/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tools/screen_picture/picture_error.h"

namespace tools {
namespace {

// No console font comes near this; a larger file is not one.
constexpr size_t LARGEST_FONT_BYTES = 4 << 20;

// unique_ptr calls this only for a handle that is not null, so a failed gzopen closes nothing,
// while a throw during reading still closes the file.
struct GzClose {
  void operator()(gzFile file) const { gzclose(file); }
};

// zlib reads a file that is not compressed as it stands.
std::string readMaybeCompressed(const std::string& path) {
  const std::unique_ptr<gzFile_s, GzClose> file(gzopen(path.c_str(), "rb"));
  if (!file) throw PictureError("cannot read the console font " + path + ": " + std::strerror(errno));
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const int got = gzread(file.get(), buffer, sizeof buffer);
    if (got < 0) throw PictureError("cannot read the console font " + path + ": it is damaged");
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(got));
    // The limit applies to the unpacked bytes and is tested after each block, so a small file that
    // expands enormously stops soon after 4 MiB.
    if (bytes.size() > LARGEST_FONT_BYTES) throw PictureError("the console font " + path + " is not a font: too large");
  }
}

}  // namespace

PsfFont readConsoleFont(const std::string& path) {
  std::error_code error;
  // With the error code this overload does not throw; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::exists(path, error)) {
    throw PictureError("the console font " + path + " is missing; install the Debian package " +
                       INSTALLED_FONT_PACKAGE + " (apt-get install " + INSTALLED_FONT_PACKAGE + ")");
  }
  return parsePsfFont(readMaybeCompressed(path), path);
}

Cp437Font loadConsoleFont(const std::string& path) { return Cp437Font(readConsoleFont(path), path); }

}  // namespace tools
