# Programs and libraries find the system's own libraries through $ORIGIN, in
# the build tree as in the installation, and never through the current
# folder: no RUNPATH of ours holds an empty entry. The check below fails on
# one, and a library planted in the current folder must not be loaded.
# Included at the end of VxInstall.cmake (which walks the targets).

# The run-time path of a target: its own folder when it lies in bin/, else
# bin/ seen from its folder. The build tree uses it as it is (no placeholder
# that install would rewrite).
function(vx_origin_runpath)
  _vx_all_binaries(${CMAKE_SOURCE_DIR} _all)
  foreach(t IN LISTS _all)
    get_target_property(_type ${t} TYPE)
    if(_type STREQUAL "EXECUTABLE")
      get_target_property(_out ${t} RUNTIME_OUTPUT_DIRECTORY)
    else()
      get_target_property(_out ${t} LIBRARY_OUTPUT_DIRECTORY)
    endif()
    if(NOT _out)
      set(_out ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    file(RELATIVE_PATH _rel ${_out} ${CMAKE_BINARY_DIR}/bin)
    if(_rel STREQUAL "")
      set(_path "$ORIGIN")
    else()
      set(_path "$ORIGIN:$ORIGIN/${_rel}")
    endif()
    set_target_properties(${t} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${_path}")
  endforeach()
endfunction()

vx_origin_runpath()

if(VX_BUILD_TESTS)
  add_test(NAME build.runpath COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/check-runpath.sh ${CMAKE_BINARY_DIR}/bin
           ${CMAKE_BINARY_DIR}/deskapp-testmodules)
  if(TARGET vxbatch)
    add_test(NAME build.planted_library
             COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/check-runpath.sh --planted $<TARGET_FILE:vxbatch> --version)
  endif()
endif()
# The installed tree is checked as it is installed.
install(CODE "execute_process(COMMAND sh \"${CMAKE_SOURCE_DIR}/scripts/check-runpath.sh\" \"\${CMAKE_INSTALL_PREFIX}/bin\"
                              RESULT_VARIABLE _vx_rc)
              if(NOT _vx_rc EQUAL 0)
                message(FATAL_ERROR \"an installed program or library has an empty RUNPATH entry\")
              endif()")
