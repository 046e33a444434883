// The strand settings dialog: strand designation and passive protection assigned to components
// picked with a window, and the assignment shown in colour; the colour and strand runners.
#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/DisplayColor.h>

#include "gaspipe/GasDialogs.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetBauteilGasExt.h"

namespace {

using D = GasStrangDatenDlg;

CADWrapper* Cad() { return CadInterface::Get(); }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
int State() { return Net() ? Net()->getNetState() : 0; }
void Say(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }
CWnd* OwnerOf(CWnd* parent) { return parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr); }

}  // namespace

BEGIN_MESSAGE_MAP(GasStrangDatenDlg, CDialogExt)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_MODE_INSULATION, &GasStrangDatenDlg::OnChanged)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_MODE_DESIGNATION, &GasStrangDatenDlg::OnChanged)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_MODE_PASSIVE, &GasStrangDatenDlg::OnChanged)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_MODE_MATERIAL, &GasStrangDatenDlg::OnChanged)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_ASSIGN_PASSIVE, &GasStrangDatenDlg::OnChanged)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_ASSIGN_DESIGNATION, &GasStrangDatenDlg::OnChanged)
ON_EN_CHANGE(GasStrangDatenDlg::IDC_DESIGNATION, &GasStrangDatenDlg::OnChanged)
ON_CBN_SELCHANGE(GasStrangDatenDlg::IDC_PASSIVE, &GasStrangDatenDlg::OnPassiveChosen)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_ASSIGN, &GasStrangDatenDlg::OnAssign)
ON_BN_CLICKED(GasStrangDatenDlg::IDC_SHOW, &GasStrangDatenDlg::OnShow)
END_MESSAGE_MAP()

GasStrangDatenDlg::GasStrangDatenDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  m_designation = ModuleTranslate(L"Unbenannt");
  CDialogTemplate t(IDD, L"Strang-Einstellungen", 236, 150);
  t.GroupBox(0, L"Zeigen", CRect(7, 7, 110, 70))
      .AutoRadioButton(IDC_MODE_INSULATION, L"Dämmung", CRect(12, 18, 105, 28))
      .AutoRadioButton(IDC_MODE_DESIGNATION, L"Bezeichnung", CRect(12, 30, 105, 40))
      .AutoRadioButton(IDC_MODE_PASSIVE, L"Passivschutz", CRect(12, 42, 105, 52))
      .AutoRadioButton(IDC_MODE_MATERIAL, L"Materialsystem", CRect(12, 54, 105, 64))
      .PushButton(IDC_SHOW, L"Zeigen <", CRect(12, 74, 105, 88))
      .GroupBox(0, L"Zuweisen", CRect(116, 7, 229, 120))
      .AutoCheckBox(IDC_ASSIGN_INSULATION, L"Dämmung", CRect(121, 18, 224, 28))
      .ComboBox(IDC_INSULATION_SYSTEM, CRect(121, 30, 224, 80))
      .ComboBox(IDC_INSULATION_THICKNESS, CRect(121, 30, 224, 80))
      .AutoCheckBox(IDC_ASSIGN_DESIGNATION, L"Strangbezeichnung", CRect(121, 18, 224, 28))
      .EditText(IDC_DESIGNATION, CRect(121, 30, 224, 42), ES_AUTOHSCROLL)
      .AutoCheckBox(IDC_ASSIGN_PASSIVE, L"Passivschutz", CRect(121, 48, 224, 58))
      .ComboBox(IDC_PASSIVE, CRect(121, 60, 224, 110))
      .PushButton(IDC_ASSIGN, L"Zuweisen <", CRect(121, 100, 224, 114))
      .DefPushButton(IDOK, L"Ok", CRect(116, 129, 168, 143))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(177, 129, 229, 143));
  SetTemplate(t);
}

void GasStrangDatenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MODE_INSULATION, m_mode);
  DDX_Check(pDX, IDC_ASSIGN_PASSIVE, m_assignPassive);
  DDX_Check(pDX, IDC_ASSIGN_DESIGNATION, m_assignDesignation);
  DDX_Text(pDX, IDC_DESIGNATION, m_designation);
  DDV_MaxChars(pDX, m_designation, kMaxDesignation);
  if (!pDX->m_bSaveAndValidate) enableControls();
}

BOOL GasStrangDatenDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x235c0000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  ShowWindows({IDC_MODE_INSULATION, IDC_ASSIGN_INSULATION, IDC_INSULATION_SYSTEM, IDC_INSULATION_THICKNESS}, SW_HIDE);
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_DESIGNATION))) edit->LimitText(kMaxDesignation);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PASSIVE))) {
    for (int i = 0; i < 3; ++i) combo->AddString(GetPassivschutzText(i));
    combo->SetCurSel(m_passive);
  }
  UpdateData(FALSE);
  return TRUE;
}

void GasStrangDatenDlg::enableControls() {
  EnableWindows({IDC_DESIGNATION}, m_assignDesignation);
  EnableWindows({IDC_PASSIVE}, m_assignPassive);
  EnableWindows({IDC_ASSIGN}, m_assignDesignation || m_assignPassive);
}

void GasStrangDatenDlg::OnChanged() {
  // Showing the values changes the edit's text again: that change is not the user's.
  if (m_showing) return;
  if (!UpdateData(TRUE)) return;
  m_showing = true;
  UpdateData(FALSE);
  m_showing = false;
}

void GasStrangDatenDlg::OnPassiveChosen() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PASSIVE)); combo && combo->GetCurSel() >= 0)
    m_passive = combo->GetCurSel();
}

void GasStrangDatenDlg::OnAssign() {
  if (!UpdateData(TRUE)) return;
  vxGasNetContainer* net = Net();
  if (!net || State() <= 5) {
    Say(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  CStringList layers;
  net->getNetworkLayers(layers);
  if (layers.IsEmpty()) {
    Say(IsRevitHost() ? L"Keine Systeme angegeben" : L"Keine Layer angegeben");
    return;
  }
  int assigned = 0;
  {
    CDrawingInteractionGuard guard(this);
    CStringArray handles;
    if (Cad()) Cad()->printMessage(ModuleTranslate(L"Bauteile mit Fenster wählen:"));
    if (!Cad() || !Cad()->selectObjectsOnLayers(CString(), handles, layers, CString()) || handles.IsEmpty()) return;
    CProjectTransaction transaction(2, false);
    for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
      vxNetBauteil* component = nullptr;
      if (!net->findBauteil(handles[i], component) || !component) continue;
      vxNetBauteilGasExt* ext = component->getGasExt();
      if (!ext) continue;
      if (m_assignPassive) {
        ext->setPassivschutz(m_passive);
        ++assigned;
      }
      if (m_assignDesignation) {
        ext->gasText() = m_designation;
        ++assigned;
      }
      component->saveXData(ComponentRecordKinds());
    }
    transaction.end(0, 1);
  }
  if (assigned == 0) Say(L"Zuweisung wurde nicht durchgeführt!");
}

void GasStrangDatenDlg::OnShow() {
  if (!UpdateData(TRUE)) return;
  static const wchar_t* const keys[] = {L"CLR_ISOSYSTEM", L"CLR_STRBEZ", L"CLR_PASSIV", L"CLR_MATERIAL"};
  const CString key = keys[m_mode >= 0 && m_mode < 4 ? m_mode : 0];
  CDrawingInteractionGuard guard(this);
  vxDisplayColor& display = GetDisplayColor();
  const int32_t keptReset = display.resetColors;
  display.resetColors = 1;
  vxGasColorDataDlg collector;
  CArray<vxNetBauteil*, vxNetBauteil*> components;
  if (Net()) components.Copy(Net()->getBauteile());
  ShowColorDataByKey(&collector, components, key, 1, CString());
  display.resetColors = keptReset;
}

// ---- runners

void RunGasColorCommand(CWnd* parent) {
  if (State() <= 5) {
    Say(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  {
    CDrawingInteractionGuard guard(OwnerOf(parent));
    vxDisplayColor& display = GetDisplayColor();
    display.loadOptions(L"GAS");
    display.initColorData();
    RunGasColorDialogLoop(parent);
    if (display.resetColors) {
      CProjectTransaction transaction(1, false);
      vxNetAnlage* installation = Net()->getCurrentAnlage();
      const vxNetBauteilArray& components =
          display.currentInstallationOnly && installation ? installation->getBauteile() : Net()->getBauteile();
      for (INT_PTR i = 0; i < components.GetSize(); ++i) components[i]->restoreColor();
      transaction.end(0, 1);
    }
    display.saveOptions(L"GAS");
  }
}

void RunGasStrandDataCommand(CWnd* parent) {
  if (State() <= 5) {
    Say(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  {
    CModuleResourceScope scope;
    GasStrangDatenDlg dialog(OwnerOf(parent));
    dialog.DoModal();
  }
  if (parent && Cad()) {
    Cad()->beginDrawingInteraction(parent, 1);
    Cad()->endDrawingInteraction(parent, 1);
  }
}
