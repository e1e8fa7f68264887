#pragma once
// The PC's 8x16 code page 437 console font, as Debian's console-data package installs it.

#include <string>

#include "tools/screen_picture/cp437_font.h"
#include "tools/screen_picture/psf_font.h"

namespace tools {

inline constexpr const char* INSTALLED_FONT_PATH = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr const char* INSTALLED_FONT_PACKAGE = "console-data";

// The font file at `path`, gzip-compressed or not, as it stands. Throws PictureError; a
// missing file names the package that brings it.
PsfFont readConsoleFont(const std::string& path = INSTALLED_FONT_PATH);

// The same, checked and arranged for code page 437.
Cp437Font loadConsoleFont(const std::string& path = INSTALLED_FONT_PATH);

}  // namespace tools
