// The component stage of the capture: which drawing elements take part, the
// new pool and container, virtual components and connections.
#include "potablenet/CaptureSelection.h"

#include <afx/ui/winuser.h>

#include <cmath>

#include <corebase/WaitMessage.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/TwStrangausgang.h"
#include "potablenet/C1988Config.h"
#include <netframework/NetApplication.h>
#include "potablenet/PotableModule.h"

namespace {

// Every failure of the stage: one error of level 1 without location.
bool Fail(const wchar_t* title, const wchar_t* text) {
  // Without a container the error is dropped, but the result is still false, so callers can leave
  // with `return Fail(...)` in either case.
  if (vxNetContainer* container = GetNetContainer())
    ReportTo(&container->getReports(), kReportError, kLevelFirst, Translate(title), Translate(text), {});
  return false;
}

// The user picks the elements with a window; false when nothing was picked.
bool PickElements(CADWrapper* cad, C1988Config& settings, const CStringList& layers) {
  CProjectTransaction transaction(kTransactionCommit, true);
  CDrawingInteractionGuard guard(GetWaitMessage());
  cad->printMessage(Translate(L"Bauteile mit Fenster wählen:"));
  const bool picked = cad->selectObjectsOnLayers(CString(), settings.chosenComponents, layers,
                                                 Translate(L"Bauteile mit Fenster wählen:"));
  // Ended the same way whether or not anything was picked; the outcome is judged only afterwards.
  transaction.end(kTransactionCommit, 1);
  // A selection that reports success but leaves the list empty also counts as nothing picked.
  return picked && settings.chosenComponents.GetSize() > 0;
}

// The DN that the host gives for an element's group becomes the component's.
void ApplyGroupDimensions(const vxNetBauteilArray& components, bool fixed) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* component = components[i];
    const vxNetBauteil::ProjektProperties* properties = component->getProjektProperties(false);
    // Components without a project number, properties or DN text keep the dimension they already
    // have.
    if (!component->hasProjektNumber() || !properties || properties->dn.IsEmpty()) continue;
    // _wtoi takes the leading whole number: "25" gives 25, and text that does not start with a
    // number gives 0.
    component->getDimension().DN = _wtoi(properties->dn);
    // Written in both cases, so a false `fixed` also clears a mark set earlier.
    component->getDimension().set = fixed;
  }
}

// The longest a pipe may be, in metres: no section of a building's network comes near it.
constexpr double kLongestPipe = 10000.0;

CString PointText(const vxBasePoint3d& p) {
  CString text;
  // Up to ten significant digits without trailing zeros: 12.5 stays "12.5" and 1234567.891 is
  // still written in full.
  text.Format(L"(%.10g, %.10g, %.10g)", p.x, p.y, p.z);
  return text;
}

// A pipe whose length is not finite or longer than any section can be is refused with an error
// that names it and its two ends; false when one was found, and the network is then not sized.
bool CheckPipeLengths(const vxNetBauteilArray& components) {
  // The loop runs on after a bad pipe, so one capture reports all of them.
  bool sound = true;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* pipe = components[i];
    if (!pipe || !pipe->isRohr()) continue;
    const double length = pipe->getLength();
    // The limit itself passes: 10000 m is accepted, 10000.5 m is refused. NaN and positive
    // infinity would fail the comparison anyway; negative infinity would pass it, which is why
    // isfinite is needed.
    if (std::isfinite(length) && length <= kLongestPipe) continue;
    vxBasePoint3d from = pipe->getFirstConnectionPoint(), to = pipe->getSecondConnectionPoint();
    vxBasePoint3dArray points;
    // A polyline with at least two points is named by its first and last point instead of its
    // connection points.
    if (pipe->isPolyline() && pipe->getPolylinePoints(points) >= 2) {
      from = points[0];
      to = points[points.GetSize() - 1];
    }
    CString text;
    // The translated text is the format string, so a translation must keep the three %s and two %g
    // in this order. The PointText temporaries live until the call ends, which keeps their
    // pointers valid.
    text.Format(Translate(L"Rohr %s von %s bis %s: die Länge %g m ist nicht endlich oder länger als %g m; das Netz "
                          L"wird mit diesem Rohr nicht berechnet."),
                pipe->getId().GetString(), PointText(from).GetString(), PointText(to).GetString(), length,
                kLongestPipe);
    if (vxNetContainer* container = GetNetContainer())
      ReportTo(&container->getReports(), kReportError, kLevelFirst, Translate(L"Unzulässige Rohrlänge"), text,
               {.component = pipe}, true);
    sound = false;
  }
  return sound;
}

}  // namespace

CString GetLinkedSubnetStartId(const vxNetBauteil* end) {
  // dynamic_cast gives null for a null `end` as well as for any other kind of component, so both
  // answer an empty string.
  const auto* outlet = dynamic_cast<const TwStrangausgang*>(end);
  return outlet ? outlet->getLinkedStartId() : CString();
}

bool SelectAndCaptureComponents() {
  C1988Config* settings = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  // Comes before the check below, so a run that stops there has already renewed the network.
  RenewModuleNetwork();
  if (!settings || !cad)
    return Fail(L"Berechnung wurde abgebrochen", L"Die Erfassung wurde wegen Fehlern abgebrochen.");
  settings->networkState = 0;
  cad->updateDisplay();
  CStringList layers;
  settings->getNetLayers(layers);
  GetManufacturerSystems().Load();

  // A stored, non-empty selection is used without asking.
  if (!settings->captureAllComponents && settings->chosenComponents.GetSize() == 0) {
    const int answer = ShowModuleMessageBox(
        Translate(L"Eine zuvor gewählte Auswahl der zur Berechnung berücksichtigten\nBauteile kann nicht rekonstruiert "
                  L"werden oder ist leer.\n\nMöchten Sie alle gezeichneten Bauteile in die Berechnung aufnehmen?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    // Yes switches to all components, No opens the window pick, and Cancel ends the stage without
    // a pick because the || below stops at its first true operand.
    if (answer == IDYES) {
      settings->captureAllComponents = 1;
    } else if (answer != IDNO || !PickElements(cad, *settings, layers)) {
      return Fail(L"Berechnung wurde abgebrochen.", L"");
    }
  }
  // Not an else branch: a Yes given just above must also arrive here to fill the list.
  if (settings->captureAllComponents) {
    settings->chosenComponents.RemoveAll();
    if (!cad->getModelSpaceObjectsOnLayers(layers, settings->chosenComponents)) {
      if (IsRevitHost())
        return Fail(L"Keine Objekte auf angegebenen Systemen.",
                    L"Die angegebenen Systeme für die Rodevuzeerfassung sind leer.\n\nStellen Sie die Systeme, auf "
                    L"denen Sie das Rodevuze erstellt haben,\n in der Konfiguration richtig ein.");
      return Fail(L"Keine Objekte auf angegebenen Layern.",
                  L"Die angegebenen Layer für die Rodevuzeerfassung sind leer.\n\nStellen Sie die Layer, auf denen Sie "
                  L"das Rodevuze erstellt haben,\n in der Konfiguration richtig ein.");
    }
  }

  // The empty layer makes this call only reread the medium layer lists and drop the remembered
  // answers. It has to precede fillFromDrawing, or layers would be looked up in the lists of an
  // earlier read.
  GetMediumFromLayer(CString(), true);
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(L"", 0);
  vxNetBauteilPool* pool = ModuleComponentPool();
  vxNetContainer* container = GetNetContainer();
  // 0 means failure and -1 a cancel by the user; both are handled after the wait message is
  // hidden, so it does not stay up on those exits.
  const int filled = pool->fillFromDrawing(settings->chosenComponents);
  cad->updateDisplay();
  if (wait) wait->Hide();
  if (filled == 0) return Fail(L"Berechnung wurde abgebrochen", L"Die Erfassung wurde wegen Fehlern abgebrochen.");
  if (filled == -1) return Fail(L"Abbruch durch Benutzer", L"Die Erfassung wurde durch den Benutzer abgebrochen.");
  // CheckPipeLengths has reported each bad pipe itself, so no further error is added. Stopping
  // here keeps such pipes out of the connecting step.
  if (!CheckPipeLengths(pool->getBauteile())) return false;

  if (wait) wait->Show();
  container->createVirtualBauteile();
  const int connected = pool->connectBauteile();
  cad->updateDisplay();
  if (wait) wait->Hide();
  if (connected == 0) return false;

  // The setting decides only whether the DN is marked as set; the DN itself is written either way.
  ApplyGroupDimensions(pool->getBauteile(), settings->groupDimension != 0);
  // A nonzero fill result is not enough: the stage succeeds only with at least one component in
  // the pool.
  if (pool->getCount() > 0) return true;
  return Fail(L"Berechnung wurde abgebrochen", L"Es konnten keine Netzbauteile erfasst werden.");
}
