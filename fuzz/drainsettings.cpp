// The drainage settings string (the twelve values other programs read and write through the
// module object): a text read is written, and what was written reads back and is written the
// same; a text refused leaves the settings as they were.
//
// Input: the settings text (UTF-8).
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "afx/encoding.h"
#include "drainnet/C12056Config.h"
#include "drainnet/KdNetAbwasser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring wide;
  afx::DecodeUtf8(fuzz::Bytes(data, size), wide, afx::Utf8Invalid::Replace);
  const CString text(wide.c_str(), static_cast<int>(wide.size()));
  C12056Config settings;
  const CString before = CKdNetAbwasser::MakeSettingsString(settings);
  if (!CKdNetAbwasser::ReadSettingsString(text, settings)) {
    FUZZ_CHECK(CKdNetAbwasser::MakeSettingsString(settings) == before, "a refused text changes nothing");
    return 0;
  }
  const CString first = CKdNetAbwasser::MakeSettingsString(settings);
  C12056Config again;
  FUZZ_CHECK(CKdNetAbwasser::ReadSettingsString(first, again), "what was written reads back");
  FUZZ_CHECK(CKdNetAbwasser::MakeSettingsString(again) == first, "read, written and read again, the same");
  return 0;
}
