// The consumer sets of the house: consumers read through the CAD bridge,
// their sets from the press system's consumer-set table, written as bill
// positions and listing lines.
#include "ConsumerSetsJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <corebase/CheckedNumber.h>
#include <corebase/DataTree.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>
#include <netcommon/ArtikelSetData.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/TecUtils.h>
#include <netframework/RodeVuzeSystem.h>

#include <map>

#include "BatchLog.h"
#include "Files.h"
#include "PotableJob.h"

namespace vxbatch {

namespace {

constexpr const wchar_t* kDoc = L"Verbraucher";
constexpr const wchar_t* kSymbolLayers = L"*_SYMBOLE_TW*";
constexpr const wchar_t* kCatalogue = L"AQUAVIA";
constexpr const wchar_t* kStandard = L"DIN1988";
constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;

// A supply flow of the record (l/s); 0 when the tag is missing or empty. False (the refusal in
// why) when it is no number at least 0.
bool Flow(const TecInfo& record, const wchar_t* tag, double& flow, CString& why) {
  // Zeroed before the lookup, so a missing tag or a blank text answers true with 0, which the
  // caller reads as no supply on that side.
  flow = 0.0;
  auto it = record.tags.find(tag);
  if (it == record.tags.end()) return true;
  CString text = it->second;
  text.Trim();
  if (text.IsEmpty()) return true;
  std::wstring reason;
  if (vxNumber::Parse(std::wstring_view(text.GetString(), size_t(text.GetLength())), flow,
                      vxNumber::Rule::NonNegative(), &reason))
    return true;
  // The refusal quotes the record's text untrimmed, as it stands in the technical data.
  why = vxNumber::Refusal(L"", tag, it->second.GetString(), reason).c_str();
  return false;
}

// The number stays empty when the table "Artikel" is not found; articles without a number then
// share one entry in the totals, since the number is the key there.
CString ArticleNumber(MATHANDLE article) {
  MATHANDLE table = 0;
  CString number;
  if (matdbFindNode(0, L"Artikel", table) == MATDB_OK) matdbReadCellText(number, table, article, 0, 0);
  return number;
}

// Up to six significant digits without trailing zeros: 2.0 gives "2", 2.5 gives "2.5".
CString Number(double v) {
  CString s;
  s.Format(L"%g", v);
  return s;
}

// The sum of one article over all consumers. Only the quantity adds up; the number and texts are
// set again by each item of that article.
struct Total {
  double quantity = 0.0;
  CString number, text, longText;
};

}  // namespace

int RunConsumerSets(const CString& drawing, CNode& bill, CStringArray& listing) {
  CString error = CheckInputFile(drawing);
  if (!error.IsEmpty()) return Fail(error);
  HostSession session;
  if (!HostBridgeInterface::initHostBridge(true, CString())) return Fail(L"the CAD host does not start");
  if (!OpenDrawing(kDoc, drawing)) return Fail(L"cannot open the drawing: " + HostBridgeInterface::lastError());
  if (CString loaded = LoadPotableModule(); !loaded.IsEmpty()) return Fail(loaded);
  if (CString loaded = LoadCadBridge(); !loaded.IsEmpty()) return Fail(loaded);
  // Asked for only after the bridge is loaded, because loading it is what registers the wrapper.
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return Fail(L"the CAD bridge did not register its wrapper");

  if (matdbSelectCatalog(kCatalogue) != MATDB_OK) return Fail(L"the material catalogue AQUAVIA is missing");
  CRodeVuzeSystem* system = GetStandardRodeVuzeSystem(kStandard);
  if (!system) return Fail(L"Kein Rohrsystem gefunden. Material kann nicht ermittelt werden.");
  CString systemName;
  matdbGetKeyText(system->GetSystem(), systemName);

  CStringArray handles;
  CStringList layers, types;
  layers.AddTail(kSymbolLayers);
  types.AddTail(L"INSERT");
  // A failed selection counts as an empty one: the listing still gets its heading, the bill gets
  // no position and the run ends with 0.
  if (!cad->selectObjects(L"_X", handles, layers, types, L"")) handles.RemoveAll();
  TecUtils* tec = TecUtils::getInstance(kTW);
  // The map's order also fixes the order of the bill positions: by article number, not by drawing
  // order.
  std::map<CString, Total> totals;  // by article number
  listing.Add(L"");
  listing.Add(L"Verbraucher-Sets (" + CString(kCatalogue) + L" " + systemName + L", Einbauart 0)");
  listing.Add(L"Handle\tVerbraucher\tAnschlussart\tMenge\tArtikel\tText");
  int consumers = 0;
  bool refused = false;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    const CString key = CBlockNameMapper::getInsertNameOrTecId(kTW, handles[i]);
    const TecInfo* record = key.IsEmpty() ? nullptr : tec->findByName(key);
    // Components of another type, without a record or without a code are passed over silently;
    // they are no consumers to report.
    if (!record || record->typ.CompareNoCase(L"Verbraucher") != 0 || record->stp.IsEmpty()) continue;
    double coldFlow = 0.0, hotFlow = 0.0;
    CString why;
    // The hot flow is read only when the cold one was accepted, so a consumer with two bad flows
    // is named once, with the cold one.
    if (!Flow(*record, L"QKW", coldFlow, why) || !Flow(*record, L"QWW", hotFlow, why)) {
      // Its connection kind is not known: the consumer has no set, and the run says so.
      Error(L"Verbraucher " + handles[i] + L" (" + record->stp + L"), Datensatz " + key + L": " + why);
      refused = true;
      continue;
    }
    const bool cold = coldFlow > 0.0, hot = hotFlow > 0.0;
    // A consumer with neither flow also gets 0, like a cold-only one. QKW 0.07 with QWW 0.05 gives
    // 4, QWW 0.05 alone gives 2.
    const int kind = cold && hot ? 4 : hot ? 2 : 0;
    CArtikelSet set;
    if (!system->GetVerbraucherSet(&set, nullptr, nullptr, record->stp, 0, kind, 0, false)) {
      // A missing set is only a warning: the consumer is not counted, and the exit status stays as
      // it is.
      Warn(L"Verbraucher " + handles[i] + L" (" + record->stp + L"): kein Verbraucher-Set");
      continue;
    }
    ++consumers;
    POSITION pos = set.GetHeadPosition();
    while (pos) {
      // GetNext moves pos on before the item is tested, so leaving an item out below cannot stall
      // the loop.
      const CArtikelSetItem* item = set.GetNext(pos);
      if (item->m_nFlags & ArtikelSetData::kLeftOut) continue;
      Total& total = totals[ArticleNumber(item->m_hArtikel)];
      // Two consumers that each need 2 of an article make one position of 4, while the listing
      // keeps a line for each consumer.
      total.quantity += item->m_fMenge;
      total.number = ArticleNumber(item->m_hArtikel);
      matdbGetArticleText(item->m_hArtikel, total.text);
      matdbGetArticleLongText(item->m_hArtikel, total.longText);
      listing.Add(handles[i] + L"\t" + record->stp + L"\t" + ArtikelSetData::ConnectionKindText(kind) + L"\t" +
                  Number(item->m_fMenge) + L"\t" + total.number + L"\t" + total.text);
    }
  }
  CString manufacturer;
  CMatManager::HerstellerNameEx(0, manufacturer);
  int n = 0;
  // The positions are written only now, when every consumer has added its share to the sums.
  for (const auto& [number, total] : totals) {
    CNode* position = bill.AddChild(L"Position");
    CString nr;
    // Numbers run from 05.01; two digits are the minimum width, so a hundredth article would be
    // 05.100. Afterwards n is the count of different articles for the closing line.
    nr.Format(L"05.%02d", ++n);
    position->AddLeaf(L"Nr", nr);
    position->AddLeaf(L"Titel", L"Verbraucheranschlüsse");
    position->AddLeaf(L"Menge", Number(total.quantity));
    position->AddLeaf(L"Einheit", L"Stk");
    position->AddLeaf(L"Kurztext", total.text);
    position->AddLeaf(L"Langtext", total.longText);
    position->AddLeaf(L"Artikel", number);
    position->AddLeaf(L"Hersteller", manufacturer);
  }
  CString line;
  line.Format(L"Verbraucher-Sets: %d Verbraucher, %d Artikel", consumers, n);
  Say(line);
  ReleaseRodeVuzeSystem(nullptr);
  // Even with status 3 the bill and the listing hold the sets of the remaining consumers.
  return refused ? 3 : 0;
}

}  // namespace vxbatch
