#pragma once
// LPTPICK's message box: a single-line frame with shadow on rows 10 to 14 between the
// given columns, with one message centred on row 12. It tells of the database being read
// and of giving up.

#include <string_view>

#include "lptpick/lptpick_run.h"

namespace lptpick {

void showMessageBox(LptpickRun& run, int left, int right, std::string_view message);

}  // namespace lptpick
