/*
 * Fixes the frame's position in one place, so that the closing screens cover exactly the progress
 * report's area.
 */
#include "manjoin/report_frame.h"

#include "console/frame.h"

namespace manjoin {

void drawReportFrame(console::Console& console, int fore, int back, const std::string& title) {
  console::drawFrame(console, console::Frame{.left = 15, .right = 65, .top = 4, .bottom = 12, .fore = fore,
                                             .back = back, .title = title});
}

}  // namespace manjoin
