// The pipe's property dialog.
#include "drainnet/CB1Dialog.h"

#include <cmath>
#include <cwchar>

#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/DialogFonts.h>

#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"

namespace {

// The edits show two decimals, so values are compared at that precision: 1.234 and 1.23 both give
// 1.23.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

void AwShowControl(CWnd& dlg, UINT id, bool shown) {
  if (CWnd* w = dlg.GetDlgItem(id)) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// Taken by reference, so the caller's own pointer is replaced before it builds a dialog with it; a
// parent that was passed in stays.
void AwTakeDialogParent(CWnd*& parent) {
  if (!parent) parent = AfxGetMainWnd();
}

BEGIN_MESSAGE_MAP(CB1Dialog, CDialogExt)
ON_EN_KILLFOCUS(CB1Dialog::IDC_LENGTH, &CB1Dialog::onLengthChanged)
ON_EN_KILLFOCUS(CB1Dialog::IDC_HEIGHT, &CB1Dialog::onHeightChanged)
ON_BN_CLICKED(CB1Dialog::IDC_LENGTH_RESET, &CB1Dialog::onResetLength)
ON_BN_CLICKED(CB1Dialog::IDC_HEIGHT_RESET, &CB1Dialog::onResetHeight)
END_MESSAGE_MAP()

CB1Dialog::CB1Dialog(AwRohr* pipe, CWnd* parent) : CDialogExt(IDD, parent), m_pipe(pipe) {
  CDialogTemplate t(IDD, L"Technische Daten", 220, 112);
  // CRect holds corners in dialog units, not sizes: CRect(7, 9, 62, 17) is 55 wide and 8 high.
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 62, 17))
      .EditText(IDC_NAME, CRect(66, 7, 192, 19), ES_READONLY)
      .PushButton(IDC_RENAME, L"", CRect(196, 6, 213, 20), WS_DISABLED)
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 26, 213, 86))
      .LText(IDC_STATIC, L"Rohrlänge", CRect(14, 40, 96, 48))
      .EditText(IDC_LENGTH, CRect(100, 38, 156, 50))
      .LText(IDC_STATIC, L"m", CRect(160, 40, 170, 48))
      .PushButton(IDC_LENGTH_RESET, L"", CRect(176, 37, 192, 51))
      .LText(IDC_STATIC, L"Höhendifferenz", CRect(14, 56, 96, 64))
      .EditText(IDC_HEIGHT, CRect(100, 54, 156, 66))
      .LText(IDC_STATIC, L"m", CRect(160, 56, 170, 64))
      .PushButton(IDC_HEIGHT_RESET, L"", CRect(176, 53, 192, 67))
      .LText(IDC_STATIC, L"Aktuelle Höhenachse:", CRect(14, 72, 110, 80))
      .LText(IDC_AXIS, L"", CRect(114, 72, 156, 80))
      .DefPushButton(IDOK, L"OK", CRect(108, 92, 158, 106))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 92, 213, 106));
  SetTemplate(t);
}

CB1Dialog::~CB1Dialog() = default;

BOOL CB1Dialog::OnInitDialog() {
  CDialogExt::OnInitDialog();
  // Without a pipe the dialog ends before it is shown, since refresh() and the handlers
  // dereference m_pipe directly.
  if (!m_pipe) {
    EndDialog(IDOK);
    return TRUE;
  }
  SetWindowText(TranslateModuleText(L"Technische Daten"));
  SetDlgItemText(IDC_AXIS, TranslateModuleText(AwHeightAlongZ() ? L"@Achse@Z" : L"@Achse@Y"));
  SetDlgItemText(IDC_NAME, m_name);
  // Both fonts must exist before refresh() assigns them. SetFont takes no ownership, so they are
  // kept as members for as long as the controls use them.
  m_normal = WeightedDialogFont(*this, FW_NORMAL);
  m_bold = WeightedDialogFont(*this, FW_BOLD);
  if (CWnd* rename = GetDlgItem(IDC_RENAME)) rename->EnableWindow(FALSE);
  refresh();
  return TRUE;
}

double CB1Dialog::editValue(UINT id) const {
  CString text;
  GetDlgItemText(id, text);
  // "1,25" becomes "1.25"; in the "C" locale wcstod would stop at the comma and return 1. Empty or
  // non-numeric text gives 0.0.
  text.Replace(L',', L'.');
  return std::wcstod(text.GetString(), nullptr);
}

// Rereads both values from the pipe, so the edits show what the pipe made of an input; bold marks
// a value that was given.
void CB1Dialog::refresh() {
  CString text;
  text.Format(L"%.2f", m_pipe->getLength());
  SetDlgItemText(IDC_LENGTH, text);
  text.Format(L"%.2f", m_pipe->getHeightDifference());
  SetDlgItemText(IDC_HEIGHT, text);
  if (CWnd* w = GetDlgItem(IDC_LENGTH)) w->SetFont(m_pipe->hasFixedLength() ? m_bold.get() : m_normal.get());
  if (CWnd* w = GetDlgItem(IDC_HEIGHT)) w->SetFont(m_pipe->isHeightDifferenceGiven() ? m_bold.get() : m_normal.get());
}

void CB1Dialog::onLengthChanged() {
  const double value = editValue(IDC_LENGTH);
  // Leaving the field untouched must not fix the length: 3.456 is shown as 3.46, and both sides
  // round to 3.46, so nothing is set. A real change goes to the pipe at once, not only at OK.
  if (Round2(value) != Round2(m_pipe->getLength())) m_pipe->setFixedLength(value);
  refresh();
}

void CB1Dialog::onHeightChanged() {
  const double value = editValue(IDC_HEIGHT);
  if (Round2(value) != Round2(m_pipe->getHeightDifference())) m_pipe->setHeightDifference(value);
  refresh();
}

void CB1Dialog::onResetLength() {
  m_pipe->setFixedLength(0.0);
  refresh();
}

void CB1Dialog::onResetHeight() {
  // Zero is a real height difference, so clearing the entry needs the kNoHeight marker.
  m_pipe->setHeightDifference(AwRohr::kNoHeight);
  refresh();
}

void CB1Dialog::OnOK() {
  // The edits count as left: a value typed last is taken before the check.
  onLengthChanged();
  onHeightChanged();
  // The sign does not matter: length 3 with height -3.5 gives 0.5 and keeps the dialog open. Equal
  // amounts pass, as for a vertical pipe.
  if (std::fabs(m_pipe->getHeightDifference()) - m_pipe->getLength() > 1e-6) {
    ShowModuleMessageBox(TranslateModuleText(L"Die absolute Höhe des Rohres darf die Länge nicht überschreiten. "
                                             L"Bitte berichtigen."),
                         MB_OK);
    return;
  }
  GetDlgItemText(IDC_NAME, m_name);
  CDialogExt::OnOK();
}
