#pragma once
// Which message-table entries a panel code shows: its group (a title entry and the three
// explanation lines after it), its prompt line, and whether the caller's text joins the
// title.

#include <cstdint>

namespace install {

// The prompt entries, whose numbers decide which keys a panel answers.
inline constexpr int PROMPT_RETRY_OR_QUIT = 7;
inline constexpr int PROMPT_QUIT = 8;
inline constexpr int PROMPT_OVERWRITE = 9;
inline constexpr int PROMPT_ANY_KEY = 10;

struct PanelGroup {
  int titleEntry = 0;
  int promptEntry = 0;
  bool appendsText = false;
};

// A code with no group of its own gets the group of an unrecognised error.
PanelGroup panelGroupOf(uint16_t code);

}  // namespace install
