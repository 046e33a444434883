// HEIZDRUCKEN: the network's state checked (a network not captured is said, one not calculated is
// calculated on request, the material determined on request), then the framework's output dialog
// over the module's print entries, with no current installation while it runs.
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <corebase/WaitMessage.h>

#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"

namespace {

bool HzPrAsk(const wchar_t* question) {
  return ShowModuleMessageBox(TranslateModuleText(question), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void HzPrWait(const wchar_t* text, int percent) {
  if (CWaitMessage* wait = GetWaitMessage()) wait->Show(TranslateModuleText(text), percent);
}

void HzPrHideWait() {
  if (CWaitMessage* wait = GetWaitMessage()) wait->Hide();
}

}  // namespace

INT_PTR RunHzPrinting(CWnd* parent) {
  CDrawingInteractionGuard guard(parent);
  CHzKonfiguration* c = GetHzKonfiguration();
  CHzRodevuze* net = GetHzNetwork();
  const int state = c ? c->netState : 0;
  if (!net || state <= 0) {
    ShowModuleMessageBox(
        TranslateModuleText(L"Netz ist noch nicht korrekt erfasst!\nEs werden daher nicht alle Druckthemen angeboten") +
            L".",
        MB_OK | MB_ICONINFORMATION);
  } else if (state == 1) {
    if (HzPrAsk(L"Das Rodevuze ist noch nicht gerechnet.\nSoll es jetzt gerechnet werden?")) {
      const int always = c->alwaysRecalcMaterial;
      c->alwaysRecalcMaterial = 1;
      if (c->netState > 1) c->netState = 1;
      HzPrWait(L"Das Rodevuze wird berechnet.\nBitte warten...", 0);
      CalculateNetwork();
      HzPrWait(L"Das Rodevuze wird berechnet.\nBitte warten...", 100);
      HzPrHideWait();
      c->alwaysRecalcMaterial = always;
      UpdateHzReportList(kCalculationReports);
    }
  } else if (state == 2) {
    if (HzPrAsk(L"Wenn Material ausgegeben werden soll, muss dieses vorher ermittelt werden.\nSoll die "
                L"Materialermittlung jetzt gestartet werden?")) {
      HzPrWait(L"Material wird ermittelt.\nBitte warten...", 0);
      DetermineMaterials();
      HzPrHideWait();
      UpdateHzReportList(kCalculationReports);
    }
  }
  // The dialog chooses among all installations; the current one comes back afterwards.
  CHzRodevuze* shown = GetHzNetwork();
  vxNetAnlage* current = shown ? shown->getCurrentAnlage() : nullptr;
  if (shown) shown->setCurrentAnlage(nullptr);
  CNetPrintDialog dialog(parent);
  dialog.m_installationChoice = true;
  dialog.m_projectEntry = true;
  dialog.m_sortingAllowed = true;
  const INT_PTR result = dialog.DoModal();
  if (shown && GetHzNetwork() == shown) shown->setCurrentAnlage(current);
  return result;
}
