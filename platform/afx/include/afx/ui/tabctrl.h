// The tab control with the look of the extended framework: tabs at the top
// or the bottom, a flat frame, and extra buttons laid out in the tab area.
// Included on its own (not by afxwin.h).
#pragma once

#include <vector>

#include "afx/ui/framebars.h"
#include "afxwin.h"

// A button of a tab area: a command sent to the tab control's owner chain
// (the tab control first) when clicked while enabled.
class AFX_EXT_CLASS CMFCTabButton : public CButton {
  DECLARE_DYNAMIC(CMFCTabButton)
 public:
  // The framework's standard image of the button (27 back, 28 forward).
  void SetStdImage(int image) { m_stdImage = image; }
  int GetStdImage() const { return m_stdImage; }
  void SetTooltip(const CString& tip) { m_tooltip = tip; }
  const CString& GetTooltip() const { return m_tooltip; }
  // A click: the command goes to the parent as WM_COMMAND (nothing while
  // disabled).
  void Click();

 private:
  int m_stdImage = -1;
  CString m_tooltip;
};

class AFX_EXT_CLASS CMFCTabCtrl : public CMFCBaseTabCtrl {
  DECLARE_DYNAMIC(CMFCTabCtrl)
 public:
  enum Style { STYLE_3D = 1, STYLE_FLAT = 2 };
  enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };
  BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM,
              BOOL bCloseBtn = FALSE);
  void SetFlatFrame(BOOL bFlat = TRUE) { m_flatFrame = bFlat != FALSE; }
  BOOL IsFlatFrame() const { return m_flatFrame; }
  Style GetTabStyle() const { return m_style; }
  void ModifyTabStyle(Style style) { m_style = style; }
  Location GetLocation() const { return m_location; }
  // Sets the active tab and tells the parent (AFX_WM_CHANGE_ACTIVE_TAB).
  BOOL SetActiveTab(int iTab) override;
  // The area of the tab windows (above or below the tab row) and of the
  // tab row.
  CRect GetWndArea() const;
  CRect GetTabArea() const;
  void RecalcLayout() override;
  // The extra buttons, laid from the right end of the tab row.
  std::vector<CMFCTabButton*>& ExtraButtons() { return m_extra; }

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  Style m_style = STYLE_3D;
  Location m_location = LOCATION_BOTTOM;
  bool m_flatFrame = false;
  std::vector<CMFCTabButton*> m_extra;
};
