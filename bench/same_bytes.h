#pragma once
// Whether two files hold the same bytes: a benchmark's output checked against what it
// should be, so that a program that did less is no measure.

#include <string>

namespace bench {

bool sameBytes(const std::string& a, const std::string& b);

}  // namespace bench
