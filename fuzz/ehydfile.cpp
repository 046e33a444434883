// Austrian design-rainfall files: a file read has intensities of 0 or above that come from depths
// of at most 10000 mm; a file refused for a value says which and leaves the record clear. The
// file lies in the module data folder, so the reader leaves no copy.
//
// Input: the file's bytes.
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "afx/path.h"
#include "corebase/InstallRoot.h"
#include "drainnet/RainTable.h"

namespace {
std::string g_file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("ehydfile");
  vxInstall::SetInstallRoot(CString((root + "/").c_str()));
  const std::string folder = AfxNativePath(RainDataFolder());
  std::filesystem::create_directories(folder);
  g_file = folder + "/fuzz.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  RainItem r;
  std::wstring why;
  const bool read = ReadEhydFile(AfxWindowsPath(g_file), r, &why);
  if (!why.empty()) {
    FUZZ_CHECK(!read, "a refused file is not read");
    FUZZ_CHECK(r == RainItem(), "a refused file leaves the record clear");
    FUZZ_CHECK(why.find(L"fuzz.txt") != std::wstring::npos, "a refusal names the file");
    return 0;
  }
  if (!read) return 0;
  // 10000 mm over 5 minutes: 10000 · 10000 / 300 l/(s·ha).
  constexpr double kMax = 10000.0 * 10000.0 / 300.0;
  const double values[] = {r.r5_2, r.r5_5, r.r5_30, r.r5_100, r.r10_2, r.r10_30, r.r15_2, r.r15_30};
  for (const double v : values) FUZZ_CHECK(v >= 0.0 && v <= kMax, "an intensity of a depth within range");
  FUZZ_CHECK(r.r1_20 == 0.0 && r.n == 0.0, "no SP 30.13330 values from a design-rainfall file");
  return 0;
}
