// Translation files ("wordbooks"): any file is read or skipped; a lookup
// answers the translation of an entry the file holds, and the visible German
// text of a text it does not hold.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "corebase/InstallRoot.h"
#include "corebase/Translation.h"

namespace {
std::string g_file;
CTranslationModule* g_module = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("wordbook");
  std::filesystem::create_directories(root + "/Translation/EN");
  g_file = root + "/Translation/EN/fuzz.txt";
  vxInstall::SetInstallRoot(CString((root + "/").c_str()));
  g_module = CTranslationManager::GetInstance().AddModule(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  CTranslationManager& manager = CTranslationManager::GetInstance();
  manager.ReloadTranslations();
  // A text no file holds: its visible part, context or not.
  FUZZ_CHECK(g_module->FindTranslation(L"@vx-fuzz@Keine Übersetzung \x1F", L"EN") == L"Keine Übersetzung \x1F",
             "a text without translation shows its German text");
  // Every first field of the input, as the lookup would be asked for it.
  const std::string_view bytes = fuzz::Bytes(data, size);
  size_t start = 0;
  for (int lines = 0; start < bytes.size() && lines < 64; ++lines) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string line(bytes.substr(start, end - start));
    start = end + 1;
    const CString key(line.substr(0, line.find('\t')).c_str());
    const CString text = g_module->FindTranslation(key, L"EN");
    (void)text.GetLength();
    (void)manager.Lookup(key, L"FR", g_module).GetLength();
  }
  return 0;
}
