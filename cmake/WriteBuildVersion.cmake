# Run at every build: writes the source of buildVersion() with the project version and,
# in a checkout, its commit. The file is rewritten only when the text changes, so an
# unchanged commit recompiles and relinks nothing.
# Usage: cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P WriteBuildVersion.cmake

set(version "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE not_a_checkout ERROR_QUIET)
  if(NOT not_a_checkout)
    # Read-only, unlike "describe --dirty", which would refresh the checkout's index.
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" diff --quiet HEAD --
      RESULT_VARIABLE changed ERROR_QUIET)
    if(changed)
      set(version "${version} (git ${commit}, modified)")
    else()
      set(version "${version} (git ${commit})")
    endif()
  endif()
endif()

set(text "// Written by the build (cmake/WriteBuildVersion.cmake).
#include \"platform/program_version.h\"

std::string_view platform::buildVersion() { return \"${version}\"; }
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
