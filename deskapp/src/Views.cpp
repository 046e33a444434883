// The overview with the start page, the empty view and the view of a
// switched-off module.
#include "Views.h"

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <afx/ui/framebars.h>
#include <afx/ui/mouse.h>
#include <corebase/Localizer.h>

#include <filesystem>

#include "App.h"
#include "DeskText.h"
#include "MainFrame.h"

namespace {
constexpr size_t kHistoryMax = 10;

// A target inside the installation: the normalised path lies below the
// installation root.
bool InsideInstallation(const CString& target) {
  if (htGlobalData.installFolder.IsEmpty() || target.IsEmpty()) return false;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(AfxNativePath(htGlobalData.installFolder), ec);
  if (ec) return false;
  const std::filesystem::path file = std::filesystem::weakly_canonical(AfxNativePath(target), ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return false;
  const auto rel = file.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

// The regular GUI font (12 pixels high when asked), else Segoe UI of 11
// pixels in ClearType quality.
void MakeFonts(CFont& normal, CFont& bold, CFont& underlined, bool twelve) {
  GetGlobalData()->UpdateFonts();
  LOGFONT lf = GetGlobalData()->lfRegular;
  if (lf.lfFaceName[0] == 0) {
    lf = LOGFONT{};
    lf.lfHeight = 11;
    lf.lfQuality = 5;  // ClearType
    wcscpy(lf.lfFaceName, L"Segoe UI");
  }
  if (twelve) lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  normal.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  bold.CreateFontIndirect(&lf);
  lf.lfWeight = FW_NORMAL;
  lf.lfUnderline = TRUE;
  underlined.CreateFontIndirect(&lf);
}
}  // namespace

// ---- the start page

IMPLEMENT_DYNCREATE(CStartView, CHtmlView)
BEGIN_MESSAGE_MAP(CStartView, CHtmlView)
ON_COMMAND(kCmdBrowserBack, &CStartView::OnBack)
ON_COMMAND(kCmdBrowserForward, &CStartView::OnForward)
ON_COMMAND(kCmdBrowserStop, &CStartView::OnStop)
ON_COMMAND(kCmdBrowserReload, &CStartView::OnReload)
ON_COMMAND(kCmdBrowserHome, &CStartView::OnHome)
ON_COMMAND(kCmdBrowserClose, &CStartView::OnClose)
ON_UPDATE_COMMAND_UI(kCmdBrowserBack, &CStartView::OnUpdateBack)
ON_UPDATE_COMMAND_UI(kCmdBrowserForward, &CStartView::OnUpdateForward)
ON_UPDATE_COMMAND_UI(kCmdBrowserStop, &CStartView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(kCmdBrowserReload, &CStartView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(kCmdBrowserHome, &CStartView::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(kCmdBrowserClose, &CStartView::OnUpdateAlways)
END_MESSAGE_MAP()

CStartView::~CStartView() = default;

CString CStartView::StartPageFile() {
  return CLocalizer::instance()->GetLocalizedFileEx(htGlobalData.programFolder + L"Willkommen.htm");
}

BOOL CStartView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext) {
  if (!CHtmlView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  CString url;
  url.Format(L"file:///%s", StartPageFile().GetString());
  Navigate2(url);
  return TRUE;
}

// A link with "#" is never followed by the page: the command of the drawing,
// a web address or a file of the installation opened by its program, or an
// anchor of the page. Nothing else is started.
void CStartView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, const void*, LPCTSTR, BOOL* pbCancel) {
  const CString url = lpszURL ? lpszURL : L"";
  const int hash = url.Find(L'#');
  if (hash < 0) return;
  *pbCancel = TRUE;
  if (url.Find(L"ID_NEU_PROJEKTAUSDERZEICHNUNG") >= 0) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCmdFromDrawing, 0);
    return;
  }
  const CString target = url.Mid(hash + 1);
  const CString lower = CString(target).MakeLower();
  if (lower.Left(7) == L"http://" || lower.Left(8) == L"https://" || InsideInstallation(target)) {
    AfxGetUserInteractionDriver()->OpenWrittenFile(target, CString());
    return;
  }
  m_anchor = target;
}

void CStartView::OnDocumentComplete(LPCTSTR lpszURL) {
  const CString title = GetLocationName(), address = lpszURL ? lpszURL : L"";
  const bool fromHistory = m_fromHistory;
  m_fromHistory = false;
  for (const auto& h : m_history)
    if (h->title == title && h->address == address) return;
  if (fromHistory) return;
  if (m_history.size() >= kHistoryMax) m_history.pop_back();
  m_history.insert(m_history.begin(), std::make_unique<CHistoryObj>(
                                          CHistoryObj{title, address, 0x1000 + static_cast<int>(m_history.size())}));
  m_historyPos = 0;
}

void CStartView::GoTo(int position) {
  if (position < 0 || position >= static_cast<int>(m_history.size())) return;
  m_historyPos = position;
  m_fromHistory = true;
  Navigate2(m_history[static_cast<size_t>(position)]->address);
}

void CStartView::OnBack() { GoTo(m_historyPos + 1); }
void CStartView::OnForward() { GoTo(m_historyPos - 1); }

void CStartView::OnUpdateBack(CCmdUI* pCmdUI) { pCmdUI->Enable(m_historyPos < static_cast<int>(m_history.size()) - 1); }
void CStartView::OnUpdateForward(CCmdUI* pCmdUI) { pCmdUI->Enable(m_historyPos > 0); }

void CStartView::OnHome() {
  const CString site = AfxGetApp()
                           ? AfxGetApp()->GetProfileString(L"Settings", L"MakerWebSite", L"https://www.vexaro.de/")
                           : CString(L"https://www.vexaro.de/");
  AfxGetUserInteractionDriver()->OpenWrittenFile(site, CString());
}

void CStartView::OnClose() {
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->ShowMainView();
}

// ---- the overview

IMPLEMENT_DYNCREATE(CMainView, CVxformView)
BEGIN_MESSAGE_MAP(CMainView, CVxformView)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_HELP, &CMainView::OnHelp)
ON_MESSAGE(WM_MOUSEACTIVATE, &CMainView::OnMouseActivate)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMainView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, void* pContext) {
  if (!CVxformView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  CRect client;
  GetClientRect(&client);
  m_start.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, this, kStartPageId, nullptr);
  MakeFonts(m_normal, m_bold, m_underlined, false);
  return TRUE;
}

BOOL CMainView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_start.GetSafeHwnd() && m_start.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CVxformView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainView::OnSize(UINT nType, int cx, int cy) {
  CVxformView::OnSize(nType, cx, cy);
  if (m_start.GetSafeHwnd()) m_start.MoveWindow(0, 0, cx, cy);
}

void CMainView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (!m_start.GetSafeHwnd()) dc.FillSolidRect(&client, RGB(255, 255, 255));
}

// ---- the empty view

IMPLEMENT_DYNCREATE(CNoView, CVxformView)
BEGIN_MESSAGE_MAP(CNoView, CVxformView)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_HELP, &CNoView::OnHelp)
ON_MESSAGE(WM_MOUSEACTIVATE, &CNoView::OnMouseActivate)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CNoView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
}

// ---- the view of a switched-off module

IMPLEMENT_DYNCREATE(CDisabledView, CView)
BEGIN_MESSAGE_MAP(CDisabledView, CView)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CDisabledView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID, void* pContext) {
  const BOOL made = CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
  if (made) MakeFonts(m_normal, m_bold, m_underlined, true);
  return made;
}

void CDisabledView::Draw(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  const CString text = DeskText(L"Das Berechnungsmodul ist für dieses Element abgeschaltet.");
  CRect r = client;
  r.left += 18;
  r.top += 18;
  CFont* old = dc.SelectObject(&m_bold);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.SetBkMode(TRANSPARENT);
  CRect measured = r;
  dc.DrawText(text, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  dc.DrawText(text, &measured, DT_SINGLELINE | DT_NOPREFIX);
  const CString link = DeskText(L"hier einschalten");
  dc.SelectObject(m_hover ? &m_underlined : &m_normal);
  const int top = measured.bottom + measured.Height() * 2 / 3;
  m_link = CRect(18, top, 18, top);
  dc.DrawText(link, &m_link, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  dc.SetTextColor(RGB(0, 0, 255));
  dc.DrawText(link, &m_link, DT_SINGLELINE | DT_NOPREFIX);
  dc.SelectObject(old);
}

void CDisabledView::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CDisabledView::OnMouseMove(UINT, CPoint point) {
  if (m_link.IsRectEmpty()) {
    CClientDC dc(this);
    Draw(dc);
  }
  const bool hover = m_link.PtInRect(point) != FALSE;
  if (hover != m_hover) {
    m_hover = hover;
    Invalidate();
  }
}

BOOL CDisabledView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_hover) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return CView::OnSetCursor(pWnd, nHitTest, message);
}

void CDisabledView::OnLButtonDown(UINT, CPoint) {
  if (!m_hover) return;
  if (auto* strip = dynamic_cast<CModuleTabWnd*>(GetParent())) strip->SwitchActivation();
}
