// The components of a drainage capture: the elements chosen on the network layers made into a
// new component pool and connected.
#include <cmath>

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwCapture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

namespace {

// Rebuilds the component pool from the drawing and tells whether a usable network came of it.
// CollectNetworkComponents clears the results of the last run, settles which elements count, warns
// about lines that are too short, fills the pool and has it connect itself. The selection held in
// the settings is the shared state: it is kept, picked by the user or refilled from the layers,
// and then read by both the length check and the pool. A step that fails ends the capture with
// false.
CString T(const wchar_t* text) { return ModuleTranslate(text); }

// The title is translated here, the text is passed on as it is, so callers hand in text that is
// already translated.
void Error(const wchar_t* title, const CString& text) { ReportTo(kReportError, kLevelFirst, T(title), text); }

void Wait(bool show) {
  if (CWaitMessage* wait = GetWaitMessage(nullptr)) {
    if (show)
      wait->Show(T(L"Bauteile erfassen..."), 10);
    else
      wait->Hide();
  }
}

// Lines on the network layers no longer than one drawing unit are not made into pipes (their
// ends cannot be told apart): each is named with its handle, length and middle, so the open ends
// it leaves behind have their cause.
void ReportTooShortPipes(CADWrapper& cad, const CStringArray& ids) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return;
  const double unit = cad.getDrawingUnit(false);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const CString type = cad.getObjectType(ids[i]);
    if (type != L"LINE" && type != L"POLYLINE" && type != L"LWPOLYLINE") continue;
    CArray<vxBasePoint3d, const vxBasePoint3d&> points;
    if (cad.getObjectPoints(ids[i], points) < 2) continue;
    const vxBasePoint3d& a = points[0];
    const vxBasePoint3d& b = points[points.GetSize() - 1];
    // Straight distance between the first and last point, in all three axes: from (0, 0, 0) to
    // (0.3, 0.4, 0) it is 0.5, which is reported when the drawing unit is 1.
    const double length = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    // A line of exactly one unit is still reported; only longer ones pass.
    if (length > unit) continue;
    const vxBasePoint3d middle{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    CString text;
    text.Format(T(L"Die Leitung [%s] bei (%.0f, %.0f, %.0f) ist nur %g Zeichnungseinheit(en) lang und wird nicht als "
                  L"Rohr erfasst.\nAbhilfe: Löschen Sie die Leitung oder zeichnen Sie sie länger.")
                    .GetString(),
                ids[i].GetString(), middle.x, middle.y, middle.z, length);
    ReportTo(reports, kReportWarning, kLevelFirst, T(L"Leitung zu kurz"), text, {.point = middle});
  }
}

}  // namespace

double GetSuchradius() {
  // 1.0 is the fallback without a CAD host and after a failed read; it is set again then, so a
  // partly read value cannot remain.
  double radius = 1.0;
  if (CADWrapper* cad = CadInterface::Get())
    if (!cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, L"AW_SUCHRADIUS", radius, 0)) radius = 1.0;
  return radius;
}

bool CollectNetworkComponents() {
  C12056Config* settings = GetAwConfig();
  CADWrapper* cad = CadInterface::Get();
  if (!settings || !cad) return false;
  // Reset before the first step that can fail, so an aborted capture does not keep the state of
  // the previous one.
  settings->netState = 0;
  cad->eraseReportSymbols();
  cad->updateDisplay();
  if (vxReportUtil* reports = GetCurrentNetReports()) reports->removeReports(nullptr);
  // The pool is renewed before its pointer is fetched; a pointer taken earlier could belong to the
  // old pool.
  RenewModuleComponentPool();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return false;

  CStringList layers;
  settings->getNetLayers(layers);
  CDrawingVariableList systems(L"HERSTELLER_SYSTEME_1986");
  systems.Load();

  if (!settings->takeAll) {
    if (settings->selection.IsEmpty()) {
      const int answer = ShowModuleMessageBox(
          T(L"Eine zuvor gewählte Auswahl der zur Berechnung berücksichtigten\nBauteile kann nicht rekonstruiert "
            L"werden oder ist leer.\n\nMöchten Sie alle gezeichneten Bauteile in die Berechnung aufnehmen?"),
          MB_YESNOCANCEL | MB_ICONQUESTION);
      // Stays false on cancel, and also when the user picks nothing; both end in the abort below.
      bool chosen = false;
      if (answer == IDYES) {
        // Stored in the settings, so the answer outlasts this call; the selection itself is filled
        // by the takeAll step further down.
        settings->takeAll = 1;
        chosen = true;
      } else if (answer == IDNO) {
        // The wait window is hidden while the user picks in the drawing and comes back whether or
        // not anything was picked.
        Wait(false);
        CProjectTransaction transaction(0, false);
        cad->printMessage(T(L"Bauteile mit Fenster wählen:"));
        CStringArray handles;
        if (cad->selectObjectsOnLayers(CString(), handles, layers, CString()) && !handles.IsEmpty()) {
          settings->selection.Copy(handles);
          chosen = true;
        }
        Wait(true);
      }
      if (!chosen) {
        Error(L"Berechnung wurde abgebrochen.", CString());
        return false;
      }
    }
  }
  // Tested anew rather than as an else, because the answer above may just have switched it on.
  if (settings->takeAll) {
    settings->selection.RemoveAll();
    if (!cad->getModelSpaceObjectsOnLayers(layers, settings->selection) || settings->selection.IsEmpty()) {
      if (IsRevitHost())
        Error(L"Keine Objekte auf angegebenen Systemen.",
              T(L"Die angegebenen Systeme für die Rodevuzeerfassung sind leer.\n\nStellen Sie die Systeme, auf denen "
                L"Sie das Rodevuze erstellt haben,\n in der Konfiguration richtig ein."));
      else
        Error(L"Keine Objekte auf angegebenen Layern.",
              T(L"Die angegebenen Layer für die Rodevuzeerfassung sind leer.\n\nStellen Sie die Layer, auf denen Sie "
                L"das Rodevuze erstellt haben,\n in der Konfiguration richtig ein."));
      return false;
    }
  }
  GetLayerMedium(CString(), true);
  ReportTooShortPipes(*cad, settings->selection);
  // The result has three cases: positive goes on, 0 is a failure and negative means that the user
  // cancelled.
  const int made = pool->fillFromDrawing(settings->selection);
  if (made == 0) {
    Error(L"Berechnung wurde abgebrochen", T(L"Die Erfassung wurde wegen Fehlern abgebrochen."));
    return false;
  }
  if (made < 0) {
    Error(L"Abbruch durch Benutzer", T(L"Die Erfassung wurde durch den Benutzer abgebrochen."));
    return false;
  }
  if (pool->connectBauteile() != 1) return false;
  // Counted only after connecting, because that stage drops the components outside complete
  // groups.
  if (pool->getCount() > 0) return true;
  Error(L"Berechnung wurde abgebrochen", T(L"Es konnten keine Netzbauteile erfasst werden."));
  return false;
}
