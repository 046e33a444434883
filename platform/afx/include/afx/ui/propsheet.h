// The property sheet of the framework's feature pack, least form: the tab
// look of the plain sheet, or the list look, where a list of the page
// captions at the left chooses the page.
// Included on its own (not by afxwin.h).
#pragma once

#include "afxwin.h"

class CMFCPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CMFCPropertySheet)

 public:
  enum PropSheetLook {
    PropSheetLook_Tabs,
    PropSheetLook_OutlookBar,
    PropSheetLook_Tree,
    PropSheetLook_OneNoteTabs,
    PropSheetLook_List,
  };
  // The id of the page list in the list look.
  static constexpr UINT kNavigationList = 0x3030;

  using CPropertySheet::CPropertySheet;
  // Before the sheet is shown: the look and the width of the page list
  // (pixels). Looks other than the list keep the tabs here.
  void SetLook(PropSheetLook look, int nNavControlWidth = 100);
  PropSheetLook GetLook() const { return m_look; }
  int GetNavBarWidth() const { return m_navWidth; }
  CListBox* GetNavigationList() const;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  PropSheetLook m_look = PropSheetLook_Tabs;
  int m_navWidth = 100;
  CListBox m_list;
};
