# Shared build rules: every target of ours compiles with the same strict warnings, and includes
# resolve from the repository root ("engine/log/Log.h", "Runtime/Core/...").

set(ORVANE_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# The g++ trees keep the code warning-free; clang's own extra warnings do not stop the fuzz tree.
if(ORVANE_FUZZ)
  set(ORVANE_WARNINGS -Wall -Wextra)
endif()

function(orvane_target_defaults target)
  target_compile_options(${target} PRIVATE ${ORVANE_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(GAME_DEBUG_TOOLS)
    target_compile_definitions(${target} PUBLIC GAME_DEBUG_TOOLS=1)
  endif()
endfunction()

# A static library of every .cpp under the given folders (new files are picked up on the next
# build without editing CMake).
function(orvane_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// no sources yet\n")
    endif()
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  orvane_target_defaults(${target})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest binary per tested area; each test case becomes its own CTest test so that
# `ctest -j` runs them in parallel. Only the binaries ORVANE_TEST_BINARIES names are defined.
# Each binary also has a test that runs it whole, as one process (label "whole"), so state one test
# leaves behind for the next shows up; with ORVANE_TEST_WHOLE that is the binary's only test, which
# spares the sanitizer trees a process start per case.
function(orvane_test_binary target)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  if(NOT ORVANE_TEST_BINARIES STREQUAL "all" AND NOT target IN_LIST ORVANE_TEST_BINARIES)
    return()
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  orvane_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${target}_whole COMMAND ${target})
  set_tests_properties(${target}_whole PROPERTIES LABELS whole TIMEOUT 1200)
  if(NOT ORVANE_TEST_WHOLE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

function(orvane_benchmark target)
  add_executable(${target} ${ARGN})
  orvane_target_defaults(${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${target})
endfunction()
