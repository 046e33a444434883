// What the screen driver shows besides the program's own windows: message
// boxes, file and folder dialogs as dialogs of the window model, and the
// window of a popup menu or a combo box's list. Internal to the driver.
#pragma once

#include <vector>

#include "afx/ui/commdlg.h"
#include "afx/ui/dialog.h"

namespace afxscreen {

// The message box as a modal dialog of the model (it runs through the
// current driver's modal loop); the id of the button pressed.
int RunMessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType);
// A file dialog: a folder's entries and a name field; FALSE when cancelled.
BOOL RunFileDialog(CFileDialog& dlg, std::vector<CString>& paths);
BOOL RunFolderDialog(CFolderPickerDialog& dlg, CString& path);

// One line of a popup menu: a command, a separator, or the title of a
// submenu (its items follow, indented).
struct MenuLine {
  UINT nID = 0;
  CString text;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  bool title = false;
  int depth = 0;
  bool Choosable() const { return !separator && !grayed && !title && nID != 0; }
};
std::vector<MenuLine> MenuLines(CMenu& menu);

// The window of a popup menu (or a combo box's list): lines drawn by its
// own painting; the driver moves the highlight and ends it.
class CPopupListWnd : public CWnd {
 public:
  static constexpr int kLineHeight = 20;
  static constexpr int kSeparatorHeight = 7;
  explicit CPopupListWnd(std::vector<MenuLine> lines) : m_lines(std::move(lines)) {}
  // Creates it at the screen point (moved onto the screen) for the owner.
  BOOL Show(CPoint at, int minWidth, HWND hOwner);
  // The line under a point of the client area, -1 when none.
  int LineAt(CPoint client) const;
  // Moves the highlight to the next choosable line (step +1 or -1).
  void Step(int step);
  void SetHot(int line);
  int Hot() const { return m_hot; }
  const std::vector<MenuLine>& Lines() const { return m_lines; }
  // Ended with a line (its index) or dismissed (-1).
  void End(int line) {
    m_result = line;
    m_done = true;
  }
  bool Done() const { return m_done || !m_hWnd; }
  int Result() const { return m_result; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  int Top(int line) const;
  std::vector<MenuLine> m_lines;
  int m_hot = -1;
  int m_result = -1;
  bool m_done = false;
};

// The picture's layout of list-like controls, as the driver hits it: the
// row under a point (client coordinates) of a list box, list view or tree,
// -1 when none; for a list view row 0 is the first item under the header.
int ListRowAt(HWND h, CPoint client);
// The tab under a point of a tab control, -1 when none.
int TabAt(HWND h, CPoint client);
// The tree item path of a row of a tree ("Parent\\Child"), empty when none.
CString TreePathOfRow(HWND h, int row);
// Whether the point (x in client coordinates) of a tree's row lies on the row's button, as the
// pictures draw it: 1 on "(+)" (closed), -1 on "(-)" (open), 0 elsewhere or without one.
int TreeButtonAt(HWND h, int row, int x);

}  // namespace afxscreen
