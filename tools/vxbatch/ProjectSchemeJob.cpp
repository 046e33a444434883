// `vxbatch scheme --workflow`: the runner plays the desktop for the extension module of the
// scheme's medium. The network module is loaded into the CAD host on the module's scheme drawing,
// the extension module through the desktop's module host; the project's elements take the
// scheme, and the module runs prepare -> draw -> check -> calculate -> label -> publish. The
// drawing, the project with its scheme, the network module's listings and the published reports
// (with each report's symbol position) are written into the output folder.
#include "ProjectSchemeJob.h"

#include <HostBridge/HostBridgeInterface.h>
#include <afx/encoding.h>
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <calcbase/ModuleTree.h>
#include <corebase/CheckedNumber.h>
#include <deskhost/ModuleHost.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BatchLog.h"
#include "Files.h"
#include "ModuleSession.h"
#include "PotableJob.h"
#include "RunOptions.h"
#include "SchemeJob.h"
#include "SizingJob.h"
#include "NetHeizung/SchemeModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/db.h"
#include "corebase/SubStr.h"
#include "netframework/vxReportUtil.h"
#include "potablenet/NetCapture.h"

// The module's object lives in the module's library: its run-time type is not the runner's.
#define VX_MODULE_CALL __attribute__((no_sanitize("vptr")))

namespace vxbatch {
namespace {

using namespace SG;

// What the runner needs of a medium.
struct Medium {
  ENetType net;
  const wchar_t* extension;   // the extension module's name
  const wchar_t* modulePath;  // the network module's system name
  const wchar_t* library;     // its file name
  const wchar_t* tecFile;     // its technical data in the installation root
  const wchar_t* what;
  const wchar_t* startWord;  // the command the CAD host starts the module with (none: started by its loading)
  const wchar_t* startHelp;
};

constexpr Medium kMedia[] = {
    {NetHeating, L"NetHeizung", L"Rodevuze Heizung\\heatnet_100x32.dll", L"heatnet_100x32.dll",
     L"Rodevuze Heating/Support/Heizung.tec", L"heating", L"HEIZHILFE", L"h"},
    {NetSanitary, L"NetTrinkw", L"Rodevuze Trinkwasser\\potablenet_100x32.dll", L"potablenet_100x32.dll",
     L"Rodevuze Trinkwasser/Support/1988.tec", L"drinking-water", nullptr, nullptr},
    {NetGas, L"NetGas", L"Rodevuze Gas\\gaspipe_100x32.dll", L"gaspipe_100x32.dll", L"Rodevuze Gas/Support/Gas.tec",
     L"gas", L"VADARURAZOVHILFE", L"g"},
    {NetSewerage, L"NetAbwasser", L"Rodevuze Abwasser\\drainnet_100x32.dll", L"drainnet_100x32.dll",
     L"Rodevuze Abwasser/Support/12056.tec", L"drainage", L"12056HILFE", L"a"},
};

const Medium* MediumOf(ENetType net) {
  for (const Medium& m : kMedia)
    if (m.net == net) return &m;
  return nullptr;
}

CString BaseName(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

// A heating project of the heating calculation ("*.pro;*.vtm").
bool IsHeatingProjectFile(const CString& path) {
  const CString end = path.Right(4);
  return end.CompareNoCase(L".pro") == 0 || end.CompareNoCase(L".vtm") == 0;
}

// Dialogs cancelled as the batch driver does, and counted.
class CountingDriver : public CBatchDriver {
 public:
  void RunModalLoop(CWnd* wnd) override {
    ++dialogs;
    CBatchDriver::RunModalLoop(wnd);
  }
  int dialogs = 0;
};

// The net type of a project by the extension node of its building ("NetHeizung" ...), read
// before any module is loaded; the project's buildings counted.
ENetType ProjectNetType(const CProElement& project, int& buildings) {
  buildings = 0;
  ENetType net = NetNone;
  for (CProElement* b = nextChild(&project, 1, nullptr); b; b = nextChild(&project, 1, b)) {
    ++buildings;
    const CProModuleState* st = b->moduleStateIfAny();
    if (!st) continue;
    for (const auto& node : st->keptNodes)
      for (const Medium& m : kMedia)
        if (node->GetName() == m.extension) net = m.net;
  }
  return net;
}

// Every riser link of the project's module elements names a riser of the project.
CString CheckRiserLinks(const CProElement& project) {
  for (CProElement* link = nextElement(&project, 5002, nullptr); link; link = nextElement(&project, 5002, link)) {
    const CProModuleState* st = link->moduleStateIfAny();
    CString id;
    if (st)
      for (const auto& a : st->keptAttrs)
        if (a.first == L"Strang") id = a.second;
    const CProElement* riser = id.IsEmpty() ? nullptr : htFindElement(static_cast<unsigned>(::_wtoi(id)));
    const CProElement* owner = link->GetParent();
    if (!id.IsEmpty() && riser && riser->GetParent() == &project) continue;
    CString why;
    why.Format(L"the project's element \"%s\" is linked to a riser that is not in the project",
               owner ? owner->GetName().GetString() : L"");
    return why;
  }
  return CString();
}

// The numbers the scheme takes from the project's elements: a heating riser's
// supply and return temperature (°C, "TVL" above "TRL") and a storey's slab
// thickness (m, "Deckendicke"), each a finite number in its range.
CString CheckProjectNumbers(const CProElement& project) {
  auto value = [](const CProElement& e, const wchar_t* key, CString& text) {
    const CProModuleState* st = e.moduleStateIfAny();
    if (st)
      for (const auto& a : st->keptAttrs)
        if (a.first == key) {
          text = a.second;
          return true;
        }
    return false;
  };
  std::wstring why;
  auto number = [&why](const CString& text, double lo, double hi, double& out) {
    return vxNumber::Parse(std::wstring_view(text.GetString(), size_t(text.GetLength())), out,
                           vxNumber::Rule::Within(lo, hi), &why);
  };
  auto refusal = [&why](const CProElement& e, const wchar_t* key, const CString& text, const wchar_t* range) {
    CString where;
    where.Format(L"element \"%s\" (TYP %d, NR %d)", e.GetName().GetString(), e.GetType(), e.GetNumber());
    const std::wstring reason = why.empty() ? std::wstring(range) : why + L", " + range;
    return CString(vxNumber::Refusal(where.GetString(), key, text.GetString(), reason).c_str());
  };
  for (int i = 0; i < project.GetChildCount(); ++i) {
    const CProElement& riser = *project.GetChild(i);
    if (riser.GetType() != 8) continue;
    double supply = 0, back = 0;
    CString text;
    if (value(riser, L"TVL", text) && !number(text, 0, 150, supply))
      return refusal(riser, L"TVL", text, L"a temperature from 0 to 150 °C");
    if (value(riser, L"TRL", text) && !number(text, 0, 150, back))
      return refusal(riser, L"TRL", text, L"a temperature from 0 to 150 °C");
    if (supply > 0 && back > 0 && !(back < supply)) {
      text.Format(L"%g", back);
      why.clear();
      return refusal(riser, L"TRL", text, L"not below the supply temperature");
    }
  }
  for (CProElement* storey = nextElement(&project, 3, nullptr); storey; storey = nextElement(&project, 3, storey)) {
    CString text;
    double slab = 0;
    if (value(*storey, L"Deckendicke", text) && !number(text, 0, 2, slab))
      return refusal(*storey, L"Deckendicke", text, L"a slab thickness from 0 to 2 m");
  }
  return CString();
}

// The drinking-water module's capture reports, kept stage by stage while it lives: the module
// hands them to the CAD bridge, not to its module object, so without them a network that is not
// captured would leave errlog.txt empty.
class CaptureLinesScope : CaptureReportObserver {
 public:
  explicit CaptureLinesScope(std::vector<CString>& lines) : m_lines(lines), m_scope(*this) {}

 private:
  void stageReports(int /*kind*/, const vxReportUtil& reports) override {
    for (const vxReportUtil::report* r : reports) {
      if (!r) continue;
      const bool titled = !r->title.IsEmpty() && r->text.Left(r->title.GetLength()) != r->title;
      CString text = titled ? r->title + L": " + r->text : r->text.str();
      text.Replace(L"\r\n", L" ");
      text.Replace(L"\n", L" ");
      m_lines.push_back(CString(r->kind == 0   ? L"Fehler: "
                                : r->kind == 1 ? L"Warnung: "
                                               : L"Hinweis: ") +
                        text + L" (Erfassung, kein Symbol)");
    }
  }

  std::vector<CString>& m_lines;
  CaptureReportObserverScope m_scope;
};

// The heating module's stage reports (capture, design, calculation), kept through its batch
// entries while the module object calculates: without them a network that is not captured
// would leave errlog.txt empty. Each report once (every stage hands its whole list); the module
// hands each to the sink with the lines as its context.
using HzStageSink = void (*)(void*, int, const wchar_t*, const wchar_t*, const double*);
using HzSetStageSink = void (*)(HzStageSink, void*);
using HzObserveStages = void (*)(int);

class HeatingStagesScope {
 public:
  HeatingStagesScope(const ModuleSession& session, std::vector<CString>& lines)
      : m_sink(session.entry<HzSetStageSink>("HzSetBatchReportSink")),
        m_observe(session.entry<HzObserveStages>("HzObserveBatchStages")) {
    if (!m_sink || !m_observe) return;
    m_sink(Keep, &lines);
    m_observe(1);
  }
  ~HeatingStagesScope() {
    if (!m_sink || !m_observe) return;
    m_observe(0);
    m_sink(nullptr, nullptr);
  }
  HeatingStagesScope(const HeatingStagesScope&) = delete;
  HeatingStagesScope& operator=(const HeatingStagesScope&) = delete;

 private:
  static void Keep(void* context, int kind, const wchar_t* text, const wchar_t* /*handle*/, const double* /*point*/) {
    if (!context || !text) return;
    std::vector<CString>& lines = *static_cast<std::vector<CString>*>(context);
    CString line = text;
    line.Replace(L"\r\n", L" ");
    line.Replace(L"\n", L" ");
    line.Trim();
    line = CString(kind == 0   ? L"Fehler: "
                   : kind == 1 ? L"Warnung: "
                               : L"Hinweis: ") +
           line + L" (Erfassung, kein Symbol)";
    for (const CString& kept : lines)
      if (kept == line) return;
    lines.push_back(line);
  }

  HzSetStageSink m_sink;
  HzObserveStages m_observe;
};

// A refusal of the run's input: its report in errlog.txt, status 3.
int Refuse(OutputStage& stage, const CString& why) {
  CStringArray lines;
  lines.Add(why);
  vxStrUtil::writeStringlistToFile(lines, stage.File(L"errlog.txt"), 1200);
  Warn(L"refused: " + why);
  return 3;
}

// The published reports with the symbol position of each, into errlog.txt (UTF-16).
bool WriteReports(const std::vector<CNetSchemeModule::Published>& reports, const CString& path,
                  const std::vector<CString>& capture) {
  CStringArray lines;
  // What the capture of a network that was not captured reported first: the reason.
  for (const CString& line : capture) lines.Add(line);
  for (const CNetSchemeModule::Published& r : reports) {
    CString text = r.text;
    text.Replace(L"\n", L" ");
    CString line;
    if (r.storey >= 0)
      line.Format(L"%s: %s (Symbol: Geschoss %d, Strang %d, Seite %d, Symbol %d)", r.kind == 1 ? L"Fehler" : L"Warnung",
                  text.GetString(), r.storey, r.strang, r.side, r.symbol);
    else
      line.Format(L"%s: %s (kein Symbol)", r.kind == 1 ? L"Fehler" : L"Warnung", text.GetString());
    lines.Add(line);
  }
  return vxStrUtil::writeStringlistToFile(lines, path, 1200);
}

// The heating module's listings of the calculated network, as `vxbatch heating` writes them.
CString WriteHeatingListings(const ModuleSession& session, const CString& folder) {
  using Listing = int (*)(const wchar_t*);
  using BoolListing = bool (*)(const wchar_t*);
  const struct {
    const char* entry;
    const wchar_t* file;
  } listings[] = {{"HzPlantListingForBatch", L"Erzeuger_Heizung.txt"},
                  {"HzPipeListingForBatch", L"Rohre_Heizung.txt"},
                  {"HzSizingListingForBatch", L"Bemessung_Heizung.txt"},
                  {"HzValveListingForBatch", L"Armaturen_Heizung.txt"}};
  for (const auto& l : listings) {
    const auto write = session.entry<Listing>(l.entry);
    if (!write) return CString(L"the heating module has no entry ") + CString(l.entry);
    if (write(folder.GetString()) < 0) return CString(L"the heating module could not write ") + l.file;
    Say(CString(L"Liste: ") + l.file);
  }
  const auto radiators = session.entry<BoolListing>("HzRadiatorsForBatch");
  if (!radiators || !radiators(folder.GetString()))
    return L"the heating module could not write Heizkoerper_Heizung.txt";
  Say(L"Liste: Heizkoerper_Heizung.txt");
  return CString();
}

// The drainage module's sizing listing of the calculated network.
CString WriteSewerageListing(const ModuleSession& session, const CString& folder) {
  using Listing = int (*)(const wchar_t*);
  const auto write = session.entry<Listing>("AwSizingListingForBatch");
  if (!write) return L"the drainage module has no entry AwSizingListingForBatch";
  if (write(folder.GetString()) < 0) return L"the drainage module could not write Bemessung_Abwasser.txt";
  Say(L"Liste: Bemessung_Abwasser.txt");
  return CString();
}

struct Run {
  CString project, scheme, out;
  ENetType net = NetNone;
  bool calculate = false;
  bool asd = false;
};

// The project job: the project and its one building read and checked, the scheme put into it through
// the medium's extension module, drawn and calculated, the project and its outputs written.
VX_MODULE_CALL int RunProject(const Run& run, OutputStage& stage) {
  // The project as the user keeps it: one building, its medium.
  CString reason;
  bool badNumber = false;
  std::unique_ptr<CProElement> first = htReadProjectTreeWhole(run.project, reason, &badNumber);
  if (!first && badNumber) return Refuse(stage, run.project + L": " + reason);
  if (!first) return Fail(L"cannot read the project " + run.project + L": " + reason);
  if (CString why = CheckProjectNumbers(*first); !why.IsEmpty()) return Refuse(stage, run.project + L": " + why);
  int buildings = 0;
  ENetType net = ProjectNetType(*first, buildings);
  if (buildings != 1)
    return Fail(FileName(run.project) +
                (buildings == 0 ? L": the project has no building" : L": the project has more than one building"));
  if (CString why = CheckRiserLinks(*first); !why.IsEmpty()) return Fail(FileName(run.project) + L": " + why);
  first.reset();

  // The scheme to put into the project, when one is given.
  CSgMemoryRecords records;
  CSgFiler given;
  given.SetOrImplPtr(&records);
  const bool heatingProject = IsHeatingProjectFile(run.scheme);
  if (heatingProject) {
    net = NetHeating;
  } else if (!run.scheme.IsEmpty()) {
    // Without --net the scheme tells its net type: each medium is tried in turn.
    bool read = given.ReadFromFile(run.scheme, run.net == NetNone ? NetHeating : run.net);
    for (const Medium& m : kMedia)
      if (!read && run.net == NetNone && m.net != NetHeating) read = given.ReadFromFile(run.scheme, m.net);
    if (!read && SgFilerLastErrorIsNumber()) return Refuse(stage, run.scheme + L": " + SgFilerLastError());
    if (!read) return Fail(run.scheme + L": " + SgFilerLastError());
    net = given.GetNetType();
  }
  if (run.net != NetNone) {
    if (net != NetNone && net != run.net) return Fail(L"the scheme is of another net type than --net names");
    net = run.net;
  }
  const Medium* medium = MediumOf(net);
  if (!medium) return Fail(FileName(run.project) + L": the project holds no scheme of a medium; give a .scheme file");

  // The installation, the module's scheme drawing and the network module in the host.
  if (CString error = UseFreshInstallation(stage.Folder(), medium->tecFile, medium->what); !error.IsEmpty())
    return Fail(error);
  const CString drawing = stage.File((BaseName(run.project) + L"_Strangschema.dxf").GetString());
  {
    AcDbDatabase start(true, true);
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&start);
    InitSchemeDrawing();
    acdbHostApplicationServices()->setWorkingDatabase(previous);
    std::wstring why;
    errno = 0;
    if (start.dxfOut(drawing, &why) != Acad::eOk)
      return Fail(L"cannot write " + drawing + L": " + (why.empty() ? Reason(errno) : CString(why.c_str())));
  }
  ModuleSession session(medium->extension, medium->library);
  CADWrapper* cad = nullptr;
  const CString opened = net == NetSanitary ? OpenWithPotableModule(medium->extension, drawing, cad)
                                            : session.open(medium->modulePath, drawing, medium->what);
  if (!opened.IsEmpty()) return Fail(opened);
  if (medium->startWord) {
    // The module started on the drawing with its help word, as the CAD host starts it.
    using StartCommand = int (*)(const wchar_t*, const wchar_t*);
    const auto start = session.entry<StartCommand>("startCommand");
    AfxSetBatchLogSink(StepLine);
    const int started = start ? start(medium->startWord, medium->startHelp) : 0;
    BatchLogLines::Restore();
    if (started != 1)
      return Fail(CString(L"the ") + medium->what + L" module did not start (" + medium->startWord + L" answered 0)");
  }
  Say(CString(L"Netzmodul geladen: ") + medium->library);

  // The extension module through the desktop's module host, as the desktop loads it.
  CProjekt desk;
  if (!deskhost::LoadExtensionModule(CString(medium->extension) + L".dll", desk))
    return Fail(CString(L"cannot load the extension module ") + medium->extension);
  HMODULE library = ::GetModuleHandle(CString(medium->extension) + L".dll");
  const auto entry =
      library ? reinterpret_cast<NetSchemeModuleEntry>(::GetProcAddress(library, "NetSchemeModule")) : nullptr;
  CNetSchemeModule* module = entry ? entry() : nullptr;
  if (!module) return Fail(CString(L"the extension module ") + medium->extension + L" has no scheme interface");
  if (!module->NetModule())
    return Fail(CString(L"the ") + medium->what + L" network module published no module object; nothing calculated");
  deskhost::InitModules(desk);
  Say(CString(L"Erweiterungsmodul geladen: ") + medium->extension);

  // The project read again, its elements now with the module's extensions.
  std::unique_ptr<CProElement> project = htReadProjectTreeWhole(run.project, reason);
  if (!project) return Fail(L"cannot read the project " + run.project + L": " + reason);
  struct Open {
    explicit Open(CProElement* p) { htSetProjekt(p); }
    ~Open() { htSetProjekt(nullptr); }
  } open(project.get());
  module->SetProjectPath(run.project);
  module->AfterProjectLoaded();
  if (heatingProject) {
    // The heating project's import, as the scheme editor's import command runs it on the module's scheme.
    if (!module->Scheme().ImportHeatingProjectFile(run.scheme)) {
      if (SgFilerLastErrorIsNumber()) return Refuse(stage, run.scheme + L": " + SgFilerLastError());
      return Fail(FileName(run.scheme) + L": " +
                  (SgFilerLastError().IsEmpty() ? CString(L"not imported") : SgFilerLastError()));
    }
    Say(L"Heizungsprojekt in das Schema übernommen: " + FileName(run.scheme));
  } else if (!run.scheme.IsEmpty()) {
    CString why;
    if (!module->PutScheme(given, why)) return Fail(FileName(run.project) + L": " + why);
    Say(L"Schema in die Projektelemente übernommen: " + FileName(run.scheme));
  }
  CSgFiler& scheme = module->Scheme();
  if (scheme.IsEmpty()) return Fail(FileName(run.project) + L": the project's riser scheme holds no symbol");
  const CString projectOut = stage.File((BaseName(run.project) + L".tree").GetString());
  errno = 0;
  if (!htWriteProjectTree(*project, projectOut)) return Fail(L"cannot write " + projectOut + L": " + Reason(errno));
  Say(L"Projekt mit Schema: " + FileName(projectOut));

  // prepare -> draw
  RegisterSchemeGeneratorPage(scheme);
  if (!module->PrepareDrawing()) return Fail(L"the scheme cannot be prepared for drawing");
  if (!module->DrawScheme(1)) {
    CSgDrawing* d = scheme.GetDrawing();
    const CString why = d ? d->LastError() : CString(L"the scheme was not drawn");
    if (d && d->LastStop() == 2) {
      CStringArray lines;
      lines.Add(why);
      vxStrUtil::writeStringlistToFile(lines, stage.File(L"errlog.txt"), 1200);
      Warn(L"refused: " + why);
      return 3;
    }
    return Fail(why);
  }
  Say(L"Schema gezeichnet");
  int status = 0;
  if (run.calculate) {
    // check -> calculate: a check that opens a component dialog is answered by the batch driver,
    // which cancels it; the run stops there.
    CountingDriver driver;
    bool checked = false, calculated = false;
    std::vector<CString> captureLines;
    {
      CUserInteractionDriverScope scope(driver);
      std::unique_ptr<CaptureLinesScope> capture;
      std::unique_ptr<HeatingStagesScope> stages;
      if (net == NetSanitary) capture = std::make_unique<CaptureLinesScope>(captureLines);
      if (net == NetHeating) stages = std::make_unique<HeatingStagesScope>(session, captureLines);
      AfxSetBatchLogSink(StepLine);
      checked = module->CheckBeforeCalculation();
      if (checked) calculated = module->Calculate();
      BatchLogLines::Restore();
    }
    if (!checked) {
      const CString why =
          L"the check before the calculation opens a component dialog (the heat source, the house connection or "
          L"the main shut-off device has no component data), which a batch run cancels: nothing calculated";
      Warn(why);
      captureLines.push_back(L"Fehler: " + why + L" (Prüfung, kein Symbol)");
      status = 3;
    } else if (!calculated) {
      Warn(L"the network was not calculated; the reports are in errlog.txt");
      status = kNotSized;
    } else {
      Say(L"Netz berechnet");
    }
    // label -> publish
    if (calculated) Say(module->RunNetworkLabelling() ? L"Netz beschriftet" : L"Beschriftung: keine");
    module->PublishReports();
    const auto& published = module->PublishedReports();
    errno = 0;
    if (!WriteReports(published, stage.File(L"errlog.txt"), calculated ? std::vector<CString>() : captureLines))
      return Fail(L"cannot write " + stage.File(L"errlog.txt") + L": " + Reason(errno));
    int errors = 0;
    for (const auto& r : published) errors += r.kind == 1;
    CString line;
    if (!calculated)
      for (const CString& c : captureLines) errors += c.Find(L"Fehler: ") == 0;
    line.Format(L"Berichte: %d, davon %d Fehler: errlog.txt",
                static_cast<int>(published.size() + (calculated ? 0 : captureLines.size())), errors);
    Say(line);
    if (calculated) {
      if (net == NetHeating) {
        if (CString why = WriteHeatingListings(session, stage.Folder()); !why.IsEmpty()) return Fail(why);
      } else if (net == NetSanitary) {
        if (int rc = ListSizedSections(stage.Folder())) return rc;
      } else if (net == NetSewerage) {
        if (CString why = WriteSewerageListing(session, stage.Folder()); !why.IsEmpty()) return Fail(why);
      }
      if (errors > 0 && status == 0) status = kNotSized;
    }
    if (run.asd && calculated) {
      // The scheme page's material export under its default name.
      const CString asd = stage.File((module->DefaultAsdName() + L".asd").GetString());
      CString why;
      AfxSetBatchLogSink(StepLine);
      const bool exported = module->ExportMaterialAsd(asd, why);
      BatchLogLines::Restore();
      if (!exported) return Fail(L"the bill of quantities was not exported: " + why);
      Say(L"Stückliste: " + FileName(asd));
    }
  }
  if (!HostBridgeInterface::saveDbToDwg(medium->extension, drawing))
    return Fail(L"cannot save the drawing: " + HostBridgeInterface::lastError());
  Say(L"Zeichnung: " + FileName(drawing));
  return status;
}

}  // namespace

int RunProjectSchemeCommand(int argc, char** argv) {
  Run run;
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--workflow" || arg == "--net") {
      if (++i >= argc) {
        std::fprintf(stderr, "vxbatch: %s takes a value\n", arg.c_str());
        return 2;
      }
      if (arg == "--workflow") {
        run.project = CString(afx::NarrowToWide(argv[i]).c_str());
        continue;
      }
      const std::string v = argv[i];
      run.net = v == "heating"    ? NetHeating
                : v == "potable"  ? NetSanitary
                : v == "gas"      ? NetGas
                : v == "sewerage" ? NetSewerage
                                  : NetNone;
      if (run.net == NetNone) {
        std::fprintf(stderr, "vxbatch: with --workflow, --net takes heating, potable, gas or sewerage, not %s\n",
                     argv[i]);
        return 2;
      }
      continue;
    }
    if (arg == "--calculate") {
      run.calculate = true;
      continue;
    }
    if (arg == "--asd") {
      run.asd = run.calculate = true;
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "vxbatch: unknown option of scheme: %s\n", arg.c_str());
      return 2;
    }
    args.push_back(arg);
  }
  if (run.project.IsEmpty() || args.empty() || args.size() > 2) {
    std::fprintf(stderr,
                 "vxbatch: scheme --workflow takes a project tree, an optional .scheme file and an output "
                 "folder\n");
    return 2;
  }
  if (args.size() == 2) run.scheme = CString(afx::NarrowToWide(args[0].c_str()).c_str());
  run.out = CString(afx::NarrowToWide(args.back().c_str()).c_str());
  CString error = CheckInputAndOutput(run.project, run.out);
  if (error.IsEmpty()) error = CheckInputFile(run.project);
  if (error.IsEmpty() && !run.scheme.IsEmpty()) error = CheckInputAndOutput(run.scheme, run.out);
  if (error.IsEmpty() && !run.scheme.IsEmpty()) error = CheckInputFile(run.scheme);
  if (!error.IsEmpty()) return Fail(error);
  OutputStage stage;
  error = stage.Begin(run.out);
  if (!error.IsEmpty()) return Fail(error);
  RemoveStageOnStopSignal(stage);
  g_shown = {stage.Folder(), run.out};
  const int ran = RunProject(run, stage);
  g_shown = {};
  const int rc = ShowRefused(ran);
  if (rc == 1) return Fail(L"nothing written into " + run.out);
  error = stage.Commit();
  if (!error.IsEmpty()) return Fail(error + L"; nothing written into " + run.out);
  Say(ran == 0 ? L"fertig: " + run.out : L"Meldungen in " + run.out + L"/errlog.txt");
  return rc;
}

}  // namespace vxbatch
