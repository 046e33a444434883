// Valve and pump texts as catalogue files and drawings keep them: the first byte picks the reader
// (even: a valve model, as in the "TW_ARM_n" drawing variables; odd: the pump text of a pump's
// "PUMPENDATEN"); the rest is the text. Any text is read or refused with a message; what was read
// is written, and that text reads again into the same text.
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "vdiparts/Armatur.h"
#include "vdiparts/Pumpe.h"

using namespace vxVDIArmaturen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data + 1, size - 1), afx::TextEncoding::Auto, text)) return 0;
  if (data[0] % 2 == 0) {
    vxArmaturenModell model;
    if (!model.readFromString(CString(text.c_str()), L"TwArm")) return 0;
    const CString first = model.writeToString(L"TwArm");
    vxArmaturenModell again;
    FUZZ_CHECK(again.readFromString(first, L"TwArm"), "a written model reads again");
    FUZZ_CHECK(again.writeToString(L"TwArm") == first, "read, written and read again is the same");
  } else {
    vxPumpenManager pumps;
    if (!pumps.read(CString(text.c_str()), CString())) return 0;
    const CString first = pumps.write(true);
    vxPumpenManager again;
    FUZZ_CHECK(again.read(first, CString()), "a written pump reads again");
    FUZZ_CHECK(again.write(true) == first, "read, written and read again is the same");
  }
  return 0;
}
