#include "FrameCommands.h"

#include <afx/ui/gdi.h>
#include <cadlink/CadLink.h>
#include <calcbase/calcbase.h>

#include "App.h"
#include "DeskText.h"
#include "DrawingLink.h"
#include "MainFrame.h"
#include "ProjectFiles.h"
#include "StructureCommands.h"
#include "Views.h"

namespace deskcmd {
namespace {

struct Interval {
  UINT id;
  int seconds;
};
constexpr Interval kIntervals[] = {{4112, 0}, {4113, 120}, {4114, 900}, {4115, 1800}, {4116, 3600}};

struct Unit {
  UINT id;
  int unit;
};
constexpr Unit kUnits[] = {{12112, 3}, {12113, 2}, {12115, 1}, {12114, 0}};

// Functions whose calcbase side this program does not have.
struct Missing {
  UINT id;
  const wchar_t* name;
  bool needsElement;  // enabled only with a current element
};
constexpr Missing kMissing[] = {
    {12322, L"Suchen & Ersetzen", true},
    {1433, L"U-Wert-Austausch", false},
};

bool CurrentElement() { return htFindElement(htGlobalData.currentElementId) != nullptr; }

void Remove(CCmdUI* ui) {
  if (ui->m_pMenu) ui->m_pMenu->DeleteMenu(ui->m_nID, MF_BYCOMMAND);
  ui->Enable(FALSE);
}

int CadInt(const wchar_t* key, int fallback) {
  return htGlobalData.cadSettings.GetIntLeafValue(nullptr, key, 1, L':', fallback);
}

// CAD ready, and the module tab window shows a view other than the main view.
bool ElementViewWithCad(CMainFrame& frame) {
  CWnd* view = frame.ModuleTabs().CurrentView();
  return cadlink::IsConnected() && view && !view->IsKindOf(RUNTIME_CLASS(CMainView));
}

}  // namespace

void OpenProject(CVexaroHTApp& app) {
  CMainFrame* frame = app.MainFrame();
  if (frame && !frame->ModuleTabs().ShowView(RUNTIME_CLASS(CNoView), nullptr)) return;
  CString name;
  if (deskfiles::PromptProjectFileName(app, name, 61440, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, true, nullptr)) {
    app.OpenDocumentFile(name);
    if (frame) frame->ShowMainView();
    return;
  }
  // Cancelled: the current element is shown again.
  if (frame)
    if (CProElement* current = htFindElement(htGlobalData.currentElementId))
      frame->GoToElementControl(NavigationRecord{frame->Workbench().GetActiveModuleKey(), 0, current->GetId(), 0});
}

int BackupIntervalOf(UINT id) {
  for (const Interval& i : kIntervals)
    if (i.id == id) return i.seconds;
  return -1;
}

int CadUnitOf(UINT id) {
  for (const Unit& u : kUnits)
    if (u.id == id) return u.unit;
  return -1;
}

void NotAvailableHere(const wchar_t* function) {
  AfxMessageBox(DeskText(function) + L": " + DeskText(L"Diese Funktion ist hier nicht verfügbar."),
                MB_OK | MB_ICONINFORMATION);
}

bool AppCommand(CVexaroHTApp& app, UINT id, int code, void* extra) {
  if (id == kCmdFileOpen) {
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      if (auto* ui = static_cast<CCmdUI*>(extra)) ui->Enable(TRUE);
      return true;
    }
    if (code != static_cast<int>(CN_COMMAND) || extra) return false;
    OpenProject(app);
    return true;
  }
  const int seconds = BackupIntervalOf(id);
  if (seconds < 0) return false;
  if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    if (auto* ui = static_cast<CCmdUI*>(extra)) {
      ui->Enable(TRUE);
      ui->SetCheck(app.m_autoSaveInterval == seconds ? 1 : 0);
    }
    return true;
  }
  if (code != static_cast<int>(CN_COMMAND) || extra) return false;
  app.m_autoSaveInterval = seconds;
  ResetAutoSaveCounter();
  return true;
}

bool FrameCommand(CMainFrame& frame, CVexaroHTApp& app, UINT id, int code, void* extra) {
  const bool update = code == static_cast<int>(CN_UPDATE_COMMAND_UI);
  if (!update && (code != static_cast<int>(CN_COMMAND) || extra)) return false;
  CCmdUI* ui = update ? static_cast<CCmdUI*>(extra) : nullptr;
  if (update && !ui) return false;
  if (StructureCommand(frame, app, id, code, extra)) return true;

  if (const int unit = CadUnitOf(id); unit >= 0) {
    if (update) {
      ui->Enable(TRUE);
      ui->SetCheck(CadInt(L"acEinheit", 0) == unit ? 1 : 0);
    } else {
      htGlobalData.cadSettings.SetIntLeafValue(nullptr, L"acEinheit", unit);
    }
    return true;
  }
  for (const Missing& m : kMissing) {
    if (m.id != id) continue;
    if (update)
      ui->Enable(!m.needsElement || CurrentElement());
    else if (!m.needsElement || CurrentElement())
      NotAvailableHere(m.name);
    return true;
  }
  switch (id) {
    case 32777: {  // workbench pane
      const bool visible = frame.Workbench().GetSafeHwnd() && frame.Workbench().IsWindowVisible();
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(visible ? 1 : 0);
      } else {
        frame.ShowWorkbench(!visible);
        app.m_showWorkbench = visible ? 0 : 1;
      }
      return true;
    }
    case 32787: {  // output pane; before it is built (no module has output), the wish is kept
      COutputPane& pane = frame.OutputPane();
      const bool visible = pane.GetSafeHwnd() ? pane.IsWindowVisible() != FALSE : app.m_showOutputPane != 0;
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(visible ? 1 : 0);
      } else {
        frame.ShowOutputPane(!visible);
        app.m_showOutputPane = visible ? 0 : 1;
      }
      return true;
    }
    case 12216: {  // SI units
      const bool si = CadInt(L"useSIeinheiten", 1) != 0;
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(si ? 1 : 0);
      } else {
        htGlobalData.cadSettings.SetIntLeafValue(nullptr, L"useSIeinheiten", si ? 0 : 1);
        htGlobalData.nonSIUnits = si;
        if (CVexaroHTDoc* doc = app.Document()) doc->UpdateAllViews(nullptr);
      }
      return true;
    }
    case 4117:  // acoustic signal with errors
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(app.m_beepAtError ? 1 : 0);
      } else {
        app.m_beepAtError = app.m_beepAtError ? 0 : 1;
      }
      return true;
    case 12206:  // cooling-load export: not offered here
      if (update) Remove(ui);
      return true;
    case 12140:  // element in the drawing
      if (update)
        ui->Enable(ElementViewWithCad(frame));
      else
        deskdraw::ShowCurrentElementInDrawing(frame, false, false);
      return true;
    case 30211:  // zoom to the element in the drawing
      if (update)
        ui->Enable(cadlink::IsConnected() && deskdraw::ZoomTargetExists(frame));
      else
        deskdraw::ShowCurrentElementInDrawing(frame, true, false);
      return true;
    case 12109: {  // connect to the CAD host or release the connection
      const bool cad = htQueryOption(kHtOptionCad);
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(cad && cadlink::IsConnected() ? 1 : 0);
      } else if (cad && frame.CheckViewData(true)) {
        if (cadlink::IsConnected())
          cadlink::Disconnect();
        else
          cadlink::Connect(1, -1, 0);
        frame.ModuleTabs().CommitViewData(false);
      }
      return true;
    }
    case 30200:  // find the element of a drawing object
      if (update)
        ui->Enable(ElementViewWithCad(frame));
      else
        deskdraw::FindCadElement(frame);
      return true;
    case 32803:  // the storey table in the drawing
      if (CVexaroHTDoc* doc = app.Document()) {
        if (update)
          ui->Enable(deskdraw::CanDefineStoreyTable(doc->Project()));
        else if (deskdraw::CanDefineStoreyTable(doc->Project()))
          deskdraw::DefineStoreyTable(doc->Project());
      } else if (update) {
        ui->Enable(FALSE);
      }
      return true;
    case 32848:  // restore the drawing assignments
      if (update) {
        ui->Enable(deskdraw::CanReconstructAssignment());
      } else if (CVexaroHTDoc* doc = app.Document(); doc && deskdraw::CanReconstructAssignment()) {
        if (deskdraw::ReconstructAssignment(doc->Project()) > 0) doc->SetModifiedFlag(TRUE);
      }
      return true;
    case 412:
    case 413:  // the active view decides; the frame changes nothing
      return update;
    default: return false;
  }
}

}  // namespace deskcmd
