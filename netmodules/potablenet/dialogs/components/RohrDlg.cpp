// The pipe's property dialog and the pipe's slot that runs it.
#include "netmodel/RohrDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/TwRohr.h"

namespace {

// Lets the user see a pipe's length and choose whether it follows the global setting, the drawing
// or a fixed value. TwRohr::showPropertiesDialog() gives RunBauteilDialog() one function that
// fills the dialog's members and one that writes length and mode back to the pipe. In between, the
// mode buttons and the length field influence each other: a mode taken from the drawing
// recalculates the length, and typing a length switches to the fixed mode. The m_updating flag
// keeps the dialog's own writes from counting as typing.
double RoundTo2(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

// IDC_MODUS_FEST needs no handler: its state is read with the next exchange and the length shown
// is left as it is.
BEGIN_MESSAGE_MAP(CRohrDlg, CBauteilDialog)
ON_BN_CLICKED(CRohrDlg::IDC_MODUS_GLOBAL, &CRohrDlg::OnModusAusZeichnung)
ON_BN_CLICKED(CRohrDlg::IDC_MODUS_ZEICHNUNG, &CRohrDlg::OnModusAusZeichnung)
ON_EN_CHANGE(CRohrDlg::IDC_LAENGE, &CRohrDlg::OnLaengeChange)
END_MESSAGE_MAP()

CRohrDlg::CRohrDlg(TwRohr* pipe, CWnd* parent) : CBauteilDialog(IDD, pipe, kDialogKey, parent), m_pipe(pipe) {
  constexpr int kWidth = 240;
  CDialogTemplate t(IDD, L"Technische Daten", kWidth, 150);
  AddNameRow(t, 7, kWidth);
  t.GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 24, kWidth - 7, 108))
      .LText(IDC_STATIC, L"Rohrlänge", CRect(14, 38, 70, 48))
      .EditText(IDC_LAENGE, CRect(74, 36, 140, 48), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_LAENGE_UNIT, L"", CRect(144, 38, 180, 48), SS_NOTIFY)
      .AutoRadioButton(IDC_MODUS_GLOBAL, L"Wie globale Einstellung", CRect(14, 52, 160, 62), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_MODUS_ZEICHNUNG, L"Aus Zeichnung", CRect(14, 64, 160, 74))
      .AutoRadioButton(IDC_MODUS_FEST, L"Feste Länge", CRect(14, 76, 160, 86))
      .LText(IDC_STATIC, L"Rohrrauhigkeit:", CRect(14, 92, 70, 102), WS_GROUP)
      .LText(IDC_RAUHIGKEIT, L"", CRect(74, 92, 140, 102))
      .LText(IDC_RAUHIGKEIT_UNIT, L"", CRect(144, 92, 180, 102), SS_NOTIFY)
      .LText(IDC_DAEMMUNG, L"", CRect(7, 112, kWidth - 7, 128));
  AddButtons(t, kWidth, 130, false);
  SetTemplate(t);
  setNameReadOnly(true);
  setUnitLabels({IDC_LAENGE_UNIT, IDC_RAUHIGKEIT_UNIT});
}

BOOL CRohrDlg::OnInitDialog() {
  if (!m_pipe) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Two decimals are kept, so 12.3456 becomes 12.35.
  m_laenge = RoundTo2(m_pipe->getLength());
  CString insulation;
  m_daemmung.Empty();
  if (m_pipe->getDaemmungText(insulation, false, false) && !insulation.IsEmpty())
    m_daemmung = Translate(L"Dämmung") + L": " + insulation;
  // Filling the edit field raises EN_CHANGE. Without the flag OnLaengeChange() would take that for
  // user input and set the fixed mode each time the dialog opens.
  m_updating = true;
  CBauteilDialog::OnInitDialog();
  m_updating = false;
  if (CWnd* edit = GetDlgItem(IDC_LAENGE)) {
    // A pipe that has a copy source shows its length but does not let it be edited.
    edit->EnableWindow(m_pipe->hasCopySource() ? FALSE : TRUE);
    static_cast<CEdit*>(edit)->SetSel(0, -1);
  }
  return TRUE;
}

void CRohrDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_LAENGE, m_laenge, usLeitungslaenge_m(), IDC_LAENGE_UNIT, 0.0, 1e10);
  // DDX_Radio counts the buttons of the group in template order from IDC_MODUS_GLOBAL: 0 global, 1
  // drawing, 2 fixed. Reordering them in the constructor would change the meaning of the stored
  // mode.
  DDX_Radio(pDX, IDC_MODUS_GLOBAL, m_modus);
  if (!pDX->m_bSaveAndValidate) {
    // Shown only: the roughness text through the unit of pipe roughness.
    double roughness = TecValueOf(m_rauhigkeit);  // mm
    vxUnits::ddx(pDX, IDC_RAUHIGKEIT, roughness, usRohrrauigkeit_mm(), IDC_RAUHIGKEIT_UNIT, 0.0, 1e3);
    DDX_Text(pDX, IDC_DAEMMUNG, m_daemmung);
  }
}

void CRohrDlg::refreshControls() {
  m_updating = true;
  UpdateData(FALSE);
  m_updating = false;
}

// Serves both the global and the drawing button. The exchange comes first to take over the new
// mode, then the drawn length replaces whatever stood in the field.
void CRohrDlg::OnModusAusZeichnung() {
  if (!UpdateData(TRUE)) return;
  if (m_pipe) m_laenge = RoundTo2(m_pipe->calculateDrawnLength());
  refreshControls();
}

void CRohrDlg::OnLaengeChange() {
  if (m_updating) return;
  // The member and the buttons are set together, so the next exchange in either direction keeps
  // the fixed mode.
  m_modus = TwRohr::kLaengeFest;
  CheckRadioButton(IDC_MODUS_FEST, IDC_MODUS_GLOBAL, IDC_MODUS_FEST);
}

void CRohrDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A length of zero is refused: the dialog stays open with the field selected for retyping.
  if (m_laenge == 0.0) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_LAENGE))) {
      edit->SetFocus();
      edit->SetSel(0, -1);
    }
    return;
  }
  EndDialog(IDOK);
}

INT_PTR TwRohr::showPropertiesDialog(CWnd* parent) {
  assignDimension();
  CRohrDlg dialog(this, parent);
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_modus = m_laengenModus;
        // The roughness is held in metres and shown in millimetres: 0.0000015 m gives "0.0015".
        dialog.m_rauhigkeit.Format(L"%6.4f", m_dimension.roughness * 1000.0);
        dialog.m_laenge = std::round(getLength() * 100.0) / 100.0;
      },
      [&] {
        m_festeLaenge = static_cast<float>(dialog.m_laenge);
        m_laengenModus = static_cast<int16_t>(dialog.m_modus);
      });
}
