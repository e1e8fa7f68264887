#pragma once
// A pick list on the screen: its page, the keys read for it, its help panel and giving up.
// The maker and model lists differ only in what they pass in here.

#include <functional>
#include <string>
#include <string_view>

#include "lptpick/list_geometry.h"
#include "lptpick/lptpick_run.h"
#include "lptpick/pick_list.h"

namespace lptpick {

struct PickScreen {
  ListKind kind;
  ListGeometry geometry;
  std::string helpTitle;
  std::string helpText;
  std::function<std::string(int16_t entry)> entryText;
};

struct PickOutcome {
  enum class End { Chosen, BackToMakers } end;
  int16_t entry = 0;
};

// Shows pages and reads keys until an entry is chosen or (model list) M is pressed. Esc
// gives up and ends the program. The window must already be drawn and the text window
// narrowed.
PickOutcome runPickList(LptpickRun& run, const PickScreen& screen, PickList list);

// A list's frame in the normal colours, with its title.
void drawListFrame(LptpickRun& run, const ListGeometry& g, std::string_view title);
// The key hint below a list, centred on column 40.
void drawKeyHint(LptpickRun& run, int row);

// "Exiting -- no selection made", a wait, and back to DOS. Nothing is written.
[[noreturn]] void giveUp(LptpickRun& run);

}  // namespace lptpick
