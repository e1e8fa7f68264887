#pragma once
// A value, or the problem why there is none: how the host tools report a failure.

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "tools/tool_support/tool_exit.h"

namespace tools {

// A problem in words, as the tool says it. Whether it lies in what the tool read or in the
// host decides the exit status.
struct Problem {
  enum class Cause { Contents, Host };
  std::string message;
  Cause cause = Cause::Contents;
};

inline int exitStatusFor(const Problem& problem) {
  return problem.cause == Problem::Cause::Host ? EXIT_COMMAND_OR_HOST : EXIT_INPUT_AT_FAULT;
}

// A host call on a file that failed with `error` (an errno value), as the tools say it:
// "cannot read IN/none.txt: No such file or directory".
inline Problem systemProblem(const std::string& what, const std::string& path, int error) {
  return Problem{"cannot " + what + " " + path + ": " + std::strerror(error), Problem::Cause::Host};
}

// A host failure that has no errno: "cannot write into X: not a regular file".
inline Problem hostProblem(std::string message) { return Problem{std::move(message), Problem::Cause::Host}; }

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}        // NOLINT: a value is a success
  Result(Problem error) : error_(std::move(error)) {}  // NOLINT: a problem is a failure
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Problem& error() const { return error_; }
  const T& value() const { return *value_; }
  T& value() { return *value_; }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }

 private:
  std::optional<T> value_;
  Problem error_;
};

}  // namespace tools
