#pragma once
// Moved: include the new path.
#include "install/packed/packed_container.h"
