// The sub-network outlet's property dialogs.
#include "netmodel/StrangausgangDlg.h"

#include <cfloat>
#include <cmath>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/UnitFactors.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/PfeilSettings.h>

#include "ModuleText.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/Rounding.h"

namespace {

// Provides the two property forms of a sub-network outlet and the function that picks between
// them: an outlet with circulation results gets the short form with its mass flow, any other the
// demand form with pressure and flows. Both forms hold their values in members, which
// ShowStrangausgangDialog() fills from the outlet and writes back through functions given to
// RunBauteilDialog(). Both also leave the link to a COutletLinkList and keep the link id and its
// message themselves. The calculation standard decides whether the demand is entered as flows or
// as numbers of draw-off points.
constexpr double kSaDlgMaxValue = 1e10;  // Pa, l/s, kg/s
constexpr double kSaDlgMaxSum = 1000000.0;
constexpr double kSaDlgMaxSingle = 1000.0;  // l/s

// Without module settings DIN 1988-300 is assumed, so the dialogs can still be shown.
int32_t SaDlgStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// Ids without a control in the dialog are skipped.
void SaDlgHide(CWnd& dlg, std::initializer_list<UINT> ids) {
  for (UINT id : ids)
    if (CWnd* w = dlg.GetDlgItem(static_cast<int>(id))) w->ShowWindow(SW_HIDE);
}

// The link group is not offered in a host that answers host type 1.
void SaDlgHideLinkInHostOne(CWnd& dlg) {
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->getHostKind() == HostKind::Editorless)
    SaDlgHide(dlg, {CStrangausgangDlg::IDC_LINK, CStrangausgangDlg::IDC_ZUR_ANBINDUNG,
                    CStrangausgangDlg::IDC_LINK_GROUP, CStrangausgangDlg::IDC_LINK_INFO});
}

// Marks the linked start in the drawing without touching the combo. Nothing happens for an empty
// id or when the drawing gives no position for it.
void SaDlgShowLink(const CString& linkId) {
  vxBasePoint3d position;
  CADWrapper* cad = CadInterface::Get();
  if (!linkId.IsEmpty() && cad && cad->getObjectPosition(linkId, position)) GetPfeilSettings().ShowAt(position, 0, -1);
}

// Both forms get these rows with the ids of CStrangausgangDlg, while CZStrangausgangDlg addresses
// them by its own constants, so the values of the two sets have to agree.
void SaDlgLinkRows(CDialogTemplate& t, int w, int y) {
  t.GroupBox(CStrangausgangDlg::IDC_LINK_GROUP, L"Anbindung", CRect(7, y, w - 7, y + 48))
      .ComboBox(CStrangausgangDlg::IDC_LINK, CRect(14, y + 12, 160, y + 80), CBS_DROPDOWNLIST | WS_TABSTOP)
      .PushButton(CStrangausgangDlg::IDC_ZUR_ANBINDUNG, L"Zur Anbindung...", CRect(164, y + 12, w - 14, y + 26))
      .LText(CStrangausgangDlg::IDC_LINK_INFO, L"Anbindung ist nur bei erfasstem Netz möglich.",
             CRect(14, y + 30, w - 14, y + 44));
}

}  // namespace

// Offers the usual single flows of the standard in the user's unit and then shows the value.
// Passing -DBL_MAX refills the list without setting a text.
void FillEinzeldurchflussCombo(CComboBox* combo, double value) {
  if (!combo || !combo->GetSafeHwnd()) return;
  static const double kSvgw[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
  static const double kOthers[] = {0.0, 0.05, 0.07, 0.1, 0.13, 0.15, 0.3, 1.0};
  const int selected = combo->GetCurSel();
  combo->ResetContent();
  const bool svgw = SaDlgStandard() == kStdSvgwW3;
  const double* begin = svgw ? std::begin(kSvgw) : std::begin(kOthers);
  const double* end = svgw ? std::end(kSvgw) : std::end(kOthers);
  for (const double* q = begin; q != end; ++q) combo->AddString(vxUnits::base2TargetString(*q, usVolumenStrom_ls()));
  // The earlier selection is restored by position. This has to precede SetWindowText(), because
  // selecting an entry overwrites the text of the edit part.
  if (selected >= 0 && selected < combo->GetCount()) combo->SetCurSel(selected);
  if (value != -DBL_MAX) combo->SetWindowText(vxUnits::base2TargetString(value, usVolumenStrom_ls()));
}

// ---- demand form

BEGIN_MESSAGE_MAP(CStrangausgangDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CStrangausgangDlg::IDC_LINK, &CStrangausgangDlg::OnLinkSelChange)
ON_BN_CLICKED(CStrangausgangDlg::IDC_ZUR_ANBINDUNG, &CStrangausgangDlg::OnZurAnbindung)
ON_CBN_SELCHANGE(CStrangausgangDlg::IDC_EINZEL, &CStrangausgangDlg::OnEinzeldurchflussSelChange)
ON_BN_CLICKED(CStrangausgangDlg::IDC_SPITZE, &CStrangausgangDlg::OnSpitzendurchflussCheck)
END_MESSAGE_MAP()

CStrangausgangDlg::CStrangausgangDlg(TwStrangausgang* outlet, CWnd* parent)
    : CBauteilDialog(IDD, outlet, 8011, parent), m_links(*this, outlet) {
  constexpr int w = 270;
  CDialogTemplate t(IDD, L"Teilnetzende", w, 262);
  AddNameRow(t, 7, w);
  const auto row = [&t, w](int y, UINT label, const wchar_t* text, UINT edit, UINT unit) {
    t.LText(label, text, CRect(7, y + 2, 150, y + 12))
        .EditText(edit, CRect(152, y, 210, y + 12), WS_BORDER | WS_TABSTOP)
        .LText(unit, L"", CRect(214, y + 2, w - 7, y + 12), SS_NOTIFY);
  };
  t.AutoCheckBox(IDC_SPITZE, L"Für Spitzendurchfluss berücksichtigen", CRect(7, 24, w - 7, 34))
      .LText(IDC_EINZEL_LABEL, L"Max. Einzeldurchfluss der folgenden Zapfstellen", CRect(7, 40, 170, 50))
      .ComboBox(IDC_EINZEL, CRect(172, 38, 210, 100), CBS_DROPDOWN | WS_TABSTOP)
      .LText(IDC_EINZEL_UNIT, L"", CRect(214, 40, w - 7, 50), SS_NOTIFY)
      .LText(IDC_EINZEL_HINT, L"Bei einer Zapfstelle ist der Wert Null", CRect(7, 52, w - 7, 62));
  row(68, IDC_STATIC, L"Mindestfließdruck", IDC_PRESSURE, IDC_PRESSURE_UNIT);
  row(83, IDC_COLD_LABEL, L"Summendurchfluss Kaltwasser", IDC_COLD, IDC_COLD_UNIT);
  row(98, IDC_HOT_LABEL, L"Summendurchfluss Warmwasser", IDC_HOT, IDC_HOT_UNIT);
  row(113, IDC_STATIC, L"Dauerdurchfluss Kaltwasser", IDC_COLD_CONT, IDC_COLD_CONT_UNIT);
  row(128, IDC_STATIC, L"Dauerdurchfluss Warmwasser", IDC_HOT_CONT, IDC_HOT_CONT_UNIT);
  SaDlgLinkRows(t, w, 148);
  AddButtons(t, w, 240, false);
  SetTemplate(t);
  setNameReadOnly(true);
  setUnitLabels(
      {IDC_EINZEL_UNIT, IDC_PRESSURE_UNIT, IDC_COLD_UNIT, IDC_HOT_UNIT, IDC_COLD_CONT_UNIT, IDC_HOT_CONT_UNIT});
}

CStrangausgangDlg::~CStrangausgangDlg() = default;

// The medium is tested as a bit mask, with 0 and 16 allowing both sides: 1 opens only the cold
// fields, 2 only the hot ones, 3 both. Without a component the medium counts as 0.
bool CStrangausgangDlg::coldEditable() const {
  const int m = component() ? component()->getMedium() : 0;
  return (m & 1) != 0 || m == 16 || m == 0;
}

bool CStrangausgangDlg::hotEditable() const {
  const int m = component() ? component()->getMedium() : 0;
  return (m & 2) != 0 || m == 16 || m == 0;
}

// The base class comes first, since its exchange attaches the two combo boxes that are filled
// below. The closing UpdateData(FALSE) then brings the link message and the values to the screen.
BOOL CStrangausgangDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  SetWindowText(Translate(L"Technische Daten"));
  SaDlgHideLinkInHostOne(*this);
  // Under SNiP the demand is given as a number of draw-off points. The cold and hot fields are
  // relabelled for that, and the single flow and the flow units are hidden.
  if (SaDlgStandard() == kStdSnip) {
    SaDlgHide(*this, {IDC_EINZEL, IDC_EINZEL_UNIT, IDC_EINZEL_LABEL, IDC_EINZEL_HINT, IDC_COLD_UNIT, IDC_HOT_UNIT});
    SetDlgItemText(IDC_COLD_LABEL, Translate(L"Anzahl Entnahmestellen") + L" (" + Translate(L"kalt") + L")");
    SetDlgItemText(IDC_HOT_LABEL, Translate(L"Anzahl Entnahmestellen") + L" (" + Translate(L"warm") + L")");
  } else {
    SetDlgItemText(IDC_COLD_LABEL, Translate(L"Summendurchfluss Kaltwasser"));
    SetDlgItemText(IDC_HOT_LABEL, Translate(L"Summendurchfluss Warmwasser"));
  }
  // Has to run before the list is filled, as it may replace m_linkId by the id under which the
  // start is listed.
  m_linkInfo = m_links.checkOnOpening(m_linkId);
  m_links.fill(m_linkId);
  m_links.select(m_linkId);
  FillEinzeldurchflussCombo(&m_einzelCombo, m_einzel);
  updateControls();
  UpdateData(FALSE);
  return TRUE;
}

void CStrangausgangDlg::updateControls() {
  const bool linked = !m_linkId.IsEmpty();
  // Pressure and flows can be edited only without a link and with the peak flow box ticked; the
  // medium restricts the cold and hot fields further.
  const bool locked = linked || !m_spitze;
  SetControlReadOnly(*this, IDC_PRESSURE, locked);
  SetControlReadOnly(*this, IDC_COLD, locked || !coldEditable());
  SetControlReadOnly(*this, IDC_COLD_CONT, locked || !coldEditable());
  SetControlReadOnly(*this, IDC_HOT, locked || !hotEditable());
  SetControlReadOnly(*this, IDC_HOT_CONT, locked || !hotEditable());
  EnableControls(*this, IDC_EINZEL, !locked);
  EnableControls(*this, IDC_ZUR_ANBINDUNG, linked);
  // The box itself stays enabled even when the rest is locked; otherwise clearing it could not be
  // undone.
  EnableControls(*this, IDC_SPITZE, true);
}

void CStrangausgangDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINK, m_links.combo());
  DDX_Control(pDX, IDC_EINZEL, m_einzelCombo);
  DDX_Check(pDX, IDC_SPITZE, m_spitze);
  vxUnits::ddx(pDX, IDC_PRESSURE, m_pressure, usFliessDruck_Pa(), IDC_PRESSURE_UNIT, 0.0, kSaDlgMaxValue);
  // The same two controls carry whole numbers under SNiP and flows under the other standards. Only
  // the members in use are exchanged, so the others keep the values loaded from the outlet.
  if (SaDlgStandard() == kStdSnip) {
    DDX_Text(pDX, IDC_COLD, m_countCold);
    // MFC needs the range check directly after the exchange of its field, so that a failure puts
    // the focus on the right control.
    DDV_MinMaxInt(pDX, m_countCold, 0, static_cast<int>(kSaDlgMaxSum));
    DDX_Text(pDX, IDC_HOT, m_countHot);
    DDV_MinMaxInt(pDX, m_countHot, 0, static_cast<int>(kSaDlgMaxSum));
  } else {
    vxUnits::ddx(pDX, IDC_EINZEL, m_einzel, usVolumenStrom_ls(), IDC_EINZEL_UNIT, 0.0, kSaDlgMaxSingle);
    vxUnits::ddx(pDX, IDC_COLD, m_cold, usVolumenStrom_ls(), IDC_COLD_UNIT, 0.0, kSaDlgMaxSum);
    vxUnits::ddx(pDX, IDC_HOT, m_hot, usVolumenStrom_ls(), IDC_HOT_UNIT, 0.0, kSaDlgMaxSum);
  }
  vxUnits::ddx(pDX, IDC_COLD_CONT, m_coldCont, usVolumenStrom_ls(), IDC_COLD_CONT_UNIT, 0.0, kSaDlgMaxValue);
  vxUnits::ddx(pDX, IDC_HOT_CONT, m_hotCont, usVolumenStrom_ls(), IDC_HOT_CONT_UNIT, 0.0, kSaDlgMaxValue);
  if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_LINK_INFO, m_linkInfo);
}

void CStrangausgangDlg::OnLinkSelChange() {
  // Takes over what was typed so far, since the UpdateData(FALSE) at the end rewrites all fields.
  if (!UpdateData(TRUE)) return;
  const int selected = m_links.combo().GetCurSel();
  if (selected < 0) return;
  // Removing the link clears pressure and flows, but not the numbers of draw-off points.
  if (m_links.choose(selected, m_linkId, m_linkInfo) == COutletLinkList::kUnlinked)
    m_pressure = m_cold = m_hot = m_coldCont = m_hotCont = 0.0;
  // A start picked in the drawing may not be in the list yet, so the list is built anew. Selecting
  // by id also moves the combo off a command entry when nothing was changed.
  m_links.fill(m_linkId);
  m_links.select(m_linkId);
  updateControls();
  UpdateData(FALSE);
}

void CStrangausgangDlg::OnZurAnbindung() {
  if (!UpdateData(TRUE)) return;
  // The command entries carry no start, in which case openStart() returns false. After a visit to
  // the start's dialog the list is refilled, because its number or system name appears in the
  // entry.
  if (m_links.openStart(m_links.startAt(m_links.combo().GetCurSel()))) {
    m_links.fill(m_linkId);
    m_links.select(m_linkId);
  }
  updateControls();
  UpdateData(FALSE);
}

void CStrangausgangDlg::OnEinzeldurchflussSelChange() {
  const int selected = m_einzelCombo.GetCurSel();
  if (selected < 0) return;
  CString text;
  // When CBN_SELCHANGE arrives, the edit part still shows the old text, so the new value is read
  // from the list entry.
  m_einzelCombo.GetLBText(selected, text);
  double value = 0.0;
  if (vxUnits::targetString2Base(text, usVolumenStrom_ls(), value)) m_einzel = value;
  UpdateData(FALSE);
}

void CStrangausgangDlg::OnSpitzendurchflussCheck() {
  if (!UpdateData(TRUE)) return;
  updateControls();
  UpdateData(FALSE);
}

// Closes only with valid input and leaves the arrow at the linked start.
void CStrangausgangDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  SaDlgShowLink(m_linkId);
  EndDialog(IDOK);
}

// ---- circulation form

BEGIN_MESSAGE_MAP(CZStrangausgangDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CZStrangausgangDlg::IDC_LINK, &CZStrangausgangDlg::OnLinkSelChange)
ON_BN_CLICKED(CZStrangausgangDlg::IDC_ZUR_ANBINDUNG, &CZStrangausgangDlg::OnZurAnbindung)
END_MESSAGE_MAP()

CZStrangausgangDlg::CZStrangausgangDlg(TwStrangausgang* outlet, CWnd* parent)
    : CBauteilDialog(IDD, outlet, 8011, parent), m_links(*this, outlet) {
  constexpr int w = 270;
  CDialogTemplate t(IDD, L"Teilnetzende", w, 130);
  AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Zirkulationsmassenstrom", CRect(7, 28, 150, 38))
      .EditText(IDC_MASSFLOW, CRect(152, 26, 210, 38), WS_BORDER | ES_READONLY)
      .LText(IDC_MASSFLOW_UNIT, L"", CRect(214, 28, w - 7, 38), SS_NOTIFY);
  SaDlgLinkRows(t, w, 46);
  AddButtons(t, w, 108, false);
  SetTemplate(t);
  setNameReadOnly(true);
  setUnitLabels({IDC_MASSFLOW_UNIT});
}

CZStrangausgangDlg::~CZStrangausgangDlg() = default;

BOOL CZStrangausgangDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  SetWindowText(Translate(L"Technische Daten"));
  SaDlgHideLinkInHostOne(*this);
  // As in the demand form, the check may correct the id and must precede filling and selecting.
  m_linkInfo = m_links.checkOnOpening(m_linkId);
  m_links.fill(m_linkId);
  m_links.select(m_linkId);
  EnableControls(*this, IDC_ZUR_ANBINDUNG, !m_linkId.IsEmpty());
  UpdateData(FALSE);
  return TRUE;
}

void CZStrangausgangDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINK, m_links.combo());
  vxUnits::ddx(pDX, IDC_MASSFLOW, m_massFlow, usMassenstrom_kgs(), IDC_MASSFLOW_UNIT, 0.0, kSaDlgMaxValue);
  // The message is only displayed, so it is written when showing and not read back.
  if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_LINK_INFO, m_linkInfo);
}

void CZStrangausgangDlg::OnLinkSelChange() {
  if (!UpdateData(TRUE)) return;
  const int selected = m_links.combo().GetCurSel();
  if (selected < 0) return;
  // The mass flow belongs to the link and is reset when the link is removed.
  if (m_links.choose(selected, m_linkId, m_linkInfo) == COutletLinkList::kUnlinked) m_massFlow = 0.0;
  // The list is not filled anew here.
  m_links.combo().SetCurSel(m_linkId.IsEmpty() ? 0 : m_links.indexOf(m_linkId));
  SaDlgShowLink(m_linkId);
  EnableControls(*this, IDC_ZUR_ANBINDUNG, !m_linkId.IsEmpty());
  UpdateData(FALSE);
}

void CZStrangausgangDlg::OnZurAnbindung() {
  if (!UpdateData(TRUE)) return;
  // Goes by the stored link id and not by the combo's selection. An id that is not listed ends as
  // a null start, and nothing is opened.
  m_links.openStart(m_links.startAt(m_links.indexOf(m_linkId)));
  UpdateData(FALSE);
}

// ---- the outlet's dialogs

INT_PTR ShowStrangausgangDialog(TwStrangausgang& outlet, CWnd* parent) {
  CADWrapper* cad = CadInterface::Get();
  CWnd* mainWindow = cad ? cad->getMainWindow() : nullptr;
  // A dialog over a dialog other than the main window takes the drawing's interaction.
  CDrawingInteractionGuard guard(parent && parent != mainWindow ? parent : nullptr);
  GetPfeilSettings().ShowAt(outlet.getMidPoint(), 0, -1);
  const CString linkId = outlet.getVerknuepfungsId();
  // The linked flag is derived from the id the outlet holds after setting it, so the two cannot
  // disagree.
  const auto storeLink = [&outlet](const CString& id) {
    outlet.setVerknuepfungsId(id);
    outlet.setVerknuepft(!outlet.getVerknuepfungsId().IsEmpty());
  };

  if (outlet.hasCirculationResults()) {
    CZStrangausgangDlg dlg(&outlet, parent);
    return RunBauteilDialog(
        outlet, dlg,
        [&] {
          const double massFlow = outlet.getZirkErgebnis() ? outlet.getZirkErgebnis()->getMassenstrom() : 0.0;
          // Rounds in kg/h, to two decimals, and converts back to kg/s: 0.0123456 kg/s are
          // 44.44416 kg/h, rounded to 44.44, and give 0.0123444 kg/s.
          dlg.m_massFlow = RoundToDecimals(massFlow * units::kSecondsPerHour, 2) / units::kSecondsPerHour;
          dlg.m_linkId = linkId;
        },
        [&] { storeLink(dlg.m_linkId); });
  }

  // With a sub-network start present, the minimum pressure comes from the outlet's section. It is
  // written into the outlet itself before the dialog loads it; a missing section or a pressure
  // that is not positive gives 0.
  if (outlet.getTeilnetzstart()) {
    const vxNetTeilstrecke* section = outlet.getTeilstrecke();
    const double pressure = section ? section->getOutletPressure() : 0.0;
    outlet.mindestfliessdruck = pressure > 0.0 ? static_cast<float>(pressure) : 0.0f;
  }
  CStrangausgangDlg dlg(&outlet, parent);
  return RunBauteilDialog(
      outlet, dlg,
      [&] {
        dlg.m_spitze = outlet.spitzendurchflussBeruecksichtigen != 0;
        dlg.m_pressure = outlet.mindestfliessdruck;
        dlg.m_countCold = outlet.anzahlKalt;
        dlg.m_countHot = outlet.anzahlWarm;
        // The outlet holds flows in m³/s and the dialog in l/s: 0.00015 m³/s are shown as 0.15
        // l/s. The store function below divides by the same factor.
        dlg.m_cold = outlet.durchflussKalt * units::kLitresPerCubicMetre;
        dlg.m_hot = outlet.durchflussWarm * units::kLitresPerCubicMetre;
        dlg.m_coldCont = outlet.dauerdurchflussKalt * units::kLitresPerCubicMetre;
        dlg.m_hotCont = outlet.dauerdurchflussWarm * units::kLitresPerCubicMetre;
        dlg.m_einzel = outlet.maxEinzeldurchfluss * units::kLitresPerCubicMetre;
        dlg.m_linkId = linkId;
      },
      [&] {
        outlet.mindestfliessdruck = static_cast<float>(dlg.m_pressure);
        outlet.anzahlKalt = dlg.m_countCold;
        outlet.anzahlWarm = dlg.m_countHot;
        outlet.spitzendurchflussBeruecksichtigen = dlg.m_spitze ? 1 : 0;
        outlet.durchflussKalt = static_cast<float>(dlg.m_cold / units::kLitresPerCubicMetre);
        outlet.durchflussWarm = static_cast<float>(dlg.m_hot / units::kLitresPerCubicMetre);
        outlet.dauerdurchflussKalt = static_cast<float>(dlg.m_coldCont / units::kLitresPerCubicMetre);
        outlet.dauerdurchflussWarm = static_cast<float>(dlg.m_hotCont / units::kLitresPerCubicMetre);
        outlet.maxEinzeldurchfluss = static_cast<float>(dlg.m_einzel / units::kLitresPerCubicMetre);
        // Asked only when continuous flows and summed flows are both present and the outlet counts
        // for the peak flow. The dialog admits no negative flows, so a sum above zero means that
        // at least one of the two is set. Answering yes clears the summed flows and leaves the
        // continuous ones.
        if (outlet.dauerdurchflussKalt + outlet.dauerdurchflussWarm > 0.0f &&
            outlet.durchflussKalt + outlet.durchflussWarm > 0.0f && dlg.m_spitze &&
            ShowModuleMessageBox(Translate(L"Bei diesem Teilnetzende wurden Dauerdurchflüsse angegeben.\nSollen die "
                                           L"Berechnungsdurchflüsse zurückgesetzt werden?"),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES)
          outlet.durchflussKalt = outlet.durchflussWarm = 0.0f;
        storeLink(dlg.m_linkId);
      });
}
