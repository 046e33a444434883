// The bill-of-material and calculation steps of the main job. The runner plays the module's export:
// it asks every component and section of the captured network for its lines; the calculation runs
// through the module object, as the desktop calls it.

#include "BillJob.h"

#include <cmath>
#include <afx.h>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/ExcelExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/GAEBExport.h>
#include <netcommon/StListe.h>
#include <netframework/KdRnModuleExports.h>
#include <netframework/vxReportUtil.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "BatchLog.h"
#include "Files.h"
#include "NetworkBill.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/Standards.h"
#include "potablenet/Stueckliste.h"

namespace vxbatch {
namespace {

constexpr const wchar_t* kBillFile = L"Stueckliste_Trinkwasser.xlsx";
constexpr double kVersion = 17.0;

// Reports of one text, and the first few elements they name.
struct ReportGroup {
  int kind = 0;
  CString text;
  int count = 0;
  std::vector<const ReportEntry*> named;
};
constexpr size_t kNamedElements = 3;

// A coordinate in mm, to the millimetre; one no building reaches in its exponent form.
CString Millimetres(double v) {
  CString text;
  text.Format(std::fabs(v) < 1e9 ? L"%.0f" : L"%.6g", v);
  return text;
}

// The drawing handle and position (in mm) of an element a report names.
CString Element(CADWrapper& cad, const ReportEntry& r) {
  vxBasePoint3d p = r.point;
  bool placed = r.placed;
  double rotation = 0.0;
  vxBasePoint3dArray points;
  if (!placed && cad.getInsertionPoint(r.handle, p, rotation)) placed = true;
  if (!placed && cad.getObjectPoints(r.handle, points) > 0) {
    p = points[0];
    placed = true;
  }
  if (!placed) return L"Handle " + r.handle;
  const double u = cad.getDrawingUnit(false) > 0.0 ? cad.getDrawingUnit(false) : 1.0;
  const CString text =
      L"bei (" + Millimetres(p.x / u) + L", " + Millimetres(p.y / u) + L", " + Millimetres(p.z / u) + L") mm";
  return r.handle.IsEmpty() ? text : L"Handle " + r.handle + L" " + text;
}

// The kind of the first report of each text in the network's list, taken once for the
// calculation's reports: the module object hands hints on as warnings. The texts are looked up where
// the list keeps them, while it does not change.
class OwnReportKinds {
 public:
  explicit OwnReportKinds(vxNetContainer* net) {
    if (!net) return;
    const vxReportUtil& list = net->getReports();
    m_kinds.reserve(static_cast<size_t>(list.GetSize()));
    const vxReportUtil::report* last = nullptr;  // reports of one shared text follow each other
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      const vxReportUtil::report* own = list.GetAt(i);
      if (!own || (last && own->text.shares(last->text))) continue;
      last = own;
      const size_t hash = HashOf(own->text);
      if (!find(hash, own->text)) m_kinds.emplace(hash, own);  // the first of a text
    }
  }
  // A warning whose text the network's list holds first as a hint.
  bool isHint(const KdRnModule::tReport& r) const {
    if (r.kind != 2 || m_kinds.empty()) return false;
    const std::wstring_view text(r.text.GetString(), static_cast<size_t>(r.text.GetLength()));
    const vxReportUtil::report* own = find(HashOf(text), text);
    return own && own->kind == 2;
  }

 private:
  // A text all of whose characters are below 256 is hashed by those bytes, as the list keeps it;
  // another by its wide characters.
  static size_t HashOf(const CSharedString& text) {
    std::string_view bytes;
    return text.narrowChars(bytes) ? std::hash<std::string_view>{}(bytes) : HashOf(std::wstring_view(text.wstr()));
  }
  static size_t HashOf(std::wstring_view text) {
    thread_local std::string bytes;
    bytes.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (static_cast<std::uint32_t>(text[i]) >= 256) return std::hash<std::wstring_view>{}(text);
      bytes[i] = static_cast<char>(text[i]);
    }
    return std::hash<std::string_view>{}(bytes);
  }
  const vxReportUtil::report* find(size_t hash, const CSharedString& text) const {
    for (auto [at, end] = m_kinds.equal_range(hash); at != end; ++at)
      if (at->second->text == text) return at->second;
    return nullptr;
  }
  const vxReportUtil::report* find(size_t hash, std::wstring_view text) const {
    for (auto [at, end] = m_kinds.equal_range(hash); at != end; ++at)
      if (at->second->text.equals(text)) return at->second;
    return nullptr;
  }
  // By the hash of their text: the list's reports keep their texts compactly, not as wide texts.
  std::unordered_multimap<size_t, const vxReportUtil::report*> m_kinds;
};

// The capture's reports by the element they name, to find one the calculation repeats.
class CaptureReportIndex {
 public:
  explicit CaptureReportIndex(const std::vector<ReportEntry>* reports) {
    if (!reports) return;
    m_byHandle.reserve(reports->size());
    for (const ReportEntry& e : *reports)
      m_byHandle[std::wstring(e.handle.GetString(), static_cast<size_t>(e.handle.GetLength()))].push_back(&e);
  }
  // The capture gave the report already on the same element: the same text, or one that ends
  // with it (the capture's title before the text).
  bool repeats(const KdRnModule::tReport& r) const {
    if (m_byHandle.empty()) return false;
    const auto at =
        m_byHandle.find(std::wstring(r.componentId.GetString(), static_cast<size_t>(r.componentId.GetLength())));
    if (at == m_byHandle.end()) return false;
    for (const ReportEntry* e : at->second)
      if (e->text == r.text || e->text.Right(r.text.GetLength()) == r.text) return true;
    return false;
  }

 private:
  std::unordered_map<std::wstring, std::vector<const ReportEntry*>> m_byHandle;
};

}  // namespace

void SummarizeReports(CADWrapper& cad, const std::vector<ReportEntry>& reports) {
  // A report's first line says what it is; the lines after it name the element and its values.
  std::vector<ReportGroup> groups;
  std::unordered_map<std::wstring, size_t> index;
  std::wstring key;  // made in one buffer; kept only for a text met first
  // Reports of one text mostly follow each other: one of the same kind and text as the report
  // before is of its group.
  const ReportEntry* before = nullptr;
  size_t group = 0;
  for (const ReportEntry& r : reports) {
    if (!before || before->kind != r.kind || before->text != r.text) {
      CString text = r.text.SpanExcluding(L"\r\n");
      text.Trim();
      key = std::to_wstring(r.kind);
      key += L'\t';
      key += text.GetString();
      const auto [at, added] = index.try_emplace(key, groups.size());
      if (added) groups.push_back(ReportGroup{r.kind, text, 0, {}});
      group = at->second;
    }
    before = &r;
    ReportGroup& g = groups[group];
    ++g.count;
    if ((!r.handle.IsEmpty() || r.placed) && g.named.size() < kNamedElements) g.named.push_back(&r);
  }
  // What failed the run first, what to check next, then what is only said.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ReportGroup& a, const ReportGroup& b) { return a.kind < b.kind; });
  for (const ReportGroup& g : groups) {
    CString line;
    line.Format(L"%d× %s: %s", g.count,
                g.kind == 1   ? L"Fehler"
                : g.kind == 2 ? L"Warnung"
                              : L"Hinweis",
                g.text.GetString());
    for (size_t k = 0; k < g.named.size(); ++k) line += (k ? L"; " : L" – ") + Element(cad, *g.named[k]);
    if (g.count > static_cast<int>(g.named.size()) && !g.named.empty()) line += L"; …";
    if (g.kind == 1)
      Error(line);
    else if (g.kind == 2)
      Warn(line);
    else
      Say(L"  " + line);
  }
  // Said once a run, after the first reports that have markers.
  static bool told = false;
  if (!groups.empty() && !told) {
    Warn(L"die Markierungen der Berichte liegen auf dem Layer Report der gespeicherten Zeichnung");
    told = true;
  }
}

namespace {}  // namespace

int WriteNetworkBill(const CString& folder) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return Fail(L"no captured network for the bill of material");
  StListeClass list;
  CollectNetworkBill(*net, list);
  list.Sort(CString(), CString());
  if (list.GetSize() == 0) return Fail(L"the captured network gives no bill of material");

  CExcelRowArray rows;
  int position = 0;
  for (StLEntry* line = list.Start(); line; line = list.Step()) {
    auto* row = new CExcelRow;
    rows.Add(row);
    const bool text = line->unit == L"_VT";
    row->append(new CExcelCell(L"Pos", text ? 0 : ++position));
    row->append(text ? new CExcelCell(L"Menge", L"") : new CExcelCell(L"Menge", BillQuantity(line->quantity)));
    row->append(new CExcelCell(L"Einheit", text ? CString() : line->unit));
    row->append(new CExcelCell(L"Hersteller", line->manufacturer));
    row->append(new CExcelCell(L"Artikelnummer", line->articleNumber));
    row->append(new CExcelCell(L"Bezeichnung", line->shortText));
    row->append(new CExcelCell(L"Dimension", line->dimensionText));
    row->append(new CExcelCell(L"Schlüssel", line->articleKey));
  }
  const CString xlsx = Join(folder, kBillFile);
  int nRow = 1;
  errno = 0;
  if (!CExcelListExport::doExport(rows, xlsx, L"Stückliste", L"", L"", nRow, nullptr, nullptr, true)) {
    const int error = errno;
    return Fail(L"cannot write " + xlsx + L": " + CExcelListExport::GetLastError() + L" (" + Reason(error) + L")");
  }
  CString done;
  done.Format(L"Stückliste des Netzes: %d Positionen: %s", position, static_cast<LPCTSTR>(kBillFile));
  Say(done);
  return 0;
}

int ExportNetworkBill(const CString& folder) {
  if (!GetNetContainer()) return Fail(L"no captured network for the bill of material");
  // The GAEB header dialog is confirmed with its defaults.
  CBatchDriver driver;
  driver.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(driver);
  const struct {
    const wchar_t* output;
    const wchar_t* file;
  } outputs[] = {{L"TXT", L"Stueckliste.txt"},
                 {L"XLS", L"Stueckliste.xlsx"},
                 {L"ASD", L"Stueckliste.asd"},
                 {L"D81", L"Stueckliste.d81"},
                 {L"UGS", L"Stueckliste.ugs"}};
  for (const auto& o : outputs) {
    const CString path = Join(folder, o.file);
    AfxSetBatchLogSink(StepLine);
    const int count = ExportStueckliste(o.output, path, nullptr, nullptr, true);
    BatchLogLines::Restore();
    // UGS lists articles by number only: a bill without catalogue articles leaves its header.
    if (count <= 0 && o.output == CString(L"UGS") && ::PathFileExists(path)) {
      Warn(L"Stückliste UGS: kein Artikel mit Hersteller und Artikelnummer: " + CString(o.file));
      continue;
    }
    if (count <= 0) return Fail(CString(L"the bill of material was not exported: ") + path);
    CString done;
    done.Format(L"Stückliste %s: %d %s: %s", o.output, count, o.output == CString(L"TXT") ? L"Seiten" : L"Positionen",
                o.file);
    Say(done);
  }
  return 0;
}

int RunCalculation(int standard, int& errors, const std::vector<ReportEntry>* before) {
  errors = 0;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return Fail(L"no CAD wrapper for the calculation start");
  const auto kind = CADWrapper::MODULE_TRINKWASSER;
  double version = 0.0;
  const bool stored = cad->getDoubleVariable(kind, L"VERSION_1988", version, 0) != 0;
  // The desktop's way in: the module object published under its name.
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR"));
  if (!module) return Fail(L"the drinking-water module published no module object");
  C1988Config* settings = GetModuleSettings();
  if (!settings) return Fail(L"the drinking-water module has no settings");
  if (standard >= 0) settings->calculationStandard = standard;
  Say(L"Berechnung nach " + GetNormName(settings->calculationStandard));
  AfxSetBatchLogSink(StepLine);
  module->runCalculation();
  BatchLogLines::Restore();
  if (!GetNetContainer() || settings->networkState < 1) return Fail(L"the calculation did not capture the network");
  const INT_PTR count = module->reports().GetSize();
  for (INT_PTR i = 0; i < count; ++i) errors += module->reports()[i].kind == 1;
  CString reports;
  reports.Format(L"Berechnung: Netzzustand %d, %d %s, davon %d Fehler", settings->networkState, static_cast<int>(count),
                 count == 1 ? L"Bericht" : L"Berichte", errors);
  Say(reports);
  std::vector<ReportEntry> entries;
  entries.reserve(static_cast<size_t>(count));
  const OwnReportKinds own(GetNetContainer());
  const CaptureReportIndex captured(before);
  // Reports of one text mostly follow each other: the kind is looked up once for them.
  const KdRnModule::tReport* asked = nullptr;
  int kindAsked = 0;
  for (INT_PTR i = 0; i < count; ++i) {
    const KdRnModule::tReport& r = module->reports()[i];
    // The module object hands hints on as warnings: one the capture gave already is shown once.
    if (captured.repeats(r)) continue;
    if (!asked || asked->kind != r.kind || asked->text != r.text) {
      kindAsked = own.isHint(r) ? 3 : r.kind;
      asked = &r;
    }
    entries.push_back({kindAsked, r.text, r.componentId, {}, false});
  }
  SummarizeReports(*cad, entries);
  // The module object's copies of the reports and the flow paths' identifiers they name are not
  // asked again: the network keeps its own reports.
  module->releaseReports();
  if (vxNetContainer* net = GetNetContainer())
    for (INT_PTR i = 0; i < net->getFliesswege().GetSize(); ++i) {
      vxNetFliessweg* path = net->getFliesswege()[i];
      path->forgetComponentIds();
      if (vxNetFliessweg* partner = path->getZirkPartner()) partner->forgetComponentIds();
    }
  // Nothing calculates the sections again in the run: their kept calculations go.
  if (vxNetContainer* net = GetNetContainer())
    for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i)
      if (vxNetAnlage* installation = net->getAnlagen()[i]) installation->releaseSectionMemo();
  // A drawing without a data version gets none from the start (there is nothing to upgrade); the
  // module's save of its settings gives it the current one.
  if (!stored) {
    Say(L"Die Zeichnung hatte keine Datenversion: Einstellungen gespeichert");
    settings->saveToDrawing();
  }
  version = 0.0;
  if (!cad->getDoubleVariable(kind, L"VERSION_1988", version, 0) || version != kVersion)
    return Fail(L"the drawing does not hold VERSION_1988 17.0 after the calculation start");
  Say(L"Datenversion der Zeichnung: VERSION_1988 = 17.0");
  return 0;
}

}  // namespace vxbatch
