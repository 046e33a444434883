// Unit-aware data exchange of dialog edits and unit changes from labels.
#include "corebase/Units.h"

#include <afxwin.h>

#include <map>
#include <mutex>

namespace {

// Ties one edit, and optionally its label, to the unit setting that governs it. Only the pointer
// is kept, so the setting must outlive the dialog window. A label of 0 or less means there is
// none.
struct Binding {
  vxUnitSetting* setting;
  int edit;
  int label;
  CString format;
};

std::mutex g_mutex;
// Bindings by dialog window and by control id (edit and label both).
std::map<HWND, std::map<int, Binding>> g_bindings;

// Stores the binding under both ids, so a click on either control finds it; a repeated exchange
// simply overwrites it. Entries of destroyed windows are swept out here because nothing else
// erases them.
void remember(HWND dlg, const Binding& b) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (auto it = g_bindings.begin(); it != g_bindings.end();)
    it = ::IsWindow(it->first) ? std::next(it) : g_bindings.erase(it);
  auto& m = g_bindings[dlg];
  m[b.edit] = b;
  if (b.label > 0) m[b.label] = b;
}

// Hands out a copy, so the caller holds no lock while the menu runs its own message loop, during
// which another exchange may call remember().
bool lookup(HWND dlg, int id, Binding& out) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto d = g_bindings.find(dlg);
  if (d == g_bindings.end()) return false;
  auto b = d->second.find(id);
  if (b == d->second.end()) return false;
  out = b->second;
  return true;
}

// The format is applied to text that is already converted, so it must take exactly one string:
// L"~%s" turns 2.5 into ~2.5.
CString shown(double baseValue, const Binding& b) {
  CString text = vxUnits::base2TargetString(baseValue, b.setting);
  if (b.format.IsEmpty() || b.format == L"%s") return text;
  CString out;
  out.Format(b.format.GetString(), text.GetString());
  return out;
}

// Fail() leaves by exception, so the message has to come first and callers need no return after
// it.
[[noreturn]] void failWith(CDataExchange* pDX, const CString& message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

}  // namespace

void vxUnits::ddx(CDataExchange* pDX, int nIDC, double& baseValue, vxUnitSetting* setting, int nIDLabel, double minBase,
                  double maxBase, LPCTSTR format) {
  // Makes this edit the current control of the exchange, so that Fail() puts the focus back on it.
  const HWND edit = pDX->PrepareEditCtrl(nIDC);
  const Binding b{setting, nIDC, nIDLabel, format ? format : L"%s"};
  remember(pDX->m_pDlgWnd->GetSafeHwnd(), b);
  if (nIDLabel > 0 && pDX->m_pDlgWnd->GetDlgItem(nIDLabel))
    pDX->m_pDlgWnd->SetDlgItemText(nIDLabel, getUnitLabel(setting));
  if (!pDX->m_bSaveAndValidate) {
    ::SetWindowText(edit, shown(baseValue, b));
    return;
  }
  CString text;
  pDX->m_pDlgWnd->GetDlgItemText(nIDC, text);
  double value = 0;
  if (!targetStringLabeled2Base(text, setting, value)) failWith(pDX, AFX_IDP_PARSE_REAL_TEXT);
  // The limits are compared in base units and converted to the target unit only for the message.
  if (value < minBase || value > maxBase) {
    CString m;
    m.Format(AFX_IDP_PARSE_REAL_RANGE_TEXT, base2TargetStringLabeled(minBase, setting).GetString(),
             base2TargetStringLabeled(maxBase, setting).GetString());
    failWith(pDX, m);
  }
  baseValue = value;
}

BOOL CUnitDummyDialog::changeSettingOnLabelClick(CWnd* pDlg, UINT nID) {
  Binding b{};
  if (!pDlg || !lookup(pDlg->GetSafeHwnd(), static_cast<int>(nID), b)) return FALSE;
  // The value as shown now, so that it keeps its quantity in the new unit.
  CString text;
  // Must be read before the menu opens, since the text can only be parsed under the unit it was
  // written in.
  pDlg->GetDlgItemText(b.edit, text);
  double base = 0;
  const bool hasValue = vxUnits::targetStringLabeled2Base(text, b.setting, base);
  CRect r;
  if (CWnd* ctrl = pDlg->GetDlgItem(static_cast<int>(nID))) ctrl->GetWindowRect(&r);
  if (!vxUnits::doVxUnitContextMenu(b.setting, pDlg, CPoint(r.left, r.bottom), 1)) return FALSE;
  // Text that did not parse stays as typed; only the label then follows the new unit.
  if (hasValue) pDlg->SetDlgItemText(b.edit, shown(base, b));
  if (b.label > 0 && pDlg->GetDlgItem(b.label)) pDlg->SetDlgItemText(b.label, vxUnits::getUnitLabel(b.setting));
  return TRUE;
}
