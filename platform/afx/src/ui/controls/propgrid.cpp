#include "afx/ui/propgrid.h"

#include <cwchar>
#include <functional>

const UINT AFX_WM_PROPERTY_CHANGED = RegisterWindowMessage(L"AFX_WM_PROPERTY_CHANGED");

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& name, DWORD_PTR data) : m_name(name), m_data(data) {}
CMFCPropertyGridProperty::~CMFCPropertyGridProperty() = default;

BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* sub) {
  if (!sub) return FALSE;
  sub->m_parent = this;
  m_subs.emplace_back(sub);
  return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int index) const {
  return index >= 0 && index < GetSubItemsCount() ? m_subs[static_cast<size_t>(index)].get() : nullptr;
}

CMFCPropertyGridColorProperty::CMFCPropertyGridColorProperty(const CString& name, COLORREF color, DWORD_PTR data)
    : CMFCPropertyGridProperty(name, data), m_color(color) {}

CString CMFCPropertyGridColorProperty::FormatProperty() const {
  CString text;
  text.Format(L"%d,%d,%d", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  return text;
}

BOOL CMFCPropertyGridColorProperty::TextToValue(const CString& text) {
  int part[3];
  const wchar_t* p = text.GetString();
  for (int i = 0; i < 3; ++i) {
    while (*p == L' ') ++p;
    if (*p < L'0' || *p > L'9') return FALSE;
    wchar_t* end = nullptr;
    const long v = std::wcstol(p, &end, 10);
    if (v < 0 || v > 255 || end - p > 3) return FALSE;
    part[i] = static_cast<int>(v);
    p = end;
    while (*p == L' ') ++p;
    if (i < 2 && *p++ != L',') return FALSE;
  }
  if (*p) return FALSE;
  m_color = RGB(part[0], part[1], part[2]);
  return TRUE;
}

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl() = default;
CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl() = default;

BOOL CMFCPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* prop) {
  if (!prop) return -1;
  m_props.emplace_back(prop);
  return GetPropertyCount() - 1;
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int index) const {
  return index >= 0 && index < GetPropertyCount() ? m_props[static_cast<size_t>(index)].get() : nullptr;
}

std::vector<CMFCPropertyGridProperty*> CMFCPropertyGridCtrl::VisibleRows() const {
  std::vector<CMFCPropertyGridProperty*> rows;
  std::function<void(CMFCPropertyGridProperty*)> add = [&](CMFCPropertyGridProperty* p) {
    rows.push_back(p);
    if (p->IsExpanded())
      for (int i = 0; i < p->GetSubItemsCount(); ++i) add(p->GetSubItem(i));
  };
  for (const auto& p : m_props) add(p.get());
  return rows;
}

BOOL CMFCPropertyGridCtrl::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  auto refuse = [pWhy](const wchar_t* why) {
    if (pWhy) *pWhy = why;
    return FALSE;
  };
  const std::vector<CMFCPropertyGridProperty*> rows = VisibleRows();
  switch (action.kind) {
    case CUserAction::Expand:
      for (CMFCPropertyGridProperty* p : rows)
        if (p->GetName() == action.text && p->GetSubItemsCount() > 0) {
          p->Expand(action.nFlags != TVE_COLLAPSE);
          if (GetSafeHwnd()) Invalidate();
          return TRUE;
        }
      return refuse(L"no such property with sub-items");
    case CUserAction::EditCell: {
      if (action.nRow < 0 || action.nRow >= static_cast<int>(rows.size())) return refuse(L"no such row");
      CMFCPropertyGridProperty* p = rows[static_cast<size_t>(action.nRow)];
      if (!p->TextToValue(action.text)) return refuse(L"the value does not fit the property");
      if (m_markModified) p->SetModified(TRUE);
      if (CWnd* parent = GetParent())
        parent->SendMessage(AFX_WM_PROPERTY_CHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(p));
      return TRUE;
    }
    default: return refuse(L"a property grid takes opening, closing and values");
  }
}

void CMFCPropertyGridCtrl::DescribeItems(std::vector<CString>& lines) const {
  for (const CMFCPropertyGridProperty* p : VisibleRows()) {
    CString line = (p->GetParent() ? L"  " : L"") + p->GetName();
    const CString value = p->FormatProperty();
    if (!value.IsEmpty()) line += L" = " + value;
    if (p->GetSubItemsCount() > 0) line += p->IsExpanded() ? L" [-]" : L" [+]";
    lines.push_back(line);
  }
}
