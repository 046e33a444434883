// The module's two choice lists for pop-up menus: what the "Visualisierung..."
// buttons can show in colour, and the medium filters offered before entries
// are assigned to pipe sections; and the cell menu of the pipe-material grid.
#pragma once

#include <vector>

#include <afx/string.h>

class CWnd;
class CPoint;

class colorEintrag {
 public:
  virtual ~colorEintrag() = default;
  CString m_caption;
  CString m_key;  // colour-display data key ("CLR_MATERIAL" ...)
  int m_separatorAfter = 0;
};

class colorDisplayEintragManager {
 public:
  int addEintrag(const CString& caption, const CString& key, int separatorAfter);
  void setTitle(const CString& title) { m_title = title; }
  const CString& getTitle() const { return m_title; }
  void RemoveAll() { m_entries.clear(); }
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  const colorEintrag& GetAt(int i) const { return m_entries.at(static_cast<size_t>(i)); }
  // The menu text of the entries.
  CString buildMenuText() const;
  // Shows the menu below the anchor; the chosen key, or empty ("COLRST"
  // toggles the reset-colours flag).
  CString showMenu(CWnd* parent, CWnd* anchor);

  int m_resetColors = 0;

 private:
  std::vector<colorEintrag> m_entries;
  CString m_title;
};

class filterEintrag {
 public:
  virtual ~filterEintrag() = default;
  CString m_caption;
  int m_id = 0;
  int m_separatorBefore = 0;
  int m_separatorAfter = 0;
  int m_checkable = 0;
  int m_ticked = 0;
  int m_hidden = 0;
};

// The answer of the filter menu when nothing was chosen.
constexpr int kFilterNoChoice = static_cast<int>(0x80000001u);

class FilterEintragsManager {
 public:
  int addEintrag(const CString& caption, int id, int separatorBefore, int separatorAfter, int checkable, int ticked);
  filterEintrag* findEintrag(int id);
  bool isTicked(int id) const;
  void RemoveAll() { m_entries.clear(); }
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  filterEintrag& GetAt(int i) { return m_entries.at(static_cast<size_t>(i)); }
  CString buildMenuText() const;
  // Shows the menu; the chosen id, or kFilterNoChoice. Ticking a checkable
  // entry shows the menu again at the same place.
  int showMenu(CWnd* parent, CWnd* anchor);

 private:
  std::vector<filterEintrag> m_entries;
};

colorDisplayEintragManager& GetColorDisplayEintragManager();
FilterEintragsManager& GetFilterEintragsManager();
// The module's filter entries with a caption into the combo box (emptied first), each with its
// id as item data.
class CComboBox;
void FillFilterCombo(CComboBox& box);

// The cell menu of the pipe-material grid at the cell's lower right corner
// (screen coordinates): 1 select, 2 reset, 0 no choice.
int ShowMaterialCellMenu(CWnd* dialog, int cellRight, int cellBottom);

// The scope menu at the point: "... für ein Teilnetz" sets `answer` to 0, "... für das gesamte
// Netz" to 1; left without a choice `answer` stays as it was.
void AskNetScope(CWnd* parent, const CPoint& point, int& answer);
