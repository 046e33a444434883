/*
 * Turns command numbers from menus and tool bars into changes to settings, panes, the project and
 * the drawing, and answers the state queries for the same numbers. FrameCommand and AppCommand
 * share one convention: CN_UPDATE_COMMAND_UI with a CCmdUI only sets an entry's state, while
 * CN_COMMAND without extra data carries the command out. FrameCommand offers a number to
 * StructureCommand first, then to the ranges and tables, and last to a switch over single numbers.
 * Check marks are worked out afresh from htGlobalData.cadSettings, the app's members and the
 * windows, so a command changes that state and leaves the menu alone.
 */
#include "FrameCommands.h"

#include <corebase/Revision.h>

#include <afx/ui/gdi.h>
#include <cadlink/CadCommand.h>
#include <cadlink/CadLink.h>
#include <afx/path.h>
#include <calcbase/Structure.h>
#include <calcbase/VisualManager.h>
#include <corebase/Localizer.h>
#include <corebase/Edition.h>
#include <gridlib/VxGridCtrl.h>

#include <filesystem>
#include <UpdateCheck/UpdateCheck.h>
#include <calcbase/calcbase.h>

#include "AboutBox.h"
#include "App.h"
#include "ColorDlg.h"
#include "ConfigOnlineUpdate.h"
#include "DocBrowser.h"
#include "ToolsCommands.h"
#include "DeskText.h"
#include "DrawingLink.h"
#include "EdmDialog.h"
#include "MainFrame.h"
#include "ProjectFiles.h"
#include "StructureCommands.h"
#include <coreext/UserStandardsManagerDlg.h>
#include "Views.h"

namespace deskcmd {
namespace {

// Pairs a menu command with the number of seconds that goes into the app's m_autoSaveInterval.
struct Interval {
  UINT id;
  int seconds;
};
// Zero seconds is a proper entry (4112), which is why a failed lookup has to answer -1 and not 0.
// Command 4114, for example, gives 900 seconds, a quarter of an hour.
constexpr Interval kIntervals[] = {{4112, 0}, {4113, 120}, {4114, 900}, {4115, 1800}, {4116, 3600}};

struct Unit {
  UINT id;
  int unit;
};
// The unit numbers do not follow the command numbers: 12115 gives 1 but 12114 gives 0. They
// therefore cannot be computed by subtracting a first command.
constexpr Unit kUnits[] = {{12112, 3}, {12113, 2}, {12115, 1}, {12114, 0}};

// What the commands need and no part of this system gives: U-values of
// building components (element type 6, made by a heat-load module), colour
// settings that the module tables read, and the host's labelling and update
// of structure elements in the drawing.
constexpr Unavailable kUnavailable[] = {
    {1433,
     L"U-Wert-Austausch: keine Bauteile mit U-Werten in diesem System (kein Heizlastmodul)\n"
     L"U-Wert-Austausch nicht möglich: kein Heizlastmodul"},
    {12136,
     L"Tabellenfarben anpassen: die Tabellen der Module haben hier keine einstellbaren Farben\n"
     L"Tabellenfarben: keine einstellbaren Farben"},
    {30203,
     L"Beschriften: das CAD-Programm bietet keine Beschriftung von Bauabschnitten, Geschossen und Wohnungen an\n"
     L"Beschriften: vom CAD-Programm nicht angeboten"},
    {30209,
     L"Aktualisieren: das CAD-Programm bietet keinen Abgleich der Elemente mit der Zeichnung an\n"
     L"Aktualisieren: vom CAD-Programm nicht angeboten"},
};

// One row for each entry of kUnavailable, listed by hand. An entry added there is disabled at once
// through FindUnavailable, but has no prompt in this table until a row is added here too.
const AFX_STRING_ENTRY kPrompts[] = {
    {kUnavailable[0].id, kUnavailable[0].prompt},
    {kUnavailable[1].id, kUnavailable[1].prompt},
    {kUnavailable[2].id, kUnavailable[2].prompt},
    {kUnavailable[3].id, kUnavailable[3].prompt},
};
AFX_STRING_TABLE(kPrompts);

// Looks the id up anew each time, because an id can remain set after its element is gone.
bool CurrentElement() { return htFindElement(htGlobalData.currentElementId) != nullptr; }

// An update that comes from a menu carries that menu, so the entry is deleted by its command
// number instead of only being greyed. For a tool bar button m_pMenu is null, and disabling is all
// that happens.
void Remove(CCmdUI* ui) {
  if (ui->m_pMenu) ui->m_pMenu->DeleteMenu(ui->m_nID, MF_BYCOMMAND);
  ui->Enable(FALSE);
}

// The caller names the fallback because it differs by setting: "acEinheit" is read with 0,
// "useSIeinheiten" with 1.
int CadInt(const wchar_t* key, int fallback) {
  return htGlobalData.cadSettings.GetIntLeafValue(nullptr, key, 1, L':', fallback);
}

// CAD ready, and the module tab window shows a view other than the main view.
bool ElementViewWithCad(CMainFrame& frame) {
  // The view can be null, so it is tested before its class is asked for.
  CWnd* view = frame.ModuleTabs().CurrentView();
  return cadlink::IsConnected() && view && !view->IsKindOf(RUNTIME_CLASS(CMainView));
}

}  // namespace

void OpenProject(CVexaroHTApp& app) {
  CMainFrame* frame = app.MainFrame();
  // The empty view has to take the place of the current one first. If ShowView fails, the command
  // ends here and no file dialog appears.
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

// Callers test for a value below 0 and not for 0, since 0 is the interval of command 4112.
int BackupIntervalOf(UINT id) {
  for (const Interval& i : kIntervals)
    if (i.id == id) return i.seconds;
  return -1;
}

// Works like BackupIntervalOf: 0 is a valid unit (12114), so only -1 means that the command is not
// a unit.
int CadUnitOf(UINT id) {
  for (const Unit& u : kUnits)
    if (u.id == id) return u.unit;
  return -1;
}

// The pointer leads into a constant table, so it stays valid for the whole run and nobody frees
// it.
const Unavailable* FindUnavailable(UINT id) {
  for (const Unavailable& u : kUnavailable)
    if (u.id == id) return &u;
  return nullptr;
}

namespace {

// Commands that need no more than the app and, where there is one, its frame as the parent window.
// The frame may be null here, so it is tested before its module tabs are used.
bool AppDialogCommand(CVexaroHTApp& app, UINT id, int code, void* extra) {
  const bool update = code == static_cast<int>(CN_UPDATE_COMMAND_UI);
  // Only two forms pass: an update, or a plain command with no extra data. CN_UPDATE_COMMAND_UI is
  // an unsigned -1 in MFC, hence the casts to int before comparing.
  if (!update && (code != static_cast<int>(CN_COMMAND) || extra)) return false;
  CCmdUI* ui = update ? static_cast<CCmdUI*>(extra) : nullptr;
  if (update && !ui) return false;
  CMainFrame* frame = app.MainFrame();
  switch (id) {
    case 12137:  // configuration
      if (update) {
        ui->Enable(TRUE);
      } else {
        CKonfiguration sheet(frame);
        sheet.DoModal();
        // The result of DoModal is not looked at, so the module view and the document's views are
        // brought up to date however the sheet was closed.
        if (frame) frame->ModuleTabs().CommitViewData(false);
        // A null sender means that no view is left out of the update.
        if (CVexaroHTDoc* doc = app.Document()) doc->UpdateAllViews(nullptr);
      }
      return true;
    case 57606:  // printer set-up
      if (update)
        ui->Enable(TRUE);
      else
        DoPrinterSetup(app, 1);
      return true;
    case 57664:  // program information
      if (update) {
        ui->Enable(TRUE);
      } else {
        CDynAboutBox box(frame);
        box.DoModal();
      }
      return true;
    case 32860:  // new manufacturer data sets
      if (update)
        ui->Enable(LiveAnnouncement::HasInfo());
      else if (LiveAnnouncement::HasInfo())
        LiveAnnouncement::ShowDialog(frame, false);
      return true;
    default: return false;
  }
}

}  // namespace

// Save and open come first, then the dialog commands, then the backup intervals. False means the
// number belongs to none of them or the code is of another kind, and the caller can offer it
// elsewhere.
bool AppCommand(CVexaroHTApp& app, UINT id, int code, void* extra) {
  if (id == kCmdFileSave) {
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      if (auto* ui = static_cast<CCmdUI*>(extra)) ui->Enable(TRUE);
      return true;
    }
    if (code != static_cast<int>(CN_COMMAND) || extra) return false;
    // The page shown gives its data first; one that refuses them keeps the focus, nothing is saved.
    if (CMainFrame* frame = app.MainFrame(); frame && !frame->CheckViewData(true)) return true;
    if (CVexaroHTDoc* doc = app.Document()) doc->DoFileSave();
    return true;
  }
  if (id == kCmdFileOpen) {
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      if (auto* ui = static_cast<CCmdUI*>(extra)) ui->Enable(TRUE);
      return true;
    }
    if (code != static_cast<int>(CN_COMMAND) || extra) return false;
    OpenProject(app);
    return true;
  }
  if (AppDialogCommand(app, id, code, extra)) return true;
  // The interval is looked up before the code is examined, because the update and the command both
  // need the seconds.
  const int seconds = BackupIntervalOf(id);
  if (seconds < 0) return false;
  if (code == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    if (auto* ui = static_cast<CCmdUI*>(extra)) {
      ui->Enable(TRUE);
      // The mark compares seconds, not command numbers. With 1800 stored, 4115 is checked; with a
      // value outside the table, such as 600, none of the five entries is.
      ui->SetCheck(app.m_autoSaveInterval == seconds ? 1 : 0);
    }
    return true;
  }
  if (code != static_cast<int>(CN_COMMAND) || extra) return false;
  app.m_autoSaveInterval = seconds;
  ResetAutoSaveCounter();
  return true;
}

namespace {
// An empty folder stays empty, because a lone backslash would name the root of the current drive.
// "C:\Data" becomes "C:\Data\", and a path that already ends in a backslash is returned unchanged.
CString WithSlash(CString folder) {
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  return folder;
}
}  // namespace

// The search must hit after position 0, so that a drive letter stands before the colon.
// "C:\Blocks\Room.dwg" matches at 1 and is returned untouched; "Room" becomes
// "User-Standards\Labels\Room.DWG" below the data folder and goes through the localizer.
CString RoomLabelBlock(const CString& value) {
  if (value.Find(L":\\") > 0) return value;
  return CLocalizer::instance()->GetLocalizedFileEx(WithSlash(htGlobalData.dataFolder) + L"User-Standards\\Labels\\" +
                                                    value + L".DWG");
}

// Surrounding blanks are dropped and the two block words match in either case. " 7 " gives 7 and
// "byblock" gives 0, while an empty text, "red" and "300" give 256.
int ColourNumber(const CString& text) {
  CString t = text;
  t.Trim();
  if (t.CompareNoCase(L"VONBLOCK") == 0 || t.CompareNoCase(L"BYBLOCK") == 0) return 0;
  // The limit of three characters keeps _wtoi far from overflow, and the digits-only test also
  // turns away signs, so "-5" becomes 256 and never a negative colour.
  if (t.IsEmpty() || t.GetLength() > 3 || t.SpanIncluding(L"0123456789") != t) return 256;
  const int n = _wtoi(t);
  return n <= 256 ? n : 256;
}

// Gathers the three values first and only then touches the variables. The result is that of
// Commit, so a caller learns whether the transaction as a whole went through.
bool WriteRoomLabelSettings() {
  // Locals are destroyed in reverse order, so the transaction declared after this scope ends while
  // the scope still stands. Swapping the two lines would reverse that.
  cadlink::CCommandScope scope(1, 0);
  cadlink::CVariableTransaction vars;
  const CNode& settings = htGlobalData.cadSettings;
  const CString block = RoomLabelBlock(settings.GetStrLeafValue(nullptr, L"acRatextg"));
  const int colour = ColourNumber(settings.GetStrLeafValue(nullptr, L"acColorTexte"));
  const CString layer = settings.GetStrLeafValue(nullptr, L"acLayerTexte");
  // All three variables are defined, with an empty value, before the first one is set.
  for (const wchar_t* name : {L"RAUMBESCHRIFTUNGS_BLOCK", L"RAUMBESCHRIFTUNGS_FARBE", L"RAUMBESCHRIFTUNGS_LAYER"})
    vars.Define(name, L"");
  vars.Set(L"RAUMBESCHRIFTUNGS_BLOCK", block);
  vars.Set(L"RAUMBESCHRIFTUNGS_FARBE", colour);
  vars.Set(L"RAUMBESCHRIFTUNGS_LAYER", layer);
  return vars.Commit();
}

namespace {

// The grid with the keyboard focus, if one has it.
CVxGridCtrl* FocusedGrid() {
  // GetFocus gives null when no window of this thread has the focus. IsKindOf also accepts classes
  // derived from CVxGridCtrl, which makes the cast valid for them.
  CWnd* focus = CWnd::GetFocus();
  return focus && focus->IsKindOf(RUNTIME_CLASS(CVxGridCtrl)) ? static_cast<CVxGridCtrl*>(focus) : nullptr;
}

// A style of the list: in use, stored, loaded and shown everywhere.
void ApplyStyle(CMainFrame& frame, CVexaroHTApp& app, const CString& file) {
  // The file name is stored even when there is no visual manager to load it, and the check mark in
  // the style menu follows this name.
  app.m_styleFile = file;
  if (CHtVisualManager* look = CHtVisualManager::Get())
    look->LoadStyle(htGlobalData.installFolder + L"Styles\\" + file);
  frame.RedrawWindow();
}

// The module tab window's views made anew for the current element.
void RebuildModuleViews(CMainFrame& frame) {
  // The order matters. The old view leaves the cache first, then the remaining cached views go,
  // the empty view takes its place, and only then are new views made. Its window is destroyed
  // last, when it is no longer the one on display.
  CModuleTabWnd& tabs = frame.ModuleTabs();
  CWnd* old = tabs.CurrentView();
  if (old) tabs.ForgetCachedView(old);
  // From here on this function owns the old view. It must already be out of the cache, or the same
  // object could be deleted twice.
  std::unique_ptr<CWnd> owned(old);
  tabs.RemoveCachedViews(false);
  tabs.ShowView(RUNTIME_CLASS(CNoView), nullptr);
  // If the current element no longer exists, nothing is built and the empty view stays.
  if (CProElement* current = htFindElement(htGlobalData.currentElementId)) frame.ShowModulesForElement(current);
  // The window is destroyed while its C++ object is still whole; the unique_ptr deletes the object
  // when the function ends.
  if (owned && owned->GetSafeHwnd()) owned->DestroyWindow();
}

// The restore page: hidden when shown; otherwise shown, its restore points
// read when they are not yet, and activated.
void ToggleRestorePage(CMainFrame& frame) {
  CWorkBenchBar& bench = frame.Workbench();
  if (bench.IsTabInfoShown(kPageRestore)) {
    bench.ChangeTabInfoCount(kPageRestore, false);
    return;
  }
  bench.ChangeTabInfoCount(kPageRestore, true);
  // The restore points are read on the first showing only; later toggles find them built. This is
  // done before the page is activated.
  if (!CAutoSavePrj::instance().IsBuilt()) CAutoSavePrj::instance().rebuildChilds();
  frame.ActivatePage(kPageRestore);
}

// A folder of documents, localised; the path normalised with a backslash.
CString DocumentFolder(const CString& path, int language, int region) {
  // When the localizer finds nothing, the path goes on as it came in, so the caller gets a folder
  // name to test instead of an empty string.
  CString folder = CLocalizer::instance()->GetLocalizedFileEx(path, language, region, 0, 0);
  if (folder.IsEmpty()) folder = path;
  // Normalising works on the text alone and does not need the folder to exist. With the data
  // folder "C:\App\Data\", the path "C:\App\Data\..\Support\NewFeatures\" becomes
  // "C:\App\Support\NewFeatures\".
  const std::filesystem::path normal = std::filesystem::path(AfxNativePath(folder)).lexically_normal();
  return WithSlash(AfxWindowsPath(normal.string()));
}

// A document command with the title and file pattern handed to the viewer. Its folder is not
// stored here but worked out by DocumentFolderOf, since it depends on the data folder and the
// edition.
struct Documents {
  UINT id;
  const wchar_t* title;
  const wchar_t* pattern;
};
constexpr Documents kDocuments[] = {
    {12222, L"Normen und Informationsblätter", L"*.*"},
    {32845, L"Handbücher", L"*.*"},
    {32846, L"Neuerungen", L"*.*"},
};

}  // namespace

// Folders below the data folder pass through DocumentFolder and are localised; the standards
// folder hangs on the help folder and is used as it is. Each known command yields a path with a
// closing backslash, whether or not the folder exists, so callers test that themselves.
CString DocumentFolderOf(UINT id) {
  const CString data = WithSlash(htGlobalData.dataFolder);
  switch (id) {
    case 12222: return WithSlash(tools::HelpFolder()) + L"Norm\\";
    case 32845: {
      const CString version = Edition::GetVersionName();
      // The edition's version name decides which of two folders holds the manuals.
      const bool browser = version == L"Trovanel" || version == L"DremloAssistant";
      return DocumentFolder(data + (browser ? L"DocBrowser\\" : L"Doc\\"), 0, 1);
    }
    case 32846: return DocumentFolder(data + L"..\\Support\\NewFeatures\\", 1, 1);
    case 32847: return DocumentFolder(data + L"..\\Support\\Tutorials\\", 1, 1);
    default: return CString();
  }
}

// The main frame's commands and their menu states (update when `code` is CN_UPDATE_COMMAND_UI): units,
// documents, panes and the single commands by number; false for a command it does not know.
bool FrameCommand(CMainFrame& frame, CVexaroHTApp& app, UINT id, int code, void* extra) {
  const bool update = code == static_cast<int>(CN_UPDATE_COMMAND_UI);
  if (!update && (code != static_cast<int>(CN_COMMAND) || extra)) return false;
  CCmdUI* ui = update ? static_cast<CCmdUI*>(extra) : nullptr;
  if (update && !ui) return false;
  // Asked before anything else, so a number that StructureCommand accepts never reaches the tables
  // or the switch below.
  if (StructureCommand(frame, app, id, code, extra)) return true;

  if (const int unit = CadUnitOf(id); unit >= 0) {
    if (update) {
      ui->Enable(TRUE);
      // The fallback is 0, so without a stored unit the entry of command 12114 is the one that is
      // checked.
      ui->SetCheck(CadInt(L"acEinheit", 0) == unit ? 1 : 0);
    } else {
      htGlobalData.cadSettings.SetIntLeafValue(nullptr, L"acEinheit", unit);
    }
    return true;
  }
  for (const Documents& d : kDocuments) {
    if (d.id != id) continue;
    const CString folder = DocumentFolderOf(id);
    if (update) {
      // A missing folder takes the entry out of the menu. The command tests the folder again,
      // because it may have gone since the menu was last updated.
      if (!vxDokumentenAnzeige::FolderExists(folder))
        Remove(ui);
      else
        ui->Enable(TRUE);
    } else if (vxDokumentenAnzeige::FolderExists(folder)) {
      vxDokumentenAnzeige::showFolder(&frame, DeskText(d.title), folder, d.pattern);
    }
    return true;
  }
  if (id >= kFirstStyleCommand && id < kFirstStyleCommand + kStyleCommands) {
    const size_t index = id - kFirstStyleCommand;
    // The range is fixed, but the list of style files can be shorter. With three files, index 3
    // still counts as handled, yet its entry is disabled and choosing it does nothing.
    const bool known = index < app.StyleFiles().size();
    if (update) {
      ui->Enable(known);
      // The known test stands first and keeps an index past the end from reaching the list.
      ui->SetCheck(known && app.StyleFiles()[index].CompareNoCase(app.m_styleFile) == 0 ? 1 : 0);
    } else if (known) {
      ApplyStyle(frame, app, app.StyleFiles()[index]);
    }
    return true;
  }
  // The last number belongs to this range, unlike in the style range above, whose end is excluded.
  if (id >= kFirstModuleCommand && id <= kLastModuleCommand) {
    CWbModuleAktivButton* button = frame.Workbench().FindButtonByCommand(id);
    if (update)
      ui->Enable(button != nullptr);
    else if (button)
      frame.Workbench().ActivateModuleItem(button);
    return true;
  }
  // The command itself is swallowed as well: true is returned so that nobody else is asked, but
  // nothing happens.
  if (FindUnavailable(id)) {
    if (update) ui->Enable(FALSE);
    return true;
  }
  switch (id) {
    case 12322:  // search and replace in the current element's data
      if (update) {
        ui->Enable(CurrentElement());
      } else if (CProElement* e = htFindElement(htGlobalData.currentElementId)) {
        if (showEdmDialog(&frame, *e))
          if (CVexaroHTDoc* doc = app.Document()) doc->SetModifiedFlag(TRUE);
        // Runs after the dialog however it ended; only the modified flag depends on its result.
        htGlobalData.recalculateAll(false);
        frame.ModuleTabs().CommitViewData(false);
      }
      return true;
    case 4137:
    case 32858:  // the user-standards manager; 32858 only shows itself when there is something
      if (update) {
        ui->Enable(TRUE);
      } else {
        CUserStandardsManagerDlg dlg(GetRevisionFile(AfxGetInstanceHandle(), 0), id == 32858, &frame);
        dlg.DoModal();
      }
      return true;
    case 32847:  // tutorials, or the question-and-answer page of one edition
      // Three cases: this edition gets a renamed entry that opens an address from the profile, the
      // second one shows the tutorials folder, and all others lose the entry.
      if (Edition::Is(L"Dremlo")) {
        if (update) {
          ui->SetText(DeskText(L"FAQ"));
          ui->Enable(TRUE);
        } else {
          tools::OpenAddress(app.GetProfileString(L"Settings", kFaqAddressValue), L"FAQ");
        }
      } else if (Edition::Is(L"VexaroBU")) {
        if (update)
          ui->Enable(TRUE);
        else
          vxDokumentenAnzeige::showTutorials(&frame, DocumentFolderOf(id));
      } else if (update) {
        Remove(ui);
      }
      return true;
    case 32777: {  // workbench pane
      // The handle is tested first because the pane may have no window yet; it then counts as
      // hidden.
      const bool visible = frame.Workbench().GetSafeHwnd() && frame.Workbench().IsWindowVisible();
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(visible ? 1 : 0);
      } else {
        frame.ShowWorkbench(!visible);
        // The variable holds the state before the switch, so a pane that was visible is stored as
        // 0.
        app.m_showWorkbench = visible ? 0 : 1;
      }
      return true;
    }
    case 32787: {  // output pane; before it is built (no module has output), the wish is kept
      COutputPane& pane = frame.OutputPane();
      // Without a window the stored wish counts as the state. Toggling therefore works, and the
      // check mark changes, even before the pane is built.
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
        // The variable still holds the old state. Switching away from SI starts with true, writes
        // 0 to the setting and true here; switching back does the opposite. The two must stay
        // opposites, and both are set before the views update.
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
        // Reached only once the shown view has passed CheckViewData, so the connection does not
        // change while a page refuses its data.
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
        // The project counts as modified only when at least one assignment was restored; a run
        // that finds nothing leaves the flag alone.
        if (deskdraw::ReconstructAssignment(doc->Project()) > 0) doc->SetModifiedFlag(TRUE);
      }
      return true;
    case 57600:  // new project: only once the empty view shows
      if (update) {
        ui->Enable(TRUE);
      } else if (frame.ModuleTabs().ShowView(RUNTIME_CLASS(CNoView), nullptr)) {
        // The frame only prepares the ground and hands the same number, with code 0 for a command,
        // to the app. The recalculation mark and the first page follow, so they apply to the new
        // project.
        app.OnCmdMsg(57600, 0, nullptr, nullptr);
        CStListeManager::setNeedToRecalc();
        frame.ActivateFirstPage();
      }
      return true;
    case 32789:  // update the building from the drawing: no building is linked here
      if (update) ui->Enable(FALSE);
      return true;
    case 32830:  // the colour dialog, where the look can be coloured
      if (update) {
        if (!CHtVisualManager::Get())
          Remove(ui);
        else
          ui->Enable(TRUE);
      } else if (CHtVisualManager::Get()) {
        CColorPropertyDlg dlg(&frame);
        dlg.DoModal();
      }
      return true;
    case 12224:  // room-label settings into the drawing
      if (update)
        ui->Enable(cadlink::IsConnected());
      else if (cadlink::IsConnected())
        WriteRoomLabelSettings();
      return true;
    case 12323:  // the module views made anew
      if (update)
        ui->Enable(TRUE);
      else
        RebuildModuleViews(frame);
      return true;
    case 12324:  // the structure menus named after the project's words
      if (update)
        ui->Enable(TRUE);
      else
        frame.RelabelStructureMenus();
      return true;
    case 1436:  // the restore page
      if (update) {
        ui->Enable(TRUE);
        ui->SetCheck(frame.Workbench().IsTabInfoShown(kPageRestore) ? 1 : 0);
      } else {
        ToggleRestorePage(frame);
      }
      return true;
    case 12223:  // switched-off messages shown again
      if (update)
        ui->Enable(htSwitchedOffMessageCount() > 0);
      else
        htShowSwitchedOffMessages();
      return true;
    case 57634:
    case 57635:
    case 57637:  // copy, cut and paste go to the focused grid, which decides
      if (CVxGridCtrl* grid = FocusedGrid()) {
        // A grid that does not take an update leaves the entry disabled. True is returned below in
        // every case, so these commands are not offered to anyone else after the grid.
        if (!grid->OnCmdMsg(id, code, extra, nullptr) && update) ui->Enable(FALSE);
      } else if (update) {
        ui->Enable(FALSE);
      }
      return true;
    case 412:
    case 413:  // the active view decides; the frame changes nothing
      // The update counts as handled and its state is left as it is, while the command answers
      // false and stays open to the next handler.
      return update;
    default: return false;
  }
}

}  // namespace deskcmd
