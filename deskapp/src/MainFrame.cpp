// The main frame: its creation (bars, pages, images), the tool bar and the
// style menu, the title, sizes and monitors, full screen, dropped files and
// the close sequence. The private messages are in FrameMessages.cpp.
#include "MainFrame.h"

#include "FrameCommands.h"
#include "Views.h"

#include <UpdateCheck/UpdateCheck.h>
#include <afx/path.h>
#include <cadlink/CadLink.h>
#include <afx/ui/monitor.h>
#include <afx/ui/pictures.h>
#include <afx/ui/screen.h>
#include <calcbase/ModuleNavigation.h>
#include <calcbase/ModuleViews.h>
#include <corebase/Localizer.h>
#include <corebase/WndUtil.h>
#include <namedreg/NamedRegistry.h>

#include <atomic>

#include "App.h"
#include <calcbase/VisualManager.h>
#include "DeskImages.h"
#include "DeskText.h"

namespace {

// The view host the main frame replaced, put back when it goes.
CHtViewHost g_outerViewHost;
// PostAnnouncement loads the handle once, so the value it tests is the value it posts to, even if
// another thread sets a new one in between.
std::atomic<HWND> g_announcementWindow{nullptr};
constexpr size_t kToolbarFileLimit = 819200;
constexpr UINT kMainMenu = 128;
constexpr UINT kNewMenu = 129;

// The current resources are the application's while it lives; the previous
// handle comes back also when an exception passes.
class ResourceScope {
 public:
  // A null handle leaves the current resources in place. The old handle is saved in either case,
  // so the destructor can restore without a test.
  explicit ResourceScope(HINSTANCE resources) : m_saved(AfxGetResourceHandle()) {
    if (resources) AfxSetResourceHandle(resources);
  }
  ~ResourceScope() { AfxSetResourceHandle(m_saved); }
  // A copy would restore the handle a second time, at the end of its own life.
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  HINSTANCE m_saved;
};

// The main menu: our own layout of the commands the frame knows.
// The recent projects' items of the file menu: "&1 Haus.pro" ... with the
// command ids the application opens them by.
constexpr UINT kFirstRecentItem = 57616, kExitCommand = 57665, kHelpTopics = 57667;

// The caller owns the returned handle. Other code relies on the order of the popups: the file menu
// is fetched as number 0, and OnCreate hides the CAD menu as button 2.
HMENU MakeMainMenu(const CRecentFileList& recent) {
  CMenu menu;
  menu.CreateMenu();
  // An id of 0 makes a separator. The sub-menu is appended last, which is how BuildStyleMenu finds
  // the colour menu. Detach hands the popup to the menu bar; otherwise the local object would
  // destroy it on return.
  auto popup = [&menu](const wchar_t* title, std::initializer_list<std::pair<UINT, const wchar_t*>> items,
                       HMENU sub = nullptr, const wchar_t* subTitle = nullptr) {
    CMenu p;
    p.CreatePopupMenu();
    for (const auto& [id, text] : items) p.AppendMenu(id ? MF_STRING : MF_SEPARATOR, id, id ? DeskText(text) : L"");
    if (sub) p.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), DeskText(subTitle));
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(p.Detach()), DeskText(title));
  };
  CMenu structure;
  structure.CreatePopupMenu();
  // OnInitMenuPopup recognises this sub-menu by the id of its first item, and
  // RelabelStructureMenus finds the two items by their ids. Another item in front would stop the
  // sub-menu from being hidden.
  structure.AppendMenu(MF_STRING, 12105, DeskText(L"Bauabschnitte"));
  structure.AppendMenu(MF_STRING, 12106, DeskText(L"Wohnungen"));
  popup(L"&Datei", {{57600, L"&Neu"}, {57601, L"Ö&ffnen..."}, {57603, L"&Speichern"}, {12208, L"Projektverwaltung"}},
        structure.Detach(), L"Struktur");
  // Below the structure: the recent projects, then the end of the program.
  if (CMenu* file = menu.GetSubMenu(0)) {
    if (recent.GetSize() > 0) file->AppendMenu(MF_SEPARATOR, 0, L"");
    // At most eight items, so the ids run from 57616 to 57623. The first entry
    // "C:\Projekte\Haus.pro" becomes "&1 Haus.pro" with 57616.
    for (int i = 0; i < recent.GetSize() && i < 8; ++i) {
      CString text;
      text.Format(L"&%d %s", i + 1, afx::PathFileName(recent[i]).GetString());
      file->AppendMenu(MF_STRING, kFirstRecentItem + UINT(i), text);
    }
    file->AppendMenu(MF_SEPARATOR, 0, L"");
    file->AppendMenu(MF_STRING, kExitCommand, DeskText(L"&Beenden"));
  }
  popup(L"&Bearbeiten", {{57643, L"&Rückgängig"},
                         {57644, L"&Wiederholen"},
                         {0, nullptr},
                         {57635, L"&Ausschneiden"},
                         {57634, L"&Kopieren"},
                         {57637, L"&Einfügen"},
                         {12322, L"Suchen und Ersetzen"}});
  popup(L"&CAD", {{12109, L"CAD-Verbindung"}, {30201, L"Zeichnen"}, {30200, L"CAD-Element suchen"}});
  CMenu colours;
  colours.CreatePopupMenu();
  // BuildStyleMenu later inserts the style names above this separator.
  colours.AppendMenu(MF_SEPARATOR, 0, L"");
  colours.AppendMenu(MF_STRING, 32830, DeskText(L"Farben..."));
  popup(L"&Ansicht",
        {{kCmdPreviousView, L"Vorherige Ansicht"},
         {kCmdNextView, L"Nächste Ansicht"},
         {kCmdFullScreen, L"Vollbild"},
         {kCmdStandardSize, L"Standardgröße"}},
        colours.Detach(), L"Farbschema");
  popup(L"&Extras", {{12137, L"Konfiguration..."}});
  popup(L"&Hilfe", {{kHelpTopics, L"&Hilfethemen"}, {0, nullptr}, {kCmdAbout, L"Ü&ber..."}});
  return menu.Detach();
}

// The tool bar's commands: the status-line prompt, then after a line feed
// the button's tool tip.
const AFX_STRING_ENTRY kToolBarTexts[] = {
    {57600, L"Legt ein neues Projekt an\nNeu"},
    {57601, L"Öffnet ein Projekt\nÖffnen"},
    {57603, L"Speichert das Projekt\nSpeichern"},
    {12208, L"Projektverwaltung\nProjektverwaltung"},
    {57643, L"Nimmt den letzten Schritt zurück\nRückgängig"},
    {57644, L"Stellt den zurückgenommenen Schritt wieder her\nWiederherstellen"},
    {57635, L"Schneidet die Auswahl aus und legt sie in die Zwischenablage\nAusschneiden"},
    {57634, L"Kopiert die Auswahl in die Zwischenablage\nKopieren"},
    {57637, L"Fügt den Inhalt der Zwischenablage ein\nEinfügen"},
    {12322, L"Sucht und ersetzt in den Daten des aktuellen Elements\nSuchen und Ersetzen"},
    {57609, L"Zeigt die Ausdrucke des aktuellen Elements in der Voransicht\nDruckvorschau"},
    {12147, L"Geht zur vorherigen Ansicht zurück\nVorherige Ansicht"},
    {12148, L"Geht zur nächsten Ansicht vor\nNächste Ansicht"},
    {12107, L"Zeigt die Meldungen der Berechnung\nMeldungen"},
    {12139, L"Zeigt alle Meldungen der Berechnung\nAlle Meldungen"},
    {12116, L"Hält die Berechnung an oder nimmt sie wieder auf\nBerechnung anhalten"},
    {12137, L"Einstellungen des Programms und der Module\nKonfiguration"},
    {12109, L"Verbindet mit CAD-Programm oder löst eine bestehende CAD-Verbindung.\nCAD-Verbindung"},
    {30201, L"Zeichnet das aktuelle Element in die Zeichnung\nZeichnen"},
    {30203, L"Beschriftet das aktuelle Element in der Zeichnung\nBeschriften"},
    {30209, L"Aktualisiert das aktuelle Element aus der und in die Zeichnung\nAktualisieren"},
    {12141, L"Zeigt das Strangschema\nStrangschema"},
    {12110, L"Greift eine Länge in der Zeichnung ab\nLänge abgreifen"},
    {30210, L"Greift eine Fläche in der Zeichnung ab\nFläche abgreifen"},
    {30211, L"Zeigt das aktuelle Element in der Zeichnung und zoomt darauf\nElement in Zeichnung zoomen"},
    {12140, L"Zeigt das aktuelle Element in der Zeichnung\nElement in Zeichnung zeigen"},
    {30200, L"Sucht das CAD-Element des aktuellen Elements\nCAD-Element suchen"},
    {12142, L"Löscht das CAD-Element des aktuellen Elements\nCAD-Element löschen"},
    {kCmdAbout, L"Zeigt Programm, Version und Lizenz\nProgramminfo"},
};

HMENU MakeNewMenu() {
  CMenu p;
  p.CreatePopupMenu();
  for (auto [id, text] : {std::pair<UINT, const wchar_t*>{57600, L"&Projekt"},
                          {12099, L"&Bauabschnitt"},
                          {12100, L"&Geschoss"},
                          {12101, L"&Wohnung"},
                          {12102, L"&Raum"}})
    p.AppendMenu(MF_STRING, id, DeskText(text));
  return p.Detach();
}

// A tool bar image file: the program folder's, localised for the edition.
bool LoadToolbarFile(CMFCToolBarImages& images, const wchar_t* name) {
  // The callers ignore the result: a file that cannot be loaded does not stop the tool bar from
  // being built.
  const CString file = CLocalizer::instance()->GetLocalizedFileEx(htGlobalData.programFolder + name);
  return images.Load(file, kToolbarFileLimit, RGB(255, 0, 255));
}
}  // namespace

void SetAnnouncementWindow(HWND window) { g_announcementWindow = window; }

// Posted, not sent, so the caller does not wait for the dialog that the frame's WindowProc opens
// on this message. Without a window nothing happens.
void PostAnnouncement() {
  if (HWND window = g_announcementWindow.load()) ::PostMessage(window, kMsgAnnouncements, 0, 0);
}

// ---- the frame

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWndEx)
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DROPFILES()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_INITMENUPOPUP()
ON_WM_SYSCOLORCHANGE()
ON_COMMAND(kCmdFullScreen, &CMainFrame::OnFullScreen)
ON_COMMAND(kCmdStandardSize, &CMainFrame::OnStandardSize)
ON_COMMAND(kCmdPreviousView, &CMainFrame::OnPreviousView)
ON_COMMAND(kCmdNextView, &CMainFrame::OnNextView)
ON_UPDATE_COMMAND_UI(kCmdPreviousView, &CMainFrame::OnUpdatePreviousView)
ON_UPDATE_COMMAND_UI(kCmdNextView, &CMainFrame::OnUpdateNextView)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(CVexaroHTApp& app) : m_app(app) {
  m_moduleTabs.m_addHistory = [this](const HistoryEntry& h) { AddHistoryEntry(h); };
}

// Takes back what OnCreate registered, in reverse dependence: first the hook, while everything
// still stands, then the history, the callbacks that hold a pointer to this frame, and the
// workbench window.
CMainFrame::~CMainFrame() {
  // Destruction goes on whatever a step throws; the fault is shown.
  auto report = [](const char* what, int line) {
    CString text;
    if (what)
      text.Format(L"%s (%s:%d)\n%s", L"Exception thrown in destructor", L"MainFrm.cpp", line,
                  CString(CStringA(what).Left(512)).GetString());
    else
      text.Format(L"%s (%s:%d)", L"Exception thrown in destructor", L"MainFrm.cpp", line);
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
  };
  // A throw skips the rest of this block only. The lines below it run in any case, so the global
  // pointers to the frame are still cleared.
  try {
    if (m_beforeDestruction) m_beforeDestruction();
    ClearHistory();
    htRegisterCallback(kHtCallbackBuildOutput, nullptr);
    htRegisterModifiedHandler(nullptr);
    htRegisterStatusHandler(nullptr);
    // Gives back the host that OnCreate received when it installed its own, whose navigation
    // function points to this frame.
    htSetViewHost(std::move(g_outerViewHost));
    if (m_workbench.GetSafeHwnd()) m_workbench.DestroyWindow();
  } catch (const std::exception& e) {
    report(e.what(), __LINE__);
  } catch (...) {
    report(nullptr, __LINE__);
  }
  // Cleared only while they point here, so a main window set by someone else stays.
  if (AfxGetMainWnd() == this) AfxSetMainWnd(nullptr);
  if (htGlobalData.mainWindow == this) htGlobalData.mainWindow = nullptr;
  // Named with the base class because a plain call would run this class's DestroyWindow, which
  // works on the module tabs.
  if (GetSafeHwnd()) CFrameWndEx::DestroyWindow();
}

bool CMainFrame::CreateFrame() {
  if (!LoadFrame(kMainMenu)) return false;
  ShowWindow(SW_SHOW);
  // A timer needs the window, so it is set only after LoadFrame has succeeded.
  SetTimer(kAutoSaveTimer, kAutoSaveMilliseconds);
  return true;
}

// The menu id is not used: OnCreate builds the menu in code. WM_CREATE arrives during Create, so
// all bars and the workbench exist once Create has returned TRUE.
BOOL CMainFrame::LoadFrame(UINT, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext) {
  ResourceScope resources(m_app.m_hInstance);
  RegisterDeskBitmaps();
  if (!Create(nullptr, L"Vexaro", dwDefaultStyle, CRect(10, 10, 1600, 1000), pParentWnd, nullptr, 0, pContext))
    return FALSE;
  CString title;
  // Without a template or with an empty title the window keeps the name given to Create, and the
  // caption bar gets the same word.
  if (m_app.Template()) m_app.Template()->GetDocString(title, CSingleDocTemplate::windowTitle);
  if (!title.IsEmpty()) SetWindowText(title);
  m_captionBar.SetTitle(title.IsEmpty() ? CString(L"Vexaro") : title);
  if (!(m_workbench.GetStyle() & WS_VISIBLE)) m_workbench.ShowWindow(SW_SHOW);
  ShowOutputPane(true);
  AFX_GLOBAL_DATA* global = GetGlobalData();
  global->UpdateFonts();
  // Copied after UpdateFonts, so the dialogs start from the refreshed regular font.
  advGetDlgLogFont() = global->lfRegular;
  return TRUE;
}

// The main window's bars and panes in their numbered steps: caption, menu, tool and status bars, the
// workbench pane and its pages, the docking layout and the module tab window.
int CMainFrame::OnCreate(LPCREATESTRUCT) {
  // 1-2: calcbase knows the frame; the application's resources.
  htGlobalData.mainWindow = this;
  // Any step below that returns -1 makes Windows destroy the new window, and LoadFrame then
  // returns FALSE.
  ResourceScope resources(m_app.m_hInstance);
  // The texts are read back by id: GetMessageString takes the part before the line feed and
  // ToolTipText the part after it.
  AfxRegisterStringTable(m_app.m_hInstance, kToolBarTexts, std::size(kToolBarTexts));
  // 3: no system caption, no client edge, no dropped files by the system.
  ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, 0);
  // 4-5: tool bar defaults, docking at all sides.
  CMFCToolBar::SetFlatComboBoxes(TRUE);
  CMFCToolBar::EnableAltCustomization(TRUE);
  CMFCToolBar::SetWrapText(FALSE);
  CMFCToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
  CMFCToolBar::SetCenterComboBoxes(TRUE);
  EnableDocking(CBRS_ALIGN_ANY);
  // The help identifiers set below are the control id in the high word: the caption's 128 gives
  // 0x00800000, the menu bar's 0xE806 gives 0xE8060000 and the workbench's 110 gives 0x006E0000.
  // With a low word of 0 they are the page form that the help aliases fall back to.
  EnableAutoHidePanes(CBRS_ALIGN_ANY);
  // 6: the caption bar.
  if (!m_captionBar.Create(this, 128)) return -1;
  ::SetWindowContextHelpId(m_captionBar.m_hWnd, 0x00800000);
  // 7: the menu bar.
  if (!m_menuBar.Create(this, 0x50002808, 0xE806)) return -1;
  ::SetWindowContextHelpId(m_menuBar.m_hWnd, 0xE8060000);
  // The mask clears the bits 0x00400F00 of the pane style and leaves the others as they are.
  m_menuBar.SetPaneStyle(m_menuBar.GetPaneStyle() & 0xFFBFF0FF);
  m_menuBar.SetMenuShadows(TRUE);
  m_menuBar.CreateFromMenu(MakeMainMenu(m_app.RecentFiles()));
  // Button 2 is the CAD menu, third in MakeMainMenu. It is hidden, not removed, so the other
  // buttons keep their indices.
  if (!htQueryOption(kHtOptionCad) && m_menuBar.GetButton(2)) m_menuBar.GetButton(2)->SetVisible(false);
  // 8: the main tool bar.
  if (!m_toolBar.CreateEx(this, 0x800, 0x50002808, CRect(1, 1, 1, 1), 0xE800)) return -1;
  ::SetWindowContextHelpId(m_toolBar.m_hWnd, 0xE8000000);
  m_toolBar.SetLockedSizes(CSize(26, 26), CSize(20, 20));
  // 9: the status bar and its panes.
  if (!m_statusBar.Create(this, 0x50008200, 0xE801)) return -1;
  const UINT panes[] = {ID_SEPARATOR, kPanePlaceHolder};
  m_statusBar.SetUpPanes(panes, 2);
  m_statusBar.SetPaneText(0, DeskText(L"Bereit"));
  // 10: the element image list, 40 icons of bitmap 4089.
  m_elementImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 8);
  CBitmap icons;
  // The image list copies the pixels, so the local bitmap may go. If the resource is missing the
  // list stays empty and creation goes on.
  if (AfxLoadBitmapResource(icons, nullptr, MAKEINTRESOURCE(4089))) m_elementImages.Add(&icons, RGB(255, 255, 255));
  // 11: the workbench pane and its six pages.
  if (!m_workbench.Create(DeskText(L"Berechnungsauswahl"), this, CSize(200, 800), 110, 0x50002808)) return -1;
  ::SetWindowContextHelpId(m_workbench.m_hWnd, 0x006E0000);
  m_workbench.m_pElementImages = &m_elementImages;
  // There may be no project yet; the tree pages are then added with a null root.
  CProjekt* project = htGlobalData.project;
  CProElement* none = nullptr;
  struct Page {
    CString label;
    CRuntimeClass* view;
    CProElement* root;
    unsigned type;
    int count;
  };
  // The pages are added in this order. They are found again by their type, as in ActivatePage, and
  // not by their position.
  const Page pages[] = {
      {DeskText(L"Startseite"), RUNTIME_CLASS(CWorkBenchPaneMU), none, kPageOverview, 0},
      {DeskText(L"Projektdaten"), RUNTIME_CLASS(CWorkBenchTreeView), project ? &project->Root() : none,
       kPageProjectData, 0},
      {namedreg::GetNamedString(L"SFTR_GSTRUKTUR_BUTTON_NAME", DeskText(L"Gebäudestruktur")),
       RUNTIME_CLASS(CWorkBenchTreeView), project ? &project->GetBuildingRoot() : none, kPageBuilding, 0},
      {DeskText(L"Strangansicht"), RUNTIME_CLASS(CWorkBenchTreeView), project ? &project->GetRiserRoot() : none,
       kPageRiser, 0},
      {DeskText(L"Stammtabellen"), RUNTIME_CLASS(CWorkBenchTreeView), project ? &project->GetMasterTableRoot() : none,
       kPageMasterTables, -1},
      {DeskText(L"Wiederherstellung"), RUNTIME_CLASS(CWorkBenchTreeView), CAutoSavePrj::instance().GetRoot(),
       kPageRestore, 0},
  };
  for (const Page& p : pages) {
    CWorkBenchTabInfo info;
    info.label = p.label;
    info.viewClass = p.view;
    info.root = p.root;
    info.pageType = p.type;
    info.showCount = p.count;
    m_workbench.AddTabInfo(info);
  }
  m_workbench.SetWindowText(L"");
  // 12-14: where the panes dock, and the layout.
  m_workbench.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
  AddPane(&m_captionBar, FALSE);
  // PaintTopBand adds up the heights of the caption, menu and tool bars; another bar docked at the
  // top would have to be added there too.
  DockPane(&m_menuBar, CBRS_ALIGN_TOP);
  DockPane(&m_toolBar, CBRS_ALIGN_TOP);
  DockPane(&m_workbench, CBRS_ALIGN_LEFT);
  DockPane(&m_statusBar, CBRS_ALIGN_BOTTOM);
  // The client: the module tab window.
  if (!m_moduleTabs.Create(nullptr, nullptr, 0x54000000, CRect(0, 0, 0, 0), this, 0xE900)) return -1;
  ::SetWindowContextHelpId(m_moduleTabs.m_hWnd, 0xE9000000);
  // The tab window is created with an empty rectangle; the RecalcLayout at the end gives it its
  // place as the frame's client.
  m_pClient = &m_moduleTabs;
  m_moduleTabs.ShowView(RUNTIME_CLASS(CMainView), nullptr);
  // 15: calcbase builds the output pane once the project's modules are known.
  htRegisterCallback(kHtCallbackBuildOutput, [this] { m_outputPane.Build(*this); });
  // The document is looked up at each call, since there may be none at the time. This handler,
  // like the other callbacks here, holds a pointer to the frame and must be withdrawn before the
  // frame goes, as the destructor does.
  htRegisterModifiedHandler([this] {
    if (CVexaroHTDoc* doc = m_app.Document()) doc->SetModifiedFlag();
  });
  htRegisterStatusHandler(
      [this](HtStatusKind kind, const CString& text) { ShowModuleStatus(kind == HtStatusKind::Completion, text); });
  // A module's navigation request (a new wall shown on its detail page): the
  // trees take the elements it made, the element's page of the module that
  // the request's flag names is shown.
  CHtViewHost host;
  host.navigate = [this](CProElement* target, const CHtNavRequest& request) {
    // The trees are rebuilt first, so that the new element is in them when it is shown. The target
    // must not be null.
    m_workbench.RebuildTrees();
    GoToElementControl(NavigationRecord{request.module, request.flag, target->GetId(), 0});
  };
  // The call returns the host that was set before; it is kept for the destructor.
  g_outerViewHost = htSetViewHost(std::move(host));
  RecalcLayout();
  return 0;
}

// ---- tool bar and menus

// The main tool bar from the image files: its buttons with their tool tips, the new button's menu and
// the images of commands without a button.
void CMainFrame::BuildMainToolBar() {
  ResourceScope resources(m_app.m_hInstance);
  // Emptying the bar first allows the method to be called again without doubling the buttons.
  m_toolBar.RemoveAllButtons();
  CMFCToolBarImages base, cad, common, control;
  for (CMFCToolBarImages* images : {&base, &cad, &common, &control}) images->SetImageSize(CSize(20, 20));
  LoadToolbarFile(base, L"BaseToolbar.bmp");
  // One answer decides on the image file, the button group and the command images, so no CAD
  // button appears without its pictures having been asked for.
  const bool withCad = htQueryOption(kHtOptionCad);
  if (withCad) LoadToolbarFile(cad, L"AcadToolbar.bmp");
  LoadToolbarFile(common, L"commonUserToolbarImages.bmp");
  // Replaces the 20 x 20 set in the loop before the file is loaded, because these images have
  // smaller cells.
  control.SetImageSize(CSize(16, 16));
  LoadToolbarFile(control, L"BaseControlImages.bmp");
  struct Entry {
    CMFCToolBarImages* images;
    int index;
    UINT command;
    int flag;
  };
  const Entry separator0{nullptr, 0, 0, 0};
  // The number after the list is the picture's position in its file, not the button's place in the
  // bar: the fourth button, 12208, uses picture 16. Entries without a list are separators.
  std::vector<Entry> entries = {
      {&base, 0, 57600, 1},
      {&base, 1, 57601, 1},
      {&base, 2, 57603, 1},
      {&base, 16, 12208, 1},
      separator0,
      {&base, 3, 57643, 1},
      {&base, 4, 57644, 1},
      separator0,
      {&base, 5, 57635, 1},
      {&base, 6, 57634, 1},
      {&base, 7, 57637, 1},
      separator0,
      {&base, 18, 12322, 1},
      separator0,
      {&base, 9, 57609, 1},
      separator0,
      {&base, 10, 12147, 1},
      {&base, 11, 12148, 1},
      separator0,
      {&base, 12, 12107, 1},
      {&base, 13, 12139, 1},
      {&base, 17, 12116, 1},
      separator0,
      {&base, 14, 12137, 1},
  };
  if (withCad) {
    const Entry s1{nullptr, 0, 0, 1};
    const std::vector<Entry> group = {s1,
                                      {&cad, 0, 12109, 1},
                                      {&cad, 1, 30201, 1},
                                      {&cad, 2, 30203, 1},
                                      {&cad, 3, 30209, 1},
                                      {&cad, 4, 12141, 1},
                                      s1,
                                      {&cad, 5, 12110, 1},
                                      {&cad, 6, 30210, 1},
                                      s1,
                                      {&cad, 7, 30211, 1},
                                      {&cad, 8, 12140, 1},
                                      {&cad, 9, 30200, 1},
                                      s1,
                                      {&cad, 10, 12142, 1}};
    entries.insert(entries.end(), group.begin(), group.end());
  }
  entries.push_back({nullptr, 0, 0, 1});
  entries.push_back({&base, 15, kCmdAbout, 1});
  // The image lists are locals, so the addresses passed here hold only until the method returns.
  for (const Entry& e : entries) m_toolBar.AddButton(e.images, e.index, e.command, e.flag);
  // Command images without a button.
  const UINT commonCommands[] = {30238, 30237, 32857, 30216, 30217, 1430, 1431, 1432, 1433, 1434, 1435};
  for (int i = 0; i < 11; ++i) {
    // The first two commands belong to CAD. Skipping them does not shift the rest: 32857 still
    // gets picture 2.
    if (i < 2 && !withCad) continue;
    CHtMainToolBar::SetCommandImage(commonCommands[i], &common, i, 0);
  }
  m_controlImages.clear();
  for (int i = 0; i < 3; ++i) {
    CHtMainToolBar::SetCommandImage(30003 + static_cast<UINT>(i), &control, i, 0);
    // The index is read back after the image has been registered, so the list holds the places in
    // the shared command images and not 0 to 2.
    m_controlImages.push_back(CHtMainToolBar::GetCommandImage(30003 + static_cast<UINT>(i)));
  }
  // The module tab window's switch shows the same three images, centred in
  // its 20 x 20 cells.
  auto toStrip = [&](int i) {
    // Gives the index of the new image in the tab window, or -1 if the picture is missing or
    // larger than 20 x 20.
    int cx = 0, cy = 0;
    if (i >= control.GetCount() || !control.List().GetIconSize(cx, cy) || cx > 20 || cy > 20) return -1;
    const std::vector<std::uint32_t> pixels = control.List().GetCellPixels(i);
    CPictureData cell;
    cell.width = cell.height = 20;
    cell.bitsPerPixel = 32;
    cell.hasAlpha = true;
    // 20 x 20 pixels, all zero and so fully transparent; what the smaller picture does not cover
    // stays clear.
    cell.pixels.assign(400, 0);
    // A 16 x 16 picture gets a margin of 2: its first pixel lands at 2 * 20 + 2 = 42 and its last
    // at 17 * 20 + 17 = 357.
    const int dx = (20 - cx) / 2, dy = (20 - cy) / 2;
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx && static_cast<size_t>(y * cx + x) < pixels.size(); ++x)
        cell.pixels[static_cast<size_t>((y + dy) * 20 + x + dx)] = pixels[static_cast<size_t>(y * cx + x)];
    CBitmap bitmap;
    return AfxCreateBitmap(bitmap, cell) ? m_moduleTabs.Images().AddBitmap(bitmap) : -1;
  };
  // Each call adds an image, so the order of the calls fixes the order in the tab window. Picture
  // 0 is "exclude" and 1 "include", while SetActivationImages takes them the other way round.
  const int exclude = toStrip(0), include = toStrip(1);
  m_moduleTabs.SetActivationImages(include, exclude, toStrip(2));
  // The new button opens the menu of what can be made.
  const int newIndex = m_toolBar.CommandToIndex(57600);
  // Takes over the picture of the plain button it replaces, so it has to be built before
  // ReplaceButton; without such a button it gets -1.
  CMFCToolBarMenuButton newButton(57600, MakeNewMenu(), newIndex >= 0 ? m_toolBar.GetButton(newIndex)->GetImage() : -1);
  m_toolBar.ReplaceButton(57600, newButton);
  // Saved after the replacement, so the defaults offered by OnShowCustomizePane include the button
  // with the menu.
  m_toolBar.SaveDefaultButtons();
  m_toolBar.AdjustLayout();
  RecalcLayout();
}

// The customize pane offers the default buttons of the tool bar.
BOOL CMainFrame::OnShowCustomizePane(CMFCPopupMenu* pMenuPane, UINT uiToolbarID) {
  auto* bar =
      dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(uiToolbarID))));
  // An id that belongs to no child window, or to one that is no tool bar, gives null here; the
  // pane is then shown without added items.
  if (!pMenuPane || !bar) return TRUE;
  for (const auto& b : bar->GetDefaultButtons())
    if (!b->IsSeparator()) pMenuPane->InsertItem(CMFCToolBarMenuButton(b->m_nID, nullptr, b->m_iImage, b->m_strText));
  return TRUE;
}

// Inserts the style names into the colour sub-menu, found as the first popup after the file menu
// whose last item is itself a sub-menu. Earlier names are not removed, so a second call on the
// same menu would list them twice.
void CMainFrame::BuildStyleMenu() {
  CMenu& menu = m_menuBar.Menu();
  if (menu.GetMenuItemCount() < 2) return;
  for (int i = 1; i < menu.GetMenuItemCount(); ++i) {
    CMenu* popup = menu.GetSubMenu(i);
    const int last = popup ? popup->GetMenuItemCount() - 1 : -1;
    CMenu* colours = last >= 0 ? popup->GetSubMenu(last) : nullptr;
    if (!colours) continue;
    const std::vector<CString>& names = m_app.StyleNames();
    // The range holds ten styles; any further one is left out.
    for (size_t k = 0; k < names.size(); ++k) {
      if (k >= kStyleCommands) {
        CDeskLog::Line(L"Stil nicht im Menü (mehr als zehn Stile): " + names[k]);
        continue;
      }
      // The position equals the style's index, so the names stand in their order above the
      // separator, and the command id minus the first one gives the index back.
      colours->InsertMenu(static_cast<UINT>(k), MF_BYPOSITION | MF_STRING, kFirstStyleCommand + k, names[k]);
    }
    // Only the first matching menu is filled.
    return;
  }
}

void CMainFrame::RelabelStructureMenus() {
  CMenu& menu = m_menuBar.Menu();
  // A work list instead of recursion: sub-menus found on the way are appended and searched after
  // those already waiting.
  std::vector<CMenu*> open;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    if (CMenu* sub = menu.GetSubMenu(i)) open.push_back(sub);
  const CString section = DeskText(L"Bauabschnitt"), apartment = DeskText(L"Wohnung");
  int done = 0;
  // The list grows inside the loop, so it is walked by index; an iterator would become invalid.
  // The search ends once both items have been renamed.
  for (size_t k = 0; k < open.size() && done < 2; ++k) {
    CMenu* m = open[k];
    // A menu with more than 100 items ends the whole search, not just the search of this menu.
    if (m->GetMenuItemCount() > 100) break;
    for (int i = 0; i < m->GetMenuItemCount(); ++i) {
      if (CMenu* sub = m->GetSubMenu(i)) {
        open.push_back(sub);
        continue;
      }
      const UINT id = m->GetMenuItemID(i);
      if (id == 12105 || id == 12106) {
        // Changed by position with the id kept, so the commands go on working and the items can be
        // found again.
        m->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, id == 12105 ? section : apartment);
        ++done;
      }
    }
  }
}

bool CMainFrame::CheckViewData(bool save) { return m_moduleTabs.CommitViewData(save); }

void CMainFrame::ShowWorkbench(bool show) {
  m_workbench.ShowWindow(show ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

void CMainFrame::ShowOutputPane(bool show) {
  // Passed on before the window test, so the request is noted even when the output pane has not
  // been built yet.
  m_moduleTabs.Asked(show ? L"OutputPane 1" : L"OutputPane 0");
  if (!m_outputPane.GetSafeHwnd()) return;
  m_outputPane.ShowWindow(show ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

// Only the sign counts: 1 and 5 both pass true, while 0 and negative numbers pass false.
void CMainFrame::ChangeTabInfoCount(unsigned pageType, int by) { m_workbench.ChangeTabInfoCount(pageType, by > 0); }

void CMainFrame::RecountVisiblePageButtons() { m_workbench.RecountVisiblePageButtons(); }

void CMainFrame::ActivatePage(unsigned pageType) {
  const int i = m_workbench.FindTabInfoIndex(pageType);
  // A page type that is not in the workbench leaves the active page as it is.
  if (i < 0) return;
  m_workbench.Tabs().SetActiveTab(i);
  m_workbench.Tabs().FireChangeActiveTab(i);
}

void CMainFrame::ActivateFirstPage() { m_workbench.ActivateFirstPage(); }
void CMainFrame::ShowMainView() { m_moduleTabs.ShowView(RUNTIME_CLASS(CMainView), nullptr); }
void CMainFrame::ShowNoView() { m_moduleTabs.ShowView(RUNTIME_CLASS(CNoView), nullptr); }

// ---- title, messages, sizes

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CVexaroHTDoc* doc = m_app.Document();
  CString title = m_app.m_pszAppName ? CString(m_app.m_pszAppName) : CString(L"Vexaro");
  // The file name is added only for a path with a backslash, so a document that has only a name
  // shows just the application's: "C:\Projekte\Haus.pro" gives "Haus.pro - Vexaro".
  if (bAddToTitle && htGlobalData.project && doc && doc->GetPathName().Find(L'\\') >= 0)
    title = afx::PathFileName(doc->GetPathName()) + L" - " + title;
  SetWindowText(title);
  CString text;
  GetWindowText(text);
  // OnCreate removes the system caption, so the title has to be handed to the caption bar to be
  // seen.
  m_captionBar.SetTitle(text);
  m_captionBar.Invalidate();
}

CString CMainFrame::ToolTipText(UINT nID) const {
  CString text;
  text.LoadString(nID);
  const int nl = text.Find(L'\n');
  // For 57600, "Legt ein neues Projekt an\nNeu" gives "Neu". A text without a line feed has no
  // tool tip, whereas GetMessageString then returns all of it.
  return nl >= 0 ? text.Mid(nl + 1) : CString();
}

CString CMainFrame::GetMessageString(UINT nID) const {
  CString text;
  text.LoadString(nID);
  const int nl = text.Find(L'\n');
  return nl >= 0 ? text.Left(nl) : text;
}

void CMainFrame::PaintTopBand(int width) {
  if (!CHtVisualManager::Get()) return;
  int height = 0;
  for (CWnd* w : {static_cast<CWnd*>(&m_captionBar), static_cast<CWnd*>(&m_menuBar), static_cast<CWnd*>(&m_toolBar)}) {
    // A size message can arrive before the bars have windows; those are left out of the sum.
    if (!w->m_hWnd) continue;
    CRect r;
    w->GetWindowRect(&r);
    height += r.Height();
  }
  // Bars of 30, 24 and 32 pixels make 86, with the extra 24 it is 110, and a factor of 1.5 gives
  // 165.
  m_topBandHeight = static_cast<int>((height + 24) * WndUtil::GetDPIMult());
  Invalidate();
  // The window DC starts at the window's outer corner, not at the client area, so the band also
  // covers the frame.
  CWindowDC dc(this);
  CHtVisualManager::Get()->OnDrawTopBand(&dc, CRect(0, 0, width, m_topBandHeight));
}

void CMainFrame::OnSysColorChange() {
  CFrameWndEx::OnSysColorChange();
  SetWindowRgn(nullptr, TRUE);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  PaintTopBand(cx);
  m_captionBar.SetMaximized(nType == SIZE_MAXIMIZED);
  CFrameWndEx::OnSize(nType, cx, cy);
}

// Creating the paint DC marks the window as painted; without it Windows would send WM_PAINT again
// and again. The top band is drawn by PaintTopBand, not here.
void CMainFrame::OnPaint() { CPaintDC dc(this); }

// Without building sections and apartments their sub-menus go while the
// menu is shown.
void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CFrameWndEx::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  if (!pPopupMenu || (htGlobalData.project && htGlobalData.project->m_withSections)) return;
  // Runs backwards because deleting an item moves up those behind it.
  for (int i = pPopupMenu->GetMenuItemCount() - 1; i >= 0; --i) {
    CMenu* sub = pPopupMenu->GetSubMenu(i);
    const UINT first = sub && sub->GetMenuItemCount() > 0 ? sub->GetMenuItemID(0) : 0;
    if (first == 12105 || first == 12106) pPopupMenu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
  }
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* mmi) {
  CRect r;
  GetWindowRect(&r);
  // A minimised window lies far outside the screen with a negative top. The last centre with a top
  // of 0 or more is used instead, so the right monitor is still found.
  if (r.top >= 0) m_lastGoodCentre = r.CenterPoint();
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  HMONITOR monitor = MonitorFromPoint(m_lastGoodCentre, MONITOR_DEFAULTTONEAREST);
  CRect work;
  if (monitor && GetMonitorInfo(monitor, &info)) {
    work = info.rcWork;
    mmi->ptMaxSize = CPoint(work.Width(), work.Height());
    // The position counts from the monitor's own corner. A monitor from (1920, 0) to (3840, 1080)
    // with a 40 pixel bar at the top gives position (0, 40) and size 1920 x 1040, so the task bar
    // stays visible.
    mmi->ptMaxPosition = CPoint(work.left - info.rcMonitor.left, work.top - info.rcMonitor.top);
  } else {
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    mmi->ptMaxSize = CPoint(work.Width(), work.Height());
    mmi->ptMaxPosition = work.TopLeft();
  }
}

void CMainFrame::OnDropFiles(HDROP hDropInfo) {
  // The handle is really the address of a DropRecord, so it must not be given to the shell's drop
  // functions. The record is only read here, not freed.
  const auto* drop = reinterpret_cast<const DropRecord*>(hDropInfo);
  if (!drop) return;
  SetForegroundWindow();
  for (const CString& path : drop->paths) {
    // A path that is too long is reported with its first 60 characters, and the remaining files
    // are still opened.
    if (path.GetLength() > MAX_PATH) {
      AfxMessageBox(DeskText(L"Der Pfad ist zu lang: ") + path.Left(60) + L"...", MB_ICONEXCLAMATION);
      continue;
    }
    m_app.OpenDocumentFile(path);
  }
}

void CMainFrame::OnFullScreen() {
  // Read before the switch, because ShowFullScreen changes the answer. Only on the way back are
  // the workbench, output pane and tool bar shown again.
  const bool wasOn = IsFullScreen();
  ShowFullScreen();
  if (wasOn) {
    m_workbench.ShowWindow(SW_SHOW);
    ShowOutputPane(true);
    m_toolBar.ShowWindow(SW_SHOW);
    RecalcLayout();
  }
}

void CMainFrame::OnStandardSize() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  wp.showCmd = SW_SHOWNORMAL;
  // The same rectangle that LoadFrame creates the window with.
  wp.rcNormalPosition = CRect(10, 10, 1600, 1000);
  wp.ptMinPosition = CPoint(0, 0);
  wp.ptMaxPosition = CPoint(-::GetSystemMetrics(SM_CXBORDER), -::GetSystemMetrics(SM_CYBORDER));
  SetWindowPlacement(&wp);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && IsFullScreen()) {
    // Posted as a command, so leaving full screen takes the same way as the menu item, through
    // OnCommand and its check of the view's data. Returning TRUE keeps Escape from the focused
    // control.
    PostMessage(WM_COMMAND, kCmdFullScreen);
    return TRUE;
  }
  return CFrameWndEx::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  // If the open view cannot commit its data, the command is dropped; TRUE reports it as done, so
  // nobody else runs it.
  if (!CheckViewData(true)) return TRUE;
  return CFrameWndEx::OnCommand(wParam, lParam);
}

// An exception that escapes a command handler is reported as an unexpected
// error (address 0, one fixed code).
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  try {
    // The module tab window's own commands.
    const bool strip = nID == kCmdExclude || (nID >= kCmdNextVariant && nID <= kCmdDefaultVariants);
    if (strip && m_moduleTabs.GetSafeHwnd() && m_moduleTabs.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // With handler info the caller only asks who would handle the command, so FrameCommand, which
    // carries it out, is left out then.
    if (!pHandlerInfo && deskcmd::FrameCommand(*this, m_app, nID, nCode, pExtra)) return TRUE;
    return CFrameWndEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  } catch (CException* e) {
    // Framework exceptions are thrown as pointers, and the catcher has to delete them.
    e->Delete();
  } catch (...) {}
  CDeskLog::Line(L"Ausnahme im Befehl " + CString(std::to_wstring(nID).c_str()));
  SendMessage(kMsgExceptionReport, 0, kCommandExceptionCode);
  return TRUE;
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kAutoSaveTimer && IsWindowVisible()) m_app.AutoSaveTick(2);
}

void CMainFrame::OnClose() {
  // The open view's data is committed first, so that SaveModified below already knows of the
  // change. If the commit fails, the window stays open.
  if (!CheckViewData(true)) return;
  CHtBusyBracket busy;
  cadlink::Disconnect();
  m_workbench.ActivateFirstPage();
  // As the framework closes a frame: a changed project is offered for
  // saving first; "Abbrechen" keeps the window open.
  if (CVexaroHTDoc* doc = m_app.Document(); doc && !doc->SaveModified()) return;
  CFrameWndEx::DestroyWindow();
}

// Clears the pointer so that a later WM_ACTIVATEAPP is not forwarded to a view that goes down with
// the frame.
void CMainFrame::OnDestroy() { m_moduleTabs.m_pActiveView = nullptr; }

BOOL CMainFrame::DestroyWindow() {
  m_moduleTabs.Asked(L"CloseViews");
  // The cached views are removed while the frame's window still exists, before the base class
  // destroys it.
  m_moduleTabs.RemoveCachedViews(true);
  return CFrameWndEx::DestroyWindow();
}

void CMainFrame::ShowModuleStatus(bool completion, const CString& text) {
  const int end = text.Find(L'\n');
  const CString line = end < 0 ? text : text.Left(end);
  // A completion text is kept as the new idle prompt; any other status clears it. WindowProc shows
  // it until a command's prompt takes its place.
  m_completion = completion ? line : CString();
  CDeskLog::Line((completion ? L"Abgeschlossen: " : L"Statuszeile: ") + line);
  if (!m_statusBar.GetSafeHwnd()) return;
  m_statusBar.SetPaneText(0, line.IsEmpty() ? DeskText(L"Bereit") : line);
  // Paints the line at once, since a running calculation may not return to the message loop for a
  // while.
  m_statusBar.UpdateWindow();
  if (auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver())) screen->ShowNow(m_statusBar.m_hWnd);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgAnnouncements) {
    LiveAnnouncement::ShowDialog(this, true);
    return 0;
  }
  if (message == kMsgSetMessageString) {
    // The status prompt of a command (the idle prompt for 0xE001).
    const UINT id = static_cast<UINT>(wParam);
    // After a completion "Fertig" the idle prompt shows "Fertig". The first prompt of a command
    // forgets it, and the next idle prompt is "Bereit" again.
    if (id != 0xE001) m_completion.Empty();
    const CString idle = m_completion.IsEmpty() ? DeskText(L"Bereit") : m_completion;
    const CString text = id == 0xE001 ? idle : GetMessageString(id);
    if (m_statusBar.GetSafeHwnd()) m_statusBar.SetPaneText(0, text);
    return 0;
  }
  if (message == WM_ACTIVATE) {
    const LRESULT r = CFrameWndEx::WindowProc(message, wParam, lParam);
    // Only the low word holds the activation state; the high word tells whether the window is
    // minimised.
    m_captionBar.SetActive(LOWORD(wParam) != 0 /* WA_INACTIVE */);
    m_captionBar.Invalidate();
    return r;
  }
  if (message == WM_ACTIVATEAPP) {
    m_appActive = wParam != 0;
    // Windows sends this message to top-level windows only, so the active view learns of it from
    // here.
    if (m_appActive && m_moduleTabs.m_pActiveView && m_moduleTabs.m_pActiveView->m_hWnd)
      m_moduleTabs.m_pActiveView->SendMessage(WM_ACTIVATEAPP, wParam, lParam);
    return CFrameWndEx::WindowProc(message, wParam, lParam);
  }
  if (message == WM_SETTINGCHANGE) {
    const LRESULT r = CFrameWndEx::WindowProc(message, wParam, lParam);
    if (m_captionBar.m_hWnd && GetGlobalData()->fontsMade) {
      m_captionBar.SetCaptionHeight(::GetSystemMetrics(SM_CYCAPTION));
      m_captionBar.SetCaptionFont(-16, 700);
      // The order counts: the new caption height and font first, then the layout, then the band,
      // whose height is summed from the bars as laid out.
      RecalcLayout();
      CRect client;
      GetClientRect(&client);
      PaintTopBand(client.Width());
    }
    return r;
  }
  bool handled = false;
  // The flag, not the result, tells whether the message was taken, because 0 is also a valid
  // answer.
  const LRESULT result = OnPrivateMessage(message, wParam, lParam, handled);
  if (handled) return result;
  return CFrameWndEx::WindowProc(message, wParam, lParam);
}
