#pragma once
// The joined manual is written under a temporary name beside its target and only put in
// place once it is whole, so a failed merge never costs the user an earlier ZORTASW.DOC.

#include <string>
#include <string_view>

#include "manjoin/target_paths.h"
#include "platform/dos.h"

namespace manjoin {

// ZORTASW.$$$ in the target directory.
std::string temporaryOutputName(const TargetPaths& target);

struct Placement {
  platform::DosError error = platform::DosError::None;
  bool oldRemoved = false;  // an earlier ZORTASW.DOC was there and is gone now
};

// Replaces `target` by the complete file `temporary`. DOS rename never replaces, so the old
// file is removed first; should the rename then fail, the new manual is still whole under
// its temporary name.
Placement putInPlace(platform::Dos& dos, std::string_view temporary, std::string_view target);

}  // namespace manjoin
