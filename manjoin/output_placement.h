#pragma once
// The joined manual is written under a temporary name beside its target and only put in
// place once it is whole, so a failed merge never costs the user an earlier ZORTASW.DOC.

#include <string>
#include <string_view>

#include "manjoin/target_paths.h"
#include "platform/dos/dos.h"

namespace manjoin {

// The new manual while it is written. Its file is made under a name that nothing in the
// target directory holds (ZORTASW.$$$, else ZORTASW.$01 to ZORTASW.$99), so a file of the
// user's own is never emptied, and it is removed however the program leaves, a signal's
// unwinding included, unless it was kept.
class TemporaryManual {
 public:
  explicit TemporaryManual(platform::Dos& dos) : dos_(dos) {}
  ~TemporaryManual() { discard(); }
  TemporaryManual(const TemporaryManual&) = delete;
  TemporaryManual& operator=(const TemporaryManual&) = delete;

  // Creates the file; its handle, or DOS's error (FileExists when every name is taken).
  platform::DosResult<platform::FileHandle> create(const TargetPaths& target);
  // The full DOS name once created.
  const std::string& path() const { return path_; }
  // From now on the file is the user's: it has the target's name, or it is the only copy
  // of the new manual.
  void keep() { path_.clear(); }
  void discard();

 private:
  platform::Dos& dos_;
  std::string path_;
};

struct Placement {
  platform::DosError error = platform::DosError::None;
  bool oldRemoved = false;  // an earlier ZORTASW.DOC was there and is gone now
};

// Replaces `target` by the complete file `temporary`. DOS rename never replaces, so the old
// file is removed first; should the rename then fail, the new manual is still whole under
// its temporary name.
Placement putInPlace(platform::Dos& dos, std::string_view temporary, std::string_view target);

}  // namespace manjoin
