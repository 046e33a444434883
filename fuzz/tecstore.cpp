// Technical-data files as the module's store reads them (".tec", and the same
// bytes as a volume file ".vol"), with a type hook of its own and with the
// heating module's type and flag hooks: every record kept is complete and found
// again by its number, and a second read gives the same records.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "heatnet/TypeCodes.h"
#include "netframework/vxNetTecManager.h"

namespace {
std::string g_file, g_volume;

int TypeFromName(const CString& name) { return name.IsEmpty() ? 0 : 100 + (name[0] % 28); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("tecstore");
  g_file = root + "/fuzz.tec";
  g_volume = root + "/fuzz.vol";
  return 0;
}

namespace {
// A volume file keeps records without blocks, texts or article keys.
void CheckFile(const std::string& path, const uint8_t* data, size_t size, bool heating) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  vxNetTecFile file(L"fuzz", CString(path.c_str()), heating ? HzTypeCodeFromName : TypeFromName,
                    heating ? HzTecTypeFlag : nullptr);
  const bool volume = file.isVolumeFile();
  CStringArray faults;
  if (!file.readFile(&faults)) return;
  const int count = file.getTecDataCount();
  for (int i = 0; i < count; ++i) {
    vxNetTecData* record = file.getTecData(i);
    FUZZ_CHECK(!record->getNumber().IsEmpty(), "a kept record has a number");
    FUZZ_CHECK(volume || !record->getBlockPatterns().IsEmpty(), "a kept record has block patterns");
    FUZZ_CHECK(record->getType() != 0 || record->getTypeText().IsEmpty(), "a record of an unknown type is dropped");
    FUZZ_CHECK(file.findNumber(record->getNumber()) != nullptr, "a record is found by its number");
    FUZZ_CHECK(volume || record->findRow(L"#MMT") != nullptr, "a record of a .tec file has its article key row");
    FUZZ_CHECK(!heating || (record->getType() != 212 && record->getType() != 213) || !record->findRow(L"#TYP"),
               "a three-way valve or controller keeps its type value as its flag, not as a row");
    CString quantity, unit, article, text;
    record->getFirstAttribute();
    while (record->readAccessoryGroup(quantity, unit, article, text)) {}
    MatchesWildcardList(record->getNumber(), record->getBlockPatterns());
  }
  CStringArray again;
  FUZZ_CHECK(file.readFile(&again), "the file reads again");
  FUZZ_CHECK(file.getTecDataCount() == count && again.GetSize() == faults.GetSize(), "a second read gives the same");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckFile(g_file, data, size, false);
  CheckFile(g_volume, data, size, false);
  CheckFile(g_file, data, size, true);
  return 0;
}
