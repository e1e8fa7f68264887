#pragma once
// The PC cursor's scan-line shape as the nearest shape a terminal can show.

#include "platform/screen.h"

namespace platform {

enum class CursorStyle { Hidden, Underline, Block };

CursorStyle cursorStyle(bool visible, CursorShape shape);

// The DECSCUSR parameter for a visible style: the PC cursor blinks.
int cursorShapeCode(CursorStyle style);

}  // namespace platform
