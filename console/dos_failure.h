#pragma once
// A DOS failure the tools do not handle becomes the unhandled-error report.

#include "platform/dos.h"
#include "platform/runtime_failure.h"

namespace console {

inline void throwOnDosError(platform::DosError error) {
  if (error != platform::DosError::None) throw platform::RuntimeFailure(error);
}

template <class T>
T valueOrThrow(platform::DosResult<T> result) {
  throwOnDosError(result.error());
  return std::move(result.value());
}

}  // namespace console
