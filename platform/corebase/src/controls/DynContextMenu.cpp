// Popup menus built from their one-text description, item states, and the
// chosen command through the interaction driver.
#include "corebase/DynContextMenu.h"

#include <string>

namespace {
constexpr UINT kFirstId = 0xE100;
}

CDynContextMenu::CDynContextMenu(bool /*bAutoDestroy*/) {}

CDynContextMenu::~CDynContextMenu() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

BOOL CDynContextMenu::init(LPCTSTR lpszText, bool bCheckMarks, CWnd* pParent) {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  m_items.clear();
  m_pParent = pParent;
  m_bCheckMarks = bCheckMarks;
  const std::wstring text = lpszText ? lpszText : L"";
  static const std::wstring prefix = L"|CMD|";
  if (text.compare(0, prefix.size(), prefix) != 0) return FALSE;

  std::vector<Item> items;
  size_t pos = prefix.size();
  while (pos < text.size()) {
    if (text[pos] != L'<') return FALSE;
    // The item ends at a '>' followed by '<' or by the end of the text.
    size_t end = pos + 1;
    for (;; ++end) {
      end = text.find(L'>', end);
      if (end == std::wstring::npos) return FALSE;
      if (end + 1 == text.size() || text[end + 1] == L'<') break;
    }
    const std::wstring body = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    Item item;
    if (body == L"SEPARATOR") {
      items.push_back(item);
      continue;
    }
    const size_t bar = body.find(L'|');
    if (bar == std::wstring::npos || bar == 0) return FALSE;
    std::wstring caption = body.substr(bar + 1);
    // Fields after the caption ("<U1|Text|>", "<U1|Text||>") are not shown;
    // an empty second field takes the third as caption ("<0||Text>").
    if (caption.size() > 1 && caption[0] == L'|') caption.erase(0, 1);
    if (const size_t more = caption.find(L'|'); more != std::wstring::npos) caption.erase(more);
    item.command = body.substr(0, bar).c_str();
    item.caption = caption.c_str();
    item.title = item.command == L"T";
    item.id = kFirstId + static_cast<UINT>(items.size());
    items.push_back(item);
  }

  if (!m_menu.CreatePopupMenu()) return FALSE;
  for (const Item& item : items) {
    if (item.id == 0) {
      m_menu.AppendMenu(MF_SEPARATOR);
    } else {
      m_menu.AppendMenu(MF_STRING | (item.title ? MF_GRAYED : 0u), item.id, item.caption);
    }
  }
  m_items = std::move(items);
  return TRUE;
}

const CDynContextMenu::Item* CDynContextMenu::find(LPCTSTR lpszCommand) const {
  for (const Item& item : m_items)
    if (item.id != 0 && item.command == lpszCommand) return &item;
  return nullptr;
}

BOOL CDynContextMenu::setMenuItemState(LPCTSTR lpszCommand, UINT nState, int nMode) {
  const Item* item = find(lpszCommand);
  if (!item || !m_menu.GetSafeHmenu()) return FALSE;
  switch (nMode) {
    case 0:
      m_menu.CheckMenuItem(item->id, MF_BYCOMMAND | ((nState & MF_CHECKED) ? MF_CHECKED : MF_UNCHECKED));
      return TRUE;
    case 1: m_menu.EnableMenuItem(item->id, MF_BYCOMMAND | (nState & (MF_GRAYED | MF_DISABLED))); return TRUE;
    case 2:
      if (nState)
        m_menu.SetDefaultItem(item->id);
      else if (m_menu.GetDefaultItem(0) == item->id)
        m_menu.SetDefaultItem(static_cast<UINT>(-1));
      return TRUE;
    default: return FALSE;
  }
}

CString CDynContextMenu::getCommandFromContextMenu(int nPosMode, CPoint pt) {
  m_nChoiceOffset = -1;
  if (!m_bActive || !m_menu.GetSafeHmenu() || m_items.empty()) return CString();
  // (-1, -1): at the pointer.
  if (nPosMode == 1 && pt == CPoint(-1, -1)) ::GetCursorPos(&pt);
  UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
  if (nPosMode == 2) flags |= TPM_CENTERALIGN | TPM_VCENTERALIGN;
  if (nPosMode == 3) flags |= TPM_RIGHTALIGN | TPM_BOTTOMALIGN;
  const UINT chosen = static_cast<UINT>(m_menu.TrackPopupMenu(flags, pt.x, pt.y, m_pParent));
  for (const Item& item : m_items)
    if (item.id != 0 && item.id == chosen) {
      // A title or a disabled entry cannot be chosen.
      if (item.title || (m_menu.GetMenuState(item.id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) return CString();
      if (nPosMode == 1) {
        CPoint at;
        ::GetCursorPos(&at);
        m_nChoiceOffset = at.x - pt.x;
      }
      return item.command;
    }
  return CString();
}

CString CDynContextMenu::GetCaption(LPCTSTR lpszCommand) const {
  const Item* item = find(lpszCommand);
  return item ? item->caption : CString();
}

UINT CDynContextMenu::GetItemState(LPCTSTR lpszCommand) const {
  const Item* item = find(lpszCommand);
  return item && m_menu.GetSafeHmenu() ? m_menu.GetMenuState(item->id, MF_BYCOMMAND) : 0u;
}
