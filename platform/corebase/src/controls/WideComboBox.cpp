/*
 * Widens the combo box's drop-down list to its longest text whenever the list is about to open,
 * through WndUtil::setCBDropWidth.
 */
#include "corebase/WideComboBox.h"

#include "corebase/WndUtil.h"

IMPLEMENT_DYNAMIC(CWideComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CWideComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_DROPDOWN, &CWideComboBox::OnDropDown)
END_MESSAGE_MAP()

int CWideComboBox::FitDroppedWidth() { return WndUtil::setCBDropWidth(this); }

void CWideComboBox::OnDropDown() { FitDroppedWidth(); }
