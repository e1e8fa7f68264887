#pragma once
// Moved: include the new path.
#include "install/image/opcode_table.h"
