// KOSTRA-DWD XML rain data files: a file read has a name and values within their ranges; a file
// refused for a value says which, and leaves the record clear. The site is written as a site line
// and read back equal when its name allows.
//
// Input: the file's bytes.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "corebase/InstallRoot.h"
#include "drainnet/RainTable.h"

namespace {
std::string g_file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("kostraxml");
  vxInstall::SetInstallRoot(CString((root + "/").c_str()));
  g_file = root + "/fuzz.xml";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  RainItem r;
  r.name = L"vorher";
  std::wstring why;
  const bool read = ReadKostraXmlFile(CString(g_file.c_str()), r, &why);
  if (!why.empty()) {
    FUZZ_CHECK(!read, "a refused file is not read");
    FUZZ_CHECK(r == RainItem(), "a refused file leaves the record clear");
    FUZZ_CHECK(why.find(L"fuzz.xml") != std::wstring::npos, "a refusal names the file");
    return 0;
  }
  if (!read) return 0;
  FUZZ_CHECK(r.hasValues(), "a read file has a name and values");
  const double values[] = {r.r5_2, r.r5_5, r.r5_30, r.r5_100, r.r10_2, r.r10_30, r.r15_2, r.r15_30};
  for (const double v : values) FUZZ_CHECK(v >= 0.0 && v <= 10000.0, "an intensity within 0 to 10000");
  FUZZ_CHECK(r.r1_20 == 0.0 && r.n == 0.0, "no SP 30.13330 values from a KOSTRA file");
  // The site as the drawing keeps it.
  RainItem back;
  if (SiteNameFault(r.name).empty()) {
    FUZZ_CHECK(back.parseLine(r.formatLine(), 3), "the site line is read back");
    FUZZ_CHECK(back.name == r.name, "the name reads back as it is");
  }
  return 0;
}
