// The tool-tip control of the expanding dialogs.
#include "corebase/ToolTipCtrlSub.h"

IMPLEMENT_DYNAMIC(CToolTipCtrlSub, vxToolTipCtrl)

void CToolTipCtrlSub::DescribeItems(std::vector<CString>& lines) const {
  vxToolTipCtrl::DescribeItems(lines);
  lines.push_back(m_bActive ? L"active" : L"inactive");
}
