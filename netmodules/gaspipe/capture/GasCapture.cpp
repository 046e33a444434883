// The gas class registry with the plausibility check of the block-name mapper, and the capture
// driver: the steps of a capture in their order, stopping at the first that fails.
#include "gaspipe/GasCapture.h"

#include <memory>

#include <afx/object.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasSettings.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetRohr.h"

namespace {

// Sets up the gas classes for the framework and runs a capture of the current gas container.
// RegisterGasClasses fills the shared class registry and hands GasPlausibilityCheck to the
// block-name mapper; that check creates its probe objects from the same registry, so registration
// has to come first. CaptureGasNetwork clears the container, then sends it through a table of
// member functions, each working on what the earlier ones left in it. An observer set through
// GasCaptureStepScope hears the result of each step that runs.
CADWrapper* Cad() { return CadInterface::Get(); }

// The gas classes in the order of the registry.
constexpr const char* kGasClasses[] = {
    "vxGasVerbraucher", "vxGasZaehler",     "vxGasAbzweig",   "vxGasDoppelabzweig", "vxGasRichtungsaenderung",
    "vxGasRohr",        "vxGasUebergang",   "vxGasEingang",   "vxGasAusgang",       "vxGasDruckregler",
    "vxGasGS",          "vxGasHAE",         "vxGasTAE",       "vxGasHahn",          "vxGasApparat",
    "vxGasSchieber",    "vxGasTeilstrecke", "vxGasFliessweg", "vxGasAnlage",        "vxGasNetContainer"};

// The report of a capture that has no layers (or systems) to look on.
void ReportNoLayers(vxNetContainer& container) {
  const bool revit = IsRevitHost();
  const CString what = ModuleTranslate(revit ? L"Systeme" : L"Layer");
  CString text;
  text.Format(ModuleTranslate(L"Die automatische Ermittlung der %s ist fehlgeschlagen.\nAbhilfe 1: Manuelle Zuweisung "
                              L"der zu erfassenden %s im Konfigurationsdialog"),
              what.GetString(), what.GetString());
  // The second remedy concerns system classes, so it is added only under Revit; other hosts get
  // the first one alone.
  if (revit)
    text += ModuleTranslate(
        L"\nAbhilfe 2: Ändern Sie im Systemklassendialog den Vexaro-Berechnungstypen zu dem "
        L"entsprechenden Mediumstypen um.");
  ReportTo(container.getReports(), kReportError, kLevelFirst, ModuleTranslate(L"Erfassung wurde abgebrochen."), text,
           {});
}

// Returns a reference to the pointer itself, so that the scope class can set the slot and
// CaptureGasNetwork can read it. Null, the initial value, means that nobody listens.
GasStepObserver*& StepSlot() {
  static GasStepObserver* observer = nullptr;
  return observer;
}

}  // namespace

GasCaptureStepScope::GasCaptureStepScope(GasStepObserver& observer) : vxHookScope(StepSlot(), observer) {}

bool RegisterGasClasses() {
  vxNetClassRegistry& registry = GetNetClassRegistry();
  // A filled registry ends the call with success, so repeated calls register no prototype twice.
  // The class names and the plausibility function below are therefore set only by the call that
  // finds the registry empty.
  if (!registry.isEmpty()) return true;
  registry.blockPattern = CString(L"P[1-9]*,G*").MakeUpper();
  // Each gas class that the module holds; a class not built into it is left out.
  for (const char* name : kGasClasses)
    if (const CRuntimeClass* cls = CRuntimeClass::FromName(name); cls && cls->m_pfnCreateObject)
      registry.registerPrototype(cls->CreateObject());
  // The framework's intermediate classes, which older records and technical data may name.
  for (CObject* prototype :
       std::initializer_list<CObject*>{new vxNetRohr, new vxNetRichtungsaenderung, new vxNetUebergang, new vxNetAbzweig,
                                       new vxNetDoppelabzweig, new vxNetEingang, new vxNetAusgang, new vxNetEndbauteil,
                                       new vxNetBauteil, new vxNetTeilstrecke, new vxNetFliessweg, new vxNetAnlage})
    registry.registerPrototype(prototype);
  registry.rohrClass = L"vxGasRohr";
  registry.teilstreckeClass = L"vxGasTeilstrecke";
  registry.fliesswegClass = L"vxGasFliessweg";
  registry.anlageClass = L"vxGasAnlage";
  registry.hausanschlussClass = L"vxGasHAE";
  registry.containerClass = L"vxGasNetContainer";
  // The further class stays empty: components of no technical data are made as the plain base.
  CBlockNameMapper::setPlausibilityFunc(CADWrapper::MODULE_GAS, GasPlausibilityCheck);
  return true;
}

// Builds a throwaway component of the proposed class on the block and lets it judge its own
// connections. Returns 1 when no expected connection is left open, 0 otherwise; out is written
// only in the case of open connections.
int GasPlausibilityCheck(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out) {
  CObject* made = GetNetClassRegistry().createObject(in.typ);
  std::unique_ptr<vxNetBauteil> probe(dynamic_cast<vxNetBauteil*>(made));
  if (!probe) {
    // The cast failed, so the unique_ptr does not own the object and it is deleted here. For a
    // class the registry could not create, made is null and the delete does nothing.
    delete made;
    return 0;
  }
  probe->setId(in.handle);
  probe->readAnschluesse(true);
  if (probe->getExpectedOpenConnections(probe->getAnschlussCount()) > 0) {
    // The test above asks what is still open after the connections found; this asks with a count
    // of 0, which gives the caller the full expectation and not the remainder.
    out.expectedConnections = probe->getExpectedOpenConnections(0);
    return 0;
  }
  return 1;
}

// Stricter than IsGasNetCaptured, which looks at the net state alone: here at least one
// installation must exist too.
bool CheckGasCaptureComplete() {
  const vxNetContainer* container = GetCurrentNetContainer();
  return container && container->getNetState() > 5 && !container->getAnlagenArray().IsEmpty();
}

bool CaptureGasNetwork() {
  vxGasNetContainer* container = GetGasNetContainer();
  CADWrapper* cad = Cad();
  if (!container || !cad) return false;
  cad->eraseReportSymbols();
  container->clearReports();
  // Taken back before any work and set again only at the very end, so a capture that stops halfway
  // leaves the network marked as not calculated.
  container->setCalculated(false);
  CheckDrawingType();
  // The container's distance is multiplied by the drawing unit: a distance of 2 with a unit factor
  // of 0.5 gives a tolerance of 1. It is set before the steps run, since it is shared by the
  // vxNetContainer class and not passed to them.
  vxNetContainer::setPointTolerance(container->getDistance() * cad->getDrawingUnit(false));
  container->clear();
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (wait) wait->Show(ModuleTranslate(L"Netzbauteile werden erstellt... "), 0);
  container->updateLayerDefaults();
  // Shared exit for failures once the wait message may be showing: hides it and yields the false
  // that the capture returns.
  const auto stop = [wait] {
    if (wait) wait->Hide();
    return false;
  };
  if (!container->hasLayers()) {
    ReportNoLayers(*container);
    return stop();
  }
  struct Step {
    const char* name;
    bool (vxGasNetContainer::*run)();
  };
  // The order matters: components need the collected handles, sections need connected components,
  // and flow paths and installations build on the sections. The names go to the observer only.
  static constexpr Step kSteps[] = {{"elements on the layers", &vxGasNetContainer::collectHandles},
                                    {"components", &vxGasNetContainer::captureBauteile},
                                    {"cleaning", &vxGasNetContainer::cleanComponents},
                                    {"pipe material", &vxGasNetContainer::determinePipeMaterial},
                                    {"connections", &vxGasNetContainer::connectBauteile},
                                    {"sections", &vxGasNetContainer::buildSections},
                                    {"flow paths", &vxGasNetContainer::buildFliesswege},
                                    {"installations", &vxGasNetContainer::buildAnlagen},
                                    {"numbering", &vxGasNetContainer::numberNetwork}};
  for (const Step& step : kSteps) {
    const bool done = (container->*step.run)();
    // The observer is told before the result is acted on, so it also hears of the step that
    // failed, with done false.
    if (GasStepObserver* observer = StepSlot()) observer->stepDone(step.name, done);
    if (!done) return stop();
  }
  // The design values of a drawing made elsewhere, once the report list is the capture's last.
  TakeGasDesignAttributes(*container);
  if (wait) wait->Hide();
  container->setCalculated(true);
  return true;
}
