#pragma once
// One line of DOS text out of bytes that come a window at a time: a buffer read again, a
// mapping slid on. A line ends at CR LF, CR, LF, or at the Ctrl-Z that ends the text; a
// line that runs on past a window's end is gathered in `spill`. `line` holds until the
// next take: the window's own bytes, or `spill` where it was gathered. False at the end.
//
// The window gives at() and rest() (its bytes from where it stands), advance(n), more()
// (the next window once this one is used up; false at the end of the text), and scanned(),
// called once a line's bytes have been looked at: a mapped window tells then that bytes
// it handed out were lost.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_break.h"

namespace console {

template <typename Window>
bool takeWindowedLine(Window window, std::string& spill, std::string_view& line) {
  constexpr uint8_t CR = 13, LF = 10, CTRL_Z = 26;
  spill.clear();
  bool spilled = false;
  for (;;) {
    if (window.rest() == 0 && !window.more()) {
      line = spill;
      return spilled;
    }
    const uint8_t* const start = window.at();
    const size_t available = window.rest();
    const size_t stop = firstLineBreak(std::string_view(reinterpret_cast<const char*>(start), available));
    window.scanned();
    const std::string_view part(reinterpret_cast<const char*>(start), stop);
    window.advance(stop);
    if (stop == available) {
      spill.append(part);
      spilled = true;
      continue;
    }
    if (spilled) spill.append(part);
    line = spilled ? std::string_view(spill) : part;
    const uint8_t ending = start[stop];
    if (ending == CTRL_Z) return !line.empty();
    window.advance(1);
    if (ending == CR) {
      // Looking for the LF in the next window would let go of the line's bytes.
      if (window.rest() == 0 && !spilled) {
        spill.assign(part);
        line = spill;
      }
      if ((window.rest() > 0 || window.more()) && *window.at() == LF) window.advance(1);
    }
    return true;
  }
}

}  // namespace console
