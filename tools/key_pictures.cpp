/*
 * Saves numbered pictures of the screen, using drawn_ to remember how many of the keys taken
 * already have one.
 */
#include "tools/key_pictures.h"

#include <cstdio>
#include <filesystem>

#include "tools/screen_picture/png_file.h"
#include "tools/screen_picture/screen_picture.h"

namespace tools {

KeyPictures::KeyPictures(const Cp437Font& font, std::string directory) : font_(font), directory_(std::move(directory)) {
  std::error_code error;
  std::filesystem::create_directories(directory_, error);
  if (error) throw PictureError("cannot make the picture directory " + directory_ + ": " + error.message());
}

std::string KeyPictures::pathFor(int key) const {
  char name[32];
  std::snprintf(name, sizeof name, "/%03d.png", key);
  return directory_ + name;
}

// With drawn_ at 2 and four keys taken, this writes 003.png and 004.png from the same screen; with
// no new key it does nothing.
void KeyPictures::catchUp(const platform::ScriptedKeys& keys, const platform::Screen& screen) {
  while (drawn_ < keys.keysTaken()) writePng(drawScreen(screen, font_), pathFor(++drawn_));
}

}  // namespace tools
