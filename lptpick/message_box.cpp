/*
 * Draws a framed message in the run's normal colours, so the settings must have been read before
 * the first box.
 */
#include "lptpick/message_box.h"

#include "console/frame.h"

namespace lptpick {

void showMessageBox(LptpickRun& run, int left, int right, std::string_view message) {
  const auto& colours = run.console.colours;
  console::drawFrame(run.console, console::Frame{.left = left,
                                                 .right = right,
                                                 .top = 10,
                                                 .bottom = 14,
                                                 .style = console::FrameStyle::Single,
                                                 .fore = colours.normalFore,
                                                 .back = colours.normalBack});
  // The centre is fixed at column 40, so left and right should add up to 80, as 20 and 60 or 28
  // and 52 do.
  console::printCentred(run.console, 12, 40, message);
}

}  // namespace lptpick
