// Combo-box helpers: list width, selection by text, and the combo box with a double per entry.
#include "corebase/WndUtil.h"

#include <algorithm>
#include <cmath>

namespace {
// Shared by the whole process; 1.0 leaves pixel counts as they are.
double g_dpiMult = 1.0;
}

double WndUtil::GetDPIMult() { return g_dpiMult; }
// Rounded to the nearest pixel, halves away from zero: 5 pixels at 1.5 give 7.5 and so 8.
int WndUtil::ConsiderDPI(int pixels) { return static_cast<int>(std::lround(pixels * g_dpiMult)); }

// Zero, a negative factor and NaN all fail the comparison and fall back to 1.0.
void WndUtil::SetDPIMult(double factor) { g_dpiMult = factor > 0 ? factor : 1.0; }

// Returns the width the control reports after the change, or 0 for a missing window or a refused
// width.
int WndUtil::setCBDropWidth(CComboBox* pCombo) {
  if (!pCombo || !::IsWindow(pCombo->m_hWnd)) return 0;
  CClientDC dc(pCombo);
  CFont* oldFont = nullptr;
  // Texts are measured in the control's own font; the device context's default font would give
  // other widths.
  if (CFont* font = pCombo->GetFont()) oldFont = dc.SelectObject(font);
  int widest = 0;
  CString text;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    pCombo->GetLBText(i, text);
    widest = std::max(widest, int(dc.GetTextExtent(text).cx));
  }
  // The control's font must not stay selected in the context when it is released.
  if (oldFont) dc.SelectObject(oldFont);
  // Room for both borders, the scroll bar and 4 spare pixels: a text of 100 with a border of 1 and
  // a bar of 17 gives 123.
  const int width = widest + 2 * ::GetSystemMetrics(SM_CXBORDER) + ::GetSystemMetrics(SM_CXVSCROLL) + 4;
  const int set = pCombo->SetDroppedWidth(UINT(width));
  return set == CB_ERR ? 0 : set;
}

// The whole text must match, case included, and the first of equal entries is selected. Without a
// match the selection stays as it was.
int selectItemInComboBoxWithItemText(CComboBox* pCombo, const CString& text) {
  if (!pCombo || !::IsWindow(pCombo->m_hWnd)) return -1;
  CString item;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    pCombo->GetLBText(i, item);
    if (item == text) return pCombo->SetCurSel(i);
  }
  return -1;
}

IMPLEMENT_DYNAMIC(CDblComboBox, CComboBox)

CDblComboBox::~CDblComboBox() {
  // Destroyed while m_values still exists, because WM_DESTROY reaches WindowProc below and clears
  // it.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

// Each double has its own allocation, so the address stored as item data stays valid when the
// vector grows.
double* CDblComboBox::Own(double value) {
  m_values.push_back(std::make_unique<double>(value));
  return m_values.back().get();
}

void CDblComboBox::Release(double* value) {
  std::erase_if(m_values, [&](const std::unique_ptr<double>& v) { return v.get() == value; });
}

int CDblComboBox::AddString(LPCTSTR lpszString, double value) {
  const int index = CComboBox::AddString(lpszString);
  // The returned index is used, since a sorted list may place the entry anywhere; a failed
  // insertion stores no value.
  if (index >= 0) SetItemDataPtr(index, Own(value));
  return index;
}

int CDblComboBox::InsertString(int nIndex, LPCTSTR lpszString, double value) {
  const int index = CComboBox::InsertString(nIndex, lpszString);
  if (index >= 0) SetItemDataPtr(index, Own(value));
  return index;
}

// The item data is looked up among the owned addresses before it is read, because an entry added
// through the plain combo interface may carry null or something else entirely.
BOOL CDblComboBox::GetValue(int nIndex, double& value) const {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  auto* owned = static_cast<double*>(GetItemDataPtr(nIndex));
  bool ours = std::any_of(m_values.begin(), m_values.end(), [&](const auto& v) { return v.get() == owned; });
  if (!owned || !ours) return FALSE;
  value = *owned;
  return TRUE;
}

// The tolerance is inclusive, and the first entry within it wins even if a later one is nearer.
int CDblComboBox::FindValue(double value, double tolerance) const {
  double entry = 0.0;
  for (int i = 0; i < GetCount(); ++i)
    if (GetValue(i, entry) && std::fabs(entry - value) <= tolerance) return i;
  return -1;
}

int CDblComboBox::SelectValue(double value, double tolerance) {
  const int index = FindValue(value, tolerance);
  return index < 0 ? -1 : SetCurSel(index);
}

// With nothing selected the index is -1, which GetValue refuses.
BOOL CDblComboBox::GetSelectedValue(double& value) const { return GetValue(GetCurSel(), value); }

LRESULT CDblComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Entries leave through messages too (a caller of the plain combo interface): free their values.
  switch (message) {
    case CB_DELETESTRING:
      // The value is fetched before the base class removes the entry; afterwards the index would
      // belong to the next one.
      if (int(wParam) >= 0 && int(wParam) < GetCount()) Release(static_cast<double*>(GetItemDataPtr(int(wParam))));
      break;
    case CB_RESETCONTENT:
    case WM_DESTROY: m_values.clear(); break;
    default: break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

// One font for all callers, zero-filled at first. It is returned by reference, so a change made by
// one caller is seen by the others.
LOGFONT& advGetDlgLogFont() {
  static LOGFONT font{};
  return font;
}
