// Popup menus described by one text:
//   "|CMD|" followed by items, without separators between them:
//   "<cmd|Caption>"    a command; the answer is "cmd"
//   "<cmd|Caption|>"   the same with an empty third field (further fields,
//                      "<cmd|Caption||>", are not shown either)
//   "<cmd||Caption>"   an empty second field: the caption is the third
//   "<T|Caption>"      a title line, shown disabled (command "T")
//   "<SEPARATOR>"      a separator line
// An item ends at the first '>' that is followed by '<' or by the end of the
// text, so captions may hold '<' and '>'. The menu goes through the
// user-interaction driver; the answer is the chosen item's command, or the
// empty text when the menu was closed without a choice.
#pragma once

#include <afxwin.h>

#include <vector>

class CDynContextMenu {
 public:
  explicit CDynContextMenu(bool bAutoDestroy = true);
  ~CDynContextMenu();
  CDynContextMenu(const CDynContextMenu&) = delete;
  CDynContextMenu& operator=(const CDynContextMenu&) = delete;

  // Builds the menu; false (empty menu) when the text does not start with
  // "|CMD|" or an item is malformed. bCheckMarks reserves room for check marks.
  BOOL init(LPCTSTR lpszText, bool bCheckMarks = false, CWnd* pParent = nullptr);
  BOOL InitMenu(LPCTSTR lpszText, CWnd* pParent = nullptr) { return init(lpszText, false, pParent); }
  void activateMe(int nActive = 1) { m_bActive = nActive != 0; }

  // Changes the entry of a command. mode 0: check mark (state 8 checked,
  // 0 unchecked); mode 1: enabled (state 0) or disabled (1 or 2); mode 2:
  // default entry (state non-zero) or not (0). False for an unknown command.
  BOOL setMenuItemState(LPCTSTR lpszCommand, UINT nState, int nMode);

  // Shows the menu. nPosMode 1: at pt (screen coordinates; (-1, -1) at the
  // cursor); 2: centred on pt; 3: pt is the lower right corner.
  CString getCommandFromContextMenu(int nPosMode, CPoint pt);
  // After a choice at a point (position kind 1): the pointer's x minus the menu's left edge;
  // -1 otherwise.
  int getChoiceOffset() const { return m_nChoiceOffset; }

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CString GetCaption(LPCTSTR lpszCommand) const;
  UINT GetItemState(LPCTSTR lpszCommand) const;

 private:
  struct Item {
    CString command;
    CString caption;
    UINT id = 0;  // 0 for separators
    bool title = false;
  };
  const Item* find(LPCTSTR lpszCommand) const;
  CMenu m_menu;
  std::vector<Item> m_items;
  CWnd* m_pParent = nullptr;
  bool m_bActive = true;
  bool m_bCheckMarks = false;
  int m_nChoiceOffset = -1;
};
