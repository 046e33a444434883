// The pipe section's pages: its length with the reset to the drawn length, and the additional
// bends; the section's data dialog that runs them and writes the section records.
#include <cmath>

#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasBauteilDialogs.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

// ---- calculation page

BEGIN_MESSAGE_MAP(GasTeilstreckeBerechnungDlg, vxBauteilSubDialog)
ON_EN_KILLFOCUS(GasTeilstreckeBerechnungDlg::IDC_LENGTH, &GasTeilstreckeBerechnungDlg::OnRefresh)
ON_BN_CLICKED(GasTeilstreckeBerechnungDlg::IDC_RESET, &GasTeilstreckeBerechnungDlg::OnReset)
END_MESSAGE_MAP()

GasTeilstreckeBerechnungDlg::GasTeilstreckeBerechnungDlg(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 50, WS_CHILD);
  t.LText(0, L"Länge", CRect(4, 6, 60, 16))
      .EditText(IDC_LENGTH, CRect(62, 4, 120, 16), ES_AUTOHSCROLL)
      .LText(0, L"m", CRect(124, 6, 134, 16))
      .PushButton(IDC_RESET, L"zurücksetzen", CRect(140, 4, 200, 16))
      .LText(0, L"Längenänderungen haben keinen Einfluss auf die Höhe", CRect(4, 22, 232, 32));
  SetTemplate(t);
}

BOOL GasTeilstreckeBerechnungDlg::OnInitDialog() {
  InitPage(0x233f0000);
  UpdateData(FALSE);
  return TRUE;
}

void GasTeilstreckeBerechnungDlg::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    m_length = Round2(m_length);
    m_drawnLength = Round2(m_drawnLength);
  }
  DDX_Text(pDX, IDC_LENGTH, m_length);
  // A section has a length: 0 and less are refused.
  DDV_MinMaxDouble(pDX, m_length, 0.001, 1e10);
  if (!pDX->m_bSaveAndValidate) EnableWindows({IDC_RESET}, std::fabs(m_length - m_drawnLength) > 0.001);
}

void GasTeilstreckeBerechnungDlg::OnRefresh() {
  if (!FocusGoesToACloseButton() && UpdateData(TRUE)) UpdateData(FALSE);
}

void GasTeilstreckeBerechnungDlg::OnReset() {
  if (!UpdateData(TRUE)) return;
  m_length = m_drawnLength;
  UpdateData(FALSE);
}

// ---- material page

GasTeilstreckeMaterialDlg::GasTeilstreckeMaterialDlg(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 50, WS_CHILD);
  t.GroupBox(0, L"Zusätzliche Formteile", CRect(4, 2, 232, 40))
      .LText(0, L"Anzahl 90° Bogen", CRect(8, 14, 90, 24))
      .EditText(IDC_BENDS90, CRect(92, 12, 130, 24), ES_AUTOHSCROLL)
      .LText(0, L"Anzahl 45° Bogen", CRect(8, 28, 90, 38))
      .EditText(IDC_BENDS45, CRect(92, 26, 130, 38), ES_AUTOHSCROLL);
  SetTemplate(t);
}

BOOL GasTeilstreckeMaterialDlg::OnInitDialog() {
  InitPage(0x235f0000);
  UpdateData(FALSE);
  return TRUE;
}

void GasTeilstreckeMaterialDlg::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BENDS90, m_bends90);
  DDV_MinMaxInt(pDX, m_bends90, 0, kMaxBends);
  DDX_Text(pDX, IDC_BENDS45, m_bends45);
  DDV_MinMaxInt(pDX, m_bends45, 0, kMaxBends);
}

// ---- the section's dialog

INT_PTR ShowGasTeilstreckeDialog(vxGasTeilstrecke* section, CWnd* parent) {
  if (!section) return 2;
  // Both pages open for a section; the component dialogs' states come back afterwards.
  int kept[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const wchar_t* variable = vxBauteilExDialog::kPageVariables[i];
    if (Cad()) {
      Cad()->getIntVariable(kGas, variable, kept[i], 0);
      if (!Cad()->storeIntVariable(kGas, variable, 1, 0)) Cad()->defineIntVariable(kGas, variable, 1, 0);
    }
  }
  GasBauteilExDialog dialog(parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr));
  dialog.m_name = L"Teilstrecke";
  auto* calc = new GasTeilstreckeBerechnungDlg;
  calc->m_length = section->getLength();
  calc->m_drawnLength = section->getCalculatedLength();
  auto* material = new GasTeilstreckeMaterialDlg;
  material->m_bends90 = section->getBends90();
  material->m_bends45 = section->getBends45();
  dialog.attachPages(calc, nullptr, material);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    // The drawn length, to two decimals, leaves the section without a length of its own.
    section->clearFixedLengths();
    if (std::fabs(Round2(calc->m_length) - Round2(section->getCalculatedLength())) > 0.001)
      section->setLength(calc->m_length);
    section->setBends(material->m_bends90, material->m_bends45);
    section->setCalculated(false);
    section->writeSectionValues();
    vxFilerTypeArray kinds;
    for (Vexaro::FilerType kind : {Vexaro::ftTeilstrecke, Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial})
      kinds.Add(kind);
    for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
      if (vxNetBauteil* component = section->getBauteilAt(i)) component->saveXData(kinds);
  }
  for (int i = 0; i < 3; ++i)
    if (Cad()) Cad()->storeIntVariable(kGas, vxBauteilExDialog::kPageVariables[i], kept[i], 0);
  return result == IDOK ? 1 : result;
}
