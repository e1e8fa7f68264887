#pragma once
// Reference screens kept as files in tools/tests/screens, in the runner's report form. On a
// mismatch the actual report is written beside the build's copy, NAME.actual, with both
// screens drawn as pictures, NAME.expected.png and NAME.actual.png, so that the
// difference can be seen and, when the new one is right, copied over.

#include <string>

namespace tools {

void expectMatchesReference(const std::string& actual, const std::string& name);

// What a mismatch leaves at `base` (base + ".actual", ".expected.png", ".actual.png"),
// and a note for the failure message that says where the pictures are or why there are none.
std::string writeMismatch(const std::string& expected, const std::string& actual, const std::string& base);

}  // namespace tools
