/*
 * Draws the frame shared by the printing panels; callers give colours and title and write the text
 * themselves.
 */
#include "arclist/print_panel.h"

#include "console/frame.h"

namespace arclist {

void drawPrintPanel(ArclistRun& run, int fore, int back, const std::string& title) {
  console::drawFrame(run.console, console::Frame{.left = 18, .right = 62, .top = 9, .bottom = PRINT_PANEL_BOTTOM,
                                                 .fore = fore, .back = back, .title = title});
}

}  // namespace arclist
