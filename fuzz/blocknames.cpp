// Block-name lists ("ComponentNames_<trade>.csv" and the user's lists): any
// file is read line by line; every entry taken has a name and an upper-case
// value, and no more entries are taken than the file has lines.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "netcommon/BlockNameMapper.h"

namespace {
std::string g_file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  g_file = fuzz::ScratchFolder("blocknames") + "/ComponentNames_TW.csv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  CBlockNameMapper* mapper = CBlockNameMapper::getMapper(CADWrapper::MODULE_TRINKWASSER);
  FUZZ_CHECK(mapper, "the drinking-water module has a mapper");
  CBlockNameMapper::NameMap map;
  const int count = mapper->loadSource(CString(g_file.c_str()), map);
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
  FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) <= lines, "no more entries than lines");
  FUZZ_CHECK(map.size() <= static_cast<size_t>(count), "every entry kept was read");
  for (const auto& [name, value] : map) {
    FUZZ_CHECK(!name.IsEmpty() && !value.IsEmpty(), "an entry has a name and a value");
    CString upper = value;
    upper.MakeUpper();
    FUZZ_CHECK(upper == value, "a value is kept in upper case");
  }
  return 0;
}
