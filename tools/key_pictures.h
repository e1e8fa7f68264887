#pragma once
// One picture after each key of a run's script, for --png-every: the screen as it stands
// when the program next asks for a key, or when it ends, as DIR/001.png, DIR/002.png, ...

#include <string>

#include "platform/screen.h"
#include "platform/virtual/scripted_keys.h"
#include "tools/screen_picture/cp437_font.h"
#include "tools/screen_picture/picture_error.h"

namespace tools {

class KeyPictures {
 public:
  // Makes `directory` when it is not there yet. Throws PictureError when it cannot.
  KeyPictures(const Cp437Font& font, std::string directory);

  // Draws the screen for each key the program has taken since the last call: called when
  // it asks for the next key and once more when the run is over.
  void catchUp(const platform::ScriptedKeys& keys, const platform::Screen& screen);

 private:
  // "DIR/007.png" for the seventh key.
  std::string pathFor(int key) const;

  Cp437Font font_;
  std::string directory_;
  int drawn_ = 0;
};

}  // namespace tools
