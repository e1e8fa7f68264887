#pragma once
// Moved: include the new path.
#include "platform/terminal/terminal_colours.h"
