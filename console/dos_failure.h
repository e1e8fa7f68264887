#pragma once
// A DOS failure the tools do not handle becomes the unhandled-error report, which names
// the file it happened on.

#include <string_view>

#include "platform/dos/dos.h"
#include "platform/runtime_failure.h"

namespace console {

inline void throwOnDosError(platform::DosError error, std::string_view file) {
  if (error != platform::DosError::None) throw platform::RuntimeFailure(error, file);
}

template <class T>
T valueOrThrow(platform::DosResult<T> result, std::string_view file) {
  throwOnDosError(result.error(), file);
  return std::move(result.value());
}

}  // namespace console
