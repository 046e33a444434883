// The drainage calculation dialog: its template, opening and closing, view states and layout, the
// calculation and result buttons, the 3D pipes, the block insertion and fixing the sizes.
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/AwCalculationDlg.h"

#include <afx/ui/controls.h>
#include <corebase/DataTree.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CalcDialogTemplate.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DialogIcons.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ElementSnapshot.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ResultFiles.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/NetLabel.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include <vector>

#include "drainnet/AwCapture.h"
#include "drainnet/AwColorDisplay.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwSectionDialogs.h"
#include "drainnet/AwUtilities.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using D = vxAWCalculationDlg;

// The module key and the names under which the view state and the window position are kept between
// two openings.
constexpr CADWrapper::enModuletype kAw = CADWrapper::MODULE_ABWASSER;
const wchar_t* const kViewStateKey = L"AW_CALCULATION_VIEWSTATE";
const wchar_t* const kKoordKey = L"_CALCULATION_KOORD";

CADWrapper* Cad() { return CadInterface::Get(); }
HostKind CurrentHostKind() { return Cad() ? Cad()->getHostKind() : HostKind::None; }
vxNetContainer* Net() { return GetNetContainer(); }
// The network state as this dialog uses it: 0 is not captured, 1 is captured but without a valid
// calculation, 2 and above is calculated. Missing settings read as 0.
int State() { return GetAwConfig() ? GetAwConfig()->netState : 0; }
void SetState(int state) {
  if (C12056Config* c = GetAwConfig()) c->netState = state;
}
// Marks the results as outdated after a change. A state of 0 stays 0, because a network that is
// not captured must not appear captured.
void LowerState() {
  if (State() > 1) SetState(1);
}
// Together with FirstComponent this gives the default selection below a flow path; null is passed
// through, so the two can be chained without checks in between.
vxNetTeilstrecke* FirstSection(const vxNetFliessweg* path) { return path ? path->getTeilstreckeAt(0) : nullptr; }
vxNetBauteil* FirstComponent(const vxNetTeilstrecke* section) { return section ? section->getBauteilAt(0) : nullptr; }

// The three groups (their own list mode, buttons, search field and every control), the pictures
// and the plain buttons.
vxNetCalcDialogShape DrainageShape() {
  // The order of the three groups is used as an index elsewhere: LayoutControls places group 0, 1
  // or 2 and derives the index from the list mode. A control missing from its group's last list
  // would not be handled together with that group.
  vxNetCalcDialogShape shape{
      D::IDD,
      D::IDC_MARK_MARGIN,
      {{{D::kPathsOnly,
         D::IDC_FW_GROUP,
         D::IDC_FW_GRID,
         D::IDC_FW_SEARCH,
         D::IDC_FW_FIELD,
         D::IDC_FW_SHOW,
         D::IDC_FW_EDIT,
         D::IDC_FW_MAX,
         {D::IDC_FW_GROUP, D::IDC_FW_GRID, D::IDC_FW_SEARCH, D::IDC_FW_FIELD, D::IDC_FW_SHOW, D::IDC_FW_EDIT,
          D::IDC_FW_MAX, D::IDC_EXZENTRISCH}},
        {D::kSectionsOnly,
         D::IDC_TS_GROUP,
         D::IDC_TS_GRID,
         D::IDC_TS_SEARCH,
         D::IDC_TS_FIELD,
         D::IDC_TS_SHOW,
         D::IDC_TS_EDIT,
         D::IDC_TS_MAX,
         {D::IDC_TS_GROUP, D::IDC_TS_GRID, D::IDC_TS_SEARCH, D::IDC_TS_FIELD, D::IDC_TS_SHOW, D::IDC_TS_EDIT,
          D::IDC_TS_EDIT_DRAWING, D::IDC_TS_SETTINGS, D::IDC_TS_FIX, D::IDC_SPLIT, D::IDC_TS_MAX}},
        {D::kComponentsOnly,
         D::IDC_BT_GROUP,
         D::IDC_BT_GRID,
         D::IDC_BT_SEARCH,
         D::IDC_BT_FIELD,
         D::IDC_BT_SHOW,
         D::IDC_BT_EDIT,
         D::IDC_BT_MAX,
         {D::IDC_BT_GROUP, D::IDC_BT_GRID, D::IDC_BT_SEARCH, D::IDC_BT_FIELD, D::IDC_BT_SHOW, D::IDC_BT_EDIT,
          D::IDC_BT_EDIT_DRAWING, D::IDC_LU_EDIT_DRAWING, D::IDC_LU_FIX, D::IDC_BT_MAX}}}},
      // The six result buttons; the further buttons with pictures follow.
      CalcResultPictures({D::IDC_RECHNEN, D::IDC_ERGEBNIS, D::IDC_REPORT, D::IDC_BESCHRIFTEN, D::IDC_AKTUALISIEREN,
                          D::IDC_VISUALISIERUNG}),
      {D::IDC_ZENTRAL, D::IDC_HOST, IDOK, IDCANCEL, D::IDC_HELP_BTN},
      true};
  // Control, picture, style, tooltip title and text (no text: a plain tip).
  shape.pictures.insert(
      shape.pictures.end(),
      {
          {D::IDC_FW_SEARCH, 26160, 0x0D00, L"Fließweg suchen", nullptr},
          {D::IDC_FW_SHOW, 26161, 0x0D00, L"Fließweg anzeigen", nullptr},
          {D::IDC_FW_EDIT, 26163, 0x0D00, L"Verbraucher editieren", nullptr},
          {D::IDC_FW_MAX, 26159, 0x0F00, L"Fließwegliste maximieren/minimieren", nullptr},
          {D::IDC_TS_SEARCH, 26160, 0x0D00, L"Teilstrecke suchen", nullptr},
          {D::IDC_TS_SHOW, 26161, 0x0D00, L"Teilstrecke anzeigen", nullptr},
          {D::IDC_TS_EDIT, 26163, 0x0D00, L"Teilstreckendaten editieren", nullptr},
          {D::IDC_TS_EDIT_DRAWING, 26174, 0x0D00, L"Daten einer Teilstrecke in Zeichnung editieren", nullptr},
          {D::IDC_TS_SETTINGS, 26195, 0x0F00, L"Teilstreckendaten global einstellen", nullptr},
          {D::IDC_TS_FIX, 26162, 0x0F00, L"Teilstrecken lösen/ festsetzen", nullptr},
          {D::IDC_SPLIT, 26199, 0x0F00, L"Selektierte Teilstrecke splitten", nullptr},
          {D::IDC_TS_MAX, 26159, 0x0F00, L"Teilstreckenliste maximieren/minimieren", nullptr},
          {D::IDC_BT_SEARCH, 26160, 0x0D00, L"Lüftungsteilstrecke suchen", nullptr},
          {D::IDC_BT_SHOW, 26161, 0x0D00, L"Lüftungsteilstrecke anzeigen", nullptr},
          {D::IDC_BT_EDIT, 26163, 0x0D00, L"Lüftungs-Teilstreckendaten editieren", nullptr},
          {D::IDC_BT_EDIT_DRAWING, 26174, 0x0D00, L"Bauteildaten in Zeichnung editieren", nullptr},
          {D::IDC_LU_EDIT_DRAWING, 26174, 0x0D00, L"Lüftungs-Teilstreckendaten in Zeichnung editieren", nullptr},
          {D::IDC_LU_FIX, 26162, 0x0F00, L"Teilstrecken lösen/ festsetzen", nullptr},
          {D::IDC_BT_MAX, 26159, 0x0F00, L"Lüftungsteilstrecken maximieren/minimieren", nullptr},
      });
  return shape;
}

CString Real(double value) {
  CString text;
  text.Format(L"%g", value);
  return text;
}

// The insulation leaves of a pipe: thickness and conductivity (0 without), its name when asked.
void AddInsulation(CNode& node, const AwRohr& pipe, bool nameAlways) {
  // Below the tolerance the pipe counts as not insulated, and the conductivity is then written as
  // 0 too, even if the pipe still holds a value for it.
  const double thickness = pipe.getDaemmdicke();
  const bool insulated = thickness > 1e-10;
  node.AddLeaf(L"ISO_THICKNESS_M", Real(insulated ? thickness : 0.0));
  node.AddLeaf(L"ISO_LAMBDA_W/MK", Real(insulated ? pipe.getWaermeleitfaehigkeit() : 0.0));
  CString name;
  pipe.getDaemmungText(name, true);
  if (nameAlways)
    node.AddLeaf(L"ISO_NAME", name.IsEmpty() ? CString(L"-") : name);
  else if (!name.IsEmpty())
    node.AddLeaf(L"ISO_NAME", name);
}

// The component's own section has priority; the search through the network is the fallback for
// components that do not hold one. Without a network the result is null even if the component has
// a section.
vxNetTeilstrecke* SectionOf(const vxNetBauteil* component) {
  vxNetContainer* net = Net();
  if (!component || !net) return nullptr;
  if (vxNetTeilstrecke* own = component->getTeilstrecke()) return own;
  return net->getTeilstreckeOf(component);
}

}  // namespace

// Builds one NET tree with a BT node per component and an ANS node per connection. A connection
// without a neighbour, or whose neighbour has no section, keeps just its position, so open ends
// remain visible in the text. The insulation written there is that of the neighbouring pipe, not
// of the component itself.
CString BuildAwNetworkText(const CArray<vxNetBauteil*, vxNetBauteil*>& components) {
  CNode tree(L"NET");
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const vxNetBauteil* component = components[i];
    if (!component) continue;
    CNode* bt = tree.AddChild(L"BT");
    bt->AddLeaf(L"ID", component->getId());
    for (int k = 0; k < component->getAnschlussCount(); ++k) {
      vxNetAnschluss* connection = nullptr;
      if (!component->getAnschluss(k, connection) || !connection) continue;
      CNode* ans = bt->AddChild(L"ANS");
      AddPositionLeaf(*ans, connection->position.x, connection->position.y, connection->position.z);
      vxNetBauteil* other = connection->connected;
      vxNetTeilstrecke* section = SectionOf(other);
      if (!other || !section) continue;
      ans->AddLeaf(L"CON_ID", other->getId());
      // The connection's own size wins and the section's size fills in for it: a connection of 0
      // in a section of 100 is written as 100.
      ans->AddLeaf(L"DN", connection->nominalSize > 0 ? connection->nominalSize : section->getNennweite());
      if (const auto* pipe = dynamic_cast<const AwRohr*>(other); pipe && pipe->getDaemmdicke() > 1e-10)
        AddInsulation(*ans, *pipe, false);
    }
  }
  CString text;
  tree.WriteToString(text);
  return text;
}

// Empty for anything that is not an AwRohr. Unlike in the network text the name leaf is always
// written, as "-" when the pipe has no insulation name.
CString BuildAwInsulationText(const vxNetBauteil* component) {
  const auto* pipe = dynamic_cast<const AwRohr*>(component);
  if (!pipe) return CString();
  CNode tree(L"INS");
  CNode* bt = tree.AddChild(L"BT");
  bt->AddLeaf(L"ID", pipe->getId());
  AddInsulation(*bt, *pipe, true);
  CString text;
  tree.WriteToString(text);
  return text;
}

BEGIN_MESSAGE_MAP(vxAWCalculationDlg, vxNetCalculationDlg)
ON_BN_CLICKED(IDOK, &vxAWCalculationDlg::OnOK)
ON_BN_CLICKED(IDCANCEL, &vxAWCalculationDlg::OnCancel)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_HOST, &vxAWCalculationDlg::OnHostButton)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_HELP_BTN, &vxAWCalculationDlg::OnHelpButton)
ON_CBN_SELCHANGE(vxAWCalculationDlg::IDC_ANLAGE, &vxAWCalculationDlg::OnAnlageChanged)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_RECHNEN, &vxAWCalculationDlg::OnCalculateButton)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_ERGEBNIS, &vxAWCalculationDlg::OnShowResult)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_REPORT, &vxAWCalculationDlg::OnShowReports)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_BESCHRIFTEN, &vxAWCalculationDlg::OnLabel)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_AKTUALISIEREN, &vxAWCalculationDlg::OnUpdateLabels)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_VISUALISIERUNG, &vxAWCalculationDlg::OnVisualize)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_GLEICHGEWICHT, &vxAWCalculationDlg::OnHydraulicBalance)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_EXZENTRISCH, &vxAWCalculationDlg::OnEccentric)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_ZENTRAL, &vxAWCalculationDlg::OnCentralComponent)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_FW_SHOW, &vxAWCalculationDlg::OnShowFliessweg)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_TS_SHOW, &vxAWCalculationDlg::OnShowTeilstrecke)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_BT_SHOW, &vxAWCalculationDlg::OnShowThird)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_FW_EDIT, &vxAWCalculationDlg::OnEditFliessweg)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_TS_EDIT, &vxAWCalculationDlg::OnEditTeilstreckeButton)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_BT_EDIT, &vxAWCalculationDlg::OnEditThird)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_TS_EDIT_DRAWING, &vxAWCalculationDlg::OnEditSectionsInDrawing)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_LU_EDIT_DRAWING, &vxAWCalculationDlg::OnEditSectionsInDrawing)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_BT_EDIT_DRAWING, &vxAWCalculationDlg::OnEditBauteileInDrawing)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_TS_SETTINGS, &vxAWCalculationDlg::OnSectionSettings)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_LU_FIX, &vxAWCalculationDlg::OnFixVentSections)
ON_BN_CLICKED(vxAWCalculationDlg::IDC_SPLIT, &vxAWCalculationDlg::OnSplit)
END_MESSAGE_MAP()

vxAWCalculationDlg::vxAWCalculationDlg(CWnd* parent) : vxNetCalculationDlg(DrainageShape(), parent) {
  // Works on a copy, so the dialog can change its colours without touching the constant table.
  m_colorTable.assign(std::begin(kColors), std::end(kColors));
  CDialogTemplate t(IDD, L"", 447, 370, WS_THICKFRAME);
  t.LText(IDC_MARK_MARGIN, L"", CRect(0, 0, 7, 5));
  AddCalcInstallationChoice(t, {IDC_ANLAGEN_TEXT, IDC_ANLAGE, IDC_ZENTRAL});
  t.AutoCheckBox(IDC_GLEICHGEWICHT, L"hydraulisches Gleichgewicht", CRect(7, 29, 180, 39));
  AddCalcButtons(t, {IDC_RECHNEN, IDC_ERGEBNIS, IDC_BESCHRIFTEN, IDC_VISUALISIERUNG, IDC_REPORT, IDC_AKTUALISIEREN});
  // The third heading is a starting value; UpdateModeControls replaces it according to the kind of
  // installation.
  AddCalcListGroups(t, 38, {{44, 130, L"Fließwege"}, {136, 236, L"Teilstrecken"}, {242, 344, L"Bauteile"}});
  // Three states are needed because the roof drains of one installation can differ;
  // RecomputeEccentricState reports such a mixture as 2.
  t.Auto3State(IDC_EXZENTRISCH, L"Ablauf exz.", CRect(300, 44, 370, 52))
      .PushButton(IDC_TS_FIX, L"", CRect(361, 134, 373, 144))
      .PushButton(IDC_TS_SETTINGS, L"", CRect(347, 134, 359, 144))
      .PushButton(IDC_SPLIT, L"", CRect(333, 134, 345, 144))
      .PushButton(IDC_TS_EDIT_DRAWING, L"Editieren <", CRect(390, 218, 436, 230))
      .PushButton(IDC_LU_FIX, L"", CRect(361, 240, 373, 250))
      .PushButton(IDC_BT_EDIT_DRAWING, L"Bt.-Editieren <", CRect(390, 312, 436, 324))
      .PushButton(IDC_LU_EDIT_DRAWING, L"Editieren <", CRect(390, 326, 436, 338))
      .PushButton(IDC_HOST, L"Nennweiten anpassen", CRect(7, 350, 100, 364))
      .DefPushButton(IDOK, L"Ok", CRect(270, 350, 322, 364))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(329, 350, 381, 364))
      .PushButton(IDC_HELP_BTN, L"Hilfe", CRect(388, 350, 440, 364));
  SetTemplate(t);
}

// Defined here, where the snapshot class is fully known, since destroying the unique_ptr member
// needs the complete type.
vxAWCalculationDlg::~vxAWCalculationDlg() = default;

// No installation counts as gravity drainage. A true result therefore also guarantees that
// m_anlage is not null, which PreTranslateMessage relies on.
bool vxAWCalculationDlg::isSiphonicMode() const { return m_anlage && m_anlage->isDruckentwaesserung(); }

UINT vxAWCalculationDlg::TextNumberBase() const { return IsRevitHost() ? 0x295E0000 : 0x276A0000; }

void vxAWCalculationDlg::DoDataExchange(CDataExchange* pDX) {
  vxNetCalculationDlg::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    m_nIDHelp = isSiphonicMode() ? 0x276D0000u : IsRevitHost() ? 0x295E0000u : 0x276A0000u;
    // Started from the module title each time, so that switching between installations does not
    // append one suffix after the other.
    CString caption = GetNetModuleState().identity.title;
    if (Net() && m_anlage)
      caption += L" - " + ModuleTranslate(isSiphonicMode() ? L"Druckentwässerung" : L"Freispiegelentwässerung");
    SetWindowText(caption);
  }
  DDX_Check(pDX, IDC_EXZENTRISCH, m_eccentric);
  DDX_Check(pDX, IDC_GLEICHGEWICHT, m_balance);
}

BOOL vxAWCalculationDlg::OnInitDialog() {
  vxNetCalculationDlg::OnInitDialog();
  LoadModuleDialogIcons(this);
  {
    const CRect top = ItemRect(IDC_MARK_TOP), ok = ItemRect(IDOK);
    // Measured before RestoreWindowRect can resize the window, so it holds the template's own
    // height between the top mark and the Ok button. LayoutControls divides by it and uses the
    // factor 1 if it is not positive.
    m_initialAvailable = ok.top - top.bottom;
  }
  RestoreWindowRect(this, L"AW", kKoordKey);
  int state = kAllLists;
  // A variable that cannot be read and a stored number outside the known modes both lead to the
  // view with all three lists, so LayoutControls cannot get an index beyond the three groups.
  if (!Cad() || Cad()->getIntVariable(kAw, kViewStateKey, state, 1) == 0) state = kAllLists;
  m_listMode = state >= kAllLists && state <= kComponentsOnly ? state : kAllLists;

  // Every section component's records as they are now, for Cancel.
  m_opening = std::make_unique<CElementSnapshot>(
      std::vector<Vexaro::FilerType>{Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss});
  if (vxNetContainer* net = Net()) {
    // Vent sections are kept in a list of their own, so both lists have to be walked for Cancel to
    // cover the whole network. This must happen before anything in the dialog can be edited.
    for (const vxNetTeilstreckeArray* sections : {&net->getTeilstrecken(), &net->getLuTeilstrecken()})
      for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
        vxNetTeilstrecke* s = (*sections)[i];
        m_sectionsAtOpening.push_back({s, s->getSettings(), s->getFixedDnValue()});
        for (vxNetBauteil* c : s->getBauteile()) {
          if (!c) continue;
          m_opening->take(c->getId());
          // Values that were not set by hand are stored as markers, a length of 0 and a height
          // difference of -FLT_MAX. OnCancel hands these back to the setters unchanged.
          m_componentsAtOpening.push_back({c, c->getFixedNennweite(), c->hasFixedLength() ? c->getLength() : 0.0,
                                           c->isHeightDifferenceGiven() ? c->getHeightDifference() : -FLT_MAX});
        }
      }
    // Initial selection from the top down: the current installation or else the first one, then
    // its first flow path, that path's first section and that section's first component. Each
    // level may be null and makes the levels below it null.
    m_anlage = net->getCurrentAnlage();
    if (!m_anlage && net->getAnlagenArray().GetSize() > 0) m_anlage = net->getAnlagenArray()[0];
    m_fliessweg = m_anlage ? m_anlage->getFliesswegAt(0) : nullptr;
    m_teilstrecke = FirstSection(m_fliessweg);
    m_bauteil = FirstComponent(m_teilstrecke);
  }
  // The list mode and the columns are set up before SelectItems fills the selection into the
  // lists.
  ApplyListMode();
  SetupColumns();
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  // After a split the dialog is opened again with the start component of the former flow path. If
  // that component is no longer found, the default selection made just before stays.
  if (!m_openAt.IsEmpty() && LocateBauteilById(m_openAt)) SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  if (Net() && Net()->getReports()->hasErrors())
    Say(L"Es sind Fehler bei der Berechnung aufgetreten.\nBitte den Report prüfen.");
  return TRUE;
}

void vxAWCalculationDlg::OnHelpButton() {
  const int topic = isSiphonicMode() ? 0x276D0000 : IsRevitHost() ? 0x295E0000 : 0x276A0000;
  if (Cad()) Cad()->openHelpTopic(topic);
}

BOOL vxAWCalculationDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN) {
    // U works from anywhere in the dialog, F6 only while the flow path list has the focus. Testing
    // for siphonic mode first also ensures that the installation can be dereferenced below.
    if (isSiphonicMode() && (pMsg->wParam == L'U' || (pMsg->wParam == VK_F6 && m_gridFw.HasFocus()))) {
      // The critical flow path: the first one, the installation keeps them by their length to the
      // pressure relief, the longest first.
      if (vxNetFliessweg* critical = m_anlage->getFliesswegAt(0)) {
        m_fliessweg = critical;
        m_teilstrecke = FirstSection(critical);
        m_bauteil = FirstComponent(m_teilstrecke);
        SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
      }
      return TRUE;
    }
  }
  return vxNetCalculationDlg::PreTranslateMessage(pMsg);
}

// The row is selected before editing because OnEditFliessweg takes no row of its own and works on
// the current selection. Double clicks outside the rows are ignored.
void vxAWCalculationDlg::OnFliesswegDblClick(int row) {
  if (!PathAt(row)) return;
  OnFliesswegSelected(row);
  OnEditFliessweg();
}

void vxAWCalculationDlg::OnTeilstreckeDblClick(int row) {
  if (!SectionAt(row)) return;
  OnTeilstreckeSelected(row);
  OnEditTeilstreckeButton();
}

void vxAWCalculationDlg::OnBauteilDblClick(int row) {
  OnBauteilSelected(row);
  OnEditThird();
}

// False means that the edit was not accepted and the lists stay as they are. After an accepted
// edit the same selection is set again, so the lists show values that depend on the changed cell.
bool vxAWCalculationDlg::SetTeilstreckeCell(VXGRIDNOTIFY& nm) {
  if (!EditSectionCell(nm)) return false;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  return true;
}

bool vxAWCalculationDlg::SetBauteilCell(VXGRIDNOTIFY& nm) {
  if (!EditVentCell(nm)) return false;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  return true;
}

// ---- view states and layout

void vxAWCalculationDlg::UpdateModeControls() {
  const bool siphonic = isSiphonicMode();
  const bool all = m_listMode == kAllLists;
  const auto show = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  show(IDC_GLEICHGEWICHT, siphonic);
  show(IDC_EXZENTRISCH, siphonic && (all || m_listMode == kPathsOnly));
  show(IDC_LU_FIX, !siphonic && (all || m_listMode == kComponentsOnly));
  show(IDC_TS_SETTINGS, !siphonic && (all || m_listMode == kSectionsOnly));
  show(IDC_SPLIT, siphonic && (all || m_listMode == kSectionsOnly));
  // Only hidden here: for gravity drainage the button keeps the visibility it already has.
  if (siphonic) show(IDC_LU_EDIT_DRAWING, false);
  SetDlgItemText(IDC_BT_GROUP, ModuleTranslate(siphonic ? L"Bauteile" : L"Belüftet durch Teilstrecke(n)"));
  SetDlgItemText(IDC_BT_EDIT_DRAWING,
                 ModuleTranslate(siphonic ? L"Editieren <" : L"@Bauteil editieren@Bt.-Editieren <"));
  show(IDC_VISUALISIERUNG, true);
}

void vxAWCalculationDlg::MarkReportButton() { ColourReportButton(Net() ? Net()->getReports()->getSeverity() : 0); }

void vxAWCalculationDlg::LayoutControls() {
  // Layout can be requested while the window is still being created; without the group and the
  // mark there is nothing to measure.
  if (!GetSafeHwnd() || !GetDlgItem(IDC_FW_GROUP) || !GetDlgItem(IDC_MARK_TOP)) return;
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  // An empty text control of 7 by 5 dialog units serves as a ruler: the system has already
  // converted it to pixels, so the margins follow the font and the screen scaling.
  const CRect margin = ItemRect(IDC_MARK_MARGIN);
  const int m = margin.Width(), g = margin.Height();
  const CRect group = ItemRect(IDC_FW_GROUP), grid = ItemRect(IDC_FW_GRID);
  // The inset of the grid within its group, taken from the first group and used for all three.
  const int dx = grid.left - group.left, dy = grid.top - group.top;
  const CRect edit = ItemRect(IDC_FW_EDIT), maxButton = ItemRect(IDC_FW_MAX), ok = ItemRect(IDOK);
  const int e = edit.Width(), b = edit.Height();
  const int T = ItemRect(IDC_MARK_TOP).bottom;
  // The group holds a gap, the list, a gap, the button column and a gap. With W 900, m 10, dx 8
  // and e 70, G is 880 and the list 786 wide; it runs from 18 to 804, and after a gap of 8 the
  // buttons start at xs 812.
  const int G = W - 2 * m, listWidth = G - 3 * dx - e;
  const int xs = W - m - e - dx, xm = listWidth - dx - m + 1;
  // Lower limit of the lists. The bottom buttons stand one gap above the window's edge, which
  // leaves another gap between them and the lists.
  const int Y = H - ok.Height() - 2 * g;
  const CRect mark1 = ItemRect(IDC_MARK_FW), mark2 = ItemRect(IDC_MARK_TS);

  // Places one group and whatever belongs to it alone. The index follows the order in
  // DrainageShape; top and height are client coordinates in pixels.
  auto place = [&](int index, int top, int height) {
    const vxNetCalcListGroup& c = Group(index);
    PlaceListGroup(index, CRect(m, top, m + G, top + height), CPoint(dx, dy), listWidth, g, xs, CSize(e, b));
    if (index == 1)
      if (CWnd* w = GetDlgItem(IDC_TS_EDIT_DRAWING)) w->MoveWindow(xs, top + height - b - g, e, b);
    // Two buttons stacked from the bottom upwards: the upper one lies a button height and 2 pixels
    // above the lower one.
    if (index == 2) {
      if (CWnd* w = GetDlgItem(IDC_BT_EDIT_DRAWING)) w->MoveWindow(xs, top + height - 2 * b - g - 2, e, b);
      if (CWnd* w = GetDlgItem(IDC_LU_EDIT_DRAWING)) w->MoveWindow(xs, top + height - b - g, e, b);
    }
    // The small buttons sit on the group's upper edge, one gap above its top, and are lined up
    // leftwards from the maximize button.
    const int maxTop = top - g;
    GetDlgItem(c.max)->MoveWindow(xm, maxTop, maxButton.Width(), maxButton.Height());
    const int step = maxButton.Width() + 2;
    // The check box is four steps wide but starts five steps to the left, which leaves one step
    // free before the maximize button.
    if (index == 0)
      if (CWnd* w = GetDlgItem(IDC_EXZENTRISCH)) w->MoveWindow(xm - 5 * step, maxTop, 4 * step, maxButton.Height());
    if (index == 1) {
      int x = xm;
      // The position moves left inside the call: with xm 769 and a step of 22 the buttons land at
      // 747, 725 and 703. A control that does not exist uses up no place, because the step is
      // taken only when it is found.
      for (UINT id : {UINT{IDC_TS_FIX}, UINT{IDC_TS_SETTINGS}, UINT{IDC_SPLIT}})
        if (CWnd* w = GetDlgItem(id)) w->MoveWindow(x -= step, maxTop, maxButton.Width(), maxButton.Height());
    }
    if (index == 2)
      if (CWnd* w = GetDlgItem(IDC_LU_FIX)) w->MoveWindow(xm - step, maxTop, maxButton.Width(), maxButton.Height());
    PlaceSearchField(index, e);
  };

  if (m_listMode == kAllLists) {
    const double k = m_initialAvailable > 0 ? static_cast<double>(ok.top - T) / m_initialAvailable : 1.0;
    const int h1 = static_cast<int>(k * (mark1.top - T));
    const int T2 = T + h1 + mark1.Height();
    const int h2 = static_cast<int>(k * (mark2.top - mark1.bottom));
    const int T3 = T2 + h2 + mark2.Height();
    place(0, T, h1);
    place(1, T2, h2);
    // The last list takes whatever is left down to the limit, so the rounding of the other two
    // heights leaves no gap at the bottom.
    place(2, T3, Y - T3);
    // The marks follow the lists, so that the next layout measures the same template heights.
    if (CWnd* w = GetDlgItem(IDC_MARK_FW)) w->MoveWindow(m, T + h1, mark1.Width(), mark1.Height());
    if (CWnd* w = GetDlgItem(IDC_MARK_TS)) w->MoveWindow(m, T2 + h2, mark2.Width(), mark2.Height());
  } else if (m_listMode >= kPathsOnly) {
    // The list modes must follow each other in the order of the groups, since the difference to
    // kPathsOnly is the group index.
    place(m_listMode - kPathsOnly, T, Y - T);
  }
  // Ok, Cancel and Help are placed as a block from the right with 2 pixels between them, so their
  // distance to the right edge stays the same when the window grows.
  const int y = H - ok.Height() - g;
  const int w = ok.Width();
  const struct {
    UINT id;
    int x;
  } bottom[] = {
      {IDOK, listWidth - 3 * w + m - 2}, {IDCANCEL, listWidth - 2 * w + m}, {IDC_HELP_BTN, listWidth - w + m + 2}};
  for (const auto& item : bottom)
    if (CWnd* wnd = GetDlgItem(item.id)) wnd->MoveWindow(item.x + dx + e, y, w, ok.Height());
  if (CWnd* host = GetDlgItem(IDC_HOST)) {
    const CRect r = ItemRect(IDC_HOST);
    host->MoveWindow(m, y, r.Width(), r.Height());
    // The button exists for two kinds of host only and carries a different text for each. It is
    // enabled from state 2 on, so the layout has to run again after a calculation for the button
    // to follow the new state.
    const HostKind kind = CurrentHostKind();
    host->ShowWindow(kind == HostKind::Editor || kind == HostKind::Families ? SW_SHOW : SW_HIDE);
    host->EnableWindow(State() >= 2);
    host->SetWindowText(
        ModuleTranslate(kind == HostKind::Families ? L"Nennweiten anpassen" : L"3D-Leitungen generieren"));
  }
  Invalidate();
}

// Repairs the selection from the top down before the lists are shown again: a section that is not
// on the flow path, or a component that is not in the section, is replaced by the first one there,
// while matching ones are kept.
void vxAWCalculationDlg::OnListToggled(int ownMode) {
  // From the sections and the third list the component's own flow path and section are found anew.
  const bool rebuildFromComponent = ownMode != kPathsOnly;
  if (Net()) m_anlage = Net()->getCurrentAnlage() ? Net()->getCurrentAnlage() : m_anlage;
  if (!m_fliessweg && m_anlage) m_fliessweg = m_anlage->getFliesswegAt(0);
  if (m_fliessweg && !m_fliessweg->containsTeilstrecke(m_teilstrecke)) m_teilstrecke = FirstSection(m_fliessweg);
  if (m_teilstrecke && !m_teilstrecke->containsBauteil(m_bauteil)) m_bauteil = FirstComponent(m_teilstrecke);
  if (rebuildFromComponent && m_bauteil)
    FindBauteilById(m_bauteil->getId(), m_bauteil, m_teilstrecke, m_fliessweg, m_anlage);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

// ---- installation combo and lists

void vxAWCalculationDlg::RefillAnlagenCombo() {
  if (!m_anlagen.GetSafeHwnd()) return;
  m_anlagen.ResetContent();
  if (vxNetContainer* net = Net()) net->fillAnlagenCombo(&m_anlagen, false);
  for (int i = 0; i < m_anlagen.GetCount(); ++i)
    if (m_anlagen.GetItemDataPtr(i) == m_anlage) m_anlagen.SetCurSel(i);
}

void vxAWCalculationDlg::OnAnlageChanged() {
  UpdateData(TRUE);
  const int selected = m_anlagen.GetCurSel();
  if (selected < 0) return;
  auto* installation = static_cast<vxNetAnlage*>(m_anlagen.GetItemDataPtr(selected));
  // Entries without an installation behind them are ignored, and the old selection stays in force.
  if (!installation) return;
  SwitchAnlage(installation);
  // The old flow path, section and component belong to the previous installation, so the whole
  // chain is replaced and the vent section is cleared before the lists are filled.
  m_fliessweg = installation->getFliesswegAt(0);
  m_teilstrecke = FirstSection(m_fliessweg);
  m_bauteil = FirstComponent(m_teilstrecke);
  m_luTeilstrecke = nullptr;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  UpdateData(FALSE);
  // The new installation may be of the other kind, siphonic or gravity, which changes the controls
  // shown, so the layout and the list mode are applied again.
  LayoutControls();
  ApplyListMode();
}

// ---- calculation and results

void vxAWCalculationDlg::RunCalculation() {
  if (!m_anlage) return;
  if (State() > 0 && ModuleComponentPool() && Net()) {
    CWaitMessage* wait = GetWaitMessage();
    if (wait) {
      wait->Show();
      wait->SetText(TranslateModuleText(L"Das Rodevuze wird berechnet.\nBitte warten..."));
      wait->SetProzent(30);
    }
    // Lowered before the calculation, so that a run which does not raise the state again cannot
    // leave the earlier results marked as valid.
    LowerState();
    CalculateDrainageNetwork();
    UpdateDrawingReports(kCalculationReports);
    if (wait) wait->Hide();
    EnableWindow(TRUE);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
  RedrawLists();
  RefillAnlagenCombo();
  UpdateData(FALSE);
}

void vxAWCalculationDlg::OnCalculateButton() {
  // Reads the check boxes first; the UpdateData(FALSE) calls further on would otherwise put the
  // old values back into the controls.
  UpdateData(TRUE);
  if (Net() && State() > 1) SetState(1);
  RunCalculation();
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  RedrawLists();
  RefillAnlagenCombo();
  UpdateData(FALSE);
  // RunCalculation leaves the layout alone; it is repeated here because LayoutControls also
  // decides by the network state whether the host button is enabled.
  LayoutControls();
}

// Gravity installations bring finished summary lines, siphonic ones have them built here. If
// neither gives a line, the reports are offered instead, since they can explain why there is no
// result; the message comes last.
void vxAWCalculationDlg::OnShowResult() {
  if (!m_anlage || !Net()) return;
  if (m_anlage->getFliesswege().GetSize() == 0) return;
  CStringArray lines;
  if (m_anlage->isFreispiegelentwaesserung()) lines.Copy(m_anlage->getSummaryLines());
  if (m_anlage->isDruckentwaesserung()) DruckentwaesserungZusammenfassung(lines, m_anlage);
  if (lines.GetSize() > 0) {
    ShowResultLines(lines, this, CString());
  } else if (Net()->getReports()->GetSize() > 0) {
    OnShowReports();
  } else {
    Say(L"Kein Ergebnis verfügbar!");
  }
  UpdateData(FALSE);
}

void vxAWCalculationDlg::OnShowReports() {
  vxNetContainer* net = Net();
  if (!net || net->getReports()->getSeverity() == 0) {
    Say(L"Keine Reports vorhanden!");
    return;
  }
  ReportLocation location;
  // The dialog returns a code and fills the location for the jump. Code 2 leaves everything as it
  // is, and 5000 closes the calculation dialog by way of OnOK, so the window state is stored too.
  const int answer = net->getReports()->editReports(State(), this, m_anlage ? m_anlage->getDisplayName() : CString(),
                                                    m_anlage, &location);
  if (answer == 2) return;
  if (answer == 5000) {
    OnOK();
    return;
  }
  // The most precise place wins: a report that names a component and its section leads to the
  // component.
  if (location.component)
    LocateBauteilByNumber(location.component->getNumber());
  else if (location.section)
    LocateTeilstreckeByNumber(location.section->getNumber());
  else if (location.flowPath)
    LocateFliesswegByNumber(location.flowPath->getNumber());
}

void vxAWCalculationDlg::OnLabel() {
  // In Revit the label dialog runs with the resource handle that was active before this module set
  // its own. The module's handle must be set again afterwards, or this dialog would look for its
  // resources in the wrong place.
  if (IsRevitHost()) AfxSetResourceHandle(m_previousResources);
  {
    CDrawingInteractionGuard guard(this);
    vxNetLabel& label = GetNetLabel();
    label.loadOptions(L"AW");
    // The label object is shared and outlives this call, so the parent window is set for the
    // dialog's duration and taken back to null below.
    if (auto* aw = dynamic_cast<AwNetLabel*>(&label)) aw->setDialogParent(Cad() ? Cad()->getMainWindow() : nullptr);
    // Options are stored only when the label dialog returns 1; otherwise the saved ones stay as
    // they were.
    if (label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray()) == 1) label.saveOptions(L"AW");
    if (auto* aw = dynamic_cast<AwNetLabel*>(&label)) aw->setDialogParent(nullptr);
  }
  if (IsRevitHost()) AfxSetResourceHandle(m_moduleResources);
  UpdateData(FALSE);
}

void vxAWCalculationDlg::OnUpdateLabels() {
  C12056Config* config = GetAwConfig();
  vxNetContainer* net = Net();
  // Labels can only be renewed for a captured network; this check also covers the pointers used
  // below without further tests.
  if (!net || !config || config->netState == 0) {
    Say(L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Reports beachten.");
    return;
  }
  const int updateLabels = config->updateLabels, recalcMaterial = config->alwaysRecalcMat;
  // Both switches are turned off for this one calculation and put back right after it, so the
  // user's settings survive. The labels are renewed explicitly further down.
  config->updateLabels = 0;
  config->alwaysRecalcMat = 0;
  RunCalculation();
  config->updateLabels = updateLabels;
  config->alwaysRecalcMat = recalcMaterial;
  if (IsRevitHost()) {
    AfxSetResourceHandle(m_previousResources);
    // The question comes after the calculation: answering No skips only the writing of the
    // attribute data, while the new results stay.
    if (::AfxMessageBox(ModuleTranslate(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?"),
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
      BeginWaitCursor();
      CDrawingInteractionGuard guard(this);
      net->writeAttributeDataByAnlage(0, -1, 0, 0, 1);
      EndWaitCursor();
    }
    AfxSetResourceHandle(m_moduleResources);
  } else {
    BeginWaitCursor();
    {
      CDrawingInteractionGuard guard(this);
      vxNetLabel& label = GetNetLabel();
      label.loadOptions(L"AW");
      net->updateTextLayers();
      // Both lists are needed here, as the vent sections are not among the ordinary ones.
      for (const vxNetTeilstreckeArray* sections : {&net->getTeilstrecken(), &net->getLuTeilstrecken()})
        for (INT_PTR i = 0; i < sections->GetSize(); ++i) (*sections)[i]->updateLabels(CString());
      if (Cad()) Cad()->updateDisplay();
    }
    EndWaitCursor();
  }
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  UpdateData(FALSE);
}

void vxAWCalculationDlg::OnVisualize() {
  if (!Net() || State() <= 0) {
    Say(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  {
    CDrawingInteractionGuard guard(this);
    CModuleResourceScope scope;
    vxAwColorDataDlg dialog(this);
    vxDisplayColor& display = GetDisplayColor();
    display.loadOptions(L"AW");
    // Set after loadOptions, so that the kind of the present installation applies and not one that
    // was loaded; gravity drainage uses the empty text.
    display.netKind = isSiphonicMode() ? CString(L"DEW") : CString();
    // The options and the kind have to be in place before the colour data are built. In the loop
    // below, OK applies the colours and opens the dialog again for further changes; a different
    // answer ends it.
    display.initColorData();
    while (dialog.DoModal() == IDOK) display.applyColors();
    if (!display.isEmpty()) {
      // The colours are applied once more in a transaction of their own after the dialog has been
      // left, unless the display is empty.
      CProjectTransaction transaction(kTransactionCommit, false);
      display.applyColors();
    }
    display.saveOptions(L"AW");
  }
  UpdateData(FALSE);
}

// The mode is kept per installation. With two or more siphonic ones the user can extend it to all
// of them; with one there is nothing to ask, and the current installation alone is set. The
// results depend on the mode, so the network is calculated again at once.
void vxAWCalculationDlg::OnHydraulicBalance() {
  UpdateData(TRUE);
  std::vector<vxNetAnlage*> siphonic;
  if (vxNetContainer* net = Net())
    for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a)
      if (vxNetAnlage* installation = net->getAnlagenArray()[a]; installation && installation->isDruckentwaesserung())
        siphonic.push_back(installation);
  const int32_t mode = m_balance ? 1 : 0;
  if (siphonic.size() >= 2 && Say(L"Sollen auch alle anderen Druckentwässerungsanlagen so eingestellt werden?",
                                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
    for (vxNetAnlage* installation : siphonic) installation->setCalculationMode(mode);
  } else if (m_anlage) {
    m_anlage->setCalculationMode(mode);
  }
  RunCalculation();
  UpdateData(FALSE);
}

namespace {

// The siphonic roof drains at the start of the installation's siphonic flow paths, each once.
std::vector<AwDruckablauf*> SiphonicStartDrains(const vxNetAnlage* installation) {
  std::vector<AwDruckablauf*> drains;
  if (!installation) return drains;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    // A start component of another type gives null here and is left out. Several flow paths can
    // begin at the same drain, hence the search before it is added.
    auto* drain = dynamic_cast<AwDruckablauf*>(path->getStartBauteil());
    if (drain && std::find(drains.begin(), drains.end(), drain) == drains.end()) drains.push_back(drain);
  }
  return drains;
}

}  // namespace

// Gives the state of the check box: 1 if all drains reduce eccentrically, 0 if none does or there
// are no drains, 2 for a mixture. Three drains with and one without give 2.
void vxAWCalculationDlg::RecomputeEccentricState() {
  m_eccentric = 0;
  int with = 0, without = 0;
  for (const AwDruckablauf* drain : SiphonicStartDrains(m_anlage)) (drain->usesEccentricReduction() ? with : without)++;
  m_eccentric = with > 0 && without == 0 ? 1 : with > 0 ? 2 : 0;
}

void vxAWCalculationDlg::OnEccentric() {
  // The click has already moved the three-state box on, but m_eccentric still holds the state from
  // before because the controls are not read here. A mixture is therefore switched on for all
  // drains, and the next click switches them off.
  const int shown = m_eccentric;
  const bool on = shown == 0 || shown == 2;
  const std::vector<AwDruckablauf*> drains = SiphonicStartDrains(m_anlage);
  if (!drains.empty()) {
    // One transaction: a drain refusing its records puts every drain back.
    CElementSnapshot before(std::vector<Vexaro::FilerType>{Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial});
    std::vector<std::pair<AwDruckablauf*, bool>> flags;
    for (AwDruckablauf* drain : drains) {
      before.take(drain->getId());
      flags.emplace_back(drain, drain->usesEccentricReduction());
    }
    CProjectTransaction transaction(kTransactionCommit, false);
    // A transaction that did not start counts as a failure with "-" as element: the loop then
    // stops before the first drain, and the same path rolls back and reports it.
    CString failed = transaction.failed() ? CString(L"-") : CString();
    for (AwDruckablauf* drain : drains) {
      if (!failed.IsEmpty()) break;
      drain->setEccentricReduction(on);
      if (!drain->saveXData(ComponentRecordKinds())) failed = drain->getId();
    }
    if (!failed.IsEmpty()) {
      // Three things are undone: the flags in memory, the records taken by the snapshot and the
      // changes in the drawing. Missing one of them would leave the drains and the drawing in
      // disagreement.
      for (const auto& [drain, flag] : flags) drain->setEccentricReduction(flag);
      before.restore();
      transaction.end(kTransactionRollBack, 1);
      CString text;
      text.Format(
          ModuleTranslate(L"Die Daten konnten nicht in die Zeichnung geschrieben werden (Element %s).").GetString(),
          failed.GetString());
      ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
  }
  // Read back from the drains rather than taken from the intended value, so the box is right after
  // a rollback too.
  RecomputeEccentricState();
  UpdateData(FALSE);
}

void vxAWCalculationDlg::OnCentralComponent() {
  vxNetBauteil* central = m_anlage ? m_anlage->getZentralBauteil() : nullptr;
  if (!central) {
    Say(L"Kein Zentralbauteil vorhanden!");
    return;
  }
  // Records are written only when the properties dialog returns 1. The selection is then set
  // again, so that the lists show changed values.
  if (central->showPropertiesDialog(this) == 1) {
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftAnschluss);
    kinds.Add(Vexaro::ftMaterial);
    central->saveXData(kinds);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  }
}

// ---- fixing and releasing sizes

void vxAWCalculationDlg::FixOrRelease(bool vent) {
  vxNetContainer* net = Net();
  if (!net) return;
  if (vent && net->getLuTeilstrecken().GetSize() == 0) return;
  if (!vent && !m_anlage) return;
  const vxNetTeilstreckeArray& all = vent ? net->getLuTeilstrecken() : m_anlage->getTeilstrecken();
  std::vector<vxNetTeilstrecke*> sections;
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] && !all[i]->isSingleSiphonicDrain()) sections.push_back(all[i]);
  int fixed = 0;
  for (vxNetTeilstrecke* s : sections) fixed += s->hasFixedNennweite() ? 1 : 0;
  // The state before the click: 0 for no fixed size, 1 for all fixed, 2 for a mixture. Of five
  // sections, none fixed means fix, five fixed means release, and two fixed leads to the question.
  int state = fixed == 0 ? 0 : fixed == static_cast<int>(sections.size()) ? 1 : 2;
  if (state == 2) {
    const int answer = RunDimDlg(this);
    if (answer == 2) {
      UpdateData(FALSE);
      return;
    }
    // The answer is turned into the matching uniform state: 0 goes on to fix the remaining
    // sections, other answers release the fixed ones.
    state = answer == 0 ? 0 : 1;
  }
  std::vector<vxNetTeilstrecke*> changed;
  // When fixing, sections already fixed keep their size, and those without a calculated size are
  // skipped, since they would otherwise be fixed at 0.
  for (vxNetTeilstrecke* s : sections)
    if ((state == 0 && !s->hasFixedNennweite() && s->getNennweite() > 0) || (state == 1 && s->hasFixedNennweite()))
      changed.push_back(s);
  // Created before the sizes change, with exactly the sections that will be altered. Only a
  // successful write lowers the network state, because the earlier results no longer match the new
  // sizes then.
  AwSectionWrite guard(changed);
  for (vxNetTeilstrecke* s : changed) {
    if (state == 0)
      s->setFixedNennweite(static_cast<int16_t>(s->getNennweite()), false);
    else
      s->clearFixedNennweite();
  }
  if (guard.write()) LowerState();
  UpdateData(FALSE);
  m_gridTs.Redraw();
  // The vent sections are shown in the third list, so both lists are redrawn whichever kind was
  // changed.
  m_gridBt.Redraw();
}

// ---- the host's pipes and the block insertion

void vxAWCalculationDlg::OnHostButton() {
  m_hostPressed = true;
  OnOK();
  m_hostPressed = false;
}

// Hands the calculated sizes to the host's pipes. Families receive parallel lists for single
// pipes, the editor receives the whole network as one text. The host kind is None without a CAD
// connection, so both branches may use Cad() without a check.
bool vxAWCalculationDlg::RunHostAction() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (State() <= 1 || !pool) {
    Say(L"Das Rodevuze ist nicht vollständig berechnet!");
    return false;
  }
  SetState(0);
  const HostKind kind = CurrentHostKind();
  CStringArray first, third, fourth;
  vxIntArray sizes;
  if (kind == HostKind::Families) {
    int part = -1;
    AskNetScope(this, CPoint(-1, -1), part);
    // A negative part means that no scope was chosen. Part 0 leads to a selection in the drawing,
    // other values take the whole pool.
    if (part < 0 || !ConfirmHostPipes(IDC_HOST)) return false;
    // Closes the dialog before the drawing is used; the code below still runs, as the dialog
    // object exists until this handler has returned.
    EndDialog(IDOK);
    CStringList layers;
    GetNetLayers(layers);
    std::set<CString> chosen;
    if (part == 0) {
      // A selection that succeeds empty is offered again; a cancelled one, or No, leaves it empty.
      CStringArray handles;
      const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
      while (Cad()->selectObjectsOnLayers(CString(), handles, layers, prompt) && handles.GetSize() == 0) {
        if (Say(L"Es wurden keine Bauteile ausgewählt. Wollen Sie Bauteile auswählen und redimensionieren?",
                MB_YESNO | MB_ICONQUESTION) != IDYES)
          break;
      }
      for (INT_PTR i = 0; i < handles.GetSize(); ++i) chosen.insert(handles[i]);
    }
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i) {
      vxNetBauteil* component = pool->getBauteile()[i];
      vxNetTeilstrecke* section = SectionOf(component);
      // Only pipes with a calculated size are passed on, since a size of 0 would be of no use to
      // the host.
      if (!component || !component->isRohr() || !section || section->getNennweite() <= 0) continue;
      // An empty set puts no restriction on the pipes, which is also how the scopes without a
      // selection pass through here.
      if (!chosen.empty() && chosen.count(component->getId()) == 0) continue;
      // The id, the size and the insulation text of a pipe stand at the same index in their lists,
      // so the three additions must stay together. The list third stays empty in both branches.
      first.Add(component->getId());
      sizes.Add(section->getNennweite());
      fourth.Add(BuildAwInsulationText(component));
    }
    BeginWaitCursor();
    Cad()->updatePipes3d(first, sizes, third, fourth);
    EndWaitCursor();
    return true;
  }
  if (kind == HostKind::Editor) {
    if (!ConfirmHostPipes(IDC_HOST)) return false;
    // The editor gets the complete network in one text, including the components without a size,
    // and there is no choice of scope.
    first.Add(BuildAwNetworkText(pool->getBauteile()));
    EndDialog(IDOK);
    BeginWaitCursor();
    Cad()->updatePipes3d(first, sizes, third, fourth);
    EndWaitCursor();
    return true;
  }
  ShowModuleMessageBox(L"This function is not supported with the current CAD-Component!", MB_OK | MB_ICONINFORMATION);
  return false;
}

void vxAWCalculationDlg::OnSplit() {
  if (!m_teilstrecke || !m_fliessweg) {
    Say(L"Es muss eine gültige Teilstrecke gewählt werden.");
    return;
  }
  CADWrapper* cad = Cad();
  // Checked before anything is changed, as not every host offers the function for inserting a
  // block.
  if (!cad || !cad->hasHostFunction(L"KDInsertBlockToPipe")) {
    Say(L"Die Funktionalität ist in diesem Programm nicht enthalten.");
    return;
  }
  CString blockRef;
  {
    CDrawingInteractionGuard guard(this);
    vxBaseExtents box;
    // Brings the section into view for the user; a section without extents leaves the view as it
    // is.
    if (m_teilstrecke->addToExtents(box)) {
      WidenZoomExtents(box);
      cad->zoomToExtents(box);
    }
    CNode tree(L"");
    tree.AddLeaf(L"BlockName", L"H_426");
    // The answer belongs to this method, so the block's id is copied into a string before the tree
    // is deleted.
    if (CNode* answer = cad->callHostFunction(L"KDInsertBlockToPipe", tree, 0)) {
      if (const CLeaf* leaf = answer->FindLeaf(L"BlockRefId")) blockRef = leaf->GetOnlyValue();
      delete answer;
    }
  }
  // No id means that no block was inserted: the dialog stays open, and the network state is
  // untouched.
  if (blockRef.IsEmpty()) return;
  // Kept as an id and not as a pointer, because the network is captured anew after the split and
  // the present objects need not survive that.
  m_startId = m_fliessweg->getStartBauteil() ? m_fliessweg->getStartBauteil()->getId() : CString();
  m_blockRefId = blockRef;
  SetState(0);
  // The button's own id serves as the result, by which RunAwCalculationDialog recognises that it
  // has to capture the network and open again.
  EndDialog(IDC_SPLIT);
}

// ---- closing

void vxAWCalculationDlg::StoreWindowState() {
  SaveWindowRect(this, L"AW", kKoordKey);
  if (Cad()) Cad()->storeIntVariable(kAw, kViewStateKey, m_listMode, 1);
}

void vxAWCalculationDlg::OnOK() {
  StoreWindowState();
  CWnd* focus = GetFocus();
  // The focus is checked as well, so that confirming with the host button focused runs the host
  // action too. The return leaves it to RunHostAction to close the dialog, which stays open if the
  // action is declined.
  if (m_hostPressed || (focus && focus->GetDlgCtrlID() == static_cast<int>(IDC_HOST))) {
    RunHostAction();
    return;
  }
  EndDialog(IDOK);
}

// Undoes the edits on two levels: first the records in the drawing from the snapshot, then the
// values held in memory by sections and components.
void vxAWCalculationDlg::OnCancel() {
  BeginWaitCursor();
  // The drawing's records as they were, then what the components and sections held by hand.
  if (m_opening) m_opening->restore();
  for (const SectionAtOpening& s : m_sectionsAtOpening) {
    s.section->getSettings() = s.settings;
    s.section->setFixedNennweite(static_cast<int16_t>(s.fixedDn), false);
  }
  for (const ComponentAtOpening& c : m_componentsAtOpening) {
    c.component->setFixedNennweite(c.fixedDn);
    c.component->setFixedLength(c.fixedLength);
    c.component->setHeightDifference(c.fixedHeight);
  }
  // A loop of its own, so that the hand-set values are applied only after the settings, sizes,
  // lengths and heights of all stored sections and components are back.
  for (const SectionAtOpening& s : m_sectionsAtOpening) s.section->applyHandSetValues();
  EndWaitCursor();
  EndDialog(IDCANCEL);
}

// Opens the dialog again after each split until it is left in another way. Every round creates a
// new dialog object and with it a new snapshot, so Cancel after a split goes back to the state
// after that split, not before it.
INT_PTR RunAwCalculationDialog(CWnd* parent) {
  if (!parent && Cad()) parent = Cad()->getMainWindow();
  CString openAt;
  for (;;) {
    vxAWCalculationDlg dialog(parent);
    // Must be set before DoModal, since OnInitDialog reads it; in the first round it is empty and
    // the default selection applies.
    dialog.setBauteilOnOpen(openAt);
    const INT_PTR result = dialog.DoModal();
    if (result != vxAWCalculationDlg::IDC_SPLIT) return result;
    // The block split a section (network state 0): captured and calculated again, the dialog
    // opens at the flow path of the same start.
    openAt = dialog.getStartBauteilId();
    const C12056Config* config = GetAwConfig();
    // If the capture or the calculation does not reach state 2, the loop ends instead of opening a
    // dialog without results, and the caller receives the split code.
    if (!PrepareNetworkForCalculation() || !Net() || !config || config->netState < 2) return result;
  }
}
