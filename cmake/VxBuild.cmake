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
  # -Og and line tables only (-g1): the sanitizers' reports keep functions,
  # files and lines, and the build takes a fraction of the time that -O2 with
  # full debug information takes under instrumentation (-Og a third less than
  # -O1, for about a tenth more test time).
  target_compile_options(vx_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow -Og -g1)
  target_link_options(vx_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# The options of test code (the test executables' own sources). With the
# sanitizers the libraries and programs stay instrumented and the tests are
# compiled light, uninstrumented at -O0 with line tables: they link the
# sanitizer runtime and call instrumented code, so a fault in the product's
# code is still reported, and the test objects take a fifth of the time.
# -DVX_LIGHT_TESTS=OFF instruments the tests as well.
option(VX_LIGHT_TESTS "With VX_SANITIZE, compile test code uninstrumented at -O0" ON)
add_library(vx_test_options INTERFACE)
if(VX_SANITIZE AND VX_LIGHT_TESTS AND NOT VX_FUZZ)
  # The tests still run under the address sanitizer's allocator: a test that
  # asks the compiler's macro whether it does gets the answer of the program.
  target_compile_options(vx_test_options INTERFACE
    -Wall -Wextra
    $<$<BOOL:${VX_WERROR}>:-Werror> -O0 -g1 -D__SANITIZE_ADDRESS__=1)
  target_link_options(vx_test_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
else()
  target_link_libraries(vx_test_options INTERFACE vx_options)
endif()

# ThreadSanitizer: its own build folder (it cannot be combined with ASan).
if(VX_TSAN)
  if(VX_SANITIZE)
    message(FATAL_ERROR "VX_TSAN and VX_SANITIZE cannot be combined")
  endif()
  target_compile_options(vx_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
  target_link_options(vx_options INTERFACE -fsanitize=thread)
endif()

# Unity builds and precompiled headers for the targets made below (see
# docs/DEVELOPING.md, "Build time"). A source whose file-local names or macros
# collide with another's in its batch is left out of the batches with the
# source property SKIP_UNITY_BUILD_INCLUSION (vx_unity_skip), a whole target
# with its property UNITY_BUILD OFF.
option(VX_UNITY "Compile libraries and test executables in unity batches" ON)
set(VX_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
option(VX_UNITY_GROUPS "Batches of their own for sources kept out of the unity batches (cmake/VxUnityGroups.cmake)" ON)
option(VX_PCH "Precompiled headers for test executables of more than one unity batch" ON)
# Light test code (-O0, uninstrumented) compiles no faster from a precompiled
# header: the header itself is then the cost (docs/DEVELOPING.md).
set(_vx_pch ${VX_PCH})
if(VX_SANITIZE AND VX_LIGHT_TESTS AND NOT VX_FUZZ)
  set(_vx_pch OFF)
endif()

# Batches are our own files with includes relative to the batch, so that the
# same tree in another folder (a clone, a worktree) hits the compiler cache.
# They are written once every target is defined (vx_make_unity_batches at the
# end of the top CMakeLists), after the opt-outs of cmake/VxUnitySkip.cmake.
function(_vx_unity target)
  if(VX_UNITY)
    set_property(GLOBAL APPEND PROPERTY VX_UNITY_TARGETS ${target})
    # gcc takes every source of a batch for a header: a class of an anonymous
    # namespace used in another class there is no fault in a source.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

function(_vx_write_batch target dir lang index sources)
  if(lang STREQUAL "C")
    set(_file "${dir}/unity_${index}.c")
  else()
    set(_file "${dir}/unity_${index}.cxx")
  endif()
  set(_text "/* unity batch of ${target} */\n")
  foreach(_src IN LISTS sources)
    file(RELATIVE_PATH _rel "${dir}" "${_src}")
    string(APPEND _text "#include \"${_rel}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${_file}" CONTENT "${_text}" @ONLY)
  set(_vx_batch_file "${_file}" PARENT_SCOPE)
endfunction()

function(vx_make_unity_batches)
  get_property(_targets GLOBAL PROPERTY VX_UNITY_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_off ${_t} UNITY_BUILD)
    if(DEFINED _off AND NOT _off STREQUAL "_off-NOTFOUND" AND NOT _off)
      continue()
    endif()
    get_target_property(_srcs ${_t} SOURCES)
    get_target_property(_sdir ${_t} SOURCE_DIR)
    get_target_property(_bdir ${_t} BINARY_DIR)
    set(_dir "${_bdir}/vxunity/${_t}")
    # A batched source leaves the target's list (not marked header-only: the
    # same file may be a source of another target of its folder).
    set(_kept)
    foreach(_src IN LISTS _srcs)
      get_filename_component(_ext "${_src}" LAST_EXT)
      if(NOT _ext MATCHES "^\\.(cpp|cc|cxx|c)$")
        list(APPEND _kept "${_src}")
      endif()
    endforeach()
    foreach(_lang CXX C)
      set(_batch)
      set(_grps)
      set(_index 0)
      foreach(_src IN LISTS _srcs)
        get_filename_component(_ext "${_src}" LAST_EXT)
        if(_lang STREQUAL "C" AND NOT _ext STREQUAL ".c")
          continue()
        elseif(_lang STREQUAL "CXX" AND NOT _ext MATCHES "^\\.(cpp|cc|cxx)$")
          continue()
        endif()
        get_filename_component(_abs "${_src}" ABSOLUTE BASE_DIR "${_sdir}")
        get_source_file_property(_skip "${_abs}" TARGET_DIRECTORY ${_t} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(_gen "${_abs}" TARGET_DIRECTORY ${_t} GENERATED)
        # As CMake's own batches: a source with flags of its own stays alone.
        set(_hasown OFF)
        foreach(_prop COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
          get_source_file_property(_own "${_abs}" TARGET_DIRECTORY ${_t} ${_prop})
          if(_own)
            set(_skip ON)
            set(_hasown ON)
          endif()
        endforeach()
        if(_skip OR _gen)
          # A source kept out of the batches may have a group of its own
          # (vx_unity_group), made a batch after the others.
          get_source_file_property(_grp "${_abs}" TARGET_DIRECTORY ${_t} VX_UNITY_GROUP_${_t})
          if(_grp AND NOT _hasown AND NOT _gen)
            if(NOT DEFINED _grp_${_grp})
              list(APPEND _grps ${_grp})
            endif()
            list(APPEND _grp_${_grp} "${_abs}")
          else()
            list(APPEND _kept "${_src}")
          endif()
          continue()
        endif()
        list(APPEND _batch "${_abs}")
        list(LENGTH _batch _n)
        if(_n EQUAL VX_UNITY_BATCH)
          _vx_write_batch(${_t} "${_dir}" ${_lang} "${_lang}${_index}" "${_batch}")
          list(APPEND _kept "${_vx_batch_file}")
          math(EXPR _index "${_index} + 1")
          set(_batch)
        endif()
      endforeach()
      list(LENGTH _batch _n)
      if(_n GREATER 1)
        _vx_write_batch(${_t} "${_dir}" ${_lang} "${_lang}${_index}" "${_batch}")
        list(APPEND _kept "${_vx_batch_file}")
      else()
        list(APPEND _kept ${_batch})
      endif()
      foreach(_g IN LISTS _grps)
        list(LENGTH _grp_${_g} _n)
        if(_n GREATER 1)
          _vx_write_batch(${_t} "${_dir}" ${_lang} "${_lang}g${_g}" "${_grp_${_g}}")
          list(APPEND _kept "${_vx_batch_file}")
        else()
          list(APPEND _kept ${_grp_${_g}})
        endif()
        unset(_grp_${_g})
      endforeach()
      set(_grps)
    endforeach()
    set_property(TARGET ${_t} PROPERTY SOURCES ${_kept})
  endforeach()
endfunction()

# vx_unity_skip(<target> <sources>...): the sources (relative to the target's
# folder) are compiled on their own, outside the unity batches.
function(vx_unity_skip target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_files)
  foreach(_f IN LISTS ARGN)
    get_filename_component(_f "${_f}" ABSOLUTE BASE_DIR "${_dir}")
    if(NOT EXISTS "${_f}")
      message(WARNING "vx_unity_skip(${target}): there is no ${_f}")
    endif()
    list(APPEND _files "${_f}")
  endforeach()
  set_source_files_properties(${_files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# vx_unity_group(<target> <sources>...): sources kept out of the batches
# (vx_unity_skip, SKIP_UNITY_BUILD_INCLUSION) that compile together, one batch
# of their own (cmake/VxUnityGroups.cmake, scripts/unity-groups.py). A source
# that is not one of the target's, or not kept out, is left as it is.
function(vx_unity_group target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_property(_n GLOBAL PROPERTY VX_UNITY_GROUPS_${target})
  if(NOT _n)
    set(_n 0)
  endif()
  math(EXPR _n "${_n} + 1")
  set_property(GLOBAL PROPERTY VX_UNITY_GROUPS_${target} ${_n})
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_files)
  foreach(_f IN LISTS ARGN)
    get_filename_component(_f "${_f}" ABSOLUTE BASE_DIR "${_dir}")
    list(APPEND _files "${_f}")
  endforeach()
  set_source_files_properties(${_files} TARGET_DIRECTORY ${target} PROPERTIES VX_UNITY_GROUP_${target} ${_n})
endfunction()

# The precompiled header of a test executable: GoogleTest and the project
# headers that at least half of its sources (and three or more) include.
function(_vx_test_pch exe)
  set(_min 1)
  if(VX_UNITY)
    set(_min ${VX_UNITY_BATCH})
  endif()
  list(LENGTH ARGN _n)
  if(NOT _vx_pch OR _n LESS_EQUAL _min)
    return()
  endif()
  set(_headers)
  foreach(_src IN LISTS ARGN)
    file(STRINGS "${_src}" _lines REGEX "^#include \"[^\"]+\\.h\"")
    list(REMOVE_DUPLICATES _lines)
    foreach(_l IN LISTS _lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" _h "${_l}")
      string(MAKE_C_IDENTIFIER "${_h}" _key)
      if(NOT DEFINED _count_${_key})
        set(_count_${_key} 0)
        list(APPEND _headers "${_h}")
      endif()
      math(EXPR _count_${_key} "${_count_${_key}} + 1")
    endforeach()
  endforeach()
  set(_pch <gtest/gtest.h>)
  foreach(_h IN LISTS _headers)
    string(MAKE_C_IDENTIFIER "${_h}" _key)
    math(EXPR _twice "${_count_${_key}} * 2")
    if(_count_${_key} GREATER_EQUAL 3 AND _twice GREATER_EQUAL _n)
      list(APPEND _pch "\"${_h}\"")
    endif()
  endforeach()
  target_precompile_headers(${exe} PRIVATE ${_pch})
endfunction()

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
  # A static library stays one object per source: a program or shared library
  # takes only the objects it uses (a batch would bring a second copy of the
  # globals of its other sources into each shared library it is linked into).
  if(NOT kind STREQUAL "STATIC")
    _vx_unity(${name})
  endif()
endfunction()

# Network modules carry the static framework and classes of the same names
# (vxNetBauteil, vxNetBauteilPool, the module state), and the CAD plug-ins each
# their own application class CApp. A module or plug-in that the host loads by
# name binds its own definitions, never those of another in the global scope.
# The module a program links keeps the default binding: the program may hold
# copies of its data.
function(vx_bind_module_symbols target)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
endfunction()

# vx_add_tests(<library> [DEPS <targets>...] [PARTS <n>])
# One GoogleTest executable per library, from the .cpp files below tests/;
# PARTS n splits it (vx_test_executables).
function(vx_add_tests lib)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "PARTS" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  vx_test_executables(${lib}_tests "${ARG_PARTS}" _exes ${_srcs})
  foreach(_exe IN LISTS _exes)
    target_include_directories(${_exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
      ${CMAKE_SOURCE_DIR}/tests/fixtures)
    target_link_libraries(${_exe} PRIVATE ${lib} ${ARG_DEPS} vx_test_options GTest::gtest vx_test_main)
    vx_test_paths(${_exe}
      VX_TEST_DATA_DIR "${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      VX_FIXTURES_DIR "${CMAKE_SOURCE_DIR}/tests/fixtures"
      VX_DATA_DIR "${CMAKE_SOURCE_DIR}/data")
    _vx_unity(${_exe})
    vx_discover_tests(${_exe} PROPERTIES ENVIRONMENT "VX_INSTALL_ROOT=${CMAKE_SOURCE_DIR}/data")
    vx_add_whole_shuffled(${_exe} "VX_INSTALL_ROOT=${CMAKE_SOURCE_DIR}/data")
  endforeach()
  # One precompiled header for all the parts, from all their sources.
  list(POP_FRONT _exes _first)
  _vx_test_pch(${_first} ${_srcs})
  get_target_property(_pch ${_first} PRECOMPILE_HEADERS)
  if(_pch)
    foreach(_exe IN LISTS _exes)
      target_precompile_headers(${_exe} REUSE_FROM ${_first})
    endforeach()
  endif()
endfunction()

# vx_test_executables(<exe> <parts> <out var> <sources>...): the test
# executable <exe> from the sources, or with <parts> of 2 or more that many
# executables <exe>_1 ... _n, each built, listed and run whole and shuffled on
# its own, so that no entry of CTest runs long. A source's part comes from a
# hash of its path (adding a source moves no other); a source without tests
# (helpers that other sources call) goes into every part. <exe> is then the
# target that builds every part, bin/<exe> a script that runs them one after
# the other with the arguments given, and vx_test_paths and vx_test_depends
# on <exe> reach every part. <out var> gets the executables made.
function(vx_test_executables exe parts out)
  if(NOT parts OR parts LESS 2)
    add_executable(${exe} ${ARGN})
    set(${out} ${exe} PARENT_SCOPE)
    return()
  endif()
  foreach(_i RANGE 1 ${parts})
    set(_part_srcs_${_i})
  endforeach()
  set(_support)
  foreach(_src IN LISTS ARGN)
    file(STRINGS "${_src}" _tests REGEX "^ *(TYPED_)?TEST(_F|_P)? *\\(" LIMIT_COUNT 1)
    if(NOT _tests)
      list(APPEND _support "${_src}")
      continue()
    endif()
    file(RELATIVE_PATH _rel "${CMAKE_CURRENT_SOURCE_DIR}" "${_src}")
    string(MD5 _hash "${_rel}")
    string(SUBSTRING "${_hash}" 0 6 _hash)
    math(EXPR _i "0x${_hash} % ${parts} + 1")
    list(APPEND _part_srcs_${_i} "${_src}")
  endforeach()
  add_custom_target(${exe})
  set(_parts)
  set(_script "#!/bin/sh\n# The parts of ${exe}, one after the other, with the arguments given.\n")
  string(APPEND _script "dir=$(dirname \"$0\")\nstatus=0\n")
  foreach(_i RANGE 1 ${parts})
    if(NOT _part_srcs_${_i})
      continue()
    endif()
    set(_part ${exe}_${_i})
    add_executable(${_part} ${_part_srcs_${_i}} ${_support})
    add_dependencies(${exe} ${_part})
    list(APPEND _parts ${_part})
    string(APPEND _script "\"$dir/${_part}\" \"$@\" || status=$?\n")
  endforeach()
  string(APPEND _script "exit $status\n")
  set_target_properties(${exe} PROPERTIES VX_TEST_PARTS "${_parts}")
  set(_runner "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${exe}")
  file(CONFIGURE OUTPUT "${_runner}" CONTENT "${_script}" @ONLY)
  file(CHMOD "${_runner}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  set(${out} ${_parts} PARENT_SCOPE)
endfunction()

# vx_test_parts(<test target> <out var>): the executables of a test target, its
# parts when vx_add_tests split it, else the target itself.
function(vx_test_parts target out)
  set(_exes ${target})
  if(TARGET ${target})
    get_target_property(_parts ${target} VX_TEST_PARTS)
    if(_parts)
      set(_exes ${_parts})
    endif()
  endif()
  set(${out} ${_exes} PARENT_SCOPE)
endfunction()

# The main of every GoogleTest executable (cmake/VxTestMain.cpp): GoogleTest's
# own, and with --vx_each_in_child each selected test in a child process
# forked from one start (the CTest entries of vx_discover_tests).
if(VX_BUILD_TESTS)
  add_library(vx_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/VxTestMain.cpp)
  target_link_libraries(vx_test_main PRIVATE vx_test_options GTest::gtest)
endif()

# vx_discover_tests(<test exe> [PROPERTIES <name> <value>...]): a CTest entry
# "<exe>.<suite>" for each test suite of the executable, which runs the
# suite's tests each in a process of its own as if alone, forked from one
# start of the program (a sanitized start maps and relocates every library:
# a fifth of a second, more than most tests take). Listed when ctest starts,
# whenever the executable is newer than its list (cmake/VxDiscoverTests.cmake).
# A failing test is named in the entry's output ("[  FAILED  ] Suite.Test"
# and the summary line); `ctest -R <suite>` reaches its entry.
function(vx_discover_tests exe)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(_ctest "${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites_include.cmake")
  set(_args)
  foreach(_p IN LISTS ARG_PROPERTIES)
    string(APPEND _args " [==[${_p}]==]")
  endforeach()
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(_exe [==[$<TARGET_FILE:${exe}>]==])
set(_ctest [==[${_ctest}]==])
if(EXISTS \"\${_exe}\")
  if(NOT EXISTS \"\${_ctest}\" OR NOT \"\${_ctest}\" IS_NEWER_THAN \"\${_exe}\" OR
     NOT \"\${_ctest}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"\${_ctest}\" IS_NEWER_THAN [==[${CMAKE_SOURCE_DIR}/cmake/VxDiscoverTests.cmake]==])
    include([==[${CMAKE_SOURCE_DIR}/cmake/VxDiscoverTests.cmake]==])
    vx_discover_suites(\"\${_exe}\" ${exe} [==[${CMAKE_CURRENT_BINARY_DIR}]==] \"\${_ctest}\"${_args})
  endif()
  include(\"\${_ctest}\")
else()
  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()

# vx_add_whole_shuffled(<test exe> [<VAR=value> environment...]): the whole
# executable in one process, in shuffled order, so that no test leans on
# another's leftovers. It runs in a temporary folder of its own (working
# folder and HOME; cmake/VxRunInFolder.cmake), beside the other tests, its own
# tests' entries among them; started first, as it is the longest entry of its
# executable.
function(vx_add_whole_shuffled exe)
  add_test(NAME ${exe}.whole_shuffled
    COMMAND ${CMAKE_COMMAND} -DVX_NAME=${exe}
      -P ${CMAKE_SOURCE_DIR}/cmake/VxRunInFolder.cmake -- $<TARGET_FILE:${exe}> --gtest_shuffle)
  set_tests_properties(${exe}.whole_shuffled PROPERTIES COST 1000)
  if(ARGN)
    set_tests_properties(${exe}.whole_shuffled PROPERTIES ENVIRONMENT "${ARGN}")
  endif()
endfunction()
include(VxSubdirs)

# vx_test_depends(<test target> <targets>...): every executable of the test
# target (each part of a split one) is built after the targets, which its tests
# load or read at run time.
function(vx_test_depends target)
  vx_test_parts(${target} _exes)
  foreach(_exe IN LISTS _exes)
    add_dependencies(${_exe} ${ARGN})
  endforeach()
endfunction()

# vx_test_paths(<test exe> <NAME> <path> ...): the macro NAME in the test's
# sources gives the path at run time (a const char*), from the executable's
# generated source, instead of a literal that differs from clone to clone (the
# test objects are then the same in every clone and hit the compiler cache).
# A path may be a generator expression such as $<TARGET_FILE:tool>.
function(vx_test_paths exe)
  vx_test_parts(${exe} _exes)
  if(NOT _exes STREQUAL exe)
    foreach(_part IN LISTS _exes)
      vx_test_paths(${_part} ${ARGN})
    endforeach()
    return()
  endif()
  get_target_property(_file ${exe} VX_PATHS_SOURCE)
  if(NOT _file)
    get_target_property(_bdir ${exe} BINARY_DIR)
    set(_file "${_bdir}/${exe}_paths.cpp")
    set_property(GLOBAL APPEND PROPERTY VX_TEST_EXES ${exe})
    set_target_properties(${exe} PROPERTIES VX_PATHS_SOURCE "${_file}")
    set_source_files_properties("${_file}" TARGET_DIRECTORY ${exe} PROPERTIES
      GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${exe} PRIVATE "${_file}")
    target_compile_options(${exe} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/VxTestPaths.h")
  endif()
  set(_args ${ARGN})
  while(_args)
    list(POP_FRONT _args _name _value)
    set_property(TARGET ${exe} APPEND PROPERTY VX_TEST_PATHS "${_name}" "${_value}")
    target_compile_definitions(${exe} PRIVATE "${_name}=(::vxtest::path(\"${_name}\"))")
  endwhile()
endfunction()

# Writes each test executable's paths source (end of the top CMakeLists).
function(vx_write_test_paths)
  get_property(_exes GLOBAL PROPERTY VX_TEST_EXES)
  foreach(_exe IN LISTS _exes)
    get_target_property(_file ${_exe} VX_PATHS_SOURCE)
    get_target_property(_pairs ${_exe} VX_TEST_PATHS)
    set(_text "#include <cstdio>\n#include <cstdlib>\n#include <cstring>\nnamespace vxtest {\nconst char* path(const char* name) {\n")
    while(_pairs)
      list(POP_FRONT _pairs _name _value)
      string(APPEND _text "  if (std::strcmp(name, \"${_name}\") == 0) return \"${_value}\";\n")
    endwhile()
    string(APPEND _text "  std::fprintf(stderr, \"no test path %s\\n\", name);\n  std::abort();\n}\n}  // namespace vxtest\n")
    file(GENERATE OUTPUT "${_file}" CONTENT "${_text}")
  endforeach()
endfunction()
