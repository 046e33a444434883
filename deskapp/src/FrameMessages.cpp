// The private messages of the main frame, the choice of module views for an
// element, the view history, the help pane's navigation and the report of an
// unexpected error.
#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/ui/pictures.h>

#include <algorithm>
#include <filesystem>

#include "App.h"
#include "DeskText.h"
#include "AboutBox.h"
#include "MainFrame.h"

#include "DrawingLink.h"
#include "HintWnd.h"
#include "Views.h"

namespace {
// The address may be that of a deleted element, so it is checked against the living ones before a
// caller reads through it. Callers must expect null.
CProElement* ElementOf(LPARAM lParam) {
  // A message names an element by its address; only a living one counts.
  auto* e = reinterpret_cast<CProElement*>(lParam);
  return htElementLives(e) ? e : nullptr;
}
}  // namespace

// The result alone does not tell whether a message was known, since many cases answer 0. Only the
// flag does: it starts as true and is cleared solely for a number without a case.
LRESULT CMainFrame::OnPrivateMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  switch (message) {
    case kMsgSelectElement: {
      const unsigned id = static_cast<unsigned>(wParam);
      // The element already shown is not selected again, which spares rebuilding its views.
      if (id == htGlobalData.currentElementId) return 1;
      if (CProElement* e = htFindElement(id))
        m_workbench.SelectElement(e, static_cast<unsigned>(lParam));
      else
        m_workbench.ActivateFirstPage();
      return 1;
    }
    case kMsgHoverHint: {
      // The tool bar's button under the mouse: its tip, the prompt below it.
      auto* request = reinterpret_cast<HoverHintRequest*>(lParam);
      // The sender is named by its control number, and only the frame's own tool bar is served. An
      // answer of 0 means no hint, and the request is then left unfilled.
      if (!request || !m_toolBar.GetSafeHwnd() || wParam != static_cast<WPARAM>(m_toolBar.GetDlgCtrlID())) return 0;
      CPoint p;
      ::GetCursorPos(&p);
      m_toolBar.ScreenToClient(&p);
      // Off the buttons HitTest gives -1, for which there is no button, hence the null test that
      // follows.
      const CMFCToolBarButton* button = m_toolBar.GetButton(m_toolBar.HitTest(p));
      if (!button) return 0;
      // Buttons with number 0 or -1 have no command whose text could be looked up, so their own
      // label serves as the tip.
      CString tip = button->m_nID == 0 || button->m_nID == UINT(-1) ? button->m_strText : ToolTipText(button->m_nID);
      // The ampersand marks the access key in a label and would otherwise appear in the hint.
      tip.Remove(L'&');
      if (tip.IsEmpty()) return 0;
      request->label = tip;
      request->description = GetMessageString(button->m_nID);
      return 1;
    }
    case kMsgRefreshElement: m_workbench.RefreshActiveTree(); return 0;
    case kMsgShowModulesForElement:
      if (CProElement* e = ElementOf(lParam)) ShowModulesForElement(e);
      return 0;
    case kMsgRepaintTabs: m_moduleTabs.RepaintTabs(); return 0;
    case kMsgAddModuleItem:
      if (lParam) m_workbench.AddModuleItem(reinterpret_cast<CHtModuleItem*>(lParam));
      return 0;
    // Hands out the address of the frame's own list. The receiver does not own it and must not use
    // it after the frame is gone.
    case kMsgElementImages: return reinterpret_cast<LRESULT>(&m_elementImages);
    case kMsgNavigateHelp:
      if (lParam) NavigateHelpPane(reinterpret_cast<LPCTSTR>(lParam));
      return 1;
    case kMsgExceptionReport: ShowExceptionReport(static_cast<UINT>(wParam), static_cast<UINT>(lParam)); return 0;
    case kMsgAddElementBitmap: {
      // The count before adding is the index the new image receives: with five images present, the
      // answer is 5. The same number comes back when there was no bitmap to add, so it does not
      // prove success.
      const int before = m_elementImages.GetImageCount();
      const auto* record = reinterpret_cast<const BitmapRecord*>(lParam);
      CBitmap* bitmap = record && record->bitmap ? CBitmap::FromHandle(record->bitmap) : nullptr;
      // White is the mask colour, so white pixels of the bitmap become transparent.
      if (bitmap && bitmap->GetSafeHandle()) m_elementImages.Add(bitmap, RGB(255, 255, 255));
      return before;
    }
    case kMsgAddPage:
      if (lParam) m_workbench.AddTabInfo(*reinterpret_cast<const CWorkBenchTabInfo*>(lParam));
      return 0;
    case kMsgNothing: return 0;
    case kMsgCommandButtonStyle:
      if (m_moduleTabs.m_commandsHere) m_moduleTabs.SetModuleButtonChecked(static_cast<UINT>(wParam), lParam != 0);
      return 0;
    case kMsgAddCommandButton: {
      const auto* r = reinterpret_cast<const CommandButtonRecord*>(lParam);
      if (!r) return 0;
      // The same flag decides in all three button messages whether the module tab window or the
      // tool bar holds the buttons. It must not change between adding a button and addressing it
      // later.
      if (m_moduleTabs.m_commandsHere)
        m_moduleTabs.AddModuleButton(*r);
      else
        m_toolBar.AddButton(r->images, r->image, r->command, r->flag);
      return 0;
    }
    case kMsgShowCommandButton: {
      const UINT command = static_cast<UINT>(wParam);
      if (m_moduleTabs.m_commandsHere) {
        m_moduleTabs.ShowModuleButton(command, lParam != 0);
      } else if (CMFCToolBarButton* b = m_toolBar.GetButton(m_toolBar.CommandToIndex(command))) {
        b->SetVisible(lParam == 0);
      }
      return 0;
    }
    case kMsgGoToElementControl:
      if (lParam) GoToElementControl(*reinterpret_cast<const NavigationRecord*>(lParam));
      return 0;
    case kMsgRestorePoint:
      if (CVexaroHTDoc* doc = m_app.Document()) doc->CreateRestorePoint();
      return 0;
    case kMsgShowInDrawing:
      if (CProElement* e = ElementOf(lParam); e && htQueryOption(kHtOptionCad)) {
        m_moduleTabs.Asked(L"ShowInDrawing");
        deskdraw::ShowElementInDrawing(e, false, true);
      }
      return 0;
    case kMsgShowNoView: ShowNoView(); return 0;
    case kMsgActiveView: return reinterpret_cast<LRESULT>(m_moduleTabs.m_pActiveView);
    case kMsgPrinterDialog: return DoPrinterSetup(m_app, static_cast<int>(wParam)) ? 1 : 0;
    case kMsgCheckViewData: return CheckViewData(wParam != 0) ? 1 : 0;
    case kMsgShowMainView: ShowMainView(); return 0;
    default: break;
  }
  handled = false;
  return 0;
}

// ---- module views of an element

void CMainFrame::ShowModulesForElement(CProElement* element) {
  // Kept so that the current id can be put back on both paths below where the view could not be
  // shown.
  const unsigned shownBefore = htGlobalData.currentElementId;
  element->Notify(-451);
  htGlobalData.currentElementId = element->GetId();
  htGlobalData.selectionReason = 3;
  unsigned selected = m_workbench.GetActiveModuleItem() ? m_workbench.GetActiveModuleItem()->key : 0;
  // A module tab asked for this module's view.
  if (const unsigned asked = htTakeRequestedModuleKey()) {
    // A requested module wins over the active one and also becomes the active one in the
    // workbench.
    selected = asked;
    m_workbench.SetActiveModuleKey(asked);
  }
  CProjekt* project = htGlobalData.project;
  std::vector<CHtModuleItem*> items;
  std::vector<CProEleViewParam*> entries;
  CProEleViewParam* remembered = nullptr;
  std::vector<CProEleViewParam> none;
  // The empty vector lets the loop run zero times without a project. Both sides of the choice are
  // lvalues of one type, so nothing is copied and the addresses collected below point into the
  // project's own list.
  for (CProEleViewParam& v : project ? project->ViewParams() : none) {
    if (v.elementType != element->GetType() || !v.enabled) continue;
    CHtModuleItem* item = project->GetModuleItem(v.moduleKey);
    if (!item || !item->getIsAktiv()) continue;
    // An insertion sort that keeps both lists in step. Equal ranks stay in their original order
    // because the search passes them: ranks 2, 1, 2 end as 1, 2, 2 with the first 2 still ahead of
    // the second.
    const int rank = GetModuleTypeOrder(v.moduleKey);
    size_t at = 0;
    while (at < items.size() && GetModuleTypeOrder(items[at]->key) <= rank) ++at;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), &v);
    if (v.moduleKey == selected) remembered = &v;
  }
  m_moduleTabs.RebuildModuleTabs(items);
  // The view is chosen in steps: the selected module if it serves this element, else the first tab
  // with key 65696 or 16, else the first tab at all, else the empty view.
  CProEleViewParam* chosen = remembered;
  if (!chosen)
    for (CProEleViewParam* v : entries)
      if (v->moduleKey == 65696 || v->moduleKey == 16) {
        chosen = v;
        break;
      }
  if (!chosen && !entries.empty()) chosen = entries.front();
  if (!chosen) {
    if (!m_moduleTabs.ShowView(RUNTIME_CLASS(CNoView), element)) htGlobalData.currentElementId = shownBefore;
    return;
  }
  if (!m_moduleTabs.ShowElementView(entries, chosen, element)) {
    htGlobalData.currentElementId = shownBefore;
    return;
  }
  // An out-of-date building element shown for one of these modules is
  // recalculated first.
  const bool recalculate = !htElementStateOk(element) && chosen != entries.front() && element->GetId() != shownBefore &&
                           element->GetType() == 0 && !(htGlobalData.options[0] & (1u << 27)) &&
                           (selected == 32 || selected == 64 || selected == 80);
  // Needs all conditions at once, among them a change of element, so showing the same element
  // again does not recalculate. The view is already up by now, which is why its data are handled
  // once more afterwards.
  if (recalculate) {
    htRecalculate(0);
    m_moduleTabs.CommitViewData(false);
  }
}

void CMainFrame::GoToElementControl(const NavigationRecord& record, LPARAM forView) {
  // Set before SelectElement, as in Navigate, so that it already holds when the selection brings
  // up a view.
  m_moduleTabs.m_moduleSelection = record.moduleSelection;
  CProElement* element = htFindElement(record.elementId);
  // Element id 0 stands for the root of the named module, which is looked up in the open project.
  if (!element && record.elementId == 0 && htGlobalData.project)
    if (CHtModuleItem* item = htGlobalData.project->GetModuleItem(record.moduleType)) element = item->root;
  if (!element) return;
  m_workbench.SelectElement(element, record.moduleType);
  // Read only after the selection, because selecting can replace the active view.
  CWnd* view = m_moduleTabs.m_pActiveView;
  if (!view || !view->m_hWnd) return;
  if (record.controlId)
    if (CWnd* control = view->GetDlgItem(record.controlId)) {
      control->SetFocus();
      // Selects the whole text of an edit control, so that typing replaces it.
      control->SendMessage(EM_SETSEL, 0, -1);
      control->SendMessage(0x00B7 /* EM_SCROLLCARET */, 0, 0);
    }
  // Views always get calcbase's record: the history's own or one made here.
  HistoryEntry entry;
  entry.moduleType = record.moduleType;
  entry.moduleSelection = record.moduleSelection;
  entry.elementId = record.elementId;
  entry.controlId = record.controlId;
  // The record is a local variable. That works because SendMessage returns only after the view has
  // handled it; a posted message would arrive when the record is gone. A view must copy what it
  // wants to keep.
  view->SendMessage(kMsgGoToElementControl, 0, forView ? forView : reinterpret_cast<LPARAM>(&entry));
}

// ---- view history

void CMainFrame::AddHistoryEntry(const HistoryEntry& entry) {
  // The position counts steps back from the newest entry, and whatever lies ahead of it is
  // dropped. With A, B, C, D and position 2 the user stands on B; adding E removes D and C and
  // leaves A, B, E with position 0.
  for (int i = 0; i < m_historyPos && !m_history.empty(); ++i) m_history.pop_back();
  m_historyPos = 0;
  m_history.push_back(std::make_unique<HistoryEntry>(entry));
}

// Both are reset together, since a position without entries would point outside the list.
void CMainFrame::ClearHistory() {
  m_history.clear();
  m_historyPos = 0;
}

void CMainFrame::GoBack() {
  // The shown page must give up its data first; if it refuses, the position stays where it was.
  if (!CheckViewData(true)) return;
  const int n = static_cast<int>(m_history.size());
  // The position never passes the oldest entry: forward counts back from it.
  while (m_historyPos < n) {
    ++m_historyPos;
    const int at = n - 1 - m_historyPos;
    if (at < 0) return;
    const HistoryEntry& e = *m_history[static_cast<size_t>(at)];
    // An entry with a page index needs no element. Any other entry whose element has been deleted
    // is passed over, and the loop tries the next older one.
    if (e.pageIndex < 0 && !htFindElement(e.elementId)) continue;
    Navigate(e);
    return;
  }
}

void CMainFrame::GoForward() {
  const int n = static_cast<int>(m_history.size());
  while (m_historyPos > 0) {
    // Each step lowers the distance from the newest entry. With four entries and position 2, the
    // position becomes 1 and the index 4 - 1 - 1 = 2. Entries of deleted elements are skipped as
    // in GoBack.
    --m_historyPos;
    const int at = n - 1 - m_historyPos;
    if (at < 0 || at >= n) continue;
    const HistoryEntry& e = *m_history[static_cast<size_t>(at)];
    if (e.pageIndex < 0 && !htFindElement(e.elementId)) continue;
    Navigate(e);
    return;
  }
}

// Serves both directions. An entry is either a page of the workbench or an element with its
// module, view and control; a page index of 0 or more decides.
void CMainFrame::Navigate(const HistoryEntry& entry) {
  ++htGlobalData.navigationCounter;
  // The destructor lowers the counter on each way out, including the early returns, so it cannot
  // stay raised after a navigation.
  struct Lower {
    ~Lower() { --htGlobalData.navigationCounter; }
  } lower;
  if (entry.pageIndex >= 0) {
    m_workbench.Tabs().SetActiveTab(entry.pageIndex);
    m_workbench.Tabs().FireChangeActiveTab(entry.pageIndex);
    return;
  }
  CProElement* element = htFindElement(entry.elementId);
  if (!element) return;
  m_moduleTabs.m_moduleSelection = entry.moduleSelection;
  m_workbench.SelectElement(element, entry.moduleType);
  CWnd* view = m_moduleTabs.m_pActiveView;
  if (!view || !view->m_hWnd || !entry.controlId) return;
  if (CWnd* control = view->GetDlgItem(entry.controlId)) {
    // A grid with a stored cell is sent its row and column. Other controls, and grids whose row or
    // column is negative, just get the focus.
    if (control->GetClassName() == L"CVxGridCtrl" && entry.gridRow >= 0 && entry.gridColumn >= 0)
      control->SendMessage(WM_APP + 0x30, static_cast<WPARAM>(entry.gridRow), entry.gridColumn);
    else
      control->SetFocus();
  }
}

// ---- help pane

void CMainFrame::NavigateHelpPane(const CString& address) {
  // The hidden pane is tested before the address is remembered, so a request made while it is
  // hidden can be repeated later. Once taken, the same address twice in a row is ignored.
  if (!m_helpPageVisible || address == m_lastHelpAddress) return;
  m_lastHelpAddress = address;
  const CString prefix = address.Find(L".chm") > 0 ? L"mk:@MSITStore:" : L"file:///";
  const CString help = m_app.m_pszHelpFilePath ? CString(m_app.m_pszHelpFilePath) : CString();
  const int slash = help.ReverseFind(L'\\');
  m_helpNavigations.push_back(prefix + (slash >= 0 ? help.Left(slash + 1) : CString()) + address);
}

// ---- unexpected errors

// The open project goes into the auto-save folder, never over its own file.
bool CMainFrame::SaveExceptionBackup(CString& path) {
  // A function set here replaces the whole procedure, including the choice of path.
  if (m_saveExceptionBackup) return m_saveExceptionBackup(path);
  CVexaroHTDoc* doc = m_app.Document();
  if (!doc) return false;
  CAutoSavePrj& autosave = CAutoSavePrj::instance();
  CString name = afx::PathFileName(doc->GetPathName());
  // A project that was never saved has no path, so it gets a fixed name.
  if (name.IsEmpty()) name = L"Projekt.pro";
  path = autosave.GetFolder() + L"Exception_" + name;
  // The path is already filled in when this fails, so callers may use it only after a true result.
  if (path.CompareNoCase(doc->GetPathName()) == 0) return false;
  // The two bytes in front are the byte order mark of UTF-16 little endian, matching the encoding
  // that follows.
  const std::string bytes = "\xFF\xFE" + afx::EncodeUtf16LE(doc->Project().ToText().str());
  return autosave.WriteFile(L"Exception_" + name, bytes);
}

void CMainFrame::ShowExceptionReport(UINT address, UINT code) {
  // Stored before the backup is tried, so the code is on record even if saving goes wrong. It is
  // kept as a signed number: 0xC0000005 becomes -1073741819.
  m_app.WriteProfileInt(L"Settings", L"lastException", static_cast<int>(code));
  CString backup;
  const bool saved = SaveExceptionBackup(backup);
  if (saved) m_app.WriteProfileString(L"Settings", L"ExceptionBackup", backup);
  CString line;
  // The format itself is looked up through DeskText, so a translation must keep both %08X places,
  // address first and code second.
  line.Format(DeskText(L"Adr-(Exc)  0x%08X-(0x%08X).\n").GetString(), address, code);
  CString text = DeskText(
                     L"In der Gebäudetechnik ist ein unerwarteter Programmfehler aufgetreten.\nDas Programm wird jetzt "
                     L"beendet.\n\nHinweis für den Support:\n") +
                 line;
  if (saved) text += DeskText(L"Das Projekt wurde automatisch gesichert");
  // Cuts the line break that ends the format; a translated format must therefore end with one too,
  // or its last character is lost in the log.
  CDeskLog::Line(L"Ausnahme: " + line.Left(line.GetLength() - 1));
  AfxMessageBox(text, MB_ICONINFORMATION | MB_OK);
  ShowNoView();
  // Posted and not sent, so that the window closes only after this handler has returned and not
  // while its members are still in use.
  PostMessage(WM_CLOSE);
}
