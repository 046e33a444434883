// The common frame of the drinking-water reports.
#include "reports/ReportFrame.h"

#include <afx/ui/driver.h>
#include <corebase/Translation.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "ModuleText.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"
#include "reports/BerechnungReport.h"
#include "reports/BoosterReport.h"
#include "reports/FlowPathSectionReport.h"
#include "reports/PeakFlowReport.h"
#include "reports/SamplingValveList.h"
#include "demand/Ausstosszeit.h"
#include "reports/DischargeTimeReport.h"
#include "reports/SectionReport.h"
#include "reports/SectionRows.h"
#include "reports/StrandBalanceReport.h"
#include "reports/TappingFittingSummary.h"
#include "reports/TappingPointReport.h"
#include "reports/UsageUnitReport.h"
#include "reports/WaterHeaterReport.h"
#include "sizing/UsageUnits.h"

namespace {

enum class Filter { kAll, kUsageUnits, kDischargeTime, kPumps, kSamplingValves };

struct ReportRow {
  const wchar_t* caption;
  const wchar_t* layout;       // general layout, printing name
  const wchar_t* vewinLayout;  // Vewin's own, else null
  Filter filter;
  bool cases;  // the stages of lowered operation get nodes of their own
};

// In the order of TwReport.
constexpr ReportRow kReports[kTwReportCount] = {
    {L"Allgemein", L"TW_Berechnung.prx", nullptr, Filter::kAll, false},
    {L"Fließwegdruckbilanz nach benannten Strängen", L"TW_FliesswegName.prx", nullptr, Filter::kAll, false},
    {L"Entnahmearmaturen", L"TW_Fliesswege.prx", L"TW_Fliesswege_Vewin.prx", Filter::kAll, true},
    {L"Entnahmearmaturen zusammengefasst", L"TW_Entnahmearmaturen.prx", nullptr, Filter::kAll, true},
    {L"Nutzungseinheiten", L"TW_Nutzungseinheit.prx", nullptr, Filter::kUsageUnits, false},
    {L"Teilstrecken", L"TW_Teilstrecken.prx", L"TW_Teilstrecken_Vewin.prx", Filter::kAll, true},
    {L"Trinkwassererwärmer", L"TW_Speicher.prx", nullptr, Filter::kAll, false},
    {L"Teilstrecken je Fließweg", L"TW_FliesswegTs.prx", nullptr, Filter::kAll, true},
    {L"Ausstoßzeit", L"Ausstosszeit.prx", nullptr, Filter::kDischargeTime, false},
    {L"Druckerhöhungsanlagen", L"TW_Pumpen.prx", nullptr, Filter::kPumps, false},
    {L"Positionsliste Probenahmeventile", L"TW_Probenahmeventile.prx", nullptr, Filter::kSamplingValves, false},
    {L"Positionsliste Hygiene-Spüleinrichtungen", L"TW_AutoSpuelkasten.prx", nullptr, Filter::kAll, false},
    {L"Spitzendurchfluss", L"TW_Spitzendurchfluss.prx", L"TW_Spitzendurchfluss_Vewin.prx", Filter::kAll, false},
};

const ReportRow& RowOf(TwReport report) { return kReports[static_cast<int>(report)]; }

// The reports built so far; the others are registered without functions.
constexpr TwReportBuilder kBuilders[kTwReportCount] = {
    BuildBerechnungReport,             // kBerechnung
    BuildStrandBalanceReport,          // kFliesswegName
    BuildTappingPointReport,           // kEntnahmearmaturen
    BuildTappingFittingSummary,        // kEntnahmeZusammen
    BuildUsageUnitReport,              // kNutzungseinheiten
    BuildSectionReport,                // kTeilstrecken
    BuildWaterHeaterDemandReport,      // kSpeicher
    BuildFlowPathSectionReport,        // kFliesswegTs
    BuildDischargeTimeReport,          // kAusstosszeit
    BuildPressureBoosterReport,        // kPumpen
    BuildSamplingValveList,            // kProbenahmeventile
    BuildFlushingDeviceList,           // kSpuelkasten
    BuildSpitzendurchflussByStandard,  // kSpitzendurchfluss
};
bool g_diagramMode = false;

int CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// The discharge-time check applies: a captured network, the check on under a standard that has it,
// and a result at a flow path of the installation.
bool DischargeTimeApplies(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  if (!GetNetContainer() || !settings || settings->networkState <= 0) return false;
  if (!settings->ejection.active || !IsAusstosszeitAktiv(settings->calculationStandard)) return false;
  return installation && HasAusstosszeitErgebnisse(installation);
}

bool Passes(Filter filter, vxNetAnlage* installation) {
  switch (filter) {
    case Filter::kAll: return true;
    case Filter::kUsageUnits: {
      C1988Config* settings = GetModuleSettings();
      return settings && CountUsageUnitsOfInstallation(settings->getNutzungseinheiten(), installation) > 0;
    }
    case Filter::kDischargeTime: return DischargeTimeApplies(installation);
    case Filter::kPumps: return installation->getPumpen().GetSize() > 0;
    case Filter::kSamplingValves: {
      vxNetBauteilArray valves;
      return CollectProbenahmeBauteile(installation, valves, false) > 0;
    }
  }
  return false;
}

}  // namespace

namespace {
// The builders in place: the innermost scope's, else the module's.
TwReportBuilders*& BuildersSlot() {
  static TwReportBuilders own;
  static TwReportBuilders* builders = &own;
  return builders;
}
}  // namespace

TwReportBuilder TwReportBuilders::builder(TwReport report) const { return kBuilders[static_cast<int>(report)]; }

TwReportBuildersScope::TwReportBuildersScope(TwReportBuilders& builders) : vxHookScope(BuildersSlot(), builders) {}

TwReportBuilder GetTwReportBuilder(TwReport report) { return BuildersSlot()->builder(report); }

CString GetTwReportLayout(TwReport report, int standard, bool printing) {
  const ReportRow& row = RowOf(report);
  CString file = standard == kStdVewin && row.vewinLayout ? row.vewinLayout : row.layout;
  // SNiP has a peak-flow overview of its own.
  if (report == TwReport::kSpitzendurchfluss && standard == kStdSnip) file = L"TW_Spitzendurchfluss_SNiP.prx";
  return printing ? file : L"TXT_" + file;
}

CPrintEngine* GetTwReportEngine(TwReport report) { return ModuleReportEngine(L"TwReport", static_cast<int>(report)); }

CDataTree& GetTwReportData(TwReport report) { return ModuleReportData(L"TwReport", static_cast<int>(report)); }

CArray<vxNetAnlage*, vxNetAnlage*> SelectTwReportInstallations(TwReport report) {
  CArray<vxNetAnlage*, vxNetAnlage*> chosen;
  vxNetContainer* net = GetNetContainer();
  if (!net) return chosen;
  const Filter filter = RowOf(report).filter;
  if (vxNetAnlage* current = net->getCurrentAnlage()) {
    // The one chosen prints without the filter; the discharge-time check still applies.
    if (filter != Filter::kDischargeTime || Passes(filter, current)) chosen.Add(current);
    return chosen;
  }
  CArray<vxNetAnlage*, vxNetAnlage*> all;
  if (report == TwReport::kPumpen) {
    all.Append(net->getAnlagen());
  } else {
    net->collectAnlagen(all, CNetPrintDialog::s_sortInstallations != 0);
  }
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] && Passes(filter, all[i])) chosen.Add(all[i]);
  return chosen;
}

CDataTree* AddTwInstallationNode(CDataTree* parent, vxNetAnlage* installation, int caseIndex, const wchar_t* name) {
  CDataTree* node = parent->AddChild(name);
  CString text = installation ? installation->getDisplayName() : CString();
  if (text.IsEmpty()) text = Translate(L"Unbenannte Anlage");
  if (caseIndex == 1 || caseIndex == 2) text += L" " + Translate(caseIndex == 1 ? L"Stufe 1" : L"Stufe 2");
  node->AddValue(L"ANLAGE", text);
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*node, GetModuleTitle());
  return node;
}

namespace {

// What a report's rows are built of: its text layout, builder, cases and installations, the
// standard, the network's state and the print language.
CString TextAheadWhat(TwReport report, int standard, TwReportBuilder builder, bool cases,
                      const CArray<vxNetAnlage*, vxNetAnlage*>& installations) {
  const C1988Config* settings = GetModuleSettings();
  CString what;
  what.Format(L"%s|%p|%d|%d|%d|%s|", GetTwReportLayout(report, standard, false).GetString(),
              reinterpret_cast<void*>(builder), cases ? 1 : 0, standard, settings ? settings->networkState : 0,
              CTranslationManager::GetInstance().GetActualPrintLanguage().GetString());
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    CString one;
    one.Format(L"%p,", static_cast<void*>(installations[i]));
    what += one;
  }
  return what;
}

}  // namespace

void BuildTwReport(TwReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  CDataTree& data = GetTwReportData(report);
  AwaitTextAhead(&data);
  data.cleanUp();
  const ReportRow& row = RowOf(report);
  const TwReportBuilder builder = GetTwReportBuilder(report);
  if (!builder) {
    AfxBatchLog(Translate(L"Bericht in diesem Programm nicht enthalten:") + L" " + Translate(row.caption));
    return;
  }
  const int standard = CurrentStandard();
  const CArray<vxNetAnlage*, vxNetAnlage*> installations = SelectTwReportInstallations(report);
  std::function<void(const std::vector<CDataTree*>&)> alsoText;
  // The sections per flow path leave rows out by the pages left: their rows are the print's own.
  if (report != TwReport::kFliesswegTs && TextAheadWanted(pDC, pInfo)) {
    alsoText = [&](const std::vector<CDataTree*>& nodes) {
      WriteTextAhead(static_cast<int>(report), TextAheadWhat(report, standard, builder, row.cases, installations),
                     GetTwReportLayout(report, standard, false), nodes, true);
    };
  }
  BuildReportPages(GetTwReportEngine(report), data,
                   GetTwReportLayout(report, standard, pDC != nullptr && pInfo != nullptr), installations, builder,
                   row.cases, pDC, pInfo, pageCount, alsoText);
}

namespace {

// One child of the data per installation (case -1) and, with `cases`, one per lowered-operation
// stage, each built by the builder.
std::vector<CDataTree*> BuildReportRows(CPrintEngine* engine, CDataTree& data,
                                        const CArray<vxNetAnlage*, vxNetAnlage*>& installations,
                                        TwReportBuilder builder, bool cases) {
  // The drawing, the material entries and the pipe tables stay while the rows are built: a
  // section's length and a material's name are read once.
  const FixedGeometryScope geometry;
  const SectionTextsScope texts;
  std::vector<CDataTree*> nodes;
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxNetAnlage* installation = installations[i];
    CDataTree* child = data.AddChild(L"");
    engine->SetDataPtr(child);
    nodes.push_back(child);
    builder(installation, child, -1);
    if (!cases || !installation->hasUfcData() || !installation->isUfcFlagSet()) continue;
    for (int c = 1; c <= installation->getUfcMode(); ++c) {
      CDataTree* stage = data.AddChild(L"");
      engine->SetDataPtr(stage);
      nodes.push_back(stage);
      builder(installation, stage, c);
    }
  }
  return nodes;
}

}  // namespace

bool BuildReportPages(CPrintEngine* engine, CDataTree& data, const CString& layout,
                      const CArray<vxNetAnlage*, vxNetAnlage*>& installations, TwReportBuilder builder, bool cases,
                      CDC* pDC, CPrintInfo* pInfo, int& pageCount,
                      const std::function<void(const std::vector<CDataTree*>&)>& built) {
  if (!engine || !builder) return false;
  const bool printing = pDC && pInfo;
  // The reason of a missing or malformed layout is in the log; no pages then.
  if (!UseModulePrintLayout(engine, layout)) return false;
  const std::vector<CDataTree*> nodes = BuildReportRows(engine, data, installations, builder, cases);
  if (built) built(nodes);
  if (printing) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
  // A print renders the pages the engine keeps: the rows go now (once their text is written), not
  // with the print's end, so that few reports' rows are held at a time.
  if (printing && engine->LetGoOfData()) FreeAfterTextAhead(data);
  return true;
}

void ExportTwReport(TwReport report, const CString& outputValue, const CString& path, int& pageCounter) {
  if (outputValue != L"TXT") return;
  if (const TwReportBuilder builder = GetTwReportBuilder(report); builder && report != TwReport::kFliesswegTs) {
    const int standard = CurrentStandard();
    const CString what =
        TextAheadWhat(report, standard, builder, RowOf(report).cases, SelectTwReportInstallations(report));
    if (TakeTextAhead(static_cast<int>(report), what, path, pageCounter)) return;
  }
  int pages = 0;
  BuildTwReport(report, nullptr, nullptr, pages);
  // Nothing laid out: no file, so that no empty or half report is taken for one.
  if (pages > 0 && GetTwReportEngine(report)->OutputToTextFile(path, 1)) pageCounter += pages;
  // The data go once written, as at the end of a print.
  CleanUpTwReport(report);
}

void RenderTwReport(TwReport report, CDC* pDC, int pageInTheme, int absolutePage) {
  RenderReportPage(GetTwReportEngine(report), pDC, pageInTheme, absolutePage);
}

void RenderReportPage(CPrintEngine* engine, CDC* pDC, int pageInTheme, int absolutePage) {
  engine->SetCurPage(pageInTheme - 1);
  engine->SetEngineDC(pDC);
  engine->RenderPage(0, absolutePage - pageInTheme);
}

void CleanUpTwReport(TwReport report) {
  CDataTree& data = GetTwReportData(report);
  AwaitTextAhead(&data);
  data.cleanUp();
}

namespace {

struct KeptText {
  CString what;
  CString file;
  int pages = 0;
};

// The text layouts of a print on a thread of their own beside the paper layout of the same rows, in
// the order posted. Jobs queue while the trees they read are small together (kMostEntriesQueued);
// a larger tree is laid out alone, the caller waiting for the job before.
class TextAheadWriter {
 public:
  ~TextAheadWriter() { finish(); }

  // The most entries (CDataTree::GetEntryCount) of the trees that queued jobs read: below it, the
  // caller goes on to the next report's rows while the texts before are laid out, and a tree the
  // print lets go of is freed once its text is laid out, not at once (a report's rows of about
  // 10,000 pages hold some millions).
  static constexpr size_t kMostEntriesQueued = 1500000;

  // Runs `work` (the text of `key`) on the writer's thread after the jobs before it, once none of
  // the key is queued and the trees queued leave room for `tree`, of `entries` entries, which it
  // reads. Without a thread, at once.
  void post(int key, std::function<void()> work, const CDataTree* tree, size_t entries) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(
        lock, [&] { return m_jobs.empty() || (!queuedFor(key) && heldEntries() + entries <= kMostEntriesQueued); });
    if (!m_thread.joinable()) {
      try {
        m_thread = std::thread([this] { run(); });
      } catch (const std::system_error&) {
        lock.unlock();
        work();
        return;
      }
    }
    m_jobs.push_back(Job{std::move(work), tree, entries, key});
    m_changed.notify_all();
  }

  // Waits until no job of the key is queued or at work.
  void awaitKey(int key) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return !queuedFor(key); });
  }

  // The job at work (the front) reads its tree no more.
  void doneWithTree() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_jobs.empty()) m_jobs.front().tree = nullptr;
    }
    m_changed.notify_all();
  }

  // Waits until no job reads the tree (null: until every job is done).
  void await(const CDataTree* tree) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return tree ? !reads(tree) : m_jobs.empty(); });
  }

  // Whether a job reads the tree now.
  bool busyWith(const CDataTree* tree) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return reads(tree);
  }

  // Every job done and the thread ended.
  void finish() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = false;
  }

  // The writer's results are written under this lock.
  std::mutex& mutex() { return m_mutex; }

 private:
  struct Job {
    std::function<void()> work;       // empty once taken
    const CDataTree* tree = nullptr;  // null once the job reads it no more
    size_t entries = 0;
    int key = -1;
  };

  // Under the lock.
  bool queuedFor(int key) const {
    return std::any_of(m_jobs.begin(), m_jobs.end(), [key](const Job& job) { return job.key == key; });
  }
  bool reads(const CDataTree* tree) const {
    return std::any_of(m_jobs.begin(), m_jobs.end(), [tree](const Job& job) { return job.tree == tree; });
  }
  size_t heldEntries() const {
    size_t held = 0;
    for (const Job& job : m_jobs)
      if (job.tree) held += job.entries;
    return held;
  }

  void run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [this] { return !m_jobs.empty() || m_stop; });
      if (m_jobs.empty()) return;
      const std::function<void()> work = std::move(m_jobs.front().work);
      lock.unlock();
      work();
      lock.lock();
      m_jobs.pop_front();
      m_changed.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Job> m_jobs;  // the front one at work
  bool m_stop = false;
  std::thread m_thread;
};

struct TextAhead {
  bool active = false;
  CString folder;
  std::map<int, KeptText> kept;  // under the writer's lock while it runs
  TextAheadWriter writer;
  std::vector<CDataTree*> toFree;  // let go of by the print, freed once their texts are laid out
};

TextAhead& Ahead() {
  static TextAhead ahead;
  return ahead;
}

void DropKept(int key) {
  TextAhead& ahead = Ahead();
  std::lock_guard<std::mutex> lock(ahead.writer.mutex());
  const auto at = ahead.kept.find(key);
  if (at == ahead.kept.end()) return;
  DeleteFile(at->second.file);
  ahead.kept.erase(at);
}

// The trees let go of whose texts are laid out, freed (on this thread: blocks freed on another one
// are not the heap's to give again here).
void FreeLaidOut(TextAhead& ahead) {
  auto& trees = ahead.toFree;
  for (auto it = trees.begin(); it != trees.end();) {
    if (ahead.writer.busyWith(*it)) {
      ++it;
    } else {
      (*it)->cleanUp();
      it = trees.erase(it);
    }
  }
}

}  // namespace

TwTextAheadScope::TwTextAheadScope(const CString& folder) {
  TextAhead& ahead = Ahead();
  ahead.active = true;
  ahead.folder = folder;
  if (!ahead.folder.IsEmpty() && ahead.folder.Right(1) != L"/" && ahead.folder.Right(1) != L"\\") ahead.folder += L"/";
}

TwTextAheadScope::~TwTextAheadScope() {
  TextAhead& ahead = Ahead();
  ahead.writer.finish();
  FreeLaidOut(ahead);
  for (const auto& [key, kept] : ahead.kept) DeleteFile(kept.file);
  ahead.kept.clear();
  ahead.active = false;
  ahead.folder.Empty();
}

bool TextAheadWanted(CDC* pDC, CPrintInfo* pInfo) { return pDC && pInfo && Ahead().active; }

void WriteTextAhead(int key, const CString& what, const CString& layout, const std::vector<CDataTree*>& nodes,
                    bool formulaSymbols) {
  TextAhead& ahead = Ahead();
  if (!ahead.active || nodes.empty()) return;
  FreeLaidOut(ahead);
  ahead.writer.awaitKey(key);
  DropKept(key);
  std::shared_ptr<CPrintEngine> engine(CPrintEngine::newInstance(GetModuleTranslationModule()));
  if (!UseModulePrintLayout(engine.get(), layout)) return;
  // The symbols are the only subscripts of the rows (GetFormelzeichen): "Q<sub>r</sub>" on paper,
  // "Q(r)" in the text build.
  engine->SetBracketedSubscripts(formulaSymbols);
  for (CDataTree* node : nodes) engine->SetDataPtr(node);
  CString file;
  file.Format(L"%s.Textexport_%d.txt~", ahead.folder.GetString(), key);
  CDataTree* tree = nodes.front();
  while (tree->GetParent()) tree = tree->GetParent();
  ahead.writer.post(
      key,
      [&ahead, engine, key, what, file] {
        // Laid out as the export lays it out: with its own page limit, taken when the export comes.
        CPrintEngine::SeparatePagesScope separate;
        int pages = 0;
        try {
          pages = engine->WriteTempFile(-1);
          // The rows may go while the text is written from the lines kept.
          if (engine->WritesTextWithoutData()) ahead.writer.doneWithTree();
          if (pages > 0 && !engine->OutputToTextFile(file, 1)) pages = 0;
        } catch (...) {
          pages = 0;  // no text kept: the export builds it
        }
        if (pages <= 0) {
          DeleteFile(file);
          return;
        }
        std::lock_guard<std::mutex> lock(ahead.writer.mutex());
        ahead.kept[key] = KeptText{what, file, pages};
      },
      tree, tree->GetEntryCount());
}

void AwaitTextAhead(const CDataTree* tree) {
  TextAhead& ahead = Ahead();
  ahead.writer.await(tree);
  FreeLaidOut(ahead);
}

void FreeAfterTextAhead(CDataTree& tree) {
  TextAhead& ahead = Ahead();
  FreeLaidOut(ahead);
  // A small tree still read waits for its text to be laid out; a large one is freed before the
  // next report's rows are built.
  if (tree.GetEntryCount() <= TextAheadWriter::kMostEntriesQueued && ahead.writer.busyWith(&tree)) {
    if (std::find(ahead.toFree.begin(), ahead.toFree.end(), &tree) == ahead.toFree.end()) ahead.toFree.push_back(&tree);
    return;
  }
  ahead.writer.await(&tree);
  tree.cleanUp();
}

bool TakeTextAhead(int key, const CString& what, const CString& path, int& pageCounter) {
  TextAhead& ahead = Ahead();
  ahead.writer.await(nullptr);
  FreeLaidOut(ahead);
  const auto at = ahead.kept.find(key);
  if (!ahead.active || at == ahead.kept.end()) return false;
  const KeptText kept = at->second;
  ahead.kept.erase(at);
  if (kept.what != what || !MoveFileEx(kept.file, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
    DeleteFile(kept.file);
    return false;
  }
  if (!CPrintEngine::TakePages(kept.pages)) {
    DeleteFile(path);  // a layout now would have been cut: it is laid out again
    return false;
  }
  pageCounter += kept.pages;
  return true;
}

bool IsDiagramMode() { return g_diagramMode; }
void SetDiagramMode(bool on) { g_diagramMode = on; }

bool IsNetReportAvailable() {
  if (g_diagramMode) return false;
  vxNetContainer* net = GetNetContainer();
  if (!net) return false;
  if (dynamic_cast<vxZirkAnlage*>(net->getCurrentAnlage())) return false;
  if (net->getAnlagen().GetSize() == 0) return false;
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->networkState >= 1;
}

namespace {

// The columns whose texts KeptDimensionText keeps.
enum DimensionColumn { kDimensionDn, kDimensionSvgw, kDimensionOuter, kDimensionInner };

// The outer diameter and wall in mm of a dimension in metres, "12x1" (`times` between them).
CString OuterAndWall(double outerM, double innerM, const wchar_t* times) {
  constexpr double kMmPerM = 1000.0;  // the dimension holds metres, the unit's base is mm
  const double outer = outerM * kMmPerM;
  const double wall = (outerM - innerM) * 0.5 * kMmPerM;
  CString text;
  text.Format(L"%s%s%s", vxUnits::base2TargetString(outer, usRohrdurchmesser_mm()).GetString(), times,
              vxUnits::base2TargetString(wall, usRohrdurchmesser_mm()).GetString());
  return text;
}

}  // namespace

CString GetTeilstreckeDimensionText(vxNetTeilstrecke* section) {
  vxNetBauteil* pipe = section ? section->findBauteilByType(BT_ROHR) : nullptr;
  if (!pipe || section->getDimension().DN <= 0) return L"-";
  if (CurrentStandard() == kStdSvgwW3) {
    // The pipe's dimension holds metres; the unit's base is mm.
    const CRohrDimension& dim = pipe->getDimension();
    return KeptDimensionText(kDimensionSvgw, dim.outerDiameter, dim.innerDiameter,
                             [](double outer, double inner) { return OuterAndWall(outer, inner, L"x"); });
  }
  return KeptDimensionText(kDimensionDn, static_cast<double>(section->getDimension().DN), 0.0,
                           [](double dn, double) { return vxUnits::base2TargetString(dn, usNormDurchmesser_DN()); });
}

namespace {

const CRohrDimension* PipeDimension(vxNetTeilstrecke* section) {
  vxNetBauteil* pipe = section ? section->findBauteilByType(BT_ROHR) : nullptr;
  if (!pipe || section->getDimension().DN <= 0) return nullptr;
  const CRohrDimension& dim = pipe->getDimension();
  return dim.outerDiameter > 0.0 && dim.innerDiameter > 0.0 ? &dim : nullptr;
}

}  // namespace

CString GetTeilstreckeAussenText(vxNetTeilstrecke* section) {
  const CRohrDimension* dim = PipeDimension(section);
  if (!dim) return L"-";
  return KeptDimensionText(kDimensionOuter, dim->outerDiameter, dim->innerDiameter,
                           [](double outer, double inner) { return OuterAndWall(outer, inner, L"\u00D7"); });
}

CString GetTeilstreckeInnenText(vxNetTeilstrecke* section) {
  const CRohrDimension* dim = PipeDimension(section);
  if (!dim) return L"-";
  return KeptDimensionText(kDimensionInner, dim->innerDiameter, 0.0, [](double inner, double) {
    constexpr double kMmPerM = 1000.0;
    return vxUnits::base2TargetString(inner * kMmPerM, usRohrdurchmesser_mm());
  });
}

CPrintEngine* GetZirkulationEngine() { return ModuleReportEngine(L"Zirkulation"); }
CPrintEngine* GetZDruckverlustTsEngine() { return ModuleReportEngine(L"ZDruckverlustTs"); }
CPrintEngine* GetZDruckverlustFlEngine() { return ModuleReportEngine(L"ZDruckverlustFl"); }
CPrintEngine* GetZWaermebilanzEngine() { return ModuleReportEngine(L"ZWaermebilanz"); }
CPrintEngine* GetZStrangventileEngine() { return ModuleReportEngine(L"ZStrangventile"); }
CPrintEngine* GetZPumpenEngine() { return ModuleReportEngine(L"ZPumpen"); }
