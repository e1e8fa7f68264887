#pragma once
// The 16 colours of the PC's text palette as a VGA shows them: the dark colours at two
// thirds of full strength, the bright ones with a third added, and brown (6) rather than
// dark yellow.

#include "tools/screen_picture/picture.h"

namespace tools {

// PC colour 0-15.
Rgb vgaColour(int pcColour);

}  // namespace tools
