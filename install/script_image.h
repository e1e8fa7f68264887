#pragma once
// Moved: include the new path.
#include "install/image/script_image.h"
