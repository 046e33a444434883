// The unit settings text ("TW_UNITSETTINGS" and the like): any text is
// applied or refused as a whole; what it leaves is written, and that text
// applied again writes the same text.
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "corebase/Units.h"

namespace {
CString g_defaults;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_defaults = vxUnits::saveSettingsString();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  FUZZ_CHECK(vxUnits::loadSettingsString(g_defaults), "the defaults apply");
  const bool applied = vxUnits::loadSettingsString(text.c_str());
  const CString first = vxUnits::saveSettingsString();
  if (!applied) FUZZ_CHECK(first == g_defaults, "a refused text applies nothing");
  FUZZ_CHECK(vxUnits::loadSettingsString(first), "a written text applies");
  FUZZ_CHECK(vxUnits::saveSettingsString() == first, "applied and written again is the same");
  return 0;
}
