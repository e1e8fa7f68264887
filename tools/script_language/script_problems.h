#pragma once
// The problems found in a script, as many as are worth reading. Past the first ones the
// rest mostly repeat them (a file that is no script at all has one on nearly every line),
// so only those are kept, and reading stops once there are more.

#include <string>
#include <vector>

#include "tools/script_language/diagnostic.h"

namespace script_language {

class Problems {
 public:
  static constexpr size_t MOST_KEPT = 50;

  void add(Diagnostic problem) {
    if (kept_.size() < MOST_KEPT) {
      kept_.push_back(std::move(problem));
    } else {
      more_ = true;
    }
  }
  bool any() const { return !kept_.empty(); }
  // More were found than are kept: nothing further would be shown.
  bool more() const { return more_; }
  const std::vector<Diagnostic>& kept() const { return kept_; }

 private:
  std::vector<Diagnostic> kept_;
  bool more_ = false;
};

}  // namespace script_language
