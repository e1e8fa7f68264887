# Shared compile settings and helpers for every module.

add_library(zorta_options INTERFACE)
target_compile_options(zorta_options INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # g++ 12 reports std::string concatenation at -O3 as an overlapping memcpy (a known false
  # positive of that release), which would fail optimised builds with -Werror.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(ZORTA_WERROR)
  target_compile_options(zorta_options INTERFACE -Werror)
endif()
# Hardened as Debian builds its packages, so that every build tree (build/ too) makes the
# package CI checks: fortified string and memory calls where the code is optimised (the
# checks need the optimiser), a guard on stacks that hold arrays, position-independent
# programs, and relocations resolved at start and then made read-only. The sanitizer and
# fuzzer builds check more than this, and their run-times clash with the fortified calls.
option(ZORTA_HARDEN "Build with Debian's hardening flags (off under the sanitizers and fuzzers)" ON)
if(ZORTA_HARDEN AND NOT ZORTA_SANITIZE AND NOT ZORTA_FUZZ)
  target_compile_options(zorta_options INTERFACE -fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(zorta_options INTERFACE LINKER:-z,relro LINKER:-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
# A clang build for the fuzzers: every library instrumented for libFuzzer and checked by
# the sanitizers; the fuzzer programs themselves link libFuzzer's main. Built through the
# `fuzzers` target.
if(ZORTA_FUZZ)
  target_compile_options(zorta_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zorta_options INTERFACE -fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()
if(ZORTA_SANITIZE)
  target_compile_options(zorta_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(zorta_options INTERFACE -fsanitize=address,undefined)
endif()

# zorta_module_headers(variable): the include directory of the module (the top directory
# of the tree) being configured. It holds one link, named for the module, to the module's
# sources, so its headers are found as "module/..." as everywhere else, but only by targets
# of that module and by those that link one of its libraries: a header of a module a target
# does not build on is not found at all, rather than working until the link fails.
function(zorta_module_headers variable)
  file(RELATIVE_PATH below_top ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" module "${below_top}")
  set(directory ${PROJECT_BINARY_DIR}/module-headers/${module})
  file(MAKE_DIRECTORY ${directory})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${module} ${directory}/${module} SYMBOLIC)
  set(${variable} ${directory} PARENT_SCOPE)
endfunction()

# zorta_add_library(name SOURCES ... LIBS ...): a module library with the shared options;
# what links it finds its module's headers.
function(zorta_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  zorta_module_headers(headers)
  target_include_directories(${name} PUBLIC ${headers})
  target_link_libraries(${name} PUBLIC zorta_options ${ARG_LIBS})
endfunction()

# zorta_add_program(name SOURCES ... LIBS ...): one of the four programs on the real
# terminal. The C++ run-time is linked in: only the parts a program uses, with nothing for
# the dynamic loader to bind at each start, and a third less memory at its first screen.
function(zorta_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zorta_module_headers(headers)
  target_include_directories(${name} PRIVATE ${headers})
  target_link_libraries(${name} PRIVATE zorta_options ${ARG_LIBS} zorta_platform_terminal)
  if(NOT ZORTA_SANITIZE AND NOT ZORTA_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# zorta_host_tool(name SOURCES ... LIBS ...): a tool of the host (zorta-run, zorta-asm, ...)
# on the host's own streams, with the tools' shared command line and messages. Every one
# lands in the build's tools/ directory, where scripts and tests run it, whichever folder
# it is built from. The C++ run-time is linked in as for the programs: scripts start the
# tools over and over, and binding it at each start cost a third of a tool that ends at once.
function(zorta_host_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zorta_module_headers(headers)
  target_include_directories(${name} PRIVATE ${headers})
  target_link_libraries(${name} PRIVATE zorta_options ${ARG_LIBS} zorta_tool_support)
  if(NOT ZORTA_SANITIZE AND NOT ZORTA_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
endfunction()

# zorta_add_modules(folder ...): adds each folder below the current one, in order; a
# missing one stops the configuration, naming it, rather than leaving its part out.
function(zorta_add_modules)
  foreach(module ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${module}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${module}/CMakeLists.txt is missing")
    endif()
    add_subdirectory(${module})
  endforeach()
endfunction()

# zorta_add_tests(name SOURCES ... LIBS ...): one GoogleTest binary registered with ctest.
function(zorta_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zorta_module_headers(headers)
  target_include_directories(${name} PRIVATE ${headers})
  target_link_libraries(${name} PRIVATE zorta_options ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZORTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZORTA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The label names the test program, so a run can report one line for each.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()
