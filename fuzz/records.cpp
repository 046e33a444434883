// Component records in a drawing element's extended data: any list of typed values is read by the
// record's layout without reading past its end; what was read is written, and the written record
// reads again into the same values.
//
// Input: the first byte picks the record kind (2 component, 3 section values, 8 connections,
// 9 material); then each value is one selector byte and its bytes: 0 int32 (4), 1 text (length
// byte modulo 127, then that many characters), 2 handle (as text), 3 16-bit (2), 4 real (8).
#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "XDataInput.h"
#include "netmodel/SectionValues.h"
#include "netmodel/TwBauteile.h"

namespace {

using fuzz::KindOf;

// A tee with three open connections and section values to read into.
struct Subject {
  TwTStueck tee{CString()};
  SectionValues values;
  Subject() {
    for (int i = 0; i < 3; ++i) tee.addAnschluss(new vxNetAnschluss);
    tee.setSectionValues(&values);
  }
};

std::wstring Written(Subject& s, Vexaro::FilerType kind) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_TW_FUZZ");
  vxDbXDataFiler filer(kind, &list);
  FUZZ_CHECK(s.tee.writeBauteilXData(filer), "a record can be written");
  return fuzz::DumpXData(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Vexaro::FilerType kind = KindOf(data[0]);
  vxResbufList list;
  fuzz::DecodeXData(data + 1, size - 1, L"VX_TW_FUZZ", list);
  Subject first;
  vxDbXDataFiler filer(kind, &list);
  first.tee.readXData(filer);
  FUZZ_CHECK(first.tee.getAnschlussCount() == 3, "reading keeps the connections");

  // What was read, written and read again, is written the same.
  const std::wstring written = Written(first, kind);
  vxResbufList again;
  again.AddString(kXdAppName, L"VX_TW_FUZZ");
  {
    vxDbXDataFiler writer(kind, &again);
    first.tee.writeBauteilXData(writer);
  }
  Subject second;
  vxDbXDataFiler reader(kind, &again);
  FUZZ_CHECK(second.tee.readXData(reader), "a written record reads completely");
  FUZZ_CHECK(Written(second, kind) == written, "read, written and read again is the same");
  return 0;
}
