// Folders the tests read: each macro named in vx_test_paths (cmake/VxBuild.cmake)
// is a call of path(), answered by the executable's generated source.
#pragma once
namespace vxtest {
const char* path(const char* name);
}  // namespace vxtest
