#pragma once
// Moved: include the new path.
#include "install/packed/tests/hand_streams.h"
