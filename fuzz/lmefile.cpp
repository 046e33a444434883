// ".lme" files as the material dialog imports them: any file is read or
// refused whole, without a message the batch cannot answer; the entries read
// are written to a file that reads again into the same entries.
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "netframework/MaterialEintrag.h"
#include "netframework/NetModule.h"

namespace {
std::string g_dir;

std::vector<CString> Texts(const MaterialEintragsManager& list) {
  std::vector<CString> out;
  for (int i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i)->toString());
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = fuzz::ScratchFolder("lmefile");
  AfxSetUserInteractionDriver(new CBatchDriver);
  AfxSetBatchLogSink([](const CString&) {});
  NetModuleIdentity identity;
  identity.moduleNumber = 2;
  identity.netKey = L"PW";
  identity.xdataCode = L"TW";
  SetNetModuleIdentity(identity);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = g_dir + "/in.lme", again = g_dir + "/again.lme";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  MaterialEintragsManager first;
  if (!first.readFile(AfxWindowsPath(file))) return 0;
  FUZZ_CHECK(first.writeFile(AfxWindowsPath(again)), "the entries read can be written");
  MaterialEintragsManager second;
  FUZZ_CHECK(second.readFile(AfxWindowsPath(again)), "the written file reads again");
  FUZZ_CHECK(Texts(second) == Texts(first), "read, written and read again gives the same entries");
  return 0;
}
