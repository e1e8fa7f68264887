#include "tools/screen_picture/cp437_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/cp437.h"
#include "platform/virtual/temp_directory.h"
#include "tools/screen_picture/console_font.h"
#include "tools/screen_picture/picture_error.h"
#include "tools/screen_picture/psf_font.h"

namespace tools {
namespace {

void appendDword(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// An invented font in PSF version 2 that keeps the code page backwards: glyph 255 - c
// shows code c, and its first row is that glyph's number. What each glyph shows comes
// from `characterOf(glyph)`, written as UTF-8; empty leaves the glyph showing nothing.
struct InventedFont {
  int width = 8;
  int height = 16;
  bool table = true;
  std::u32string (*characterOf)(int glyph) = [](int glyph) {
    const int code = 255 - glyph;
    // As console fonts do, the two blank codes are given spaces of their own.
    if (code == 0x00) return std::u32string(U"\u2008");
    if (code == 0xFF) return std::u32string(U"\u00A0");
    return std::u32string(1, platform::cp437Glyph(static_cast<uint8_t>(code)));
  };

  std::string bytes() const {
    const uint32_t rowBytes = static_cast<uint32_t>((width + 7) / 8);
    std::string out = "\x72\xB5\x4A\x86";
    for (const uint32_t value : {0u, 32u, table ? 1u : 0u, 256u, rowBytes * height, static_cast<uint32_t>(height),
                                 static_cast<uint32_t>(width)}) {
      appendDword(out, value);
    }
    for (int glyph = 0; glyph < 256; ++glyph) {
      out += static_cast<char>(glyph);
      out += std::string(rowBytes * height - 1, '\0');
    }
    if (!table) return out;
    for (int glyph = 0; glyph < 256; ++glyph) {
      for (const char32_t character : characterOf(glyph)) platform::appendUtf8(out, character);
      out += "\xFE\x41\xCC\x81";  // a sequence (A with a combining acute) is not a character of its own
      out += '\xFF';
    }
    return out;
  }
};

TEST(Cp437Font, CodesLandOnTheirGlyphsByTheUnicodeTableWhateverTheFontsOrder) {
  const Cp437Font font(parsePsfFont(InventedFont{}.bytes(), "backwards.psf"), "backwards.psf");
  for (int code = 0x01; code < 0xFF; ++code) EXPECT_EQ(font.glyph(static_cast<uint8_t>(code))[0], 255 - code) << code;
  // 00h and FFh are blanks on the PC, and draw as the space does.
  EXPECT_EQ(font.glyph(0x00), font.glyph(0x20));
  EXPECT_EQ(font.glyph(0xFF), font.glyph(0x20));
}

TEST(Cp437Font, FontsItCannotUseAreRefusedByName) {
  InventedFont small;
  small.height = 8;
  InventedFont untabled;
  untabled.table = false;
  InventedFont noFace;
  noFace.characterOf = [](int glyph) {
    return glyph == 255 - 1 ? std::u32string() : InventedFont{}.characterOf(glyph);
  };
  const std::string whole = InventedFont{}.bytes();
  struct Case {
    std::string bytes;
    std::string message;
  };
  const std::array cases = {
      Case{"not a font at all", "the console font f.psf is not a PSF font"},
      Case{whole.substr(0, 20), "the console font f.psf is cut short"},
      Case{whole.substr(0, 32 + 256 * 16 - 1), "the console font f.psf is cut short"},
      Case{whole.substr(0, whole.size() - 1), "the console font f.psf is cut short"},
      Case{small.bytes(), "the console font f.psf has 8x8 cells, not the VGA's 8x16"},
      Case{untabled.bytes(), "the console font f.psf has no Unicode table to place the codes by"},
      Case{noFace.bytes(), "the console font f.psf has no glyph for code 01h (U+263A)"},
  };
  for (const Case& c : cases) {
    try {
      Cp437Font(parsePsfFont(c.bytes, "f.psf"), "f.psf");
      ADD_FAILURE() << "accepted, expected: " << c.message;
    } catch (const PictureError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(Cp437Font, AMissingFontFileNamesThePackageThatBringsIt) {
  platform::TempDirectory directory;
  try {
    loadConsoleFont(directory.file("default8x16.psf.gz"));
    ADD_FAILURE() << "no error";
  } catch (const PictureError& error) {
    EXPECT_NE(std::string(error.what()).find("is missing; install the Debian package console-data"), std::string::npos)
        << error.what();
  }
  directory.write("plain.psf", InventedFont{}.bytes());  // a font that is not compressed reads as well
  EXPECT_EQ(loadConsoleFont(directory.file("plain.psf")).glyph('A')[0], 255 - 'A');
}

}  // namespace
}  // namespace tools
