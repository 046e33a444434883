// Technical-data catalogues (".tec"): a file in a trade's support folder is
// read as the catalogue loads it; every record read is found again by its
// keys and its default block.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "afx/registry.h"
#include "corebase/SubStr.h"
#include "corebase/InstallRoot.h"
#include "netcommon/TecUtils.h"

namespace {
std::string g_file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("tec");
  std::filesystem::create_directories(root + "/Rodevuze Heating/Support");
  g_file = root + "/Rodevuze Heating/Support/fuzz.tec";
  setenv("VX_REGISTRY_FILE", (root + "/registry.vxreg").c_str(), 1);
  AfxRegistryReset();
  vxInstall::SetInstallRoot(CString((root + "/").c_str()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  TecUtils::releaseAll();
  TecUtils* tec = TecUtils::getInstance(CADWrapper::MODULE_HEIZUNG);
  // As the catalogue loads each of its files (without looking for the
  // folders again, which costs more than the file).
  CStringArray lines;
  const CString path(g_file.c_str());
  if (!vxStrUtil::readStringlistFromFile(path, lines, 1252, 0)) return 0;
  tec->parseFile(lines, path);
  const CTecInfoPtrList& list = tec->getInfoList();
  if (list.IsEmpty()) return 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const TecInfo* record = list.GetNext(pos);
    FUZZ_CHECK(record->valid, "only complete records are kept");
    FUZZ_CHECK(record->fileName == L"FUZZ.TEC", "a record knows its file");
    CString key = L"#" + record->fileName + L":" + record->num;
    key.Trim();
    key.MakeUpper();
    // Later records of the same number win the bare key, never the file key.
    FUZZ_CHECK(tec->findByName(key) != nullptr, "a record is found by its file key");
    // ('#' opens a record key, so such a block name is not looked up.)
    if (!record->defaultBlock.IsEmpty() && record->defaultBlock[0] != L'#')
      FUZZ_CHECK(tec->findByName(record->defaultBlock) != nullptr, "a default block finds a record");
    MatchNamePatterns(record->defaultBlock, record->blocks);
  }
  tec->findByName(L"#");
  tec->findByName(L"#FUZZ.TEC:");
  tec->findByName(L"WT*[");
  return 0;
}
