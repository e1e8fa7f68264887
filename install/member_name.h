#pragma once
// Moved: include the new path.
#include "install/packed/member_name.h"
