// The valve controls of the catalogue-valve dialogs.
#include "netmodel/KatalogArmaturDlg.h"

#include <vector>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/TwKatalogArmatur.h"
#include "potablenet/C1988Config.h"

// Shared handling of a catalogue valve for the dialogs built on this class. m_armatur holds the
// selection, m_shownDn the size shown and m_fest whether it is fixed by hand; choosing a valve or
// size changes these and then calls refreshControls. refreshArmaturLines turns them into text and
// a size list and reports whether a catalogue model with valves was found, while offerSizeVariants
// lists the component's own variants when no valve is named.
BEGIN_MESSAGE_MAP(CKatalogArmaturDlg, CBauteilDialog)
ON_BN_CLICKED(CKatalogArmaturDlg::IDC_ARMATUR_WAEHLEN, &CKatalogArmaturDlg::OnArmaturWaehlen)
ON_CBN_SELENDOK(CKatalogArmaturDlg::IDC_NENNWEITE, &CKatalogArmaturDlg::OnNennweiteSelEndOk)
END_MESSAGE_MAP()

CKatalogArmaturDlg::CKatalogArmaturDlg(UINT idd, TwKatalogArmatur* component, UINT dialogKey, CWnd* parent)
    : CBauteilDialog(idd, component, dialogKey, parent) {}

// Places the controls relative to y and returns the height taken, so the caller can go on at y +
// 84. The combo box rectangle reaches to y + 120 because its height includes the opened list.
int CKatalogArmaturDlg::AddArmaturControls(CDialogTemplate& t, int y, int width) {
  t.GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, y, width - 7, y + 62))
      .LText(IDC_HERSTELLER, L"Hersteller", CRect(14, y + 12, width - 14, y + 22))
      .LText(IDC_TYP, L"Typ", CRect(14, y + 24, width - 14, y + 34))
      .LText(IDC_DATEN, L"Daten", CRect(14, y + 36, width - 14, y + 46))
      .PushButton(IDC_ARMATUR_WAEHLEN, L"Armatur wählen...", CRect(14, y + 46, 110, y + 58))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(114, y + 46, 200, y + 58))
      .LText(IDC_STATIC, L"Nennweite", CRect(7, y + 68, 60, y + 78))
      .ComboBox(IDC_NENNWEITE, CRect(62, y + 66, 200, y + 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(IDC_FEST, L"fest", CRect(204, y + 66, width - 7, y + 78));
  return 84;
}

TwKatalogArmatur* CKatalogArmaturDlg::armaturComponent() const { return dynamic_cast<TwKatalogArmatur*>(component()); }

void CKatalogArmaturDlg::offerSizeVariants() {
  TwKatalogArmatur* owner = armaturComponent();
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  const bool names = m_armatur.nId > 0 && m_armatur.nDN > 0;
  if (!owner || !box || names || owner->tecArmatur.getCount() == 0) return;
  // A DN without a variant falls back to 0, the item data of the Auslegung entry: 65 becomes 0 if
  // the component has no variant for it.
  if (m_shownDn < 0 || (m_shownDn > 0 && !owner->findTecVariant(m_shownDn))) m_shownDn = 0;
  // The box is not cleared here and is expected to be empty; this entry then gets index 0, the
  // fallback passed to selectShownDn.
  box->SetItemData(box->AddString(Translate(L"Auslegung")), 0);
  owner->tecArmatur.fillSizeCombo(box);
  selectShownDn(0);
}

void CKatalogArmaturDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  // DDX_Check needs the control to exist, so a dialog made without AddArmaturControls skips it.
  if (GetDlgItem(IDC_FEST)) DDX_Check(pDX, IDC_FEST, m_fest);
}

void CKatalogArmaturDlg::selectShownDn(int fallback) {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  if (!box) return;
  // On an empty box a fallback of 0 fails the test and becomes -1, which means no selection.
  int chosen = fallback < box->GetCount() ? fallback : -1;
  for (int i = 0; i < box->GetCount(); ++i)
    if (static_cast<int>(box->GetItemData(i)) == m_shownDn) chosen = i;
  box->SetCurSel(chosen);
}

bool CKatalogArmaturDlg::refreshArmaturLines() {
  TwKatalogArmatur* owner = armaturComponent();
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const vxVDIArmaturen::vxArmaturenModell* model = container.getArmaturenModell(m_armatur);
  const bool withValves = model && model->getArmaturCount() > 0;
  if (withValves) {
    SetDlgItemText(IDC_TYP, Translate(L"Typ:") + L" " + container.getModelType(m_armatur) + L" " +
                                container.getAusfuehrung(m_armatur, L", "));
    SetDlgItemText(IDC_HERSTELLER, Translate(L"Hersteller:") + L" " + container.getManufacturer(m_armatur));
    // The neutral controls are only switched off here; nothing in this method enables them again.
    for (UINT id : neutralControls()) EnableControls(*this, id, false);
    CString data;
    const vxVDIArmaturen::vxArmatur* valve = container.getArmatur(m_armatur);
    if (!valve) {
      data = Translate(L"Auslegung nicht möglich");
    } else if (m_fest) {
      // kvs takes precedence over zeta; with neither given the data line stays blank. m_shownDn is
      // left as the user fixed it.
      if (valve->getKvs() > TwKatalogArmatur::kNotGiven)
        data.Format(L"%s kvs = %s %s ", Translate(L"Manuell gewählt").GetString(),
                    vxUnits::base2TargetString(valve->getKvs(), usDurchflusskoeffizient_m3h()).GetString(),
                    vxUnits::getUnitLabel(usDurchflusskoeffizient_m3h()).GetString());
      else if (valve->getZeta() > TwKatalogArmatur::kNotGiven)
        data.Format(L"%s zeta = %.1f", Translate(L"Manuell gewählt").GetString(), valve->getZeta());
    } else {
      // Without a fixed size the valve found dictates the DN. It must be set before selectShownDn
      // below looks for it in the list.
      m_shownDn = valve->getDN();
      const CString dn = vxUnits::base2TargetString(valve->getDN(), usNormDurchmesser_DN());
      const CString dnUnit = vxUnits::getUnitLabel(usNormDurchmesser_DN());
      if (valve->getKvs() > TwKatalogArmatur::kNotGiven)
        data.Format(L"%s %s, kvs = %s %s", dn.GetString(), dnUnit.GetString(),
                    vxUnits::base2TargetString(valve->getKvs(), usDurchflusskoeffizient_m3h()).GetString(),
                    vxUnits::getUnitLabel(usDurchflusskoeffizient_m3h()).GetString());
      else if (valve->getZeta() > TwKatalogArmatur::kNotGiven)
        data.Format(L"%s %s, zeta = %.1f", dn.GetString(), dnUnit.GetString(), valve->getZeta());
    }
    SetDlgItemText(IDC_DATEN, data);
    std::vector<int> dns;
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
        box && container.getNennweitenFromArmatur(m_armatur, dns)) {
      box->ResetContent();
      for (int dn : dns) {
        CString text;
        text.Format(Translate(L"DN %d"), dn);
        // The DN travels as item data, so reading a pick back does not depend on the translated
        // text.
        box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(dn));
      }
      selectShownDn(-1);
    }
  } else {
    for (UINT id : {IDC_TYP, IDC_HERSTELLER, IDC_DATEN}) SetDlgItemText(id, CString());
  }
  const bool names = m_armatur.nId > 0 && m_armatur.nDN > 0;
  // Fixing needs a named valve or a component whose tecArmatur is not user-defined.
  EnableControls(*this, IDC_FEST, names || (owner && !owner->tecArmatur.isUserDefined()));
  EnableControls(*this, IDC_ZURUECKSETZEN, m_armatur.nLokal != 0);
  EnableControls(*this, IDC_ARMATUR_WAEHLEN, m_armatur.nLokal == 0);
  return withValves;
}

void CKatalogArmaturDlg::OnArmaturWaehlen() {
  TwKatalogArmatur* owner = armaturComponent();
  if (!owner || !UpdateData(TRUE)) return;
  ARMATUR chosen = m_armatur;
  bool taken = false;
  {
    // The block limits the guard to the selection itself; it is gone before refreshControls runs.
    CDrawingInteractionGuard guard(this);
    CADWrapper* cad = CadInterface::Get();
    taken = TwArmaturContainer::instance().selectLocalArmatur(cad ? cad->getMainWindow() : nullptr,
                                                              owner->getArmaturTyp(), chosen, false, [] {
                                                                if (C1988Config* settings = GetModuleSettings())
                                                                  settings->saveValves();
                                                              });
  }
  // A cancelled selection, or one that returns the same nId, leaves both the valve and the shown
  // size as they were.
  if (taken && chosen.nId > 0 && chosen.nId != m_armatur.nId) {
    m_armatur = chosen;
    m_shownDn = m_armatur.nDN;
  }
  refreshControls();
}

void CKatalogArmaturDlg::resetZetaValues() {
  TwKatalogArmatur* owner = armaturComponent();
  if (!owner) return;
  // Cleared before the lookup, which receives m_armatur and so sees it as not local.
  m_armatur.nLokal = 0;
  owner->findGlobalArmatur(m_armatur);
  m_fest = 0;
  m_shownDn = 0;
  resetNeutralMode();
}

void CKatalogArmaturDlg::OnNennweiteSelEndOk() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  // A pick is ignored while no size is shown, that is while m_shownDn is 0 or less.
  if (!box || box->GetCurSel() < 0 || m_shownDn <= 0) return;
  // Must come before m_fest is set to 1: the exchange reads the fest box and would overwrite the 1
  // with the box's old state.
  if (!UpdateData(TRUE)) return;
  m_shownDn = static_cast<int>(box->GetItemData(box->GetCurSel()));
  m_armatur.nDN = m_shownDn;
  m_fest = 1;
  refreshControls();
}
