# The installation root beside the programs: <build>/data holds a copy of
# every data folder of the source tree (the material catalogues are built
# into <build>/data/Matdb from their text sources), so that <build>/bin/...
# finds its data without VX_INSTALL_ROOT. `cmake --install` puts the
# programs and libraries into <prefix>/bin and the root into <prefix>/data.

file(GLOB_RECURSE _vx_data_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
set(_vx_data_outputs)
foreach(_rel IN LISTS _vx_data_files)
  # The catalogue sources are turned into catalogues by matdbgen.
  if(_rel MATCHES "^Matdb/")
    continue()
  endif()
  set(_out ${CMAKE_BINARY_DIR}/data/${_rel})
  if(IS_SYMLINK "${CMAKE_SOURCE_DIR}/data/${_rel}")
    # A file that two folders share stays one file (a link), so that a change
    # to it is seen by every reader.
    file(READ_SYMLINK "${CMAKE_SOURCE_DIR}/data/${_rel}" _link)
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E rm -f "${_out}"
      COMMAND ${CMAKE_COMMAND} -E create_symlink "${_link}" "${_out}"
      DEPENDS "${CMAKE_SOURCE_DIR}/data/${_rel}"
      COMMENT "Installation root: ${_rel} -> ${_link}" VERBATIM)
  else()
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/data/${_rel}" "${_out}"
      DEPENDS "${CMAKE_SOURCE_DIR}/data/${_rel}"
      COMMENT "Installation root: ${_rel}" VERBATIM)
  endif()
  list(APPEND _vx_data_outputs "${_out}")
endforeach()
add_custom_target(vx_install_root ALL DEPENDS ${_vx_data_outputs})
if(TARGET matdb_catalogues)
  add_dependencies(vx_install_root matdb_catalogues)
endif()
if(TARGET ridarud_pictures)
  add_dependencies(vx_install_root ridarud_pictures)
endif()

# Installed programs find their libraries in their own folder.
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# Every shared library, module and program of the tree, test ones included.
function(_vx_all_binaries dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(_result)
  foreach(t IN LISTS _targets)
    get_target_property(_type ${t} TYPE)
    if(_type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      list(APPEND _result ${t})
    endif()
  endforeach()
  foreach(d IN LISTS _subdirs)
    _vx_all_binaries(${d} _sub)
    list(APPEND _result ${_sub})
  endforeach()
  set(${out} ${_result} PARENT_SCOPE)
endfunction()

# Every shared library and program of the system, without the test suites
# and the stand-ins the tests load.
function(_vx_collect_targets dir out)
  _vx_all_binaries(${dir} _all)
  set(_result)
  foreach(t IN LISTS _all)
    # Stand-ins the tests load are built from sources below tests/ or
    # testplugins/ only.
    get_target_property(_srcs ${t} SOURCES)
    set(_test_only TRUE)
    foreach(_s IN LISTS _srcs)
      if(NOT _s MATCHES "(^|/)(tests|testplugins)/")
        set(_test_only FALSE)
      endif()
    endforeach()
    if(_test_only OR t MATCHES "_tests$" OR t MATCHES "^(fixturegen|matdbgen)$")
      continue()
    endif()
    list(APPEND _result ${t})
  endforeach()
  set(${out} ${_result} PARENT_SCOPE)
endfunction()

_vx_collect_targets(${CMAKE_SOURCE_DIR} _vx_installed)
install(TARGETS ${_vx_installed} RUNTIME DESTINATION bin LIBRARY DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION data)
include(VxRunpath)
