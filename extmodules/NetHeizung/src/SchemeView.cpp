// The module's pages: the scheme page with the generator, its commands, the label menu, the
// calculation on a 10 ms timer, the exports, the deletion and import of schemes and the printing of
// the scheme drawing; the two settings pages hosting the modeless options.
#include "NetHeizung/SchemeView.h"

#include <afx/library.h>
#include <afx/path.h>
#include <afx/ui/commdlg.h>
#include <afx/ui/driver.h>
#include <calcbase/ModuleTree.h>
#include <corebase/DynContextMenu.h>
#include <corebase/PrintEngine.h>
#include <corebase/Translation.h>
#include <corebase/WaitCursor.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "NetHeizung/CadView.h"
#include "NetHeizung/SchemeModule.h"
#include "HostBridge/HostBridgeInterface.h"
#include "cadcommon/VexaroVars.h"
#include "netframework/KdRnModuleExports.h"

// The module's object lives in the network module's library.
#define NETMOD_FOREIGN __attribute__((no_sanitize("vptr")))

// Hosts the generator and options windows of the network UI module inside desktop pages and turns
// menu commands into work on the one scheme that NetApp() holds. A page is created hidden, gets
// its hosted window, and from then on talks to it through window messages. SyncSelection carries
// the desktop's current element into the generator; drawing, calculating and labelling go through
// SchemeController(), where a drawing has to exist before it is calculated. The label texts and
// the last seen storey and strang counts are shared by all instances of the scheme page. Printing
// runs through a short-lived job object that calls back into the page and prints from the preview
// window.
IMPLEMENT_DYNCREATE(CSchemeView, CVxformView)
IMPLEMENT_DYNCREATE(CSchemeSettingsView, CVxformView)
IMPLEMENT_DYNCREATE(CStoreySettingsView, CSchemeSettingsView)

namespace {

CSgFiler& Scheme() { return NetApp().Scheme(); }

// Created on first use. OnLabelCommand fills it while building its menu and looks up the preview
// title in it; LabelTexts() hands out the same map read-only.
std::map<CString, CString>& LabelTextMap() {
  static std::map<CString, CString> texts;
  return texts;
}

// -1 can never equal a real count, so the first SyncSelection after start or after ResetSeenCounts
// finds the counts changed.
int g_seenStoreys = -1, g_seenStrangs = -1;

// The empty form templates of the three pages (the hosted dialog fills them).
void RegisterPageTemplates() {
  CVxformView::RegisterEmptyTemplate(IDD_SCHEMEVIEW, 620, 440);
  CVxformView::RegisterEmptyTemplate(IDD_SCHEMESETTINGS, 400, 300);
  CVxformView::RegisterEmptyTemplate(IDD_STOREYSETTINGS, 400, 300);
}

// The hosted window over the whole client area.
void FillClient(CWnd* host, CWnd* child) {
  // A page can get its first WM_SIZE while its own window is still being created, before the
  // hosted window exists; this test lets OnSize call here at that stage too.
  if (!child || !child->GetSafeHwnd()) return;
  CRect r;
  host->GetClientRect(&r);
  child->MoveWindow(&r);
}

// The page created without WS_VISIBLE, the window it hosts made and filling it, then the page shown
// where the style asks.
template <class Make>
BOOL CreateHostingPage(CVxformView& page, CWnd*& hosted, Make make, LPCTSTR className, LPCTSTR windowName, DWORD style,
                       const RECT& rect, CWnd* parent, UINT id, void* context) {
  // The templates must be known before Create below, because the pages are constructed with these
  // dialog ids.
  RegisterPageTemplates();
  // WS_VISIBLE is taken out so that the bare page does not appear before its content; the last
  // step shows it if the caller asked for it.
  if (!page.CVxformView::Create(className, windowName, style & ~WS_VISIBLE, rect, parent, id, context)) return FALSE;
  // "hosted" is a reference to the page's member, so the page's handlers can use the window as
  // soon as make() returns. make() needs the page's window as parent and therefore runs after
  // Create. If it gives null the page still exists, empty, and Create reports TRUE; the pages'
  // methods test the member for that reason.
  hosted = make();
  if (hosted) {
    FillClient(&page, hosted);
    hosted->ShowWindow(SW_SHOW);
  }
  if (style & WS_VISIBLE) page.ShowWindow(SW_SHOW);
  return TRUE;
}

// The project element the desktop shows the page for.
CProElement* PageElement() { return htFindElement(htGlobalData.currentElementId); }

// The print job of the page: the shared print view, its steps handed to the page.
class CSchemePrintJob : public CPrintView {
 public:
  // Holds a reference to the page, so the job must not outlive it. In OnBeginPrinting the base
  // class goes first, which leaves the page's own page range standing as the last one set.
  explicit CSchemePrintJob(CSchemeView& page) : m_page(page) {}
  BOOL OnPreparePrinting(CPrintInfo* info) override { return m_page.OnPreparePrinting(info); }
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override {
    CPrintView::OnBeginPrinting(dc, info);
    m_page.OnBeginPrinting(dc, info);
  }
  void OnPrint(CDC* dc, CPrintInfo* info) override { m_page.OnPrint(dc, info); }
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override { m_page.OnEndPrinting(dc, info); }

 private:
  CSchemeView& m_page;
};

// The label text joined from translated words.
CString Joined(std::initializer_list<const wchar_t*> words, const wchar_t* between = L" + ") {
  // Each word is translated on its own, and the separator is put in once the text has content: two
  // words give "TS-Nummer + Nennweite", a single word gets no separator.
  CString text;
  for (const wchar_t* w : words) {
    if (!text.IsEmpty()) text += between;
    text += ModuleText(w);
  }
  return text;
}

// The scheme of another extension module of the project as text (its module data 2365); false when
// the project has no such module or it gives none.
bool OtherModuleScheme(unsigned moduleNumber, CString& text) {
  // Fetches the scheme through the other module's exported entry function. A failure at any step,
  // from the registry lookup to GetModuleData, ends in false.
  CHtModuleItem* item = CHtModuleRegistry::instance().find(moduleNumber);
  if (!item || !item->module) return false;
  // GetModuleHandle finds a library that is already loaded and does not raise its reference count,
  // so there is no FreeLibrary to match it.
  HMODULE library = ::GetModuleHandle(item->module->GetName() + L".dll");
  const auto entry =
      library ? reinterpret_cast<NetSchemeModuleEntry>(::GetProcAddress(library, "NetSchemeModule")) : nullptr;
  CNetSchemeModule* other = entry ? entry() : nullptr;
  return other && other->GetModuleData(kModuleDataScheme, text);
}

}  // namespace

// The keys are what the network module later receives in setLabelBlocks; the texts are for the
// menu and the preview title. Heating gets five choices: NOLABEL, TSDIM, TSDIMLEN, TSDIMQ and
// TDIM. Sanitary adds TSWDAL and TSWDAQ to these. NOLABEL has to stay first, because
// OnLabelCommand puts its separator after entry 0.
std::vector<CSchemeLabelChoice> SchemeLabelChoices(SG::ENetType net) {
  const bool water = net == SG::NetSanitary, drainage = net == SG::NetSewerage;
  std::vector<CSchemeLabelChoice> out;
  out.push_back({L"NOLABEL", ModuleText(L"ohne Beschriftung")});
  out.push_back({L"TSDIM", ModuleText(L"Werkstoff") + L" + " + Joined({L"Außendurchmesser", L"Wandstärke"}, L" x ")});
  out.push_back({L"TSDIMLEN", Joined({L"TS-Nummer", L"Nennweite", L"Länge"})});
  if (!drainage)
    out.push_back({L"TSDIMQ", Joined({L"TS-Nummer", L"Nennweite", water ? L"Spitzenvolumenstrom" : L"Massenstrom"})});
  if (water || drainage)
    out.push_back({L"TSWDAL", Joined({L"TS-Nummer", L"Werkstoff", L"Außendurchmesser", L"Länge"})});
  if (water)
    out.push_back({L"TSWDAQ", Joined({L"TS-Nummer", L"Werkstoff", L"Außendurchmesser", L"Spitzenvolumenstrom"})});
  if (drainage) {
    out.push_back({L"TSDUQtotGe", Joined({L"TS-Nummer", L"Summe DU", L"Qtot", L"Gefälle"})});
    out.push_back({L"LTYP", ModuleText(L"Leitungstyp")});
  }
  out.push_back({L"TDIM", ModuleText(L"Nennweite")});
  return out;
}

// Gives each element kind the scheme page. Project and storey also get a settings tab, with a
// different view class for each; module elements have a page in the heating module alone.
void RegisterSchemePages(CProjekt& project) {
  const unsigned module = NetMedium().moduleNumber;
  std::vector<int> kinds = {kKindProject, kKindSection, kKindStorey, kKindApartment, kKindRoom};
  if (NetMedium().heating) kinds.push_back(kKindModuleElement);
  for (int kind : kinds) {
    CProEleViewParam& page = project.AddViewParam(module, kind);
    page.label = ModuleText(L"Schema");
    page.viewClass = RUNTIME_CLASS(CSchemeView);
    // Emptied first, so the list ends up with exactly the two entries added below, or none,
    // whatever it held before.
    page.subPages.clear();
    if (kind == kKindProject || kind == kKindStorey) {
      page.subPages.push_back({page.label, RUNTIME_CLASS(CSchemeView), false});
      page.subPages.push_back(
          {ModuleText(L"Einstellungen"),
           kind == kKindProject ? RUNTIME_CLASS(CSchemeSettingsView) : RUNTIME_CLASS(CStoreySettingsView), false});
    }
  }
}

// ---------------------------------------------------------------------------
// the scheme page

BEGIN_MESSAGE_MAP(CSchemeView, CVxformView)
ON_WM_SHOWWINDOW()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_COMMAND(ID_SCHEME_LABELS, &CSchemeView::OnLabelCommand)
ON_COMMAND(ID_SCHEME_CALCULATE, &CSchemeView::StartCalculation)
ON_COMMAND(ID_SCHEME_EXPORT, &CSchemeView::OnExportScheme)
ON_COMMAND(ID_SCHEME_DELETE, &CSchemeView::OnDeleteScheme)
ON_COMMAND(ID_SCHEME_MATERIAL, &CSchemeView::OnExportMaterial)
ON_COMMAND(ID_SCHEME_IMPORT_TW, &CSchemeView::OnImportScheme)
ON_COMMAND(ID_SCHEME_IMPORT_AW, &CSchemeView::OnImportScheme)
ON_MESSAGE(kMsgReportActivated, &CSchemeView::OnReportActivated)
END_MESSAGE_MAP()

CSchemeView::CSchemeView() : CVxformView(IDD_SCHEMEVIEW) {
  // Both 1 unless the registry says otherwise.
  m_fullPaperX = static_cast<DWORD>(NetApp().GetFullPaper(false, 1));
  // Held in the page while it lives, handed to each drawing by DrawWithLabels and stored again in
  // OnDestroy.
  m_fullPaperY = static_cast<DWORD>(NetApp().GetFullPaper(true, 1));
}

// The window goes before its C++ object. A handle that is already null, for example after the
// parent took its child windows down, leaves just the object to delete. The preview is normally
// gone by now, since OnDestroy clears that pointer.
CSchemeView::~CSchemeView() {
  if (m_preview) {
    if (m_preview->GetSafeHwnd()) m_preview->DestroyWindow();
    delete m_preview;
  }
  if (m_generator) {
    if (m_generator->GetSafeHwnd()) m_generator->DestroyWindow();
    delete m_generator;
  }
}

const std::map<CString, CString>& CSchemeView::LabelTexts() { return LabelTextMap(); }

// The next SyncSelection then marks the scheme modified and updates the generator even when it is
// called with flag 0.
void CSchemeView::ResetSeenCounts() { g_seenStoreys = g_seenStrangs = -1; }

BOOL CSchemeView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                         void* context) {
  return CreateHostingPage(
      *this, m_generator, [this] { return CKdUiModule::GetImplPtr()->CreateSchemeGenerator(&Scheme(), this); },
      className, windowName, style, rect, parent, id, context);
}

// Runs in the loading direction only. Flag 0 asks for an update of the generator just where the
// counts changed, except on the project page, which always rebuilds.
void CSchemeView::DoDataExchange(CDataExchange* pDX) {
  CVxformView::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) SyncSelection(0);
}

void CSchemeView::OnSize(UINT type, int cx, int cy) {
  CVxformView::OnSize(type, cx, cy);
  FillClient(this, m_generator);
}

// A command whose state was never set counts as disabled.
bool CSchemeView::IsCommandEnabled(UINT id) const {
  const auto it = m_enabled.find(id);
  return it != m_enabled.end() && it->second;
}

// Brings the generator in line with the desktop's current element: first its structure, then its
// selection. A nonzero flag forces a rebuild; with 0 the generator is refreshed if the storey or
// strang count differs from the last call.
void CSchemeView::SyncSelection(int flag) {
  CProElement* element = PageElement();
  // Leaving here keeps the seen counts as they were, so a change is still noticed by a later call.
  if (!m_generator || !element) return;
  CSgFiler& scheme = Scheme();
  const int storeys = scheme.GetStoreyCount(), strangs = scheme.GetStrangCount();
  const int kind = element->GetType();
  const bool countsDiffer = storeys != g_seenStoreys || strangs != g_seenStrangs;
  // Stays -1 for the project, which tells the generator that no single storey is meant.
  int index = -1;
  bool structure = false;
  if (kind == kKindProject) {
    flag = 1;
  } else {
    if (!element->GetParent()) return;
    if (kind == kKindStorey) index = GetSiblingIndex(element);
    if (kind == kKindRoom && element->GetParent()->GetParent())
      index = GetSiblingIndex(element->GetParent()->GetParent());
    structure = flag == 0 && countsDiffer;
  }
  if (countsDiffer) SchemeController().setModified(1);
  if (flag || structure) {
    RefreshAllSchemeElements(0);
    // Going from 3 to 4 storeys on a storey page with flag 0 sends the refresh message; the same
    // change with flag 1, or on the project page, sends the rebuild message.
    m_generator->SendMessage(flag ? kMsgRebuildGenerator : kMsgRefreshGenerator, 0, 0);
  }
  const bool heating = NetMedium().heating;
  std::vector<SG::tSymbolPos> positions;
  // The drawn symbol of a module element joins the selection.
  auto select = [&](const CProElement* e) {
    const SG::tSymbolPos pos =
        CKdUiModule::GetImplPtr()->FindSymbolPosByElementId(&scheme, static_cast<int>(e->GetId()));
    // Elements that have no symbol in the drawing give an invalid position and are left out.
    if (pos.IsValid()) positions.push_back(pos);
  };
  bool sendStorey = true;
  if (kind == kKindApartment || kind == kKindRoom) {
    sendStorey = false;
    if (heating)
      for (CProElement* e = nextElement(element, kKindModuleElement, nullptr); e;
           e = nextElement(element, kKindModuleElement, e)) {
        select(e);
      }
  } else if (kind == kKindModuleElement) {
    sendStorey = false;
    if (heating) {
      // A built element has a symbol to select. One not yet built is shown by its storey instead,
      // three parents up; if that chain is broken the index is -1.
      if (GetIntAttr(element, kAttrBuilt, 0) != 0) {
        select(element);
      } else {
        const CProElement* storey = element->GetParent() && element->GetParent()->GetParent()
                                        ? element->GetParent()->GetParent()->GetParent()
                                        : nullptr;
        index = storey ? GetSiblingIndex(storey) : -1;
        sendStorey = true;
      }
    }
  }
  // SendMessage returns after the generator has handled the message, so it may be given the
  // address of this local vector. A posted message would read it after it is gone.
  if (!positions.empty())
    m_generator->SendMessage(kMsgSelectSymbols, static_cast<WPARAM>(positions.size()),
                             reinterpret_cast<LPARAM>(positions.data()));
  if (sendStorey) m_generator->SendMessage(kMsgSelectStorey, static_cast<WPARAM>(index), 0);
  // Recorded last, after the comparison above has been used for both the modified mark and the
  // update message.
  g_seenStoreys = storeys;
  g_seenStrangs = strangs;
}

void CSchemeView::OnShowWindow(BOOL show, UINT status) {
  CVxformView::OnShowWindow(show, status);
  for (UINT id : {ID_SCHEME_LABELS, ID_SCHEME_CALCULATE, ID_SCHEME_EXPORT, ID_SCHEME_DELETE, ID_SCHEME_MATERIAL})
    SetCommandState(id, show != FALSE);
  // Importing needs the other net's module in the project: sanitary looks for 832, sewerage for
  // 816, the same numbers OnImportScheme reads from.
  if (NetMedium().net == SG::NetSanitary)
    SetCommandState(ID_SCHEME_IMPORT_AW, show && CHtModuleRegistry::instance().find(832) != nullptr);
  if (NetMedium().net == SG::NetSewerage)
    SetCommandState(ID_SCHEME_IMPORT_TW, show && CHtModuleRegistry::instance().find(816) != nullptr);
  // Hiding the page does no more than switch its commands off; the rest is for showing it.
  if (!show) return;
  SchemeController().activateDrawing();
  CProElement* element = PageElement();
  if (element && element->GetType() != kKindProject) SyncSelection(1);
  // An empty sewerage scheme starts the import by itself. No question appears, because
  // OnImportScheme asks only when there is a scheme to replace.
  if (NetMedium().net == SG::NetSewerage && Scheme().Is(SG::NetSewerage) && Scheme().IsEmpty()) OnImportScheme();
}

// Builds the menu, draws with the chosen labels, then shows the preview, in that order so that the
// window opens on the new drawing.
void CSchemeView::OnLabelCommand() {
  CDynContextMenu menu;
  CString text = L"|CMD|";
  const std::vector<CSchemeLabelChoice> choices = SchemeLabelChoices(NetMedium().net);
  for (size_t i = 0; i < choices.size(); ++i) {
    // The menu text grows as "|CMD|<NOLABEL|...><SEPARATOR><TSDIM|...>" and so on, with the key
    // before the bar and the translated text after it.
    text += L"<" + choices[i].key + L"|" + choices[i].text + L">";
    if (i == 0) text += L"<SEPARATOR>";
    LabelTextMap()[choices[i].key] = choices[i].text;
  }
  if (!menu.init(text, true, this)) return;
  if (!m_labelKey.IsEmpty()) menu.setMenuItemState(m_labelKey, 8, 0);
  const CString key = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
  // Closing the menu without a choice keeps the earlier key and leaves the drawing alone.
  if (key.IsEmpty()) return;
  // Remembered before drawing, so the choice stands in the next menu even if the drawing fails.
  m_labelKey = key;
  if (!DrawWithLabels(key) || !ShowPreview()) return;
  const auto it = LabelTextMap().find(key);
  if (it != LabelTextMap().end() && m_preview) {
    CString title;
    title.Format(L"%s: %s", ModuleText(L"Schema").GetString(), it->second.GetString());
    m_preview->SetWindowText(title);
  }
}

// Returns whether the scheme was drawn. A failed calculation costs the labels but still counts as
// drawn.
NETMOD_FOREIGN bool CSchemeView::DrawWithLabels(const CString& key) {
  if (!m_generator) return false;
  // Values typed in the open windows are taken over first, so that the drawing uses them.
  m_generator->UpdateData(TRUE);
  if (m_preview && m_preview->GetSafeHwnd()) m_preview->UpdateData(TRUE);
  vxWaitCursor wait;
  CSgFiler& scheme = Scheme();
  const bool labels = key != L"NOLABEL";
  CKdRnModuleExports* module = NetModule();
  // The block and text height must be set before runNetworkLabelling further down, which places
  // the labels.
  if (labels && module) {
    module->setLabelBlocks(key);
    module->setLabelTextHeight(scheme.Settings.LabelTextHeight);
  }
  CTranslationManager& tm = CTranslationManager::GetInstance();
  // The print language applies until ResetLanguage at the end. A return added in between would
  // leave the program in the wrong language.
  tm.SetLanguage(tm.GetActualPrintLanguage());
  SG::tSchemeDrawParams params(0);
  // Symbol labels need both a label choice other than NOLABEL and the scheme's own setting.
  params.DrawLabels = labels && scheme.Settings.DrawSymbolLabels ? 1 : 0;
  params.Flag3 = static_cast<int>(m_fullPaperX);
  params.Flag4 = static_cast<int>(m_fullPaperY);
  CSchemeController& c = SchemeController();
  // The sheet is laid out on the printer's paper (the drawing engine reads the page from the scheme
  // drawing's variables): whole pages across, as many as the printout then has.
  c.activateDrawing();
  CPrinterPaper paper;
  if (AcDbDatabase* db = HostBridgeInterface::getDb(NetMedium().moduleName);
      db && ReadPrinterPaper(paper) && paper.dpiX > 0 && paper.dpiY > 0) {
    VEXAROVARS vars(db);
    // Printer dots become millimetres: 4960 dots at 600 dpi are 4960 * 25.4 / 600, about 210 mm.
    // The resolution test above prevents a division by zero; without a readable paper the
    // variables are not touched.
    vars.make_set(L"SCHEMA_SEITENBREITE", paper.width * 25.4 / paper.dpiX, VST_DRAWING);
    vars.make_set(L"SCHEMA_SEITENHOEHE", paper.height * 25.4 / paper.dpiY, VST_DRAWING);
  }
  bool drawn = c.drawScheme(params) != 0;
  if (drawn) {
    // Labelling follows a successful calculation. The reports are published in either case, and
    // also when no labels were asked for.
    if (labels && c.calculate()) c.runNetworkLabelling();
    c.publishReports();
  } else {
    m_generator->SendMessage(kMsgDrawingFailed, 0, 0);
  }
  tm.ResetLanguage();
  return drawn;
}

bool CSchemeView::ShowPreview() {
  // An open preview is reused and refreshed. If its window was closed, the leftover object is
  // deleted and a new one made; deleting a null pointer does nothing.
  if (m_preview && m_preview->GetSafeHwnd()) {
    if (!m_preview->IsWindowVisible()) m_preview->ShowWindow(SW_RESTORE);
    m_preview->ShowWindow(SW_SHOW);
    m_preview->RefreshView();
    return true;
  }
  delete m_preview;
  m_preview = new CDlgCadView(this);
  // On failure the pointer is cleared, since the other methods take a non-null m_preview for a
  // usable one.
  if (!m_preview->Create(this)) {
    delete m_preview;
    m_preview = nullptr;
    return false;
  }
  m_preview->ShowWindow(SW_SHOW);
  return true;
}

// Returns at once and leaves the work to OnTimer, which gives the status line a chance to appear
// first. Calling it again before the timer fires restarts the same timer, so one calculation runs.
void CSchemeView::StartCalculation() {
  m_status = ModuleText(L"Rodevuzeberechnung wird ausgeführt...\n");
  htSetStatusText(m_status);
  SetTimer(kSchemeCalcTimer, 10);
}

void CSchemeView::OnTimer(UINT_PTR id) {
  // Makes the timer fire once; left running, it would start the calculation again and again.
  KillTimer(id);
  if (id != kSchemeCalcTimer) return;
  vxWaitCursor wait;
  CSchemeController& c = SchemeController();
  bool run = true;
  // Heating draws before every calculation, the other nets when the controller asks for it.
  if (c.needsRedraw() || NetMedium().heating) run = c.drawScheme(SG::tSchemeDrawParams(0)) != 0;
  if (!run) {
    // No calculation runs: the status line no longer says one does.
    htSetStatusText(CString());
    return;
  }
  c.calculate();
  c.publishReports();
  m_completion = ModuleText(L"Rodevuzeberechnung ist abgeschlossen.");
  m_completion.TrimRight(L'.');
  htShowCompletionMessage(m_completion);
}

void CSchemeView::OnExportScheme() {
  if (m_generator) m_generator->SendMessage(kMsgSaveScheme, 0, 0);
}

void CSchemeView::OnExportMaterial() {
  // ExportMaterialAsd makes the same test, but asking here spares the user a file dialog for
  // nothing.
  if (Scheme().IsEmpty()) {
    AfxMessageBox(ModuleText(L"Das Schema ist noch leer."), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The suggested name is the project's name with the net's ending: a project called "Haus" gives
  // "Haus_HZ" for heating and plain "Haus" for sewerage.
  CFileDialog dlg(FALSE, L"asd", NetApp().DefaultAsdName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  ModuleText(L"ASD-Dateien (*.asd)|*.asd|"), this);
  // The dialog structure keeps a bare pointer to this text, so the string has to live until
  // DoModal returns.
  const CString title = ModuleText(L"ASD-Datei exportieren");
  dlg.m_ofn.lpstrTitle = title.GetString();
  if (dlg.DoModal() != IDOK) return;
  vxWaitCursor wait;
  m_status = ModuleText(L"Rodevuzeberechnung wird ausgeführt...\n");
  htSetStatusText(m_status);
  // Written beside the chosen file and put in its place when complete (CApp::ExportMaterialAsd): a
  // failed export is reported and leaves the old file.
  CString why;
  if (NetApp().ExportMaterialAsd(dlg.GetPathName(), why))
    AfxMessageBox(ModuleText(L"Eine ASD-Datei wurde erstellt."), MB_OK | MB_ICONINFORMATION);
  else
    AfxMessageBox(ModuleText(L"Die ASD-Datei wurde nicht geschrieben: ") + why, MB_OK | MB_ICONEXCLAMATION);
}

// Removes the symbols and sets the section lengths to 0, while the storeys and strangs themselves
// remain.
void CSchemeView::OnDeleteScheme() {
  if (AfxMessageBox(ModuleText(L"Soll das aktuelle Schema gelöscht werden?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CSgFiler& scheme = Scheme();
  for (int s = 0; s < scheme.GetStoreyCount(); ++s) {
    SG::tStorey& storey = scheme.GetStorey(s);
    for (int r = 0; r < storey.GetStrangCount(); ++r)
      for (SG::tStrangSide& side : storey.GetStrang(r).Sides) {
        if (NetMedium().heating)
          for (int i = 0; i < side.Symbols.GetSize(); ++i) {
            // In the heating module a positive Pin is the id of the project element behind the
            // symbol; 0 or less means there is none.
            CProElement* e =
                side.Symbols[i].Pin > 0 ? htFindElement(static_cast<unsigned>(side.Symbols[i].Pin)) : nullptr;
            // Without this reset the element would still count as built, and SyncSelection would
            // look for a symbol that no longer exists.
            if (e && GetIntAttr(e, kAttrBuilt, 0) != 0) SetIntAttr(e, kAttrBuilt, 0);
          }
        // Must follow the loop above, which reads the element ids from these symbols.
        side.RemoveSymbols();
      }
  }
  for (int r = 0; r < scheme.GetStrangCount(); ++r) scheme.GetStrangData(r).Section.Length = 0;
  scheme.SetModified(1);
  // Flag 1 forces the rebuild, because removing symbols leaves both counts unchanged and flag 0
  // could miss it.
  SyncSelection(1);
}

// Serves both import commands; the direction follows from the module's own net, and nets other
// than sanitary and sewerage do nothing.
void CSchemeView::OnImportScheme() {
  const bool water = NetMedium().net == SG::NetSanitary;
  if (!water && NetMedium().net != SG::NetSewerage) return;
  if (!Scheme().IsEmpty()) {
    const CString question = water ? ModuleText(L"Soll das Schema aus dem Bereich Abwasser importiert werden?")
                                   : ModuleText(L"Soll das Schema aus dem Bereich Trinkwasser importiert werden?");
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  CString text;
  // Ends without a message if the other module has no scheme to give, which also keeps the
  // automatic import in OnShowWindow quiet.
  if (!OtherModuleScheme(water ? 832 : 816, text) || !m_generator) return;
  const int source = water ? SG::NetSewerage : SG::NetSanitary;
  // The generator reads the text during the call and answers nonzero when it took the scheme over.
  if (m_generator->SendMessage(kMsgImportScheme, static_cast<WPARAM>(source),
                               reinterpret_cast<LPARAM>(text.GetString())) != 0) {
    SyncSelection(0);
  } else if (!SgFilerLastError().IsEmpty()) {
    // The generator refused the text (a scheme of another net type, a damaged text): the planner is told.
    AfxMessageBox(SgFilerLastError(), MB_OK | MB_ICONEXCLAMATION);
  }
}

LRESULT CSchemeView::OnReportActivated(WPARAM, LPARAM lParam) {
  // Only a living page information of a report: the desktop's navigation
  // record is sent under the same number.
  COrRnReportExt* info = COrRnReportExt::Living(reinterpret_cast<const void*>(lParam));
  // Handles report entries that carry a position but no project element; the single position is
  // passed as an array of length 1.
  if (info && NetModule() && !info->element && info->position.IsValid() && m_generator)
    m_generator->SendMessage(kMsgSelectSymbols, 1, reinterpret_cast<LPARAM>(&info->position));
  return 0;
}

void CSchemeView::OnDestroy() {
  NetApp().SetFullPaper(static_cast<int>(m_fullPaperX), static_cast<int>(m_fullPaperY));
  // The preview is closed while the page's window still exists, and the pointer is cleared so that
  // the destructor does not delete it a second time.
  if (m_preview) {
    if (m_preview->GetSafeHwnd()) m_preview->DestroyWindow();
    delete m_preview;
    m_preview = nullptr;
  }
  CVxformView::OnDestroy();
}

// ---- printing

int CSchemeView::PrintScheme() {
  // The job lives on the stack for the length of OnFilePrint, whose result is passed on.
  CSchemePrintJob job(*this);
  return job.OnFilePrint();
}

BOOL CSchemeView::OnPreparePrinting(CPrintInfo* info) {
  // FALSE cancels the print job before it starts.
  if (!m_printFlag) return FALSE;
  // Turns off the choice of a page range in the print dialog.
  if (info->m_pPD) info->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
  return TRUE;
}

void CSchemeView::OnBeginPrinting(CDC*, CPrintInfo* info) {
  if (!m_printFlag) return;
  // Pages run from 1 to the scheme's Counter: 3 gives pages 1 to 3, and 0 still gives one page.
  info->SetMinPage(1);
  // The pages across the sheet as the drawing laid it out.
  info->SetMaxPage(static_cast<UINT>(std::max(1, Scheme().Counter)));
}

void CSchemeView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!m_printFlag || !m_preview) return;
  // The preview draws the part of the sheet that belongs to the current page; when it reports
  // false, the print loop stops.
  if (!m_preview->PrintPoster(dc, info->GetMinPage(), info->GetMaxPage(), info->m_nCurPage))
    info->m_bContinuePrinting = FALSE;
}

void CSchemeView::OnEndPrinting(CDC*, CPrintInfo*) {}

// ---------------------------------------------------------------------------
// the settings pages

BEGIN_MESSAGE_MAP(CSchemeSettingsView, CVxformView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSchemeSettingsView::~CSchemeSettingsView() {
  if (m_dialog) {
    if (m_dialog->GetSafeHwnd()) m_dialog->DestroyWindow();
    delete m_dialog;
  }
}

BOOL CSchemeSettingsView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                 UINT id, void* context) {
  // CreateHosted is virtual, so the storey page uses this same Create and gets its own dialog in
  // m_dialog.
  return CreateHostingPage(
      *this, m_dialog, [this] { return CreateHosted(); }, className, windowName, style, rect, parent, id, context);
}

CWnd* CSchemeSettingsView::CreateHosted() { return CKdUiModule::GetImplPtr()->CreateOptionsDialog(&Scheme(), this); }

void CSchemeSettingsView::OnSize(UINT type, int cx, int cy) {
  CVxformView::OnSize(type, cx, cy);
  FillClient(this, m_dialog);
}

void CSchemeSettingsView::DoDataExchange(CDataExchange* pDX) {
  CVxformView::DoDataExchange(pDX);
  // The dialog moves the data itself; the message tells it the direction, storing on save and
  // loading otherwise.
  if (m_dialog) m_dialog->SendMessage(pDX->m_bSaveAndValidate ? kMsgStoreOptions : kMsgLoadOptions, 0, 0);
}

CWnd* CStoreySettingsView::CreateHosted() {
  return CKdUiModule::GetImplPtr()->CreateStoreyOptionsDialog(&Scheme(), this);
}

void CStoreySettingsView::DoDataExchange(CDataExchange* pDX) {
  // Calls CVxformView directly and passes over CSchemeSettingsView, whose version would send the
  // general options messages to the storey dialog.
  CVxformView::DoDataExchange(pDX);
  if (!m_dialog) return;
  if (!pDX->m_bSaveAndValidate) {
    CProElement* element = PageElement();
    // On loading, the dialog is told which storey to show, by its index among its siblings; for
    // another kind of element it keeps its present one.
    if (element && element->GetType() == kKindStorey)
      m_dialog->SendMessage(kMsgSelectStorey, static_cast<WPARAM>(GetSiblingIndex(element)), 0);
  } else if (m_dialog->SendMessage(kMsgStoreStorey, 0, 0) == 0) {
    // A 0 from the dialog means the storey was not stored. Fail() then aborts the exchange, so
    // UpdateData returns FALSE to its caller.
    pDX->Fail();
  }
}
