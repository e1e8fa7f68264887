#pragma once
// A value, or the error there is none for: how a call that can fail answers, with the error
// as a value the caller looks at (a DOS error number, a host tool's problem).

#include <concepts>
#include <type_traits>
#include <utility>

namespace platform {

// Construction from a T is a success, construction from an Error a failure, except that an
// Error equal to Error{} is no error (DosError::None): ok() is then true. error() is Error{}
// on success, and value() is a default T on failure, so neither is ever undefined.
template <class T, class Error>
class Result {
  static_assert(!std::is_same_v<T, Error>, "a value and an error must be told apart by their type");

 public:
  Result(T value) : value_(std::move(value)) {}                            // NOLINT: a value is a success
  Result(Error error) : error_(std::move(error)), ok_(noError(error_)) {}  // NOLINT: an error is a failure
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const& { return error_; }
  Error error() && { return std::move(error_); }  // a copy: `f().error()` outlives its result
  const T& value() const { return value_; }
  T& value() { return value_; }
  const T& operator*() const { return value_; }
  T& operator*() { return value_; }
  const T* operator->() const { return &value_; }
  T* operator->() { return &value_; }

 private:
  static bool noError(const Error& error) {
    if constexpr (std::equality_comparable<Error>) {
      return error == Error{};
    } else {
      return false;
    }
  }

  T value_{};
  Error error_{};
  bool ok_ = true;
};

}  // namespace platform
