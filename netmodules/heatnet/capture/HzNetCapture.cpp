// The capture of the heating network: the component stage with its failure reports, the
// capture command with the recapture question and the report stages, the guard of the commands
// that need a captured network, the recalculation and the pipe-material check.
#include <cmath>
#include <typeinfo>

#include <afx/ui/winuser.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/HzCalculation.h"

namespace {

constexpr int kHandedOver = 5000;  // the report dialog's end code when it handed over to the host

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return TranslateModuleText(text); }
// Net kind 1 picks the cooling side: the version key VERSION_KAELTE and the report list
// MODULE_KUEHLUNG; any other kind counts as heating.
bool Cooling() { return GetHzNetKind() == 1; }

// Returns false in every case, so that a stage can report and leave in one statement. Title and
// text are translated here, so callers pass the untranslated text.
bool Fail(const wchar_t* title, const wchar_t* text) {
  ReportTo(kReportError, kLevelFirst, T(title), T(text));
  return false;
}

// The user picks the elements with a window; false when nothing was picked.
bool PickElements(CADWrapper& cad, CHzKonfiguration& c, const CStringList& layers) {
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Hide();
  bool picked = false;
  {
    CProjectTransaction transaction(kTransactionCommit, true);
    cad.printMessage(T(L"Bauteile mit Fenster wählen:"));
    picked = cad.selectObjectsOnLayers(CString(), c.selectedElements, layers, T(L"Bauteile mit Fenster wählen:"));
    transaction.end(kTransactionCommit, 1);
  }
  if (wait) wait->Show();
  // A selection that was confirmed but holds no element counts as nothing picked.
  return picked && c.selectedElements.GetSize() > 0;
}

// The reports of the stage shown to the user; false when the dialog handed over to the host.
bool ShowStageReports(CWaitMessage* wait) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net || net->getReports()->getSeverity() == 0) return true;
  if (wait) wait->Hide();
  const int answer = net->getReports()->editReports(0, nullptr, CString(), nullptr, nullptr);
  if (wait) wait->Show();
  return answer != kHandedOver;
}

// Returns a reference to the pointer, so that the scope object can write the same slot
// UpdateHzReportList reads. Null means nobody observes.
HzReportObserver*& ObserverSlot() {
  static HzReportObserver* observer = nullptr;
  return observer;
}

}  // namespace

// The slot holds a plain pointer, so the observer must outlive its time there; HzCaptureForBatch
// therefore declares its observer before the scope.
HzReportObserverScope::HzReportObserverScope(HzReportObserver& observer) : vxHookScope(ObserverSlot(), observer) {}

// Starts from nothing: old network and pool go first, and an empty network is set before the first
// check that can fail, so that the caller finds a report list to show even after a false return.
bool CaptureHzComponents() {
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = Cad();
  // Reset before anything can fail, so that a broken-off capture doesn't pass for a captured
  // network in EnsureHzNetCaptured.
  if (c) c->netState = 0;
  if (cad) {
    cad->eraseReportSymbols();
    cad->updateDisplay();
  }
  // The network goes before the pool whose components it was built on; keep this order.
  SetHzNetwork(nullptr);
  DeleteModuleComponentPool();
  RenewModuleComponentPool();
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  if (!c || !cad) return Fail(L"Berechnung wurde abgebrochen", L"Die Erfassung wurde wegen Fehlern abgebrochen.");
  cad->getDrawingUnit(false);
  CStringList layers;
  c->getNetLayers(layers);
  ClassifyHzFlowLayer(CString(), true);
  GetHzManufacturerSystems().Load();

  // A selection left from an earlier capture is used again without a question; only an empty one
  // leads here.
  if (c->captureAllComponents == 0 && c->selectedElements.GetSize() == 0) {
    const int answer = ShowModuleMessageBox(
        T(L"Eine zuvor gewählte Auswahl der zur Berechnung berücksichtigten\nBauteile kann nicht rekonstruiert werden "
          L"oder ist leer.\n\nMöchten Sie alle gezeichneten Bauteile in die Berechnung aufnehmen?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    // Yes switches the configuration to all components, No lets the user pick. Cancel makes the
    // left side of the || true, so PickElements isn't called and the capture ends, as it does
    // after an empty pick.
    if (answer == IDYES) {
      c->captureAllComponents = 1;
    } else if (answer != IDNO || !PickElements(*cad, *c, layers)) {
      return Fail(L"Berechnung wurde abgebrochen.", L"");
    }
  }
  // A separate if and not an else, because the answer Yes above has just set the flag and must
  // reach this branch. The old selection is replaced by all objects on the net layers.
  if (c->captureAllComponents == 1) {
    c->selectedElements.RemoveAll();
    if (!cad->getModelSpaceObjectsOnLayers(layers, c->selectedElements)) {
      c->selectedElements.RemoveAll();
      if (IsRevitHost())
        return Fail(L"Keine Objekte auf angegebenen Layern.",
                    L"Die angegebenen Systeme für die Rodevuzeerfassung sind leer.\n\nStellen Sie die Systeme, auf "
                    L"denen Sie das Rodevuze erstellt haben,\n in der Konfiguration richtig ein.");
      return Fail(L"Keine Objekte auf angegebenen Layern.",
                  L"Die angegebenen Layer für die Rodevuzeerfassung sind leer.\n\nStellen Sie die Layer, auf denen Sie "
                  L"das Rodevuze erstellt haben,\n in der Konfiguration richtig ein.");
    }
  }

  vxNetBauteilPool* pool = ModuleComponentPool();
  // 0 is a failure and -1 a break by the user, each with its own report; connectBauteile below
  // uses the same two values.
  const int filled = pool->fillFromDrawing(c->selectedElements);
  if (filled == 0) return Fail(L"Berechnung wurde abgebrochen", L"Die Erfassung wurde wegen Fehlern abgebrochen.");
  if (filled == -1) return Fail(L"Abbruch durch Benutzer", L"Die Erfassung wurde durch den Benutzer abgebrochen.");
  // Needs the filled pool, and runs before connecting so that values and partner links from block
  // attributes are already in the components.
  TakeHzDesignAttributes(*pool);
  CHzRodevuze* net = GetHzNetwork();
  // Without a heat source the network has nothing to size from: said before the connection checks.
  bool source = false;
  const vxNetBauteilArray& parts = pool->getBauteile();
  for (INT_PTR i = 0; i < parts.GetSize() && !source; ++i) {
    const int type = parts[i]->getTypeCode();
    source = type == HZ_ERZEUGER || type == HZ_STRANGEINGANG || type == HZ_ENTHALPIEUEBERTRAGER;
  }
  // Only reported, without leaving: the steps below still run, so the user gets their reports
  // together with this one.
  if (!source && net)
    ReportTo(
        kReportError, kLevelFirst, T(L"Fehlender Wärmeerzeuger"),
        T(L"Die erfassten Bauteile enthalten keinen Wärmeerzeuger (Kessel, Wärmepumpe: z.B. Block HZ_KESSEL), keine "
          L"Systemtrennung und keinen Teilnetzeingang: das Netz hat keine Quelle und kann nicht berechnet werden."),
        {});
  net->setConnectionFrames();
  if (!net->createVirtualBauteile())
    return Fail(L"Berechnung wurde abgebrochen", L"Virtuelle Bauteile konnten nicht erzeugt werden.");
  const int connected = pool->connectBauteile();
  if (connected == 0) return Fail(L"Berechnung wurde abgebrochen", L"Das Verbinden wurde wegen Fehlern abgebrochen.");
  if (connected == -1) return Fail(L"Abbruch durch Benutzer", L"Das Verbinden wurde durch den Benutzer abgebrochen.");
  if (pool->getCount() == 0)
    return Fail(L"Berechnung wurde abgebrochen", L"Es konnten keine Netzbauteile erfasst werden.");
  return true;
}

// Sorted first, so that observer and host list get the same order. The observer is skipped without
// a network, while the host's list is still updated, with null.
void UpdateHzReportList(ReportStage stage) {
  CHzRodevuze* net = GetHzNetwork();
  vxReportUtil* reports = net ? net->getReports() : nullptr;
  if (reports) reports->sortReports();
  if (HzReportObserver* observer = ObserverSlot(); reports && observer) observer->seeReports(stage, *reports);
  if (CADWrapper* cad = Cad())
    cad->updateReportList(Cooling() ? CADWrapper::MODULE_KUEHLUNG : CADWrapper::MODULE_HEIZUNG, stage, reports);
}

// True doesn't mean that a new capture ran: with netState at 1 or more, a pool present and the
// user denying changes, the existing network is kept and no stage reports are made.
bool CaptureHzNetwork() {
  CADWrapper* cad = Cad();
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!cad || !c) return false;
  cad->eraseReportSymbols();
  cad->updateDisplay();
  if (!ConfirmDrawingVersionUpgrade(Cooling() ? L"VERSION_KAELTE" : L"VERSION_HEIZUNG", GetModuleTitle(), 17.0,
                                    CArray<DrawingVersionNote>()))
    return false;
  c->checkDrawingType();
  // The question makes sense only with something to keep; without a state above 0 or without a
  // pool the capture runs unasked.
  if (c->netState <= 0 || !ModuleComponentPool()) {
    c->netState = 0;
  } else if (ShowModuleMessageBox(T(L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?"),
                                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
    c->netState = 0;
  }
  if (c->netState >= 1) return true;

  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(T(L"Bauteile erfassen..."), 0);
  bool captured = CaptureHzComponents();
  // Called even when the capture failed, since the reports then tell why. Handing over to the host
  // turns a successful stage into a failed one.
  if (!ShowStageReports(wait)) captured = false;
  // Must come before the network is dropped below, because the reports are read from the current
  // network.
  UpdateHzReportList(kComponentReports);
  if (!captured || !GetHzNetwork()) {
    if (wait) wait->Hide();
    SetHzNetwork(nullptr);
    return false;
  }

  if (wait) wait->SetText(T(L"Geometrie des Netzes wird analysiert..."));
  CHzRodevuze* net = GetHzNetwork();
  bool built = net->build();
  if (!ShowStageReports(wait)) built = false;
  UpdateHzReportList(kSectionReports);
  // Emptied once they are passed on, so that the list after the pipe-material check doesn't repeat
  // them.
  net->getReports()->removeReports(nullptr);
  if (!built) {
    // An editorless host keeps network and pool after a failed build, so that HzCaptureForBatch
    // can still count and list what was found.
    if (cad->getHostKind() != HostKind::Editorless) {
      SetHzNetwork(nullptr);
      DeleteModuleComponentPool();
    }
    if (wait) wait->Hide();
    cad->updateDisplay();
    return false;
  }
  if (!CheckHzPipeMaterials()) {
    if (wait) wait->Hide();
    net->getReports()->editReports(0, nullptr, CString(), nullptr, nullptr);
    UpdateHzReportList(kSectionReports);
    net->getReports()->removeReports(nullptr);
    return false;
  }
  // Values above 1 fall to 1, the lowest that EnsureHzNetCaptured accepts; 0 stays 0, so the next
  // call captures again.
  if (c->netState > 1) c->netState = 1;
  if (wait) wait->Hide();
  return true;
}

// A network already captured is accepted without a question. The guard lives until the return and
// so covers the whole capture, including its dialogs.
bool EnsureHzNetCaptured(CWnd* window) {
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (c && c->netState >= 1) return true;
  if (ShowModuleMessageBox(T(L"Für diesen Vorgang muss das Netz zunächst erfasst werden.\nSoll die Erfassung jetzt "
                             L"gestartet werden?"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  CDrawingInteractionGuard guard(window);
  return CaptureHzNetwork();
}

void HzNetworkCalculation::calculate() { CalculateNetwork(); }

// True means only that the calculation ran; its errors are found in the reports. Without a
// calculation object given, the plain one on the stack is used.
bool RecalculateHzNetwork(HzNetworkCalculation* calculation) {
  if (!CaptureHzNetwork()) return false;
  // Needed for a network that was kept: with netState 2, CaptureHzNetwork returns early and leaves
  // the 2, which is lowered here before calculating.
  if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 1) c->netState = 1;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(T(L"Das Rodevuze wird berechnet.\nBitte warten..."), 0);
  HzNetworkCalculation own;
  (calculation ? calculation : &own)->calculate();
  if (wait) wait->SetProzent(100);
  UpdateHzReportList(kCalculationReports);
  if (wait) wait->Hide();
  return true;
}

bool CheckHzPipeMaterials() {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return true;
  bool ok = true;
  // Goes on after a failure, so that each installation without a pipe material gets its own
  // report.
  for (vxNetAnlage* installation : net->getAnlagen())
    if (!CheckAnlagePipeMaterial(installation)) ok = false;
  return ok;
}

// Stops at the first section whose pipe has no pipe system, which gives at most one report per
// installation. No installation counts as passed.
bool CheckAnlagePipeMaterial(vxNetAnlage* installation) {
  if (!installation) return true;
  // Marks may remain from an earlier walk and would make the loop below skip sections unchecked.
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) s->setMarked(false);
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    if (s->isMarked()) continue;
    s->setMarked(true);
    // One pipe stands for its section, the one findLastBauteilByType returns; a section without a
    // pipe is passed over.
    const vxNetBauteil* pipe = s->findLastBauteilByType(HZ_ROHR);
    // Only a pipe of the heating pipe class knows its pipe material; the plain frame does not.
    if (!pipe || typeid(*pipe) == typeid(HzBauteilFrame) || pipe->getRohrSystem()) continue;
    const CHzKonfiguration* c = GetHzKonfiguration();
    const CString key = c ? c->defaultRigidPipeSystem : CString();
    // Five fields split at '#': the manufacturer data set first, the pipe system fourth.
    CString maker, system;
    // With "M#1#2#R#3", field 0 gives maker "M" and field 3 gives system "R". An empty key passes
    // once and leaves both empty; a key with fewer than four fields leaves the system empty.
    for (int start = 0, field = 0; start <= key.GetLength() && field < 5; ++field) {
      int end = key.Find(L'#', start);
      if (end < 0) end = key.GetLength();
      if (field == 0) maker = key.Mid(start, end - start);
      if (field == 3) system = key.Mid(start, end - start);
      start = end + 1;
    }
    CString text = T(L"Es konnte kein Rohrmaterial ermittelt werden.") + L"\n";
    if (maker.IsEmpty()) {
      text += T(L"Bitte prüfen Sie, ob der verwendete Herstellerdatensatz installiert ist.");
    } else {
      // The numbered marks are replaced as a whole, digit included, so a translation may name
      // maker and system in either order.
      CString hint =
          T(L"Bitte prüfen Sie, ob der Herstellerdatensatz \"1!%s\" mit dem Rohrsystem \"2!%s\" "
            L"installiert ist.");
      hint.Replace(L"1!%s", maker);
      hint.Replace(L"2!%s", system);
      text += hint;
    }
    ReportTo(kReportError, kLevelSecond, T(L"Rohrmaterial nicht gefunden!"), text, {.installation = installation},
             true);
    return false;
  }
  return true;
}
