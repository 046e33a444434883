// The peak-flow and simultaneity dialog with its two small dialogs.
#include "dialogs/DurchflussDialog.h"

#include <corebase/DesktopButton.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>

#include <cmath>

#include "ModuleText.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TwColorDataDlg.h"
#include "sizing/PartialFlux.h"

namespace {

// Shows the demand figures of one pipe section and lets the user change its building type, the
// peak-flow mode and the simultaneity of special buildings. The current section is the shared
// state: showSection rebuilds title, list, text rows and button states from it and the module
// settings, while the grid fetches its cells one by one through onValue. Actions that alter demand
// write to the model or settings first, then recalculate, then show the section again. A change of
// the display unit needs setupGrid before showSection, because the column headers carry the unit.
// The two small dialogs only collect values; their caller applies them.
constexpr UINT kDfRefreshMessage = 0x10E5;
constexpr UINT kDfButtonFlags = 3328;
// Both masks require the simultaneity flag and differ only in the considered flag, so a flow
// counts in the total or in the "n.b." part, depending on that flag.
constexpr int32_t kDfSumMask = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;
constexpr int32_t kDfNotConsideredMask = PF_GLEICHZEITIG | PF_NICHT_BERUECKSICHTIGT;

// The result can be null, so callers test it before they start a drawing action.
CADWrapper* DfCad() { return CadInterface::Get(); }
void DfInfo(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }
// Without settings the dialog falls back to DIN 1988-300, the same default the configuration
// dialog starts with.
int DfStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}
// A flow in m³/s in the display unit of the l/s setting, and that unit.
double DfFlow(double q) { return vxUnits::base2TargetVal(q * 1000.0, usVolumenStrom_ls()); }
// Reads the same unit setting as DfFlow, so number and label change together when the user picks
// another unit.
CString DfUnit() { return vxUnits::getUnitLabel(usVolumenStrom_ls()); }
CString DfFlowText(double q) {
  CString text;
  text.Format(L"%.2f %s", DfFlow(q), DfUnit().GetString());
  return text;
}

// The section's summed simultaneous flow of both media over the partial flows holding the mask.
double DfSummedFlow(const FluxContainer& flows, int32_t mask) {
  // The absolute value is taken per medium before adding, so sums of opposite sign cannot cancel:
  // -0.3 and 0.2 give 0.5, not 0.1.
  return std::fabs(flows.sumColdFlow(mask)) + std::fabs(flows.sumWarmFlow(mask));
}

// Stops at the first hit and skips null sections. OnShowSpecial uses it to decide whether there is
// anything to colour.
bool DfHasSpecialBuilding(vxNetContainer& net) {
  for (INT_PTR a = 0; a < net.getAnlagen().GetSize(); ++a) {
    vxNetTeilstreckeArray& sections = net.getAnlagen()[a]->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
      if (sections[i] && sections[i]->getPartialFlows().hasBuildType(TWPartialFluxFilter::Sondergebaeude)) return true;
  }
  return false;
}

// The name of a building type; -1 is the project's preset with the project's type in "< >".
CString DfBuildTypeText(int32_t type) {
  // Positive types are named directly. Zero or a negative type takes the preset branch below, with
  // project type 1 if there are no settings.
  CString name;
  if (type > 0) {
    GetBuildTypeName(name, type, false);
    return name;
  }
  const C1988Config* settings = GetModuleSettings();
  CString project;
  GetBuildTypeName(project, settings ? settings->buildingType : 1, false);
  return Translate(L"Gebäudevoreinstellung") + L" <" + project + L">";
}

// The template is built in memory, with coordinates in dialog units. The simultaneity label, field
// and unit have IDs of their own so that OnInitDialog can hide all three.
CDialogTemplate DfChangeTemplate() {
  using D = CGebaeudeChangeDialog;
  CDialogTemplate t(D::IDD, L"Gebäudetyp ändern", 250, 110);
  t.LText(IDC_STATIC, L"Der Gebäudetyp wird für diese und alle nachfolgenden Teilstrecken geändert:",
          CRect(7, 7, 243, 25))
      .LText(IDC_STATIC, L"Von:", CRect(7, 30, 40, 40))
      .LText(D::IDC_FROM, L"", CRect(44, 30, 243, 40))
      .LText(IDC_STATIC, L"Nach:", CRect(7, 44, 40, 54))
      .LText(D::IDC_TO, L"", CRect(44, 44, 243, 54))
      .LText(D::IDC_SIMULTANEITY_LABEL, L"Gleichzeitigkeit", CRect(7, 62, 90, 72))
      .EditText(D::IDC_SIMULTANEITY, CRect(94, 60, 150, 72), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_SIMULTANEITY_UNIT, L"%", CRect(154, 62, 180, 72))
      .DefPushButton(IDOK, L"OK", CRect(139, 88, 189, 102))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(193, 88, 243, 102));
  return t;
}

CDialogTemplate DfCoincidenceTemplate() {
  using D = CSondergebaeudeCoincidenceDlg;
  CDialogTemplate t(D::IDD, L"Sondergebäude", 220, 70);
  t.LText(IDC_STATIC, L"Gleichzeitigkeit der gewählten Teilstrecken einstellen:", CRect(7, 7, 213, 17))
      .EditText(D::IDC_SIMULTANEITY, CRect(7, 24, 70, 36), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"%", CRect(74, 26, 100, 36))
      .DefPushButton(IDOK, L"OK", CRect(109, 48, 159, 62))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 48, 213, 62));
  return t;
}

// The buttons for simultaneity and for persons occupy the same rectangle, 87 to 163 across.
// showSection must keep exactly one of them visible, or they would cover each other.
CDialogTemplate DfTemplate() {
  using D = CDurchflussDialog;
  // The grid's place is a static control that DDX_Control later attaches m_grid to. WS_GROUP on
  // the first radio button starts the group DDX_Radio counts in, so the two buttons must stay
  // adjacent and in this order. SS_NOTIFY on the flow values is what makes their click arrive as
  // STN_CLICKED.
  CDialogTemplate t(D::IDD, L"Spitzendurchfluss und Gleichzeitigkeit", 400, 300);
  t.LText(D::IDC_SECTION_TEXT, L"", CRect(7, 7, 300, 27))
      .PushButton(D::IDC_NET_START, L"Netzanfang", CRect(305, 7, 393, 21))
      .PushButton(D::IDC_FIND_SECTION, L"Teilstrecke suchen", CRect(305, 24, 393, 38))
      .LText(IDC_STATIC, L"Gebäudetyp", CRect(7, 34, 80, 44))
      .ComboBox(D::IDC_BUILD_TYPE, CRect(84, 32, 300, 150), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(D::IDC_GRID, L"", CRect(7, 50, 393, 150), WS_BORDER)
      .AutoRadioButton(D::IDC_PER_PARTIAL_FLOW, L"Je Teilstrom anwenden", CRect(7, 156, 150, 166), WS_GROUP)
      .AutoRadioButton(D::IDC_MOST_UNFAVOURABLE, L"Ungünstigste verwenden", CRect(154, 156, 300, 166))
      .LText(D::IDC_FLOW_LABELS, L"", CRect(7, 172, 180, 250))
      .LText(D::IDC_FLOW_VALUES, L"", CRect(184, 172, 393, 250), SS_NOTIFY)
      .PushButton(D::IDC_SHOW_BUILD_TYPE, L"Gebäudetyp anzeigen", CRect(7, 256, 83, 276), BS_MULTILINE)
      .PushButton(D::IDC_SHOW_SIMULTANEITY, L"Gleichzeitigkeit anzeigen", CRect(87, 256, 163, 276), BS_MULTILINE)
      .PushButton(D::IDC_SHOW_PERSONS, L"Anzahl Personen anzeigen", CRect(87, 256, 163, 276), BS_MULTILINE)
      .PushButton(D::IDC_SHOW_SPECIAL, L"Sondergebäude\nGleichzeitigkeit anzeigen", CRect(167, 256, 255, 276),
                  BS_MULTILINE)
      .PushButton(D::IDC_ASSIGN_SPECIAL, L"Sondergebäude\nGleichzeitigkeit zuweisen", CRect(259, 256, 347, 276),
                  BS_MULTILINE)
      .DefPushButton(IDOK, L"Schließen", CRect(289, 280, 339, 294))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(343, 280, 393, 294));
  return t;
}

}  // namespace

// ---- CGebaeudeChangeDialog

CGebaeudeChangeDialog::CGebaeudeChangeDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  // The template has to be in place before DoModal creates the window.
  SetTemplate(DfChangeTemplate());
}

BOOL CGebaeudeChangeDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The caller must have filled both texts before DoModal, since they are read only here.
  SetDlgItemText(IDC_FROM, fromText);
  SetDlgItemText(IDC_TO, toText);
  for (UINT id : {IDC_SIMULTANEITY, IDC_SIMULTANEITY_LABEL, IDC_SIMULTANEITY_UNIT})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(showSimultaneity ? SW_SHOW : SW_HIDE);
  // FALSE tells Windows that the focus was already set. With TRUE it would move the focus to the
  // first tab stop.
  if (showSimultaneity) {
    if (CWnd* edit = GetDlgItem(IDC_SIMULTANEITY)) edit->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CGebaeudeChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // With the field hidden nothing is exchanged, so simultaneity keeps the caller's value and the
  // range check cannot block OK.
  if (!showSimultaneity) return;
  DDX_Text(pDX, IDC_SIMULTANEITY, simultaneity);
  // The check must directly follow the DDX call of its field, because on failure MFC puts the
  // focus on the control exchanged last. Both 0 and 100 are accepted.
  DDV_MinMaxDouble(pDX, simultaneity, 0.0, 100.0);
}

// ---- CSondergebaeudeCoincidenceDlg

CSondergebaeudeCoincidenceDlg::CSondergebaeudeCoincidenceDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  SetTemplate(DfCoincidenceTemplate());
}

BOOL CSondergebaeudeCoincidenceDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  return TRUE;
}

void CSondergebaeudeCoincidenceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SIMULTANEITY, simultaneity);
  // The lower limit is 0.1 here, while the building type dialog also accepts 0. OnAssignSpecial
  // therefore never receives 0 from this dialog.
  DDV_MinMaxDouble(pDX, simultaneity, 0.1, 100.0);
}

// ---- CDurchflussDialog

BEGIN_MESSAGE_MAP(CDurchflussDialog, CDialogExt)
ON_CBN_SELCHANGE(CDurchflussDialog::IDC_BUILD_TYPE, &CDurchflussDialog::OnBuildTypeChanged)
ON_BN_CLICKED(CDurchflussDialog::IDC_NET_START, &CDurchflussDialog::OnNetStart)
ON_BN_CLICKED(CDurchflussDialog::IDC_FIND_SECTION, &CDurchflussDialog::OnFindSection)
ON_BN_CLICKED(CDurchflussDialog::IDC_PER_PARTIAL_FLOW, &CDurchflussDialog::OnMode)
ON_BN_CLICKED(CDurchflussDialog::IDC_MOST_UNFAVOURABLE, &CDurchflussDialog::OnMode)
ON_STN_CLICKED(CDurchflussDialog::IDC_FLOW_VALUES, &CDurchflussDialog::OnFlowValuesClicked)
ON_BN_CLICKED(CDurchflussDialog::IDC_SHOW_BUILD_TYPE, &CDurchflussDialog::OnShowBuildType)
ON_BN_CLICKED(CDurchflussDialog::IDC_SHOW_SIMULTANEITY, &CDurchflussDialog::OnShowSimultaneity)
ON_BN_CLICKED(CDurchflussDialog::IDC_SHOW_PERSONS, &CDurchflussDialog::OnShowPersons)
ON_BN_CLICKED(CDurchflussDialog::IDC_SHOW_SPECIAL, &CDurchflussDialog::OnShowSpecial)
ON_BN_CLICKED(CDurchflussDialog::IDC_ASSIGN_SPECIAL, &CDurchflussDialog::OnAssignSpecial)
ON_BN_CLICKED(CDurchflussDialog::IDC_HELP_BUTTON, &CDurchflussDialog::OnHelpButton)
ON_MESSAGE(kDfRefreshMessage, &CDurchflussDialog::OnRefresh)
END_MESSAGE_MAP()

CDurchflussDialog::CDurchflussDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(DfTemplate()); }

// Defined in this file, where CDesktopButton is a complete type, as the unique_ptr members need in
// order to delete the buttons.
CDurchflussDialog::~CDurchflussDialog() = default;

BOOL CDurchflussDialog::OnInitDialog() {
  // The order matters below: m_grid gets its window in DoDataExchange, so setupGrid may run only
  // after the base initialisation has done the first exchange.
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  const UINT ids[5] = {IDC_SHOW_BUILD_TYPE, IDC_SHOW_SIMULTANEITY, IDC_SHOW_PERSONS, IDC_SHOW_SPECIAL,
                       IDC_ASSIGN_SPECIAL};
  for (int i = 0; i < 5; ++i) {
    // The objects subclass the template's buttons and are held by the dialog, because they must
    // live as long as the windows they are attached to.
    m_buttons[i] = std::make_unique<CDesktopButton>();
    m_buttons[i]->SubclassDlgItem(ids[i], this);
    m_buttons[i]->SetBitmapId(26169, nullptr, kDfButtonFlags);
  }
  const C1988Config* settings = GetModuleSettings();
  FillBuildTypeComboBox(static_cast<CComboBox*>(GetDlgItem(IDC_BUILD_TYPE)), DfStandard(),
                        settings ? settings->hunterCurve : 0, -1, true, false);
  setupGrid();
  // Without a given section the dialog starts at the network's beginning. OnNetStart already
  // updates the controls and shows the section, so only the other branch does both itself.
  if (!section) {
    OnNetStart();
  } else {
    UpdateData(FALSE);
    showSection();
  }
  return TRUE;
}

// Runs in both directions. m_mode is first loaded from the settings, then DDX_Radio either shows
// it or replaces it with the user's choice. A setting of true gives 1, which selects the second
// button.
void CDurchflussDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  C1988Config* settings = GetModuleSettings();
  if (settings) m_mode = settings->peakFlowLargestBuildingType ? 1 : 0;
  DDX_Radio(pDX, IDC_PER_PARTIAL_FLOW, m_mode);
  // Each successful UpdateData(TRUE) writes the mode straight into the settings, even when a
  // handler calls it for another purpose. Closing the dialog by Cancel does not take it back.
  if (settings && pDX->m_bSaveAndValidate) settings->peakFlowLargestBuildingType = m_mode;
}

// Rebuilds all columns from the standard and the flow unit. It has to run again after a unit
// change because the unit is part of the header texts.
void CDurchflussDialog::setupGrid() {
  const bool svgw = DfStandard() == kStdSvgwW3;
  const bool vewin = DfStandard() == kStdVewin;
  const CString unit = DfUnit();
  const CString flow = GetFormelzeichen(3, svgw ? L"A" : L"r", 0, false) + L"\n" + unit;
  const CString maxFlow = GetFormelzeichen(3, svgw ? L"A,max" : L"r,max", 0, false) + L"\n" + unit;
  const DWORD ro = VXGF_READONLY;
  // Columns that do not suit the standard are hidden rather than left out. This keeps the indexes
  // 0 to 9 fixed, and onValue and OnNotify rely on them; a column inserted or moved here must be
  // changed there too.
  const DWORD vewinOnly = ro | (vewin ? 0u : DWORD(VXGF_HIDDEN));
  const DWORD otherOnly = ro | (vewin ? DWORD(VXGF_HIDDEN) : 0u);
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Gleich-\nzeitigkeit"), nullptr, 25, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Typ"), nullptr, 12, VXGF_READONLY);
  // A text column, although it shows a flow, because onValue puts an abbreviation in brackets
  // before continuous flows.
  m_grid.AddColumn(VXGT_TEXT, flow, nullptr, 18, otherOnly);
  m_grid.AddColumn(VXGT_REAL, L"TE\n-", L"%.2f", 18, vewinOnly);
  m_grid.AddColumn(VXGT_REAL, L"SE\n-", L"%.2f", 18, vewinOnly);
  m_grid.AddColumn(VXGT_REAL, L"BSH\n" + unit, L"%.2f", 18, vewinOnly);
  m_grid.AddColumn(VXGT_REAL, L"CV\n" + unit, L"%.2f", 18, vewinOnly);
  m_grid.AddColumn(VXGT_REAL, maxFlow, L"%.2f", 18, otherOnly);
  m_grid.AddColumn(VXGT_INT, Translate(L"@Anzahl Zapfstellen@Anz.\nZapfst."), nullptr, 15, VXGF_READONLY);
  m_grid.AddColumn(VXGT_CHECK, Translate(L"Durchfluss\nberücksichtigen"), nullptr, 20, VXGF_READONLY);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

// Refreshes everything that depends on the section and does nothing without one. It only reads the
// stored results, so a changed input needs recalculate first.
void CDurchflussDialog::showSection() {
  if (!section) return;
  const int standard = DfStandard();
  CString title;
  // A mixed-water section that has a consumer but no pipe is titled with its number alone, without
  // the medium.
  if (section->isMedium(3) && section->findBauteilByType(BT_VERBRAUCHER) && !section->findBauteilByType(BT_ROHR)) {
    title.Format(L"%s %ld", Translate(L"Teilstrecke Nr.").GetString(), static_cast<long>(section->getNumber()));
  } else {
    const uint32_t medium = section->getMedium();
    const wchar_t* name = medium == 1   ? L"Kaltwasser"
                          : medium == 2 ? L"Warmwasser"
                          : medium == 3 ? L"Mischwasser"
                                        : L"Ungültig";
    title.Format(L"%s %ld, %s", Translate(L"Teilstrecke Nr.").GetString(), static_cast<long>(section->getNumber()),
                 Translate(name).GetString());
  }
  section->appendLocationText(true, title);
  SetDlgItemText(IDC_SECTION_TEXT, title);

  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BUILD_TYPE));
  const int32_t type = section->getSectionValues().buildingType;
  // A stored type of 0 means the project's preset, which the list carries as item data -1.
  // OnBuildTypeChanged makes the reverse conversion.
  const int32_t wanted = type == 0 ? -1 : type;
  // If no entry matches, the list keeps its previous selection.
  for (int i = 0; combo && i < combo->GetCount(); ++i)
    if (static_cast<int32_t>(static_cast<intptr_t>(combo->GetItemData(i))) == wanted) combo->SetCurSel(i);
  const float stored = section->getSectionValues().simultaneity;
  // A negative stored value means that none was set and is shown as 100 percent.
  // OnBuildTypeChanged writes -1 for types without their own simultaneity.
  m_simultaneity = stored < 0.0f ? 100.0 : stored;

  CString labels, values;
  // Adds one line to each of the two texts, which stand in separate controls. Both must get the
  // same number of lines, or values would no longer stand beside their labels.
  const auto row = [&](const wchar_t* label, const CString& value) {
    CString line;
    line.Format(L"%s :", Translate(label).GetString());
    labels += (labels.IsEmpty() ? L"" : L"\n") + line;
    values += (values.IsEmpty() ? L"" : L"\n") + value;
  };
  const FluxContainer& flows = section->getPartialFlows();
  if (standard == kStdVewin) {
    CString units;
    units.Format(L"%.2f (%.2f)", std::fabs(flows.sumNlQuadraticUnits(0)), std::fabs(flows.sumNlQuarticUnits()));
    row(L"Zapfeinheit TE (Spüleinheit SE)", units);
    row(L"Dauerdurchfluss CV", DfFlowText(flows.sumContinuousFlow(0)));
    row(L"Löschwasserdurchfluss BSH", DfFlowText(flows.getLoeschwasserFlow()));
    row(L"Spitzendurchfluss", DfFlowText(GetSectionPeakFlow(section)));
  } else if (!IsUsNorm(standard)) {
    const double summed = DfSummedFlow(flows, kDfSumMask);
    const double notConsidered = DfSummedFlow(flows, kDfNotConsideredMask);
    if (standard == kStdSvgwW3) {
      CString lu;
      // One loading unit equals 0.1 l/s. A total of 0.0005 m³/s becomes 10 * 0.0005 * 1000 = 5 LU,
      // and the flows not considered are included in it.
      lu.Format(L"%.0f", 10.0 * (summed + notConsidered) * 1000.0);
      row(L"Loading Unit (LU)", lu);
    }
    CString sum = DfFlowText(summed);
    // The second figure appears only when some flow is left out, for example "0.50 l/s  (n.b. 0.20
    // l/s)" if that is the unit and the text is untranslated.
    if (notConsidered > 0.0)
      sum.Format(L"%.2f %s  (%s %.2f %s)", DfFlow(summed), DfUnit().GetString(),
                 Translate(L"@nicht berücksichtigt@n.b.").GetString(), DfFlow(notConsidered), DfUnit().GetString());
    row(L"Summendurchfluss", sum);
    row(L"Dauerdurchfluss", DfFlowText(flows.sumContinuousFlow(0)));
    row(L"Löschwasserdurchfluss", DfFlowText(flows.getLoeschwasserFlow()));
    const double bound = std::fabs(flows.sumPeakFlowBound());
    // The row for usage units appears only under DIN 1988-300, and only if there is such a bound.
    if (standard == kStdDin1988_300 && bound > 0.0) row(L"Nutzungseinheit-Durchfluss", DfFlowText(bound));
    row(L"Spitzendurchfluss", DfFlowText(GetSectionPeakFlow(section)));
  }
  SetDlgItemText(IDC_FLOW_LABELS, labels);
  SetDlgItemText(IDC_FLOW_VALUES, values);

  // Under SNiP the persons button takes the place of the simultaneity button.
  const bool snip = standard == kStdSnip;
  if (CWnd* w = GetDlgItem(IDC_SHOW_PERSONS)) w->ShowWindow(snip ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_SHOW_SIMULTANEITY)) w->ShowWindow(snip ? SW_HIDE : SW_SHOW);
  // The mode buttons and the grid are enabled only if the list offers more than two building
  // types.
  const bool choice = combo && combo->GetCount() > 2;
  for (UINT id : {IDC_PER_PARTIAL_FLOW, IDC_MOST_UNFAVOURABLE, IDC_GRID})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(choice ? TRUE : FALSE);
  const bool special = standard == kStdDin1988_3 || snip || standard == kStdDin1988_300;
  for (UINT id : {IDC_SHOW_SPECIAL, IDC_ASSIGN_SPECIAL})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(special ? SW_SHOW : SW_HIDE);
  m_grid.Redraw();
}

// Handles only what comes from the grid; messages of other controls go on to the base class.
BOOL CDurchflussDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: onValue(nm); break;
    case VXGN_HEADERRCLICK:
      // A right click on the header of column 2 or 7, the two flow columns hidden under VEWIN,
      // opens the unit menu. Header and values both depend on the unit, so both are rebuilt if it
      // changed.
      if (nm.nCol == 2 || nm.nCol == 7) {
        if (vxUnits::doVxUnitContextMenu(usVolumenStrom_ls(), this, CPoint(-1, -1), 1)) {
          setupGrid();
          showSection();
        }
        // Marked as handled even if the user closed the menu without a choice.
        nm.bHandled = 1;
      }
      break;
    default: break;
  }
  return TRUE;
}

void CDurchflussDialog::onValue(VXGRIDNOTIFY& nm) {
  // Stays 0 on every early return and becomes 1 only at the end, once a cell value has been set.
  nm.bHandled = 0;
  if (!section) return;
  const FluxContainer& flows = section->getPartialFlows();
  if (nm.nRow < 0 || nm.nRow >= flows.getCount()) return;
  const PartialFlux& flux = *flows.getAt(nm.nRow);
  // Null for flows that are not of the PartialFlux_NL kind; columns 3 to 6 then show 0.
  const auto* nl = dynamic_cast<const PartialFlux_NL*>(&flux);
  CString text;
  switch (nm.nCol) {
    case 0:
      GetBuildTypeName(text, flux.buildType, false);
      nm.pValue->SetText(text);
      break;
    case 1:
      nm.pValue->SetText((flux.flags & PF_WARM)   ? Translate(L"PWH")
                         : (flux.flags & PF_KALT) ? Translate(L"PWC")
                                                  : CString(L"?"));
      break;
    case 2:
      // A continuous flow that belongs to a building type shows its own value, marked with the
      // abbreviation. Other rows show the sum of their medium, not their own share: cold flows of
      // 0.2 and 0.3 l/s that both count give 0.50 in both rows.
      if ((flux.flags & PF_DAUER) && flux.buildType != 0) {
        text.Format(L"(%s) %.2f", GetDauerdurchflussKuerzel().GetString(), DfFlow(flux.flow));
      } else {
        const double sum = (flux.flags & PF_KALT) ? flows.sumColdFlow(kDfSumMask) : flows.sumWarmFlow(kDfSumMask);
        text.Format(L"%.2f", DfFlow(std::fabs(sum)));
      }
      nm.pValue->SetText(text);
      break;
    case 3: nm.pValue->SetReal(nl ? nl->tapUnits2 : 0.0); break;
    case 4: nm.pValue->SetReal(nl ? nl->tapUnits4 : 0.0); break;
    // Building type 0 marks the fire-water flow here, so other rows show 0 in this column.
    case 5: nm.pValue->SetReal(nl && flux.buildType == 0 ? DfFlow(flux.flow) : 0.0); break;
    case 6: nm.pValue->SetReal(nl && (flux.flags & PF_DAUER) ? DfFlow(flux.flow) : 0.0); break;
    case 7: nm.pValue->SetReal(DfFlow(flux.maxFlow)); break;
    case 8: nm.pValue->SetInt(flux.count); break;
    case 9: nm.pValue->SetCheck((flux.flags & PF_BERUECKSICHTIGT) ? TRUE : FALSE); break;
    default: return;
  }
  nm.bHandled = 1;
}

// Call it after the transaction with the changes has closed and before showSection, which displays
// the stored results.
void CDurchflussDialog::recalculate() {
  BeginWaitCursor();
  RecalculateDurchfluesse();
  EndWaitCursor();
}

// The list selection is only a proposal until the small dialog is confirmed; nothing is written to
// the section before that.
void CDurchflussDialog::OnBuildTypeChanged() {
  if (!UpdateData(TRUE) || !section) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BUILD_TYPE));
  const int index = combo ? combo->GetCurSel() : -1;
  if (index < 0) return;
  // The preset is stored as -1 in the unsigned item data. Going through intptr_t and then to 32
  // bits brings back -1 on 32-bit and 64-bit builds alike.
  const int32_t chosen = static_cast<int32_t>(static_cast<intptr_t>(combo->GetItemData(index)));
  const C1988Config* settings = GetModuleSettings();
  const int32_t own = section->getSectionValues().buildingType;
  CGebaeudeChangeDialog change(this);
  change.fromText = DfBuildTypeText(own == 0 ? -1 : own);
  change.toText = DfBuildTypeText(chosen);
  // Simultaneity is asked for if the special building is chosen directly, or if the preset is
  // chosen while the project's own type is the special building.
  change.showSimultaneity = chosen == TWPartialFluxFilter::Sondergebaeude ||
                            (chosen == -1 && settings && settings->buildingType == TWPartialFluxFilter::Sondergebaeude);
  change.simultaneity = m_simultaneity;
  if (change.DoModal() == IDOK) {
    m_simultaneity = change.simultaneity;
    {
      // The inner block ends the transaction before recalculate starts.
      CProjectTransaction transaction(kTransactionCommit, false);
      // The preset goes into the model as 0. Without the simultaneity field, -1 is passed, which
      // showSection treats as not set.
      SetSectionBuildType(section, chosen == -1 ? 0 : chosen,
                          change.showSimultaneity ? static_cast<float>(change.simultaneity) : -1.0f);
    }
    recalculate();
  }
  // Also needed after Cancel, because it sets the list back to the type the section really has.
  showSection();
}

// Jumps to the section of the network's first element. If there is none, a message appears and the
// current section stays.
void CDurchflussDialog::OnNetStart() {
  UpdateData(TRUE);
  vxNetTeilstrecke* first = firstElement ? firstElement->getTeilstrecke() : nullptr;
  if (first)
    section = first;
  else
    DfInfo(L"Keine erste Teilstrecke gefunden.");
  UpdateData(FALSE);
  showSection();
}

// Lets the user pick a component in the drawing and moves the dialog to its section. A cancelled
// pick leaves the current section without a message.
void CDurchflussDialog::OnFindSection() {
  vxNetContainer* net = GetNetContainer();
  if (!net || !DfCad()) return;
  // Must be paired with endDrawingInteraction below, so no path between the two may return.
  DfCad()->beginDrawingInteraction(this, 1);
  CString id;
  vxNetTeilstrecke* found = nullptr;
  if (DfCad()->pickObject(Translate(L"Teilstrecke wählen"), id) && !id.IsEmpty()) {
    // A failed search is reset to null, so it ends in the message that the section is not
    // editable, just as a section without partial flows does.
    if (!net->findTeilstreckeByBauteilId(id, found)) found = nullptr;
    // Ring sections are tested first because they have a message of their own, whether or not they
    // hold partial flows.
    if (found && found->getRingFlag() == 1)
      DfInfo(L"In Ringteilstrecken ist die Gleichzeitigkeit nicht veränderbar.");
    else if (found && !found->getPartialFlows().isEmpty())
      section = found;
    else
      DfInfo(L"Teilstrecke ist nicht editierbar!");
  }
  DfCad()->endDrawingInteraction(this, 1);
  UpdateData(FALSE);
  showSection();
}

// UpdateData stores the chosen mode in the settings, so it has to come before the recalculation.
void CDurchflussDialog::OnMode() {
  if (!UpdateData(TRUE)) return;
  recalculate();
  showSection();
}

// Offers the same unit menu as the grid headers, and is the way to it when those columns are
// hidden.
void CDurchflussDialog::OnFlowValuesClicked() {
  if (vxUnits::doVxUnitContextMenu(usVolumenStrom_ls(), this, CPoint(-1, -1), 1)) {
    setupGrid();
    showSection();
  }
}

void CDurchflussDialog::showColours(const wchar_t* key) { ShowColorDataDialog(this, key, 1); }
void CDurchflussDialog::OnShowBuildType() { showColours(L"CLR_GEBTYP"); }
void CDurchflussDialog::OnShowSimultaneity() { showColours(L"CLR_GLEICHZEITIGKEIT"); }
void CDurchflussDialog::OnShowPersons() { showColours(L"CLR_PERSONEN"); }

void CDurchflussDialog::OnShowSpecial() {
  vxNetContainer* net = GetNetContainer();
  if (net && DfHasSpecialBuilding(*net))
    showColours(L"CLR_SONDER_GLZ");
  else
    DfInfo(L"Es wurde noch kein Sondergebäude zugewiesen!");
}

// Repeats selecting, asking and writing until the user selects nothing or cancels a step. The
// flows are recalculated once after the loop, for all rounds together.
void CDurchflussDialog::OnAssignSpecial() {
  vxNetContainer* net = GetNetContainer();
  C1988Config* settings = GetModuleSettings();
  if (!net || !settings || !DfCad()) return;
  {
    // The block ends the guard before recalculate and showSection run.
    CDrawingInteractionGuard guard(this);
    for (;;) {
      const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
      DfCad()->printMessage(prompt);
      CStringList layers;
      settings->getNetLayers(layers);
      CStringArray handles;
      if (!DfCad()->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.GetSize() == 0) break;
      CSondergebaeudeCoincidenceDlg value(this);
      if (value.DoModal() != IDOK) break;
      int counted = 0;
      {
        // Each round has its own transaction, which is closed before the message below appears.
        // Cancelling a later round therefore keeps the earlier ones.
        CProjectTransaction transaction(kTransactionCommit, false);
        for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
          vxNetTeilstrecke* found = nullptr;
          if (!net->findTeilstreckeByBauteilId(handles[i], found) || !found) continue;
          // Sections without a special building are passed over and not counted, so a window
          // selection may also take in other parts of the network.
          if (!found->getPartialFlows().hasBuildType(TWPartialFluxFilter::Sondergebaeude)) continue;
          ++counted;
          SectionValues& values = found->getSectionValues();
          const float percent = static_cast<float>(value.simultaneity);
          // Only a changed value is written. If two selected components belong to one section, the
          // first sets it to, say, 40 and the second finds 40 already there and skips the save,
          // though both are counted.
          if (percent >= 0.0f && percent <= 100.0f && percent != values.simultaneity) {
            values.simultaneity = percent;
            found->saveComponentsXData();
          }
        }
      }
      // The count covers matching components even if their value was already right, so the message
      // appears only when nothing selected belongs to a special building.
      if (counted == 0)
        DfInfo(L"Die gewählten Teilstrecken gehörten nicht zum Sondergebäude!");
      else
        settings->lowerNetworkState(1);
    }
  }
  recalculate();
  showSection();
}

void CDurchflussDialog::OnHelpButton() {
  if (DfCad()) DfCad()->openHelpTopic(static_cast<int>(kHelpTopic));
}

// Rebuilds headers and values when the refresh message arrives, without recalculating.
LRESULT CDurchflussDialog::OnRefresh(WPARAM, LPARAM) {
  setupGrid();
  showSection();
  return 0;
}

// Returns IDCANCEL without opening anything if there is no network. The section may be null, in
// which case the dialog starts at firstElement.
INT_PTR RunDurchflussDialog(CWnd* parent, vxNetTeilstrecke* section, vxNetBauteil* firstElement) {
  if (!GetNetContainer()) return IDCANCEL;
  // Declared before the dialog, so it is released only after the dialog has been destroyed.
  CModuleResourceScope scope;
  CDurchflussDialog dialog(parent);
  dialog.section = section;
  dialog.firstElement = firstElement;
  return dialog.DoModal();
}
