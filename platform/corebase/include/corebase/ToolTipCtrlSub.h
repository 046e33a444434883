// The tool-tip control of the expanding dialogs: the tools of vxToolTipCtrl
// with a switch that tells whether the tips are shown.
#pragma once

#include "corebase/ToolTipCtrl.h"

class CB_API CToolTipCtrlSub : public vxToolTipCtrl {
  DECLARE_DYNAMIC(CToolTipCtrlSub)
 public:
  CToolTipCtrlSub() = default;
  ~CToolTipCtrlSub() override = default;

  // Shows the tips (TRUE) or keeps them quiet.
  void Activate(BOOL bActivate) {
    CToolTipCtrl::Activate(bActivate);
    m_bActive = bActivate;
  }
  BOOL IsActive() const { return m_bActive; }

  // The tools, then whether the tips are shown.
  void DescribeItems(std::vector<CString>& lines) const override;

 private:
  BOOL m_bActive = FALSE;
};
