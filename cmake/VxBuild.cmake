# Common settings for every target of the project.

add_library(vx_options INTERFACE)
target_compile_options(vx_options INTERFACE
  -Wall -Wextra
  $<$<BOOL:${VX_WERROR}>:-Werror>)
# Coverage for libFuzzer in every target (clang only; scripts/fuzz.sh).
if(VX_FUZZ)
  target_compile_options(vx_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
# gcc leaves float-cast-overflow out of "undefined" (clang has it in); it is
# named so that both report a double converted to an integer out of range.
if(VX_SANITIZE)
  # -O1 and line tables only (-g1): the sanitizers' reports keep functions,
  # files and lines, and the build takes a fraction of the time that -O2 with
  # full debug information takes under instrumentation.
  target_compile_options(vx_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow -O1 -g1)
  target_link_options(vx_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# ThreadSanitizer: its own build folder (it cannot be combined with ASan).
if(VX_TSAN)
  if(VX_SANITIZE)
    message(FATAL_ERROR "VX_TSAN and VX_SANITIZE cannot be combined")
  endif()
  target_compile_options(vx_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
  target_link_options(vx_options INTERFACE -fsanitize=thread)
endif()

# vx_add_library(<name> SHARED|STATIC [DEPS <targets>...])
# Sources are the .cpp files below src/, public headers live in include/.
function(vx_add_library name kind)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c)
  add_library(${name} ${kind} ${_srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE vx_options ${ARG_PRIVATE_DEPS})
endfunction()

# vx_add_tests(<library> [DEPS <targets>...])
# One GoogleTest executable per library, from the .cpp files below tests/.
function(vx_add_tests lib)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  set(exe ${lib}_tests)
  add_executable(${exe} ${_srcs})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
    ${CMAKE_SOURCE_DIR}/tests/fixtures)
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} vx_options GTest::gtest GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE
    VX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    VX_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    VX_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VX_INSTALL_ROOT=${CMAKE_SOURCE_DIR}/data")
  # The whole executable in one process, in shuffled order: no test may lean on another's leftovers.
  # Alone, so that it never meets the same test run by its own entry (they share temporary folders).
  add_test(NAME ${exe}.whole_shuffled COMMAND ${exe} --gtest_shuffle)
  set_tests_properties(${exe}.whole_shuffled PROPERTIES ENVIRONMENT "VX_INSTALL_ROOT=${CMAKE_SOURCE_DIR}/data"
    RUN_SERIAL TRUE)
endfunction()
include(VxSubdirs)
