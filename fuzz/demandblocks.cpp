// The demand data blocks: the water heater's "TWE" text, the drawing's "VDI6003UserData" and the SNiP
// user buildings (".snipx"). Any text is read; what a reader takes is written, and that text reads again
// and writes the same.
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "demand/SnipGebaeude.h"
#include "sizing/Din4708.h"
#include "sizing/Vdi6003.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring decoded;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, decoded)) return 0;
  const CString text(decoded.c_str());

  CTWEDaten twe;
  if (twe.fromText(text)) {
    const CString written = twe.toText();
    CTWEDaten again;
    FUZZ_CHECK(written.IsEmpty() || again.fromText(written), "a written TWE block reads again");
    FUZZ_CHECK(again.toText() == written, "TWE read, written and read again is the same");
  } else {
    FUZZ_CHECK(twe.getWohnungstypen().empty(), "a refused TWE block leaves no apartment types");
  }

  VDI6003Daten vdi;
  if (vdi.fromText(text)) {
    const CString written = vdi.toText();
    VDI6003Daten again;
    FUZZ_CHECK(again.fromText(written), "written VDI 6003 data read again");
    FUZZ_CHECK(again.toText() == written, "VDI 6003 data read, written and read again are the same");
  }

  CSnipGebaeudeListe list{CString()};
  if (list.readFromString(text)) {
    const CString written = list.writeToString();
    CSnipGebaeudeListe again{CString()};
    FUZZ_CHECK(again.readFromString(written), "written buildings read again");
    FUZZ_CHECK(again.writeToString() == written, "buildings read, written and read again are the same");
  } else {
    FUZZ_CHECK(list.getCount() == 0, "a refused building list is empty");
  }
  return 0;
}
