# At ctest's start (a test include file of vx_discover_tests): the suites of a
# GoogleTest executable, each a CTest entry "<exe>.<suite>" that runs the
# suite's tests each in a child process of one start (cmake/VxTestMain.cpp,
# --vx_each_in_child). A disabled test or suite is an entry of its own marked
# disabled, as CTest lists it. The entries are written to CTEST_FILE when the
# executable is newer than the file.
#   include(VxDiscoverTests.cmake)
#   vx_discover_suites(<exe file> <name> <working folder> <ctest file> [<property> <value>]...)

function(_vx_bracket out text)
  set(_eq "=")
  while(text MATCHES "\\]${_eq}\\]")
    string(APPEND _eq "=")
  endwhile()
  set(${out} "[${_eq}[${text}]${_eq}]" PARENT_SCOPE)
endfunction()

function(vx_discover_suites exe name dir ctest_file)
  execute_process(COMMAND "${exe}" --gtest_list_tests
    WORKING_DIRECTORY "${dir}" TIMEOUT 60
    OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${exe} --gtest_list_tests: ${_rc}\n${_out}")
  endif()
  set(_props)
  foreach(_p IN LISTS ARGN)
    _vx_bracket(_b "${_p}")
    string(APPEND _props " ${_b}")
  endforeach()
  _vx_bracket(_exe "${exe}")
  _vx_bracket(_dir "${dir}")
  set(_skip "\\[ each in a child \\] every test skipped")
  _vx_bracket(_skip "${_skip}")
  # One line a suite ("Suite." or "Suite.  # TypeParam = ...") or a test
  # ("  Test" or "  Test  # GetParam() = ..."); [ and ] cannot be list items.
  string(REPLACE "[" "<" _out "${_out}")
  string(REPLACE "]" ">" _out "${_out}")
  string(REPLACE ";" "," _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_script "")
  set(_suite "")
  set(_count 0)
  foreach(_line IN LISTS _lines ITEMS ".")
    if(_line MATCHES "^  ([^ ]+)")
      set(_test "${CMAKE_MATCH_1}")
      if(_suite MATCHES "^DISABLED_" OR _test MATCHES "^DISABLED_")
        _vx_bracket(_t "${name}.${_suite}.${_test}")
        string(APPEND _script "add_test(${_t} ${_exe} [==[--gtest_filter=${_suite}.${_test}]==] --gtest_also_run_disabled_tests)\n"
          "set_tests_properties(${_t} PROPERTIES DISABLED TRUE)\n")
      else()
        math(EXPR _count "${_count} + 1")
      endif()
    elseif(_line MATCHES "^([^ #]*)\\.( |$)")
      # The suite before ends (the last one at the "." added to the lines).
      # Its number of tests is its cost: on a first run, without times of
      # an earlier one, ctest starts the larger suites first, so that no
      # long entry is left alone at the end.
      if(_count GREATER 0)
        _vx_bracket(_t "${name}.${_suite}")
        string(APPEND _script "add_test(${_t} ${_exe} --vx_each_in_child [==[--gtest_filter=${_suite}.*]==])\n"
          "set_tests_properties(${_t} PROPERTIES WORKING_DIRECTORY ${_dir} COST ${_count} "
          "SKIP_REGULAR_EXPRESSION ${_skip}${_props})\n")
      endif()
      set(_suite "${CMAKE_MATCH_1}")
      set(_count 0)
    endif()
  endforeach()
  file(WRITE "${ctest_file}" "${_script}")
endfunction()
