// Folders the tests read, given at run time by each test executable's
// generated source (the build folder's <exe>_paths.cpp).
#pragma once
namespace vxtest {
const char* testDataDir();
const char* fixturesDir();
const char* dataDir();
}  // namespace vxtest
#define VX_TEST_DATA_DIR (::vxtest::testDataDir())
#define VX_FIXTURES_DIR (::vxtest::fixturesDir())
#define VX_DATA_DIR (::vxtest::dataDir())
