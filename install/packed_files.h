#pragma once
// Extracting a packed install file: every member written into the destination directory
// under its own name, with the overwrite question, the name display and the log line of
// plain copies.

#include <cstdint>
#include <functional>
#include <string>

#include "install/install_run.h"

namespace install {

// Where the copy block shows the name of the file at hand; 0 in either place shows none.
struct NameShow {
  int column = 0;
  int row = 0;
  int fore = 7;
  int back = 1;
};

struct Extraction {
  std::string archivePath;
  std::string destinationDir;
  NameShow show;
  bool askOverwrite = true;
  // Writes one line of the action log; empty while logging is off.
  std::function<void(const std::string&)> logLine;
};

// 0 when every member was handled; otherwise the panel code the caller shows: a file
// error code, 223 for a damaged packed file, or the decoder's set-up code. A member that
// fails is removed and the ones before it stay. A missing packed file and a fatal answer
// end the installation.
uint16_t extractArchive(InstallRun& run, const Extraction& extraction);

}  // namespace install
