// A heating component's records in a drawing element's extended data, and its old "Vexaro"
// record: any list of typed values is read by the layout without reading past its end or making
// room for a count the values cannot hold; what was read is written, and the written record reads
// again into the same values.
//
// Input: the first byte picks the record (modulo 5: 0 component, 1 section values, 2 connections,
// 3 material, 4 the old record) and the component (divided by 5, modulo 3: 0 a radiator frame,
// 1 an apartment station, 2 a sub-network outlet); then each value is one selector byte and its bytes: 0 int32 (4),
// 1 text (length byte modulo 127, then that many characters), 2 handle (as text), 3 16-bit (2),
// 4 real (8).
#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "XDataInput.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzStrangausgang.h"

namespace {

constexpr Vexaro::FilerType kKinds[] = {Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss,
                                        Vexaro::ftMaterial};

// A component with two open connections and section values to read into.
std::unique_ptr<vxNetBauteil> Make(int which) {
  if (which == 1) return std::make_unique<HzFlatstation>(CString());
  if (which == 2) return std::make_unique<HzStrangausgang>(CString());
  return std::make_unique<HzBauteilFrame>(CString(), 209);
}

struct Subject {
  std::unique_ptr<vxNetBauteil> component;
  vxNetBauteil& radiator;
  HzSectionValues values;
  explicit Subject(int which) : component(Make(which)), radiator(*component) {
    for (int i = 0; i < 2; ++i) radiator.addAnschluss(new vxNetAnschluss);
    radiator.setSectionValues(&values);
  }
};

std::wstring Written(Subject& s, Vexaro::FilerType kind) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_HZ_FUZZ");
  vxDbXDataFiler filer(kind, &list);
  FUZZ_CHECK(s.radiator.writeBauteilXData(filer), "a record can be written");
  return fuzz::DumpXData(list);
}

// What was read, written and read again, is written the same.
void CheckRoundTrip(Subject& first, Vexaro::FilerType kind, int which) {
  const std::wstring written = Written(first, kind);
  vxResbufList again;
  again.AddString(kXdAppName, L"VX_HZ_FUZZ");
  {
    vxDbXDataFiler writer(kind, &again);
    first.radiator.writeBauteilXData(writer);
  }
  Subject second(which);
  vxDbXDataFiler reader(kind, &again);
  FUZZ_CHECK(second.radiator.readXData(reader), "a written record reads completely");
  FUZZ_CHECK(Written(second, kind) == written, "read, written and read again is the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int record = data[0] % 5;
  const int which = data[0] / 5 % 3;
  vxResbufList list;
  fuzz::DecodeXData(data + 1, size - 1, record == 4 ? L"Vexaro" : L"VX_HZ_FUZZ", list);
  Subject first(which);
  if (record == 4) {
    first.radiator.readOldRecord(list);
    for (Vexaro::FilerType kind : kKinds) CheckRoundTrip(first, kind, which);
  } else {
    vxDbXDataFiler filer(kKinds[record], &list);
    first.radiator.readXData(filer);
    CheckRoundTrip(first, kKinds[record], which);
  }
  FUZZ_CHECK(first.radiator.getAnschlussCount() == 2, "reading keeps the connections");
  return 0;
}
