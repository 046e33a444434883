// The extended data of every component class of the factory (not only the tee): the second byte
// picks the class, the first the record kind, the rest are the typed values as in "records". Any
// list is read by the class's layout without reading past its end; what was read is written, and
// the written record reads again into the same values.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "XDataInput.h"
#include "netframework/model/BauteilFactory.h"
#include "netmodel/TwBauteile.h"

namespace {

using fuzz::KindOf;

std::unique_ptr<vxNetBauteil> Make(uint8_t pick) {
  vxBauteilFactoryMap& map = GetBauteilFactoryMap();
  if (map.empty()) RegisterBauteilCreators();
  if (map.empty()) return nullptr;
  auto it = map.begin();
  std::advance(it, pick % map.size());
  std::unique_ptr<vxNetBauteil> c(CreateBauteilByType(map, it->first, CString()));
  if (c)
    while (c->getAnschlussCount() < 4) c->addAnschluss(new vxNetAnschluss);
  return c;
}

std::wstring Written(vxNetBauteil& c, Vexaro::FilerType kind, vxResbufList& list) {
  list.AddString(kXdAppName, L"VX_TW_FUZZ");
  vxDbXDataFiler filer(kind, &list);
  FUZZ_CHECK(c.writeBauteilXData(filer), "a record can be written");
  return fuzz::DumpXData(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Vexaro::FilerType kind = KindOf(data[0]);
  std::unique_ptr<vxNetBauteil> first = Make(data[1]);
  if (!first) return 0;
  vxResbufList list;
  fuzz::DecodeXData(data + 2, size - 2, L"VX_TW_FUZZ", list);
  vxDbXDataFiler filer(kind, &list);
  first->readXData(filer);

  vxResbufList written;
  const std::wstring text = Written(*first, kind, written);
  std::unique_ptr<vxNetBauteil> second = Make(data[1]);
  vxDbXDataFiler reader(kind, &written);
  FUZZ_CHECK(second->readXData(reader), "a written record reads completely");
  vxResbufList again;
  FUZZ_CHECK(Written(*second, kind, again) == text, "read, written and read again is the same");
  return 0;
}
