// The scheme's state (changed since drawn, drawn) and the steps every caller
// runs in one order: prepare, draw, check, calculate, label, publish.
#include <HostBridge/HostBridgeInterface.h>
#include <afx/ui/wnd.h>
#include <calcbase/ModuleTree.h>
#include <corebase/DataTree.h>

#include <memory>
#include <unordered_set>

#include "NetHeizung/NetModule.h"
#include "heatnet/KdNetHeizung2.h"
#include "KdNetTrinkw.h"
#include "gaspipe/KdNetGas.h"
#include "netframework/KdRnModuleExports.h"

// As in the elements' source: functions that call into the calculation modules are exempt from the
// sanitizer's check of dynamic types.
#define NETMOD_FOREIGN __attribute__((no_sanitize("vptr")))

namespace {

CSgFiler& Scheme() { return NetApp().Scheme(); }

CWnd* MainWindow() { return static_cast<CWnd*>(htGlobalData.mainWindow); }

// Every storey of the construction section that carries the module's storey element.
template <class F>
void ForEachModuleStorey(F f) {
  // The walk goes on from the same storey after `f` returns, so `f` must not remove it from the
  // section.
  CProElement* section = FindConstructionSection();
  for (CProElement* s = nextChild(section, kKindStorey, nullptr); s; s = nextChild(section, kKindStorey, s))
    if (StoreyExtension(s)) f(s);
}

// A Pin of 0 or less means that the symbol has no project element, and the lookup is left out.
CProElement* ElementOfSymbol(const SG::tSymbol* symbol) {
  return symbol && symbol->Pin > 0 ? htFindElement(static_cast<unsigned>(symbol->Pin)) : nullptr;
}

// The component of the first symbol of the type: its main sub-element when
// that has no component data yet, else null.
SG::tSymbol* UnsetComponent(int type, SG::tSymbolPos* where = nullptr) {
  // Null has two meanings here: no symbol of the type, or one whose component already has data.
  // `where` is filled in the second case too, and a caller that has to tell them apart must ask
  // FindSymbolOfType again.
  SG::tSymbolPos pos;
  if (!Scheme().FindSymbolOfType(type, pos)) return nullptr;
  if (where) *where = pos;
  SG::tSymbol& symbol = Scheme().GetSymbol(pos);
  auto* main = const_cast<SG::tSymbol*>(symbol.GetMainSubElem());
  return main && main->xData.IsEmpty() ? main : nullptr;
}

}  // namespace

CSchemeController& SchemeController() {
  static CSchemeController controller;
  return controller;
}

// A scheme that was never drawn, or whose last drawing failed, needs drawing even if nothing was
// modified.
bool CSchemeController::needsRedraw() const { return m_modified != 0 || m_drawn == 0; }

// A modified scheme always needs calculating; otherwise the module decides by whether it holds a
// captured network. Without a module the answer for an unmodified scheme is false.
NETMOD_FOREIGN bool CSchemeController::needsCalculation() const {
  if (m_modified) return true;
  CKdRnModuleExports* module = NetModule();
  return module && !module->isNetCaptured();
}

void CSchemeController::activateDrawing() {
  // Asked before setCurDb, because the answer decides whether the drawing still has to be
  // initialised. Asked afterwards, a new database could look like an existing one.
  const bool fresh = HostBridgeInterface::getDb(NetMedium().moduleName) == nullptr;
  HostBridgeInterface::setCurDb(NetMedium().moduleName, true);
  if (fresh) CKdUiModule::GetImplPtr()->InitSchemeDrawing();
}

// Both flags go to 0, yet needsRedraw stays true because nothing is drawn any more. The module's
// network is reset along with the drawing it was taken from.
NETMOD_FOREIGN void CSchemeController::eraseAndReset() {
  if (m_drawn) CKdUiModule::GetImplPtr()->EraseScheme(&Scheme());
  if (CKdRnModuleExports* module = NetModule()) module->resetNetwork();
  m_drawn = 0;
  m_modified = 0;
}

// An empty scheme ends this before the drawing is touched. Otherwise the scheme first takes over
// the project's names, heights and temperatures, and for heating the radiator and manifold data
// are then put into the symbols that are about to be drawn.
bool CSchemeController::prepareDrawing() {
  if (Scheme().IsEmpty()) return false;
  activateDrawing();
  RefreshAllSchemeElements(0);
  if (NetMedium().heating) ForEachModuleStorey([this](CProElement* s) { transferRadiatorData(s); });
  return true;
}

int CSchemeController::drawScheme(const SG::tSchemeDrawParams& params) {
  if (!prepareDrawing()) return 0;
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  // The old drawing is erased only after the preparation has succeeded; if that fails, the drawing
  // and m_drawn stay as they were.
  if (m_drawn) ui->EraseScheme(&Scheme());
  ui->PlaceMetersBeforeConnections(&Scheme());
  if (Scheme().Settings.DrawSheetFormat) {
    CProElement* project = ProjectElement();
    // The sheet's texts come from the project's values of the same keys, except for the trade,
    // which the application supplies.
    for (const wchar_t* key : {L"PROJEKT", L"GEWERK", L"FIRMA", L"GEZ_NAME", L"GEZ_DAT", L"BEMERKUNGEN"}) {
      const CString text = CString(key) == L"GEWERK" ? NetApp().GetTradeName() : GetNamedValue(project, key);
      ui->SetDrawingText(&Scheme(), key, text);
    }
  }
  m_drawn = ui->DrawScheme(&Scheme(), params);
  // The modified mark is cleared only after a successful drawing. After a failure m_drawn is 0, so
  // needsRedraw remains true in any case.
  if (m_drawn) m_modified = 0;
  return m_drawn;
}

// Asks for what the calculation still lacks, according to the trade. False means that a dialog was
// not completed and the calculation must not run; true also covers the case that nothing had to be
// asked.
NETMOD_FOREIGN bool CSchemeController::checkBeforeCalculation() {
  activateDrawing();
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  SG::tSchemeSettings& settings = Scheme().Settings;
  if (NetMedium().heating) {
    CKdNetHeizung2* module = HeatingModule();
    // The heat source: a boiler plant, else a gas heater.
    SG::tSymbolPos pos;
    SG::tSymbol* source = UnsetComponent(SG::SymHeatGenerator, &pos);
    // The gas heater is considered only if there is no heat generator at all. A generator that
    // already has its data also gives null above, and must not lead to a question about the
    // heater.
    if (!source && !Scheme().FindSymbolOfType(SG::SymHeatGenerator, pos))
      source = UnsetComponent(SG::SymGasWaterHeater, &pos);
    if (source) {
      if (module) {
        // The temperatures of the source's riser are handed to the module before the dialog opens.
        const SG::tStrangData& riser = Scheme().GetStrangData(pos.StrangInd);
        module->setErzeugerTemperaturen(ToHandle(source->Draw.ObjectId), riser.VLTemp, riser.RLTemp);
      }
      if (!ui->EditSymbolComponent(&Scheme(), *source, MainWindow())) return false;
      htGlobalData.projectState = 1;
    }
    if (settings.STRVSettings.Find(L"DontShowOldValves") < 0) {
      CProElement* project = ProjectElement();
      const CString valve = GetNamedValue(project, L"hkVentil"), back = GetNamedValue(project, L"hkRlv");
      // The question about old valve entries comes up only if the project or the settings still
      // hold one and it has not been switched off in STRVSettings.
      if (!valve.IsEmpty() || !back.IsEmpty() || !settings.STRV.IsEmpty()) {
        if (module) {
          module->setStrangventilAuswahl(settings.STRV);
          module->setThermostatventilAuswahl(valve, back);
        }
        // 0 stops the calculation, 2 goes on and records in the settings that the question is not
        // to come again, and another value just goes on. Without a module 1 is assumed, so the
        // calculation is not held up.
        const int choice = module ? module->chooseOldValveEntry() : 1;
        if (choice == 2) settings.STRVSettings += L":::::DontShowOldValves";
        if (choice == 0) return false;
      }
    }
    // Comes last, when the dialogs are through, so that cancelling one of them leaves the
    // radiators' valves untransferred.
    ForEachModuleStorey([this](CProElement* s) { transferRadiatorValves(s); });
    return true;
  }
  if (NetMedium().net == SG::NetSanitary) {
    SG::tSymbol* supply = UnsetComponent(SG::SymHouseConnection);
    if (supply && !Scheme().IsTessaplanSmart()) {
      if (!ui->EditSymbolComponent(&Scheme(), *supply, MainWindow())) return false;
      htGlobalData.projectState = 1;
    }
    // The entries are handed over once and then emptied, so later calculations skip this block.
    if (!settings.STRV.IsEmpty() || !settings.TSTRV.IsEmpty()) {
      if (CKdNetTrinkw* module = PotableModule()) module->setStrangventilAuswahl(settings.STRV, settings.TSTRV);
      settings.STRV.Empty();
      settings.TSTRV.Empty();
    }
    return true;
  }
  if (NetMedium().net == SG::NetGas) {
    // The main shut-off device, or the liquid-gas container when the
    // device's block name is one of liquid gas; drainage: nothing more.
    SG::tSymbolPos pos;
    if (Scheme().FindSymbolOfType(SG::SymMainShutOff, pos)) {
      if (Scheme().GetSymbol(pos).BlockName.Find(L"_FLUE_") > 0) {
        SG::tSymbolPos tank;
        // The container takes the place of the shut-off device only if the scheme has one;
        // otherwise `pos` still names the device.
        if (Scheme().FindSymbolOfType(SG::SymLiquefiedGasContainer, tank)) pos = tank;
      }
      SG::tSymbol& symbol = Scheme().GetSymbol(pos);
      auto* main = const_cast<SG::tSymbol*>(symbol.GetMainSubElem());
      // The dialog opens only for a component without data, so a second calculation does not ask
      // again.
      if (main && main->xData.IsEmpty()) {
        if (!ui->EditSymbolComponent(&Scheme(), *main, MainWindow())) return false;
        htGlobalData.projectState = 1;
      }
    }
    CProElement* project = ProjectElement();
    if (CKdNetGas* module = GasModule(); module && HasGeneralProjectData(project))
      module->setHoehenlage(static_cast<double>(GeneralProjectValue(project)));
    return true;
  }
  return true;
}

// The network is reset before the check, so a cancelled dialog leaves none behind and
// needsCalculation stays true. After the run, success is read from whether the network was
// captured. m_modified is not cleared here; drawScheme and eraseAndReset do that.
NETMOD_FOREIGN bool CSchemeController::calculate() {
  CKdRnModuleExports* module = NetModule();
  if (!module) return false;
  module->resetNetwork();
  if (!checkBeforeCalculation()) return false;
  module->runCalculation();
  return module->isNetCaptured();
}

NETMOD_FOREIGN bool CSchemeController::runNetworkLabelling() {
  CKdRnModuleExports* module = NetModule();
  return module && module->runLabelling();
}

// Takes the data of each radiator and manifold from its project element into its symbol. Symbols
// without an element, and other types, stay as they are.
NETMOD_FOREIGN void CSchemeController::transferRadiatorData(CProElement* storey) {
  CElexGeschoss* x = StoreyExtension(storey);
  auto* host = dynamic_cast<COrNetHeizung*>(&HostModule());
  if (!x || !host) return;
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  CSymbolPtrArray& symbols = ui->CollectStoreySymbols(x->storey);
  for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
    SG::tSymbol* symbol = symbols[i];
    CProElement* element = ElementOfSymbol(symbol);
    if (!element) continue;
    if (symbol->Is(SG::SymRadiator)) {
      // The node tree belongs to the caller, so it is deleted here once the symbol has taken its
      // data. A null tree leaves the symbol's data alone.
      std::unique_ptr<CNode> tree(host->getRadiatorNode(element));
      if (tree) ui->SetRadiatorDataFromNode(*symbol, tree.get());
    } else if (symbol->Is(SG::SymFHManifold)) {
      std::unique_ptr<CNode> tree(host->getManifoldNode(element));
      if (tree) ui->SetManifoldDataFromNode(*symbol, tree.get());
    }
  }
}

NETMOD_FOREIGN void CSchemeController::transferRadiatorValves(CProElement* storey) {
  CElexGeschoss* x = StoreyExtension(storey);
  CKdNetHeizung2* module = HeatingModule();
  if (!x || !module) return;
  CSymbolPtrArray& symbols = CKdUiModule::GetImplPtr()->CollectStoreySymbols(x->storey);
  for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
    SG::tSymbol* symbol = symbols[i];
    CProElement* element = ElementOfSymbol(symbol);
    if (!element || !symbol->Is(SG::SymRadiator)) continue;
    CString values[2];
    bool given[2] = {false, false}, any = false;
    const uint32_t codes[2] = {kAttrRadiatorValve, kAttrReturnValve};
    for (int k = 0; k < 2; ++k) {
      // The attribute is first read as a number; if that is not 0, its text is not used and the
      // valve counts as not given.
      if (GetIntAttr(element, codes[k], 0) != 0) continue;
      values[k] = GetTextAttr(element, codes[k]);
      given[k] = !values[k].IsEmpty();
      any = any || given[k];
    }
    // The module is called if at least one valve is given, and the other one is passed as an empty
    // text. A radiator with neither is left out.
    if (any)
      module->setHeizkoerperArmaturen(ToHandle(symbol->Draw.ObjectId), given[0] ? values[0] : CString(),
                                      given[1] ? values[1] : CString());
  }
}

// ---- reports

CString ReportListText(const CString& report) {
  CString text = report;
  text.Replace(L"\r\n", L"\n");
  // From the second break on: a break within 32 characters of the previous one becomes a blank.
  int previous = text.Find(L'\n');
  for (int at = previous < 0 ? -1 : text.Find(L'\n', previous + 1); at >= 0; at = text.Find(L'\n', at + 1)) {
    if (at - previous < 32) {
      text.SetAt(at, L' ');
    } else {
      previous = at;
    }
  }
  // Runs of blanks end as one blank.
  for (int at = text.Find(L"  "); at >= 0; at = text.Find(L"  "))
    text.Delete(at, text.Mid(at, 8) == L"        " ? 7 : 1);
  // Only the first break directly after a comma is joined to its line.
  const int comma = text.Find(L",\n");
  if (comma >= 0) text.SetAt(comma + 1, L' ');
  text.TrimRight(L" \n");
  return text;
}

namespace {
// Holds the addresses of the report infos that exist now. The desktop keeps them as plain
// pointers, and Living compares such a pointer with this set without reading through it.
std::unordered_set<const void*>& LivingReportInfos() {
  static std::unordered_set<const void*> living;
  return living;
}
}  // namespace

COrRnReportExt::COrRnReportExt(int index) : reportIndex(index) { LivingReportInfos().insert(this); }
// A copy has its own address and must be entered too, or Living would not know it. Each
// constructor enters, the destructor takes out.
COrRnReportExt::COrRnReportExt(const COrRnReportExt& other)
    : CAusPageInfo(other), position(other.position), element(other.element), reportIndex(other.reportIndex) {
  LivingReportInfos().insert(this);
}
COrRnReportExt::~COrRnReportExt() { LivingReportInfos().erase(this); }
// Null for a pointer whose info has been destroyed. The pointer must be the address of the
// COrRnReportExt itself, since that is what the constructors enter.
COrRnReportExt* COrRnReportExt::Living(const void* pointer) {
  return LivingReportInfos().count(pointer) ? static_cast<COrRnReportExt*>(const_cast<void*>(pointer)) : nullptr;
}

// Takes over `info`, which may be null. For a kind other than 1 or 2 nothing is published and the
// info is deleted on return.
void PublishReportText(int kind, const CString& report, COrRnReportExt* info) {
  std::unique_ptr<COrRnReportExt> owned(info);
  if (kind != 1 && kind != 2) return;
  const CString text = ReportListText(report);
  CNetSchemeModule::Published published;
  published.kind = kind;
  published.text = text;
  if (owned) {
    published.storey = owned->position.StoreyInd;
    published.strang = owned->position.StrangInd;
    published.side = owned->position.Side;
    published.symbol = owned->position.Id;
    published.elementId = owned->element ? owned->element->GetId() : 0;
  }
  // Added before the message is sent, because the message carries the list's size as its number:
  // the first report gets 1.
  SchemeController().m_published.push_back(published);
  // The desktop's lists: its kind 2 is the error list, 1 the warnings.
  CProElement* element = owned ? owned->element : nullptr;
  // The element is read from the info beforehand, as release() gives the info away in this call. A
  // report without an element is attached to the building. The kinds are swapped: report kind 1
  // goes out as 2, and 2 as 1.
  htAddMessage(NetMedium().moduleNumber, element ? element : FindBuilding(), kind == 1 ? 2 : 1, text, owned.release(),
               static_cast<int>(SchemeController().published().size()));
}

NETMOD_FOREIGN void CSchemeController::publishReports() {
  // Cleared even if there is no module, so that no reports of an earlier calculation remain in the
  // list.
  m_published.clear();
  CKdRnModuleExports* module = NetModule();
  if (!module) return;
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  const auto& reports = module->reports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const KdRnModule::tReport& report = reports[i];
    auto* info = new COrRnReportExt(static_cast<int>(i));
    // Without a component the report takes the position of the first flow path part that has a
    // symbol in the scheme, and no element. With a component it gets both. If no symbol is found,
    // the report is still published, with the info's initial position.
    if (report.componentId.IsEmpty()) {
      for (INT_PTR k = 0; k < report.flowPathIds.GetSize(); ++k) {
        if (SG::tSymbol* symbol = ui->FindSymbolByObjectId(&Scheme(), ToObjectId(report.flowPathIds[k]))) {
          info->position = symbol->Draw.Pos;
          break;
        }
      }
    } else if (SG::tSymbol* symbol = ui->FindSymbolByObjectId(&Scheme(), ToObjectId(report.componentId))) {
      info->position = symbol->Draw.Pos;
      info->element = ElementOfSymbol(symbol);
    }
    PublishReportText(report.kind, report.text, info);
  }
}
