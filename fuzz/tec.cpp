// Technical-data catalogues (".tec"): a file in a trade's support folder is
// read as the catalogue loads it; every record read is found again by its
// keys and its default block.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "afx/registry.h"
#include "coreext/CatalogManager.h"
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
  vxCatalogManager::release();
  TecUtils* tec = TecUtils::getInstance(CADWrapper::MODULE_HEIZUNG);
  const CTecInfoPtrList& list = tec->getInfoList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const TecInfo* record = list.GetNext(pos);
    FUZZ_CHECK(record->valid, "only complete records are kept");
    FUZZ_CHECK(record->fileName == L"FUZZ.TEC", "a record knows its file");
    CString key = L"#" + record->fileName + L":" + record->num;
    key.Trim();
    key.MakeUpper();
    // Later records of the same number win the bare key, never the file key.
    FUZZ_CHECK(tec->findByName(key) != nullptr, "a record is found by its file key");
    if (!record->defaultBlock.IsEmpty())
      FUZZ_CHECK(tec->findByName(record->defaultBlock) != nullptr, "a default block finds a record");
    MatchNamePatterns(record->defaultBlock, record->blocks);
  }
  tec->findByName(L"#");
  tec->findByName(L"#FUZZ.TEC:");
  tec->findByName(L"WT*[");
  return 0;
}
