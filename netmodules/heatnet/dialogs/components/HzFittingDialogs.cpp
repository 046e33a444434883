// The tee, cross-tee and fitting dialogs and the component slots that run them.
#include "netmodel/HzFittingDialogs.h"

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netmodel/HzAnbindeverteiler.h"
#include "netmodel/HzFormstueck.h"
#include "netmodel/HzTStueck.h"

namespace {

// Builds and runs the property dialogs of the tee, the cross-tee, the fitting and the manifold.
// Each constructor lays out its template in memory, and each showPropertiesDialog opens its dialog
// through RunBauteilDialog with two lambdas, one that fills the dialog's members from the
// component and one that writes them back. The two tee dialogs share their exchange and the
// locking of fields; CTStueckKreuzDlg puts in its own field list and rule through zetaIds and
// writable. Position i must mean the same coefficient in the id table, the captions, m_zeta and
// writable.
constexpr int kWidth = 220;
// Row order from top to bottom. m_zeta[i] is exchanged with kTeeIds[i], and writable compares i
// with HzTStueck's indices, so moving an entry here would show a coefficient under another caption
// or unlock the wrong field.
const UINT kTeeIds[6] = {CTStueckDlg::IDC_TAT, CTStueckDlg::IDC_TAV, CTStueckDlg::IDC_TDT,
                         CTStueckDlg::IDC_TGT, CTStueckDlg::IDC_TGV, CTStueckDlg::IDC_TDV};
const wchar_t* const kTeeCaptions[6] = {L"Trennung Abzweig",    L"Vereinigung Abzweig",    L"Trennung Durchgang",
                                        L"Trennung Gegenstrom", L"Vereinigung Gegenstrom", L"Vereinigung Durchgang"};
// The cross-tee reuses four of the tee's control ids at other positions: IDC_TDT is at 1 here and
// at 2 in kTeeIds. An index is therefore valid with its own table only.
const UINT kCrossIds[4] = {CTStueckDlg::IDC_TAT, CTStueckDlg::IDC_TDT, CTStueckDlg::IDC_TAV, CTStueckDlg::IDC_TDV};
const wchar_t* const kCrossCaptions[4] = {L"Trennung Abzweig 1,2", L"Trennung Durchgang", L"Vereinigung Abzweig 1,2",
                                          L"Vereinigung Durchgang"};

CDialogTemplate ZetaTemplate(UINT idd, const UINT* ids, const wchar_t* const* captions, int count) {
  // Each row takes 14 units. Six rows put the group's bottom edge at 56 + 84 = 140 and make the
  // dialog 164 high; the last field then ends at 38 + 70 + 12 = 120, inside the group.
  const int height = 56 + 14 * count;
  CDialogTemplate t(idd, CBauteilDialogIds::kCaption, kWidth, height + 24);
  CBauteilDialog::AddNameRow(t, 7, kWidth);
  t.GroupBox(IDC_STATIC, L"Zeta Werte", CRect(7, 24, kWidth - 7, height));
  for (int i = 0; i < count; ++i) {
    const int y = 38 + 14 * i;
    t.LText(IDC_STATIC, captions[i], CRect(14, y + 2, 120, y + 12))
        .EditText(ids[i], CRect(124, y, 180, y + 12), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  }
  CBauteilDialog::AddButtons(t, kWidth, height + 4, false);
  return t;
}

}  // namespace

CTStueckDlg::CTStueckDlg(HzTStueck* tee, CWnd* parent) : CTStueckDlg(IDD, tee, parent) {
  SetTemplate(ZetaTemplate(IDD, kTeeIds, kTeeCaptions, 6));
}

// Sets no template, so each constructor that delegates here must set one before the dialog opens.
CTStueckDlg::CTStueckDlg(UINT idd, HzTStueck* tee, CWnd* parent) : CBauteilDialog(idd, tee, idd, parent) {
  setNameReadOnly(true);
}

const UINT* CTStueckDlg::zetaIds(int& count) const {
  count = 6;
  return kTeeIds;
}

// Opens the coefficients that fit the flow situation: kDividing opens TAT and TDT and locks the
// other four. A situation without a case of its own opens them all.
bool CTStueckDlg::writable(int index) const {
  switch (m_situation) {
    case HzTStueck::kDividing: return index == HzTStueck::TAT || index == HzTStueck::TDT;
    case HzTStueck::kDividingCounterflow: return index == HzTStueck::TGT;
    case HzTStueck::kCombining: return index == HzTStueck::TAV || index == HzTStueck::TDV;
    case HzTStueck::kCombiningCounterflow: return index == HzTStueck::TGV;
    default: return true;
  }
}

// Reads m_situation through writable, so that member must be filled before the window is created.
BOOL CTStueckDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  int count = 0;
  const UINT* ids = zetaIds(count);
  for (int i = 0; i < count; ++i)
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(ids[i])))) edit->SetReadOnly(!writable(i));
  return TRUE;
}

void CTStueckDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  int count = 0;
  const UINT* ids = zetaIds(count);
  for (int i = 0; i < count; ++i) {
    DDX_Text(pDX, static_cast<int>(ids[i]), m_zeta[i]);
    // The range check has to follow the exchange of its own field directly, since a failed check
    // sends the focus back to the field exchanged last.
    DDV_MinMaxFloat(pDX, m_zeta[i], 0.0f, 1000.0f);
  }
}

CTStueckKreuzDlg::CTStueckKreuzDlg(HzTStueckKreuz* cross, CWnd* parent) : CTStueckDlg(IDD, cross, parent) {
  SetTemplate(ZetaTemplate(IDD, kCrossIds, kCrossCaptions, 4));
}

const UINT* CTStueckKreuzDlg::zetaIds(int& count) const {
  count = 4;
  return kCrossIds;
}

// The index counts in the cross-tee's own numbering, and m_situation is compared with the kCross
// values instead of the tee's.
bool CTStueckKreuzDlg::writable(int index) const {
  switch (m_situation) {
    case HzTStueckKreuz::kCrossDividing: return index == HzTStueckKreuz::cTAT || index == HzTStueckKreuz::cTDT;
    case HzTStueckKreuz::kCrossCombining: return index == HzTStueckKreuz::cTAV || index == HzTStueckKreuz::cTDV;
    default: return true;
  }
}

CFormstueckDlg::CFormstueckDlg(HzFormstueck* fitting, CWnd* parent) : CBauteilDialog(IDD, fitting, IDD, parent) {
  CDialogTemplate t(IDD, kCaption, kWidth, 84);
  AddNameRow(t, 7, kWidth);
  t.GroupBox(IDC_STATIC, L"Einstellung", CRect(7, 24, kWidth - 7, 56))
      .LText(IDC_STATIC, L"Zeta-Wert", CRect(14, 38, 120, 48))
      .EditText(IDC_ZETA, CRect(124, 36, 180, 48), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  AddButtons(t, kWidth, 62, false);
  SetTemplate(t);
  setNameReadOnly(true);
}

void CFormstueckDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
}

INT_PTR HzTStueck::showPropertiesDialog(CWnd* parent) {
  CTStueckDlg dialog(this, parent);
  const INT_PTR result = RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_situation = m_situation;
        // m_zeta belongs to the tee dialog and the cross-tee fills it as well, so it must hold at
        // least kZetaCount and kCrossZetaCount entries.
        for (int i = 0; i < kZetaCount; ++i) dialog.m_zeta[i] = static_cast<float>(zeta[i]);
      },
      [&] {
        for (int i = 0; i < kZetaCount; ++i) zeta[i] = dialog.m_zeta[i];
      });
  // Runs after the write-back and on OK only, so a cancelled dialog leaves the calculation as it
  // was.
  if (result == IDOK) resetCalculation();
  return result;
}

INT_PTR HzTStueckKreuz::showPropertiesDialog(CWnd* parent) {
  CTStueckKreuzDlg dialog(this, parent);
  const INT_PTR result = RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_situation = m_situation;
        for (int i = 0; i < kCrossZetaCount; ++i) dialog.m_zeta[i] = static_cast<float>(crossZeta[i]);
      },
      [&] {
        for (int i = 0; i < kCrossZetaCount; ++i) crossZeta[i] = dialog.m_zeta[i];
      });
  if (result == IDOK) resetCalculation();
  return result;
}

INT_PTR HzFormstueck::showPropertiesDialog(CWnd* parent) {
  CFormstueckDlg dialog(this, parent);
  return RunBauteilDialog(
      *this, dialog, [&] { dialog.m_zeta = static_cast<float>(zeta); }, [&] { zeta = dialog.m_zeta; });
}

CAnbindeverteilerDlg::CAnbindeverteilerDlg(HzAnbindeverteiler* manifold, CWnd* parent)
    : CBauteilDialog(IDD, manifold, IDD, parent) {
  CDialogTemplate t(IDD, kCaption, kWidth, 112);
  AddNameRow(t, 7, kWidth);
  t.GroupBox(IDC_STATIC, L"Zeta-Werte", CRect(7, 24, kWidth - 7, 84))
      .LText(IDC_STATIC, L"Zeta Eintritt", CRect(14, 38, 120, 48))
      .EditText(IDC_ZETA_IN, CRect(124, 36, 180, 48), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Zeta Austritt", CRect(14, 52, 120, 62))
      .EditText(IDC_ZETA_OUT, CRect(124, 50, 180, 62), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Druckverlust", CRect(14, 66, 120, 76))
      .EditText(IDC_DRUCKVERLUST, CRect(124, 64, 180, 76), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Pa", CRect(184, 66, 210, 76));
  AddButtons(t, kWidth, 90, false);
  SetTemplate(t);
}

void CAnbindeverteilerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZETA_IN, m_zetaIn);
  DDX_Text(pDX, IDC_ZETA_OUT, m_zetaOut);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureDifference);
}

// Takes the help button before the base class sees it and opens the manifold's own topic. Without
// a CAD interface the click is still consumed and nothing opens.
BOOL CAnbindeverteilerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDHELP) {
    if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(kHelpTopic);
    return TRUE;
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

INT_PTR HzAnbindeverteiler::showPropertiesDialog(CWnd* parent) {
  CAnbindeverteilerDlg dialog(this, parent);
  // A value of 0 or less, or one that is not finite, is taken as 0.
  auto positive = [](float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; };
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_zetaIn = zetaIn;
        dialog.m_zetaOut = zetaOut;
        dialog.m_pressureDifference = pressureDifference;
      },
      [&] {
        // The exchange sets no ranges, so the input is corrected here without a message: an
        // entered -2.5 is stored as 0, an entered 1.5 as 1.5.
        zetaIn = positive(dialog.m_zetaIn);
        zetaOut = positive(dialog.m_zetaOut);
        pressureDifference = positive(dialog.m_pressureDifference);
      });
}
