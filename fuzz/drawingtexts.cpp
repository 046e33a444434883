// Texts that drawings keep in drawing variables: the first byte picks the reader (even: the unit
// settings "TW_UNITSETTINGS", odd: the usage units "TW_NUTZEINH"); the rest is the text. Any text
// is taken or refused; what was taken is written, and that text reads again into the same text.
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "corebase/Units.h"
#include "demand/Nutzungseinheit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data + 1, size - 1), afx::TextEncoding::Auto, text)) return 0;
  if (data[0] % 2 == 0) {
    static const CString defaults = vxUnits::saveSettingsString();
    vxUnits::loadSettingsString(defaults);  // every input from the same start
    if (!vxUnits::loadSettingsString(text.c_str())) return 0;
    const CString first = vxUnits::saveSettingsString();
    FUZZ_CHECK(vxUnits::loadSettingsString(first), "written unit settings read again");
    FUZZ_CHECK(vxUnits::saveSettingsString() == first, "read, written and read again is the same");
  } else {
    CNutzungseinheitListe units;
    if (!units.readText(CString(text.c_str()))) {
      FUZZ_CHECK(units.GetSize() == 0, "a refused list stays empty");
      return 0;
    }
    const CString first = units.writeText();
    CNutzungseinheitListe again;
    FUZZ_CHECK(again.readText(first), "a written list reads again");
    FUZZ_CHECK(again.writeText() == first, "read, written and read again is the same");
  }
  return 0;
}
