// Technical-data files as the module's store reads them (".tec"): every
// record kept is complete and found again by its number, and a second read
// gives the same records.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "netframework/vxNetTecManager.h"

namespace {
std::string g_file;

int TypeFromName(const CString& name) { return name.IsEmpty() ? 0 : 100 + (name[0] % 28); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("tecstore");
  g_file = root + "/fuzz.tec";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  vxNetTecFile file(L"fuzz", CString(g_file.c_str()), TypeFromName);
  CStringArray faults;
  if (!file.readFile(&faults)) return 0;
  const int count = file.getTecDataCount();
  for (int i = 0; i < count; ++i) {
    vxNetTecData* record = file.getTecData(i);
    FUZZ_CHECK(!record->getNumber().IsEmpty(), "a kept record has a number");
    FUZZ_CHECK(!record->getBlockPatterns().IsEmpty(), "a kept record has block patterns");
    FUZZ_CHECK(record->getType() != 0 || record->getTypeText().IsEmpty(), "a record of an unknown type is dropped");
    FUZZ_CHECK(file.findNumber(record->getNumber()) != nullptr, "a record is found by its number");
    FUZZ_CHECK(record->findRow(L"#MMT") != nullptr, "a record of a .tec file has its article key row");
    CString quantity, unit, article, text;
    record->getFirstAttribute();
    while (record->readAccessoryGroup(quantity, unit, article, text)) {}
    MatchesWildcardList(record->getNumber(), record->getBlockPatterns());
  }
  CStringArray again;
  FUZZ_CHECK(file.readFile(&again), "the file reads again");
  FUZZ_CHECK(file.getTecDataCount() == count && again.GetSize() == faults.GetSize(), "a second read gives the same");
  return 0;
}
