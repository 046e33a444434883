// The desktop records: windows held by records, name hashes, group removal
// of controls, subpages and pages, and showing controls per group.
#include "DeskUi/DesktopModel.h"

namespace DeskUi {

UINT HashName(const wchar_t* name) {
  UINT h = 0;
  if (name)
    for (const wchar_t* p = name; *p; ++p) h = h * 33u + UINT(char16_t(*p));
  return h;
}

}  // namespace DeskUi

namespace {

// A window of a library that was unloaded since it was made: its code is
// gone, so it must not be destroyed.
bool ModuleUnloaded(HINSTANCE module) {
  if (!module) return false;
  wchar_t path[2];
  return ::GetModuleFileName(module, path, 2) == 0 && ::GetLastError() == ERROR_MOD_NOT_FOUND;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWndObject, CObject)

CWndObject::~CWndObject() {
  if (m_bAutoDelete) CWndObject::DestroyWnd();
  m_pWnd = nullptr;
}

void CWndObject::AttachWnd(CWnd* pWnd, BOOL bAutoDelete) {
  m_pWnd = pWnd;
  m_bAutoDelete = bAutoDelete;
}

void CWndObject::DestroyWnd() {
  if (!m_pWnd) return;
  CWnd* wnd = m_pWnd;
  m_pWnd = nullptr;
  if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
  delete wnd;
}

BOOL CDesktopCollectionItem::HasGroup(UINT group) const {
  for (UINT g : m_arrGroups)
    if (g == group) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------- CDesktopControl

IMPLEMENT_DYNAMIC(CDesktopControl, CWndObject)

CDesktopControl::~CDesktopControl() {
  if (m_bAutoDelete) DestroyWnd();
  m_pWnd = nullptr;
}

void CDesktopControl::DestroyWnd() {
  bool callersWindow = (m_nType == eCtrlStaticWnd && m_pWnd) || (m_nType == eCtrlExpandWnd && GetClientWnd());
  if (callersWindow && ModuleUnloaded(m_hModule)) {
    TRACE(L"*** DeskUi::Control '%s' was not properly destroyed, because the module 0x%x is already unloaded.\n",
          m_strName.GetString(), unsigned(reinterpret_cast<UINT_PTR>(m_hModule)));
    ForgetWnd();
    return;
  }
  CWndObject::DestroyWnd();
}

void CDesktopControl::ShowInGroup(UINT group, BOOL bShow) {
  if (bShow)
    m_mapHiddenIn.RemoveKey(group);
  else
    m_mapHiddenIn[group] = 1;
  m_bVisible = m_mapHiddenIn.GetCount() < m_arrGroups.GetSize();
}

BOOL CDesktopControls::RemoveGroupAt(int index, UINT group) {
  if (CDesktopCollection<CDesktopControl>::RemoveGroupAt(index, group)) return TRUE;
  m_arrItems[index]->m_mapHiddenIn.RemoveKey(group);
  return FALSE;
}

// ---------------------------------------------------------------- rows, parts, pages

CDesktopRow::CDesktopRow() : m_pButtons(new CDesktopCollection<CDesktopRowButton>) {}

CDesktopRow::~CDesktopRow() { delete m_pButtons; }

IMPLEMENT_DYNAMIC(CDesktopPart, CWndObject)

void CDesktopPart::ShowGroup(UINT group, BOOL bShow) {
  bool changed = false, needsWindow = false;
  for (CDesktopControl* c : m_controls.m_arrItems) {
    if (!c->HasGroup(group)) continue;
    const BOOL was = c->m_bVisible;
    c->ShowInGroup(group, bShow);
    if (was == c->m_bVisible) continue;
    changed = true;
    if (c->m_bVisible && !c->m_pWnd) needsWindow = true;
  }
  if (needsWindow && m_pWnd) m_controls.m_bModified = TRUE;
  if (changed) Refresh();
}

IMPLEMENT_DYNAMIC(CDesktopSubPage, CWndObject)

CDesktopSubPage::CDesktopSubPage() {
  for (int part : {DeskUi::ePartTop, DeskUi::ePartMiddle, DeskUi::ePartBottom}) m_arrParts.Add(new CDesktopPart(part));
}

CDesktopSubPage::~CDesktopSubPage() {
  for (CDesktopPart* p : m_arrParts) delete p;
}

BOOL CDesktopSubPages::RemoveGroupAt(int index, UINT group) {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  bool empty = true;
  for (CDesktopPart* p : m_arrItems[index]->m_arrParts) {
    p->m_controls.RemoveGroup(group);
    if (p->m_controls.GetCount() > 0) empty = false;
  }
  if (!empty) return FALSE;
  return CDesktopCollection<CDesktopSubPage>::RemoveGroupAt(index, group);
}

IMPLEMENT_DYNAMIC(CDesktopPage, CWndObject)

CDesktopPage::CDesktopPage() : m_pPart(new CDesktopPart(DeskUi::ePartTop)) {}

CDesktopPage::~CDesktopPage() { delete m_pPart; }

BOOL CDesktopPages::RemoveGroupAt(int index, UINT group) {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  CDesktopPage* page = m_arrItems[index];
  for (int i = page->m_subPages.GetCount() - 1; i >= 0; --i) page->m_subPages.RemoveGroupAt(i, group);
  page->m_pPart->m_controls.RemoveGroup(group);
  if (page->m_subPages.GetCount() > 0) return FALSE;
  return CDesktopCollection<CDesktopPage>::RemoveGroupAt(index, group);
}
