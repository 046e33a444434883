// Site list files (".tab") of the rain data: what the reader keeps has a name and values in their
// ranges; the writer writes the kept sites only when every name reads back as it is, and what it
// wrote reads back equal (values within the written digits). A site line of a drawing
// ("AW_BAUORT") is the same line form, parsed with each version.
//
// Input: the file's bytes.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "afx/encoding.h"
#include "corebase/InstallRoot.h"
#include "drainnet/RainTable.h"

namespace {
std::string g_file, g_back;

bool InRange(const RainItem& r) {
  const double intensities[] = {r.r5_2, r.r5_5, r.r5_30, r.r5_100, r.r10_2, r.r10_30, r.r15_2, r.r15_30, r.r1_20};
  for (const double v : intensities)
    if (!(v >= 0.0 && v <= 10000.0)) return false;
  return r.n >= 0.0 && r.n <= 2.0;
}

// Equal names; values equal to the six significant digits the line form keeps.
bool SameWritten(const RainItem& a, const RainItem& b) {
  const double x[] = {a.r5_2, a.r5_5, a.r5_30, a.r5_100, a.r10_2, a.r10_30, a.r15_2, a.r15_30, a.r1_20, a.n};
  const double y[] = {b.r5_2, b.r5_5, b.r5_30, b.r5_100, b.r10_2, b.r10_30, b.r15_2, b.r15_30, b.r1_20, b.n};
  if (a.name != b.name) return false;
  for (int i = 0; i < 10; ++i)
    if (std::fabs(x[i] - y[i]) > 5e-6 * std::fabs(x[i]) + 1e-300) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("sitelist");
  vxInstall::SetInstallRoot(CString((root + "/").c_str()));
  g_file = root + "/fuzz.tab";
  g_back = root + "/back.tab";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  RainItemArray sites;
  std::vector<std::wstring> refusals;
  if (ReadSiteListFile(CString(g_file.c_str()), sites, &refusals)) {
    RainItemArray kept;
    bool writable = true;
    for (INT_PTR i = 0; i < sites.GetSize(); ++i) {
      FUZZ_CHECK(!sites[i].name.IsEmpty(), "a kept site has a name");
      FUZZ_CHECK(InRange(sites[i]), "a kept site's values are within their ranges");
      if (!sites[i].hasValues()) continue;
      kept.Add(sites[i]);
      if (!SiteNameFault(sites[i].name).empty()) writable = false;
    }
    for (const std::wstring& r : refusals) FUZZ_CHECK(r.find(L" refused") != std::wstring::npos, "a refusal says so");
    std::wstring why;
    const bool written = WriteSiteListFile(CString(g_back.c_str()), sites, &why);
    FUZZ_CHECK(written == writable, "the writer refuses exactly the names that would not read back");
    FUZZ_CHECK(written || !why.empty(), "a refused write says why");
    if (written) {
      RainItemArray back;
      std::vector<std::wstring> none;
      FUZZ_CHECK(ReadSiteListFile(CString(g_back.c_str()), back, &none), "the written file is read");
      FUZZ_CHECK(none.empty(), "the written file has nothing refused");
      FUZZ_CHECK(back.GetSize() == kept.GetSize(), "every written site is read back");
      for (INT_PTR i = 0; i < back.GetSize() && i < kept.GetSize(); ++i)
        FUZZ_CHECK(SameWritten(back[i], kept[i]), "a site reads back equal");
    }
  }
  // The first line as a drawing's site line of each version.
  std::string first(reinterpret_cast<const char*>(data), size);
  first = first.substr(0, first.find('\n'));
  std::wstring wide;
  afx::DecodeUtf8(first, wide, afx::Utf8Invalid::Replace);
  const CString line(wide.c_str(), static_cast<int>(wide.size()));
  for (int version = 0; version <= 4; ++version) {
    RainItem r;
    std::wstring why;
    const bool read = r.parseLine(line, version, &why);
    FUZZ_CHECK(!read || why.empty(), "a read line has no refusal");
    if (read) FUZZ_CHECK(InRange(r), "a read line's values are within their ranges");
  }
  return 0;
}
