// The heating pipe's dialog and the pipe's slot that runs it.
#include "netmodel/HzRohrDlg.h"

#include <cmath>
#include <cwchar>
#include <utility>

#include <netframework/ModuleImages.h>
#include <netframework/TextHelpers.h>

#include "netmodel/HzRohr.h"

namespace {
// Shows a pipe's length and height difference, each either taken from the drawing (mode 0) or
// fixed by the user. HzRohr::showPropertiesDialog copies values and modes into the dialog and
// takes them back afterwards. In between, DoDataExchange turns a field to fixed when its value
// differs from the drawn one, and OnCommand's reset buttons return it to mode 0. Values are
// compared after rounding to two decimals, so 2.346 and 2.35 count as equal.
double Round2(double value) { return std::round(value * 100.0) / 100.0; }
}  // namespace

CRohrDlg::CRohrDlg(HzRohr* pipe, CWnd* parent) : CBauteilDialog(IDD, pipe, IDD, parent), m_pipe(pipe) {
  constexpr int kWidth = 247;
  CDialogTemplate t(IDD, kCaption, kWidth, 137);
  AddNameRow(t, 7, kWidth);
  t.GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 24, kWidth - 7, 100))
      .LText(IDC_STATIC, L"Rohrlänge", CRect(14, 40, 80, 50))
      .PushButton(IDC_LAENGE_RESET, L"<", CRect(84, 38, 98, 50))
      .EditText(IDC_LAENGE, CRect(102, 38, 170, 50), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"m", CRect(174, 40, 190, 50))
      .LText(IDC_STATIC, L"Höhendifferenz", CRect(14, 56, 80, 66))
      .PushButton(IDC_HOEHE_RESET, L"<", CRect(84, 54, 98, 66))
      .EditText(IDC_HOEHE, CRect(102, 54, 170, 66), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"m", CRect(174, 56, 190, 66))
      .LText(IDC_RAUHEIT, L"", CRect(14, 72, kWidth - 14, 82))
      .LText(IDC_ACHSE, L"", CRect(14, 84, kWidth - 14, 94));
  AddButtons(t, kWidth, 116, false);
  SetTemplate(t);
  setNameReadOnly(true);
}

BOOL CRohrDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // Without a pipe the dialog closes as cancelled, before the code below reads the roughness from
  // it.
  if (!m_pipe) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Both fonts from the dialog's font (the template's "MS Shell Dlg" 8 without one).
  LOGFONT lf{};
  if (CFont* font = GetFont(); !font || !font->GetLogFont(&lf)) {
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face
    // name stays terminated.
    lf.lfHeight = -11;
    wcsncpy(lf.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
  }
  // One LOGFONT serves both fonts and only the weight changes, so a field keeps face and size when
  // it switches to bold.
  lf.lfWeight = FW_NORMAL;
  m_normal.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  m_bold.CreateFontIndirect(&lf);
  // The reset buttons: the module's picture with round corners.
  const CString picture = GetModuleImageFolder() + kResetPicture;
  for (auto [button, id] : {std::pair{&m_lengthReset, IDC_LAENGE_RESET}, std::pair{&m_heightReset, IDC_HOEHE_RESET}}) {
    // If subclassing fails, the button stays an ordinary one with its "<" caption.
    if (!button->SubclassDlgItem(id, this)) continue;
    button->SetBitmapFile(picture);
    button->SetDrawRoundCorners(1);
  }
  CString text;
  text.Format(L"%s: %g %s", TranslateModuleText(L"Rauheit").GetString(),
              static_cast<double>(m_pipe->getOwnDruckverlustDaten().roughness), TranslateModuleText(L"mm").GetString());
  SetDlgItemText(IDC_RAUHEIT, text);
  text.Format(L"%s: %s", TranslateModuleText(L"Höhenachse").GetString(), m_axis.GetString());
  SetDlgItemText(IDC_ACHSE, text);
  refresh();
  return TRUE;
}

// Writes the members into the controls and marks a fixed value in bold, a drawn one in normal
// weight.
void CRohrDlg::refresh() {
  UpdateData(FALSE);
  // Until OnInitDialog has created the fonts, only the values are updated.
  if (m_normal.GetSafeHandle() == nullptr) return;
  if (CWnd* edit = GetDlgItem(IDC_LAENGE)) edit->SetFont(m_lengthMode == HzRohr::kModeFixed ? &m_bold : &m_normal);
  if (CWnd* edit = GetDlgItem(IDC_HOEHE)) edit->SetFont(m_heightMode == HzRohr::kModeFixed ? &m_bold : &m_normal);
}

void CRohrDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LAENGE, m_length);
  DDX_Text(pDX, IDC_HOEHE, m_height);
  if (pDX->m_bSaveAndValidate && m_pipe) {
    // A typed value equal to the drawn one (both to 2 decimals) keeps the mode.
    if (Round2(m_height) != Round2(m_pipe->calculateHeightDifference())) m_heightMode = HzRohr::kModeFixed;
    if (Round2(m_length) != Round2(m_pipe->calculateDrawnLength())) m_lengthMode = HzRohr::kModeFixed;
  }
}

BOOL CRohrDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (m_pipe && code == BN_CLICKED && (id == IDC_LAENGE_RESET || id == IDC_HOEHE_RESET)) {
    // Reads the other field first, since refresh rewrites both. It must precede the branches
    // below, because the exchange may itself set the mode to fixed and the reset has to have the
    // last word.
    if (!UpdateData(TRUE)) return TRUE;
    if (id == IDC_LAENGE_RESET) {
      m_lengthMode = 0;
      m_length = Round2(m_pipe->calculateDrawnLength());
    } else {
      m_heightMode = 0;
      m_height = Round2(m_pipe->calculateHeightDifference());
    }
    refresh();
    return TRUE;
  }
  if (code == EN_KILLFOCUS && (id == IDC_LAENGE || id == IDC_HOEHE)) {
    // After a failed exchange the fields are not rewritten, so the typed text stays for
    // correction.
    if (UpdateData(TRUE)) refresh();
    return TRUE;
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

INT_PTR HzRohr::showPropertiesDialog(CWnd* parent) {
  assignDimension();
  CRohrDlg dialog(this, parent);
  const int axis = GetHzHeightAxisMode();
  // Modes 1, 3 and 4 name Y as the height axis, all others Z.
  dialog.m_axis = axis == 1 || axis == 3 || axis == 4 ? L"Y" : L"Z";
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_lengthMode = m_lengthMode;
        dialog.m_heightMode = m_heightDifferenceMode;
        dialog.m_height = Round2(getHeightDifference());
        // A pipe with a copy source shows the source's length, whereas the height difference comes
        // from the pipe itself.
        const vxNetBauteil* source = getCopySource();
        dialog.m_length = Round2(source ? source->getLength() : getLength());
      },
      [&] {
        // The values are stored in either mode; the mode next to them tells a fixed value from a
        // drawn one.
        fixedLength = static_cast<float>(dialog.m_length);
        m_lengthMode = static_cast<int16_t>(dialog.m_lengthMode);
        fixedHeightDifference = static_cast<float>(dialog.m_height);
        m_heightDifferenceMode = static_cast<int16_t>(dialog.m_heightMode);
      });
}
