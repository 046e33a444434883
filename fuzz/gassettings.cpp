// The gas settings string (the sixteen values other programs read and write through the module
// object): a text read is written, and what was written reads back equal; a text refused leaves
// the settings as they were.
//
// Input: the settings text (UTF-8).
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "afx/encoding.h"
#include "netmodel/GasEinstellungen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring wide;
  afx::DecodeUtf8(fuzz::Bytes(data, size), wide, afx::Utf8Invalid::Replace);
  const CString text(wide.c_str(), static_cast<int>(wide.size()));
  GasEinstellungen settings;
  const GasEinstellungen before = settings;
  if (!settings.fromSettingsString(text)) {
    FUZZ_CHECK(settings == before, "a refused text changes nothing");
    return 0;
  }
  const CString first = settings.toSettingsString();
  GasEinstellungen again;
  FUZZ_CHECK(again.fromSettingsString(first), "what was written reads back");
  FUZZ_CHECK(again == settings, "read, written and read again, the settings are equal");
  FUZZ_CHECK(again.toSettingsString() == first, "and are written the same");
  return 0;
}
