// RTF to plain text (the remarks of a project): any text gives a result
// without fault; plain text comes back as it is, and RTF never gives more
// characters than it has.
#include <string>

#include "FuzzCheck.h"
#include "afx/encoding.h"
#include "corebase/EditStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring in = afx::NarrowToWide(fuzz::Bytes(data, size));
  for (const std::wstring& text : {in, L"{\\rtf1 " + in}) {
    const CString rtf(text.c_str());
    const CString plain = EditStream::GetPlainText(rtf);
    if (text.find(L"{\\rtf") == std::wstring::npos) FUZZ_CHECK(plain == rtf, "plain text comes back as it is");
    FUZZ_CHECK(plain.GetLength() <= rtf.GetLength(), "no more characters than the RTF has");
  }
  return 0;
}
