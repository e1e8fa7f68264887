#pragma once
// Moved: include the new path.
#include "install/packed/lzw_encoder.h"
