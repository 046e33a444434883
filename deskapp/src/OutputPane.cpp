// The output pane: its tabs, the output commands and the remarks.
#include "OutputPane.h"

#include <afx/ui/helpid.h>

#include "DeskText.h"

namespace {
DWORD HelpIdOf(UINT id) { return (static_cast<DWORD>(id) << 16) | 0xFFFFu; }
}  // namespace

// ---- the tab control

IMPLEMENT_DYNAMIC(CReittabCtrl, CMFCTabCtrl)
BEGIN_MESSAGE_MAP(CReittabCtrl, CMFCTabCtrl)
ON_WM_CREATE()
ON_COMMAND(412, &CReittabCtrl::OnBack)
ON_COMMAND(413, &CReittabCtrl::OnForward)
END_MESSAGE_MAP()

int CReittabCtrl::OnCreate(LPCREATESTRUCT) {
  const CRect none(0, 0, 20, 20);
  m_back.Create(L"", WS_CHILD | WS_VISIBLE, none, this, 412);
  m_forward.Create(L"", WS_CHILD | WS_VISIBLE, none, this, 413);
  m_back.SetStdImage(27);
  m_forward.SetStdImage(28);
  m_back.SetTooltip(DeskText(L"@browserButton@Zurück"));
  m_forward.SetTooltip(DeskText(L"@browserButton@Vorwärts"));
  ExtraButtons() = {&m_back, &m_forward};
  m_back.EnableWindow(FALSE);
  m_forward.EnableWindow(FALSE);
  return 0;
}

void CReittabCtrl::OnBack() {
  if (m_help) m_help->GoBack();
}
void CReittabCtrl::OnForward() {
  if (m_help) m_help->GoForward();
}

// ---- remarks

IMPLEMENT_DYNAMIC(CBemerkungView, CWnd)
BEGIN_MESSAGE_MAP(CBemerkungView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
ON_EN_KILLFOCUS(kRemarksBoxId, &CBemerkungView::OnBoxKillFocus)
ON_COMMAND(12144, &CBemerkungView::OnClear)
END_MESSAGE_MAP()

int CBemerkungView::OnCreate(LPCREATESTRUCT) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  wcscpy(lf.lfFaceName, L"Segoe UI");
  m_font.CreateFontIndirect(&lf);
  CRect client;
  GetClientRect(&client);
  if (!m_box.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, client, this, kRemarksBoxId))
    return -1;
  m_box.SetFont(&m_font);
  ::SetWindowContextHelpId(m_hWnd, 0xFFFF0000);
  return 0;
}

void CBemerkungView::OnSize(UINT, int cx, int cy) {
  if (cx != cy && m_box.GetSafeHwnd()) m_box.MoveWindow(0, 0, cx, cy);
}

void CBemerkungView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (!m_bound) {
    dc.FillSolidRect(&client, RGB(240, 240, 240));
    return;
  }
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  CFont* old = dc.SelectObject(&m_font);
  dc.SetTextColor(RGB(177, 177, 177));
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(0, 0, DeskText(L"Bemerkung eingeben"));
  dc.SelectObject(old);
}

void CBemerkungView::OnLButtonDown(UINT, CPoint) {
  if (!m_bound) return;
  m_box.ShowWindow(SW_SHOW);
  m_box.SetFocus();
}

void CBemerkungView::OnKillFocus(CWnd*) { Save(); }

void CBemerkungView::Save() {
  if (!m_box.GetSafeHwnd() || !m_box.GetModify()) return;
  CString text;
  m_box.GetWindowText(text);
  m_box.SetModify(FALSE);
  if (m_node)
    m_node->remark = text;
  else if (m_object)
    htSetRemark(m_object, text);
  htSetProjectModified();
}

void CBemerkungView::Bind(CProElement* element, unsigned moduleKey) {
  Save();
  m_object = nullptr;
  m_node = nullptr;
  CProElement* project = htProjectElement();
  CProElement* object = element ? element : project;
  if (element && htStandsForProject(element->GetType()) && project) object = project;
  CString remark;
  if (object) {
    m_object = object;
    remark = htGetRemark(object);
    if (CHtElementModuleData* node = htGetModuleData(element ? element : project, moduleKey)) {
      m_node = node;
      remark = node->remark;
    }
  }
  m_bound = true;
  if (m_box.GetSafeHwnd()) {
    m_box.SetWindowText(remark);
    m_box.SetModify(FALSE);
    m_box.ShowWindow(remark.IsEmpty() ? SW_HIDE : SW_SHOW);
  }
  Invalidate();
}

// ---- the pane

IMPLEMENT_DYNAMIC(COutputPane, CBaseTabbedPane)
BEGIN_MESSAGE_MAP(COutputPane, CBaseTabbedPane)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

COutputPane::COutputPane() { htRegisterOutputPane(this); }

COutputPane::~COutputPane() {
  if (htGetOutputPane() == this) htRegisterOutputPane(nullptr);
}

int COutputPane::OnCreate(LPCREATESTRUCT) {
  CRect client;
  GetClientRect(&client);
  if (!m_tabs.Create(CMFCTabCtrl::STYLE_3D, client, this, kOutputTabsId, CMFCTabCtrl::LOCATION_BOTTOM, FALSE))
    return -1;
  m_tabs.ModifyTabStyle(CMFCTabCtrl::STYLE_FLAT);
  ::SetWindowContextHelpId(m_tabs.m_hWnd, HelpIdOf(kOutputTabsId));
  return 0;
}

void COutputPane::OnSize(UINT, int cx, int cy) {
  if (m_tabs.GetSafeHwnd()) m_tabs.MoveWindow(0, 0, cx, cy, FALSE);
}

bool COutputPane::Build(CFrameWndEx& frame) {
  if (GetSafeHwnd()) return true;
  unsigned flags = 0;
  if (CProjekt* project = htGlobalData.project)
    for (int i = 0; i < project->GetModuleItemCount(); ++i)
      if (const CHtModuleItem* item = project->GetModuleItemAt(i)) flags |= htGetOutputFlags(item->key);
  if (!flags) return false;
  if (!Create(L"Output", &frame, CRect(0, 0, 150, 150), FALSE, kOutputPaneId, WS_CHILD | WS_VISIBLE)) return false;
  EnableDocking(CBRS_ALIGN_ANY);
  SetDockedThickness(150);
  frame.DockPane(this, CBRS_ALIGN_BOTTOM);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  const CRect area = m_tabs.GetWndArea();
  auto add = [&](CWnd& wnd, UINT id, const wchar_t* caption) {
    ::SetWindowContextHelpId(wnd.m_hWnd, HelpIdOf(id));
    m_tabs.AddTab(&wnd, DeskText(caption), static_cast<UINT>(-1), TRUE);
  };
  if (flags & kHtOutputProtocol) {
    m_protocol = std::make_unique<CProtokollView>();
    if (m_protocol->Create(nullptr, nullptr, style, area, &m_tabs, kProtocolTabId))
      add(*m_protocol, kProtocolTabId, L"Protokoll");
  }
  if (flags & kHtOutputResults) {
    m_results = std::make_unique<CErgebnissView>();
    if (m_results->Create(nullptr, nullptr, style, area, &m_tabs, kResultsTabId))
      add(*m_results, kResultsTabId, L"Ergebnisse");
  }
  if (flags & kHtOutputRemarks) {
    m_remarks = std::make_unique<CBemerkungView>();
    if (m_remarks->Create(nullptr, nullptr, style, area, &m_tabs, kRemarksTabId))
      add(*m_remarks, kRemarksTabId, L"Bemerkungen");
  }
  if (flags & kHtOutputHelp) {
    m_help = std::make_unique<CHtmlView>();
    if (m_help->Create(nullptr, nullptr, style, area, &m_tabs, kHelpTabId)) add(*m_help, kHelpTabId, L"Hilfe");
    m_tabs.m_help = m_help.get();
  }
  m_tabs.RecalcLayout();
  frame.RecalcLayout();
  return true;
}

void COutputPane::BindRemarks(CProElement* element, unsigned moduleKey) {
  if (m_remarks && m_remarks->GetSafeHwnd()) m_remarks->Bind(element, moduleKey);
}

LRESULT COutputPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgOutputCommand: OutputCommand(static_cast<UINT>(wParam), lParam); return 0;
    case kMsgProtocolText:
      if (m_protocol && lParam) m_protocol->SendMessage(kMsgProtocolText, wParam, lParam);
      return 0;
    case kMsgProtocolEntry:
      if (lParam) {
        std::unique_ptr<CAusgabePageHelper> e(reinterpret_cast<CAusgabePageHelper*>(lParam));
        if (m_protocol) m_protocol->AddEntry(std::move(e));
      }
      return 0;
    case AFX_WM_CHANGE_ACTIVE_TAB: {
      const bool help = m_help && m_tabs.GetTabWnd(static_cast<int>(wParam)) == m_help.get();
      m_tabs.Back().EnableWindow(help);
      m_tabs.Forward().EnableWindow(help);
      return 1;
    }
    default: return CBaseTabbedPane::WindowProc(message, wParam, lParam);
  }
}

void COutputPane::OutputCommand(UINT code, LPARAM a) {
  switch (code) {
    case 0:
      if (m_protocol) m_protocol->DeleteAll();
      break;
    case 1:
      if (m_protocol) m_protocol->keptValue = a;
      break;
    case 2:
      if (m_results) m_results->ShowTextList(reinterpret_cast<const CStringList*>(a));
      break;
    case 3: m_tabs.SetActiveTab(static_cast<int>(a)); break;
    case 4:
      m_tabs.SetActiveTab(0);
      if (m_protocol) {
        const CString text = a ? CString(reinterpret_cast<LPCTSTR>(a)) : CString();
        m_protocol->CheckStarted(a ? &text : nullptr);
      }
      break;
    case 5:
      if (m_protocol) {
        const CString text = a ? CString(reinterpret_cast<LPCTSTR>(a)) : CString();
        m_protocol->CheckFinished(a ? &text : nullptr);
      }
      break;
    case 7:
      if (m_results && a) m_results->ShowReport(*reinterpret_cast<const ResultReportRecord*>(a));
      break;
    case 9:
      if (m_results && a) m_results->ShowTable(*reinterpret_cast<const ResultTableRecord*>(a));
      break;
    case 10:
      if (m_results) m_results->SetColumnRecord(reinterpret_cast<ResultColumnRecord*>(a));
      break;
    case 11:
    case 12:
    case 13:
      if (m_protocol && a)
        *reinterpret_cast<int*>(a) = code == 11   ? m_protocol->Log().Errors()
                                     : code == 12 ? m_protocol->Log().Warnings()
                                                  : m_protocol->Log().Hints();
      break;
    default: break;
  }
}
