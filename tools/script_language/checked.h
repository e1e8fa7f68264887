#pragma once
// A value, or the reason there is none: how the script tools report a failure.

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace script_language {

struct Problem {
  std::string message;
};

template <class T>
class Checked {
 public:
  Checked(T value) : value_(std::move(value)) {}              // NOLINT: a value is a success
  Checked(Problem problem) : problem_(std::move(problem)) {}  // NOLINT: a problem is a failure
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& problem() const { return problem_.message; }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }

 private:
  std::optional<T> value_;
  Problem problem_;
};

// A host call on a file that failed with `error` (an errno value), as the tools say it:
// "cannot read IN/none.txt: No such file or directory".
inline Problem systemProblem(const std::string& what, const std::string& path, int error) {
  return Problem{"cannot " + what + " " + path + ": " + std::strerror(error)};
}

// A problem found on a line of a script's source.
struct Diagnostic {
  int line = 0;
  std::string message;
};

// "zorta330.zis:12: unknown opcode TEXT_ATT", the form editors and build logs point at.
inline std::string formatDiagnostic(const std::string& file, const Diagnostic& diagnostic) {
  return file + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}

}  // namespace script_language
