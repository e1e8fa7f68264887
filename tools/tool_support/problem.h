#pragma once
// The problem a host tool reports, and a value or the problem why there is none.

#include <cstring>
#include <string>
#include <utility>

#include "platform/result.h"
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

// A failed result's value is a default T, as platform::Result keeps one beside the problem.
template <class T>
using Result = platform::Result<T, Problem>;

}  // namespace tools
