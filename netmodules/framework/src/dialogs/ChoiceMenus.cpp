// The colour-display and filter choice lists and their pop-up menus, and
// the cell menu of the pipe-material grid, built as menu texts of corebase's
// context menu.
#include "netframework/ChoiceMenus.h"

#include <cwchar>

#include <afxwin.h>
#include <corebase/DynContextMenu.h>

#include "netframework/ModuleTranslate.h"

namespace {

CPoint BelowAnchor(CWnd* anchor) {
  if (!anchor) return CPoint(-1, -1);
  CRect rect;
  anchor->GetWindowRect(&rect);
  return CPoint(rect.left, rect.bottom);
}

// The number after the command's first letter; false when there is none.
bool CommandNumber(const CString& command, int& number) {
  if (command.GetLength() < 2) return false;
  wchar_t* end = nullptr;
  const long v = std::wcstol(command.GetString() + 1, &end, 10);
  if (*end != 0) return false;
  number = static_cast<int>(v);
  return true;
}

}  // namespace

colorDisplayEintragManager& GetColorDisplayEintragManager() {
  static colorDisplayEintragManager manager;
  return manager;
}

FilterEintragsManager& GetFilterEintragsManager() {
  static FilterEintragsManager manager;
  return manager;
}

// ---------------------------------------------------------------- colours

int colorDisplayEintragManager::addEintrag(const CString& caption, const CString& key, int separatorAfter) {
  colorEintrag e;
  e.m_caption = caption;
  e.m_key = key;
  e.m_separatorAfter = separatorAfter;
  m_entries.push_back(e);
  return GetSize() - 1;
}

CString colorDisplayEintragManager::buildMenuText() const {
  CString text = L"|CMD|";
  for (const colorEintrag& e : m_entries) {
    if (!e.m_key.IsEmpty() && !e.m_caption.IsEmpty()) {
      CString item;
      item.Format(L"<D%s|%s>", e.m_key.GetString(), e.m_caption.GetString());
      text += item;
    }
    if (e.m_separatorAfter) text += L"<SEPARATOR>";
  }
  text += L"<SEPARATOR><COLRST|" + ModuleTranslate(L"Farben zurücksetzen") + L">";
  return text;
}

CString colorDisplayEintragManager::showMenu(CWnd* parent, CWnd* anchor) {
  CDynContextMenu menu(true);
  menu.init(buildMenuText(), false, parent);
  menu.activateMe(1);
  menu.setMenuItemState(L"T", 0, 2);
  menu.setMenuItemState(L"COLRST", m_resetColors ? 8 : 0, 0);
  const CString command = menu.getCommandFromContextMenu(1, BelowAnchor(anchor));
  if (command == L"COLRST") {
    m_resetColors = !m_resetColors;
    return CString();
  }
  if (command.GetLength() > 0 && command[0] == L'D') return command.Mid(1);
  return CString();
}

// ---------------------------------------------------------------- filters

int FilterEintragsManager::addEintrag(const CString& caption, int id, int separatorBefore, int separatorAfter,
                                      int checkable, int ticked) {
  filterEintrag e;
  e.m_caption = caption;
  e.m_id = id;
  e.m_separatorBefore = separatorBefore;
  e.m_separatorAfter = separatorAfter;
  e.m_checkable = checkable;
  e.m_ticked = ticked;
  m_entries.push_back(e);
  return GetSize() - 1;
}

filterEintrag* FilterEintragsManager::findEintrag(int id) {
  for (filterEintrag& e : m_entries)
    if (e.m_id == id) return &e;
  return nullptr;
}

bool FilterEintragsManager::isTicked(int id) const {
  for (const filterEintrag& e : m_entries)
    if (e.m_id == id) return e.m_ticked != 0;
  return false;
}

CString FilterEintragsManager::buildMenuText() const {
  CString text = L"|CMD|";
  for (const filterEintrag& e : m_entries) {
    if (e.m_hidden) continue;
    if (e.m_separatorBefore) text += L"<SEPARATOR>";
    if (!e.m_caption.IsEmpty()) {
      CString item;
      item.Format(e.m_checkable ? L"<C%d|%s>" : L"<F%d|%s>", e.m_id, e.m_caption.GetString());
      text += item;
    }
    if (e.m_separatorAfter) text += L"<SEPARATOR>";
  }
  return text;
}

int FilterEintragsManager::showMenu(CWnd* parent, CWnd* anchor) {
  const CPoint position = BelowAnchor(anchor);
  // Ticking an entry shows the menu again with the new tick, until the user
  // chooses a filter or closes it.
  for (;;) {
    CDynContextMenu menu(true);
    menu.init(buildMenuText(), true, parent);
    menu.setMenuItemState(L"T", 0, 2);
    for (const filterEintrag& e : m_entries) {
      if (e.m_hidden || !e.m_checkable || e.m_caption.IsEmpty()) continue;
      CString command;
      command.Format(L"C%d", e.m_id);
      menu.setMenuItemState(command, e.m_ticked ? 8 : 0, 0);
    }
    const CString command = menu.getCommandFromContextMenu(1, position);
    int number = 0;
    if (command.IsEmpty() || !CommandNumber(command, number)) return kFilterNoChoice;
    if (command[0] == L'F') return number;
    if (command[0] != L'C') return kFilterNoChoice;
    filterEintrag* e = findEintrag(number);
    if (!e) return kFilterNoChoice;
    e->m_ticked = !e->m_ticked;
  }
}

// ---------------------------------------------------------------- the grid's cell menu

int ShowMaterialCellMenu(CWnd* dialog, int cellRight, int cellBottom) {
  CString text = L"|CMD|";
  CString item;
  item.Format(L"<D%d|%s>", 1, ModuleTranslate(L"Auswählen...").GetString());
  text += item;
  item.Format(L"<D%d|%s>", 2, ModuleTranslate(L"Zurücksetzen").GetString());
  text += item;
  CDynContextMenu menu(true);
  menu.init(text, true, dialog);
  menu.setMenuItemState(L"T", 0, 2);
  const CString command = menu.getCommandFromContextMenu(3, CPoint(cellRight, cellBottom));
  int number = 0;
  return CommandNumber(command, number) ? number : 0;
}

void FillFilterCombo(CComboBox& box) {
  box.ResetContent();
  FilterEintragsManager& filters = GetFilterEintragsManager();
  for (int i = 0; i < filters.GetSize(); ++i) {
    const filterEintrag& entry = filters.GetAt(i);
    if (entry.m_caption.IsEmpty()) continue;
    const int item = box.AddString(entry.m_caption);
    if (item >= 0) box.SetItemData(item, static_cast<DWORD_PTR>(entry.m_id));
  }
}

void AskNetScope(CWnd* parent, const CPoint& point, int& answer) {
  CString part0, part1;
  part0.Format(L"<U0|%s|>", ModuleTranslate(L"... für ein Teilnetz").GetString());
  part1.Format(L"<U1|%s|>", ModuleTranslate(L"... für das gesamte Netz").GetString());
  const CString menuText = L"|CMD|" + part0 + part1;
  for (;;) {
    CDynContextMenu menu;
    if (!menu.init(menuText, false, parent)) return;
    const CString command = menu.getCommandFromContextMenu(1, point);
    if (command.IsEmpty()) return;
    if (command[0] != L'U') continue;
    answer = command == L"U0" ? 0 : 1;
    return;
  }
}
