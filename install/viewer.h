#pragma once
// Moved: include the new path.
#include "install/viewer/viewer.h"
