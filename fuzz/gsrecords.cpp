// The gas records in a drawing element's extended data and the gas reading of ".tec" files: any
// list of typed values is read by the layout without reading past its end or making room for a
// count the values cannot hold; what was read is written, and the written record reads again
// into the same values. Any bytes as a ".tec" file keep only complete entries.
//
// Input: the first byte picks the subject (modulo 7: 0..3 a component's records of kinds 2, 3, 8
// and 9, 4 a flow path's record, 5 an installation's, 6 the ".tec" reader) and, for a component,
// its class (divided by 7, modulo 18: pipe, entry, outlet, plain component, then the gas classes
// of Make); then the values as XDataInput.h decodes them, or the file's bytes.
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "XDataInput.h"
#include "afx/app.h"
#include "netcommon/TecUtils.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetRohr.h"

namespace {

std::string g_file;

constexpr Vexaro::FilerType kKinds[] = {Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss,
                                        Vexaro::ftMaterial};

std::unique_ptr<vxNetObject> Make(int subject, int which) {
  if (subject == 4) return std::make_unique<vxNetFliessweg>();
  if (subject == 5) return std::make_unique<vxNetAnlage>();
  std::unique_ptr<vxNetBauteil> part;
  switch (which) {
    case 0: part = std::make_unique<vxNetRohr>(); break;
    case 1: part = std::make_unique<vxNetEingang>(); break;
    case 2: part = std::make_unique<vxNetAusgang>(); break;
    case 4: part = std::make_unique<vxGasRohr>(); break;
    case 5: part = std::make_unique<vxGasHAE>(); break;
    case 6: part = std::make_unique<vxGasVerbraucher>(); break;
    case 7: part = std::make_unique<vxGasZaehler>(); break;
    case 8: part = std::make_unique<vxGasAbzweig>(); break;
    case 9: part = std::make_unique<vxGasDoppelabzweig>(); break;
    case 10: part = std::make_unique<vxGasGS>(); break;
    case 11: part = std::make_unique<vxGasDruckregler>(); break;
    case 12: part = std::make_unique<vxGasHahn>(); break;
    case 13: part = std::make_unique<vxGasTAE>(); break;
    case 14: part = std::make_unique<vxGasSchieber>(); break;
    case 15: part = std::make_unique<vxGasApparat>(); break;
    case 16: part = std::make_unique<vxGasRichtungsaenderung>(); break;
    case 17: part = std::make_unique<vxGasUebergang>(); break;
    default: part = std::make_unique<vxNetBauteil>(); break;
  }
  for (int i = 0; i < 2; ++i) part->addAnschluss(new vxNetAnschluss);
  return part;
}

Vexaro::FilerType KindOf(int subject) {
  if (subject == 4) return Vexaro::ftFliessweg;
  if (subject == 5) return Vexaro::ftAnlage;
  return kKinds[subject];
}

std::wstring Written(vxNetObject& object, Vexaro::FilerType kind) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_GAS_FUZZ");
  vxDbXDataFiler filer(kind, &list);
  FUZZ_CHECK(object.writeXData(filer), "a record can be written");
  return fuzz::DumpXData(list);
}

void CheckTec(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  vxNetTecFile file(L"fuzz.tec", CString(g_file.c_str()), nullptr);
  file.setEntryRules(true);
  CStringArray messages;
  const bool any = file.readFile(&messages);
  // A nested "#NUM" answers false whatever was kept before it (the store then drops the file).
  FUZZ_CHECK(!any || file.getTecDataCount() > 0, "a file that answers true kept an entry");
  for (int i = 0; i < file.getTecDataCount(); ++i) {
    const vxNetTecData* entry = file.getTecData(i);
    FUZZ_CHECK(!entry->getNumber().IsEmpty() && !entry->getTypeText().IsEmpty() &&
                   !entry->getBlockPatterns().IsEmpty() && !entry->getBezeichnung().IsEmpty(),
               "a kept entry has number, type, block patterns and designation");
    FUZZ_CHECK(NamePatternsValid(entry->getBlockPatterns()), "a kept entry's patterns parse");
    FUZZ_CHECK(!entry->getMmtKey().IsEmpty(), "a kept entry has its article key");
    MatchesWildcardList(entry->getNumber(), entry->getBlockPatterns());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  g_file = fuzz::ScratchFolder("gsrecords") + "/fuzz.tec";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int subject = data[0] % 7;
  if (subject == 6) {
    CheckTec(data + 1, size - 1);
    return 0;
  }
  const int which = data[0] / 7 % 18;
  const Vexaro::FilerType kind = KindOf(subject);
  vxResbufList list;
  fuzz::DecodeXData(data + 1, size - 1, L"VX_GAS_FUZZ", list);
  std::unique_ptr<vxNetObject> first = Make(subject, which);
  vxDbXDataFiler filer(kind, &list);
  first->readXData(filer);
  const std::wstring written = Written(*first, kind);
  vxResbufList again;
  again.AddString(kXdAppName, L"VX_GAS_FUZZ");
  {
    vxDbXDataFiler writer(kind, &again);
    first->writeXData(writer);
  }
  std::unique_ptr<vxNetObject> second = Make(subject, which);
  vxDbXDataFiler reader(kind, &again);
  FUZZ_CHECK(second->readXData(reader), "a written record reads completely");
  FUZZ_CHECK(Written(*second, kind) == written, "read, written and read again is the same");
  if (auto* part = dynamic_cast<vxNetBauteil*>(first.get()))
    FUZZ_CHECK(part->getAnschlussCount() == 2, "reading keeps the connections");
  return 0;
}
