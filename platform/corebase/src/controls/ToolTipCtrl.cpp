// Tool tips per control with the extended description, kept as control state.
#include "corebase/ToolTipCtrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(vxToolTipCtrl, CToolTipCtrl)

VXTOOLTIPINFOEX::VXTOOLTIPINFOEX(const CString& title, const CString& text, int icon, int width, int height,
                                 const CString& thirdText, DWORD style, POINT position, UINT delay, HINSTANCE instance)
    : strTitle(title),
      strText(text),
      nIcon(icon),
      nWidth(width),
      nHeight(height),
      strThirdText(thirdText),
      dwStyle(style),
      ptPosition(position),
      nDelay(delay),
      hInstance(instance) {}

// The window goes while this class's members still exist, so messages sent during its destruction
// find them intact.
vxToolTipCtrl::~vxToolTipCtrl() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL vxToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  // A second call keeps the window and its tools; the new parent and style are ignored.
  if (::IsWindow(m_hWnd)) return TRUE;
  if (!pParentWnd || !::IsWindow(pParentWnd->m_hWnd)) return FALSE;
  // Records left from an earlier window are dropped, because the new control knows none of those
  // tools.
  m_tools.clear();
  // A hidden child of the dialog, so that the dialog's snapshot lists the tools with its controls.
  return CWnd::CreateEx(0, TOOLTIPS_CLASS, nullptr, (WS_CHILD | dwStyle) & ~WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd,
                        0);
}

// The result points into m_tools and holds only until a tool is added or removed.
vxToolTipCtrl::Tool* vxToolTipCtrl::FindTool(HWND hWnd) {
  auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.hWnd == hWnd; });
  return it == m_tools.end() ? nullptr : &*it;
}
const vxToolTipCtrl::Tool* vxToolTipCtrl::FindTool(HWND hWnd) const {
  return const_cast<vxToolTipCtrl*>(this)->FindTool(hWnd);
}

// Windows gives the rectangle in screen coordinates. It is turned into the parent's client
// coordinates, so moving the whole dialog does not make it stale.
CRect vxToolTipCtrl::ToolRectOf(CWnd* pWnd) const {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  if (CWnd* parent = pWnd->GetParent()) parent->ScreenToClient(&rect);
  return rect;
}

// The public ways of adding a tool end here. Adding a window again replaces its tool: the base
// control's entry is deleted first, and the record is overwritten in place, which keeps its
// position in DescribeItems.
BOOL vxToolTipCtrl::AddTool(CWnd* pWnd, const VXTOOLTIPINFOEX& info, bool extended) {
  if (!::IsWindow(m_hWnd) || !pWnd || !::IsWindow(pWnd->m_hWnd)) return FALSE;
  // The base control keeps the text, so that its own text query answers too.
  CToolTipCtrl::DelTool(pWnd);
  if (!CToolTipCtrl::AddTool(pWnd, info.strText.GetString())) return FALSE;
  Tool tool{pWnd->m_hWnd, extended, info, ToolRectOf(pWnd)};
  if (Tool* old = FindTool(pWnd->m_hWnd))
    *old = tool;
  else
    m_tools.push_back(tool);
  return TRUE;
}

// A null text becomes an empty one. The tool is marked as not extended, so GetToolInfoEx returns
// null for it although its info is stored.
BOOL vxToolTipCtrl::AddWindowTool(CWnd* pWnd, LPCTSTR lpszText, HINSTANCE hInstance) {
  VXTOOLTIPINFOEX info(CString(), lpszText ? CString(lpszText) : CString());
  info.hInstance = hInstance;
  return AddTool(pWnd, info, false);
}

BOOL vxToolTipCtrl::AddWindowToolEx(CWnd* pWnd, const VXTOOLTIPINFOEX& info) { return AddTool(pWnd, info, true); }

// The ID is looked up among the parent's controls. An unknown one gives a null window, which
// AddTool turns into FALSE.
BOOL vxToolTipCtrl::AddWindowTool(UINT nID, LPCTSTR lpszText) {
  CWnd* parent = GetParent();
  return parent ? AddWindowTool(parent->GetDlgItem(int(nID)), lpszText) : FALSE;
}

BOOL vxToolTipCtrl::AddWindowToolEx(UINT nID, const VXTOOLTIPINFOEX& info) {
  CWnd* parent = GetParent();
  return parent ? AddWindowToolEx(parent->GetDlgItem(int(nID)), info) : FALSE;
}

void vxToolTipCtrl::RemoveWindowTool(CWnd* pWnd) {
  if (!pWnd) return;
  if (::IsWindow(m_hWnd)) CToolTipCtrl::DelTool(pWnd);
  // The record goes even when the tip window no longer exists.
  std::erase_if(m_tools, [&](const Tool& t) { return t.hWnd == pWnd->m_hWnd; });
}

const VXTOOLTIPINFOEX* vxToolTipCtrl::GetToolInfoEx(CWnd* pWnd) const {
  const Tool* tool = pWnd ? FindTool(pWnd->m_hWnd) : nullptr;
  // Null stands both for an unknown window and for a plain tool. The pointer goes into the list,
  // so it should not be kept across changes to the tools.
  return tool && tool->extended ? &tool->info : nullptr;
}

// This is the rectangle stored by the last AddTool or AdjustToolRects; a control moved since then
// still shows its old place.
BOOL vxToolTipCtrl::GetToolRect(CWnd* pWnd, CRect& rect) const {
  const Tool* tool = pWnd ? FindTool(pWnd->m_hWnd) : nullptr;
  if (!tool) return FALSE;
  rect = tool->rect;
  return TRUE;
}

void vxToolTipCtrl::AdjustToolRects() {
  // Tools whose windows are gone are erased first, since ToolRectOf needs a live window.
  std::erase_if(m_tools, [](const Tool& t) { return !::IsWindow(t.hWnd); });
  for (Tool& tool : m_tools) tool.rect = ToolRectOf(CWnd::FromHandle(tool.hWnd));
}

// One line is appended for each live tool, in the order of adding. An extended one may read: tool
// 12 [Title] "Text" third "More" style 0x1. A plain one ends after its text.
void vxToolTipCtrl::DescribeItems(std::vector<CString>& lines) const {
  for (const Tool& tool : m_tools) {
    if (!::IsWindow(tool.hWnd)) continue;
    CString line;
    line.Format(L"tool %d", ::GetDlgCtrlID(tool.hWnd));
    if (tool.extended && !tool.info.strTitle.IsEmpty()) line += L" [" + tool.info.strTitle + L"]";
    line += L" \"" + tool.info.strText + L"\"";
    if (tool.extended) {
      if (!tool.info.strThirdText.IsEmpty()) line += L" third \"" + tool.info.strThirdText + L"\"";
      CString style;
      style.Format(L" style 0x%X", unsigned(tool.info.dwStyle));
      line += style;
    }
    lines.push_back(line);
  }
}
