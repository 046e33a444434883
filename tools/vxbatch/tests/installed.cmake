# The installation as `cmake --install` lays it out: the installed runner
# finds its libraries, the CAD bridge and the installation root in the
# prefix alone. -DBUILD=<build folder> -DPREFIX=<scratch folder> -DDRAWING=<dxf>
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(ENV{VX_INSTALL_ROOT} "")
execute_process(COMMAND ${PREFIX}/bin/vxbatch network ${DRAWING} ${PREFIX}/out
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The drawing's own warnings may stand on stderr; nothing else may.
string(REGEX REPLACE "vxbatch: warning: [^\n]*\n" "" rest "${err}")
if(NOT rc EQUAL 0 OR NOT rest STREQUAL "" OR NOT EXISTS ${PREFIX}/out/Netzliste_Trinkwasser.txt)
  message(FATAL_ERROR "the installed vxbatch failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB _tests ${PREFIX}/bin/*_tests ${PREFIX}/bin/rodevuze-testmods)
if(_tests)
  message(FATAL_ERROR "test programs installed: ${_tests}")
endif()
