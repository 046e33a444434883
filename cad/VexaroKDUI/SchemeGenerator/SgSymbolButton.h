// The symbol buttons of the scheme editor (grid cells, riser buttons and the
// palette's buttons), with colour stripes and the drag-and-drop protocol, and
// the symbol palette beside the editor.
#pragma once

#include <afxwin.h>

#include <vector>

#include "VexaroPlanungUI/symbols/DlgSymbolToolbarBase.h"
#include "VexaroPlanungUI/symbols/SymbolButton.h"

class CNode;
class CSymbolFile;

// The drop protocol between a dragged button and its target.
enum : UINT {
  kMsgDropQuery = 2524,  // wParam: drag kind; nonzero answer: accepted
  kMsgDropStrangCell = 2525,
  kMsgDropSymbol = 2526,
  kMsgDropRadiator = 2527,  // the host's radiator, forwarded by a cell
  kMsgHostDropCheck = 2528  // the host's drop check, forwarded by a cell
};

class CSgSymbolButton : public CSymbolButton {
 public:
  CSgSymbolButton();
  ~CSgSymbolButton() override;

  void SetDragKind(int kind) { m_nDragKind = kind; }
  int GetDragKind() const { return m_nDragKind; }
  void SetNoDrag(int flag) { m_bNoDrag = flag; }
  void SetNotATarget(int flag) { m_bNotTarget = flag; }
  void SetAlwaysCopy(int flag) { m_bAlwaysCopy = flag; }
  void SetStripeColours(const std::vector<COLORREF>& colours) { m_stripes = colours; }
  void ClearStripeColours() { m_stripes.clear(); }
  const std::vector<COLORREF>& GetStripeColours() const { return m_stripes; }
  bool IsDragging() const { return m_bDragging != 0; }
  // Ends a running drag without a drop.
  void CancelDrag();
  // The symbol node of a palette button (not owned).
  void SetNode(CNode* node);
  CNode* GetNode() const { return m_pNode; }

  // The x positions of the stripes in a client rectangle.
  static std::vector<int> StripeXs(const CRect& client, int count);
  // Whether a drag is a copy: always-copy, else Ctrl while the switch is on.
  bool IsCopy() const;
  // Module-wide: Ctrl means copy (switched on by the editor).
  static void SetCtrlMeansCopy(bool on);
  static bool CtrlMeansCopy();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdateDragCursor();
  std::vector<COLORREF> m_stripes;
  int m_bDragging = 0;
  int m_bPressed = 0;
  int m_nDragKind = 0;
  int m_bNoDrag = 0;
  int m_bNotTarget = 0;
  int m_bAlwaysCopy = 0;
  CPoint m_ptPress;
  HCURSOR m_hSavedCursor = nullptr;
  CNode* m_pNode = nullptr;
};

// The symbol palette: pages of the trade's symbol files, the scheme's own
// symbol file added to every page.
class CDlgSgSymbols : public CDlgSymbolToolbarBase {
 public:
  enum { IDD = 4025, kFirstButtonId = 5000 };
  explicit CDlgSgSymbols(CWnd* parent);
  ~CDlgSgSymbols() override;

  // The trade letter and palette file name; the pages are reloaded when the
  // trade changes.
  void SetTrade(const wchar_t* trade, const wchar_t* paletteName);
  const CString& GetTrade() const { return m_trade; }
  void FillPages() override;
  void RebuildButtons() override;
  CSgSymbolButton* GetButton(int index) const;
  int GetButtonCount() const { return int(buttons.size()); }
  CSymbolFile* GetOwnFile() const { return m_pOwnFile; }
  // The button menu of a palette button.
  void ShowButtonMenu(int index);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnButton(UINT nID);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  DECLARE_MESSAGE_MAP()

 private:
  int BuildPage(CNode* page, const CSymbolFile* file, int next, bool ownPage, int& lowest);
  CString m_trade;
  CString m_palette;
  CSymbolFile* m_pPropsFile = nullptr;
  CSymbolFile* m_pOwnFile = nullptr;
  CFont m_font;
  int m_nGridHeight = 0;
};

// The template of the palette (4025), registered with the library.
void RegisterSgSymbolsTemplate(HINSTANCE instance);
