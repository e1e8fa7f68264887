#pragma once
// Moved: include the new path.
#include "platform/dos/dos_error.h"
