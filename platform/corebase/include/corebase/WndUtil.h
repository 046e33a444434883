// Combo-box helpers of the dialogs: the list's width fitted to its texts, selection by text, and a combo
// box whose entries carry a number.
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

#include "corebase/DataTree.h"

namespace WndUtil {
// Widens the combo's list so that its longest text shows in full (text width in the combo's font, a
// margin on both sides and the scroll bar); never narrower than the combo. Answers the width set, 0
// for a missing combo.
CB_API int setCBDropWidth(CComboBox* pCombo);
// The screen's scale factor (1.0 at 96 dots per inch). There is no screen here: the factor is a setting
// of the process, 1.0 until SetDPIMult changes it (tests of scaled layouts).
CB_API double GetDPIMult();
CB_API void SetDPIMult(double factor);
// A length in pixels at 96 dots per inch scaled to the screen (rounded).
CB_API int ConsiderDPI(int pixels);
}  // namespace WndUtil

// The dialog font of the process; the main window copies the framework's
// regular GUI font into it.
CB_API LOGFONT& advGetDlgLogFont();

// Selects the first entry whose text equals the text (case counts) and answers its index; -1 and the
// selection unchanged when no entry has that text.
CB_API int selectItemInComboBoxWithItemText(CComboBox* pCombo, const CString& text);

// A combo box whose entries carry a double: the item data of each entry is the address of its value,
// owned by the control and freed when the entry is deleted, the content reset or the window destroyed.
class CB_API CDblComboBox : public CComboBox {
  DECLARE_DYNAMIC(CDblComboBox)
 public:
  CDblComboBox() = default;
  ~CDblComboBox() override;

  // Entries without a value through the plain interface.
  using CComboBox::AddString;
  using CComboBox::InsertString;
  int AddString(LPCTSTR lpszString, double value);
  int InsertString(int nIndex, LPCTSTR lpszString, double value);
  // The value of an entry; false (value unchanged) for an index out of range or an entry without one.
  BOOL GetValue(int nIndex, double& value) const;
  // The first entry whose value lies within the tolerance of the value; -1 when none.
  int FindValue(double value, double tolerance = 1e-9) const;
  // Selects that entry and answers its index; -1 and the selection unchanged when none.
  int SelectValue(double value, double tolerance = 1e-9);
  // The value of the selected entry; false when nothing is selected.
  BOOL GetSelectedValue(double& value) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  double* Own(double value);
  void Release(double* value);
  std::vector<std::unique_ptr<double>> m_values;
};
