// The heating calculation dialog: template, buttons and tips, view state and window rectangle per
// network kind, the current objects, the upper commands, the keys, OK and Cancel, and the
// hand-over of the nominal sizes to the host's 3D pipes.
#include "heatnet/HzCalculationDlg.h"

#include <afx/ui/controls.h>
#include <corebase/DataTree.h>
#include <corebase/WaitCursor.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DialogIcons.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/TextHelpers.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/NetLabel.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>

#include <cwchar>
#include <set>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzColorDisplay.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzParameterCommands.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzRandbedingungenDlg.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Registers the pictures of the dialog's buttons once (HzCalculationPictures.cpp).
void RegisterHzCalculationPictures();

namespace {

using D = vxHzCalculationDlg;

// May come back null: the dialog tests the pointer before each use and then falls back to a
// default, skips the step or refuses the command.
CADWrapper* Cad() { return CadInterface::Get(); }
CHzRodevuze* Net() { return GetHzNetwork(); }
// Network kind 1 is cooling and any other kind counts as heating. The module number (7 or 1) and
// the key (KA or HZ) both follow from this one test.
bool Cooling() { return GetHzNetKind() == 1; }
// Without a configuration the state reads as 0, which is below both thresholds tested in this
// dialog: 1 for label updates and 2 for the hand-over of sizes.
int State() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->netState : 0;
}
// Does nothing when there is no configuration, so a later State() still answers 0.
void SetState(int state) {
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = state;
}
// Goes with every stored variable, together with KeyOf(), so heating and cooling keep separate
// view states and window rectangles.
CADWrapper::enModuletype ModuleNumber() { return static_cast<CADWrapper::enModuletype>(Cooling() ? 7 : 1); }
CString KeyOf() { return Cooling() ? CString(L"KA") : CString(L"HZ"); }
// Joined to the network key, for example HZ_CALCULATION_KOORD. Reading and saving both use this
// constant, so the stored rectangle is found again.
const wchar_t* const kKoordSuffix = L"_CALCULATION_KOORD";

// Button images: control, image, flags.
struct HzImage {
  UINT id, image, flags;
};
// Several controls share one image, as the three search buttons do. An entry whose button is not
// bound is skipped when the dialog opens.
constexpr HzImage kHzImages[] = {
    {D::IDC_HZ_RECHNEN, 26164, 3328},      {D::IDC_ERGEBNIS, 26165, 3328},        {D::IDC_REPORT, 26166, 3328},
    {D::IDC_HZ_BESCHRIFTEN, 26167, 3328},  {D::IDC_AKTUALISIEREN, 26168, 3328},   {D::IDC_VISUALISIERUNG, 26169, 3328},
    {D::IDC_RANDBEDINGUNGEN, 26175, 3328}, {D::IDC_FW_SEARCH, 26160, 3328},       {D::IDC_TS_SEARCH, 26160, 3328},
    {D::IDC_BT_SEARCH, 26160, 3328},       {D::IDC_FW_SHOW, 26161, 3328},         {D::IDC_TS_SHOW, 26161, 3328},
    {D::IDC_BT_SHOW, 26161, 3328},         {D::IDC_FW_EDIT, 26163, 3328},         {D::IDC_TS_EDIT, 26163, 3328},
    {D::IDC_BT_EDIT, 26163, 3328},         {D::IDC_FW_DRUCKVERLUST, 26177, 3328}, {D::IDC_TS_EDIT_DRAWING, 26174, 3328},
    {D::IDC_BT_EDIT_DRAWING, 26174, 3328}, {D::IDC_FW_MAX, 26159, 3840},          {D::IDC_TS_MAX, 26159, 3840},
    {D::IDC_BT_MAX, 26159, 3840},          {D::IDC_TS_FIX, 26162, 3840},          {D::IDC_TS_GLOBAL, 26195, 3840},
};

// The 28 desktop buttons of the dialog.
constexpr UINT kHzButtonIds[] = {
    D::IDC_HZ_RECHNEN,
    D::IDC_VISUALISIERUNG,
    D::IDC_ERGEBNIS,
    D::IDC_REPORT,
    D::IDC_HZ_BESCHRIFTEN,
    D::IDC_AKTUALISIEREN,
    D::IDC_FW_SEARCH,
    D::IDC_FW_SHOW,
    D::IDC_FW_EDIT,
    D::IDC_FW_MAX,
    D::IDC_FW_DRUCKVERLUST,
    D::IDC_TS_FIX,
    D::IDC_TS_SEARCH,
    D::IDC_TS_SHOW,
    D::IDC_TS_EDIT,
    D::IDC_TS_GLOBAL,
    D::IDC_TS_EDIT_DRAWING,
    D::IDC_TS_MAX,
    D::IDC_BT_SEARCH,
    D::IDC_BT_SHOW,
    D::IDC_BT_EDIT,
    D::IDC_BT_EDIT_DRAWING,
    D::IDC_BT_MAX,
    D::IDC_RANDBEDINGUNGEN,
    IDOK,
    IDCANCEL,
    D::IDC_HELP_BTN,
    D::IDC_HOST_FUNCTION,
};

struct HzTip {
  UINT id;
  const wchar_t* text;
};
// These are the German source texts; OnInitDialog passes each one through ModuleTranslate before
// it reaches a tooltip.
constexpr HzTip kHzTips[] = {
    {D::IDC_FW_SEARCH, L"Fließweg suchen"},
    {D::IDC_FW_SHOW, L"Fließweg anzeigen"},
    {D::IDC_FW_MAX, L"Fließwegliste maximieren/minimieren"},
    {D::IDC_FW_EDIT, L"Fließwegliste editieren"},
    {D::IDC_FW_DRUCKVERLUST, L"Druckverlust anzeigen"},
    {D::IDC_TS_SEARCH, L"Teilstrecke suchen"},
    {D::IDC_TS_SHOW, L"Teilstrecke anzeigen"},
    {D::IDC_TS_EDIT, L"Teilstreckendaten editieren"},
    {D::IDC_TS_EDIT_DRAWING, L"Teilstreckendaten in Zeichnung editieren"},
    {D::IDC_TS_MAX,
     L"Teilstreckenliste\nmaximieren (zeigt alle Teilstrecken der gesamten Anlage)/\nminimieren (zeigt "
     L"alle Teilstrecken des aktuellen Fließwegs)"},
    {D::IDC_TS_GLOBAL, L"Teilstreckendaten global einstellen"},
    {D::IDC_BT_SEARCH, L"Bauteil suchen"},
    {D::IDC_BT_SHOW, L"Bauteil anzeigen"},
    {D::IDC_BT_EDIT, L"Bauteildaten editieren"},
    {D::IDC_BT_EDIT_DRAWING, L"Bauteildaten in Zeichnung editieren"},
    {D::IDC_BT_MAX,
     L"Bauteilliste\nmaximieren (zeigt alle Bauteile der gesamten Anlage)/\nminimieren (zeigt alle "
     L"Bauteile der aktuellen Teilstrecke)"},
    {D::IDC_RANDBEDINGUNGEN, L"Hier können Randbedingungen zur Bemessung geändert werden."},
    {D::IDC_TS_FIX, L"Teilstrecken lösen/ festsetzen"},
    {D::IDC_HZ_RECHNEN, L"Berechnung aufrufen"},
    {D::IDC_ERGEBNIS, L"Hier können die Anlagenergebnisse\ngesichtet werden."},
    {D::IDC_REPORT, L"Hier können Hinweise und Fehlerreports\ngesichtet und lokalisiert werden."},
    {D::IDC_HZ_BESCHRIFTEN, L"Hier können Teilstrecken und Bauteile\nbeschriftet werden."},
    {D::IDC_AKTUALISIEREN, L"Nach der Berechnung können die erzeugten\nBeschrifter aktualisiert werden."},
    {D::IDC_VISUALISIERUNG, L"Hier können Netzdaten in der Zeichnung\nsichtbar gemacht werden."},
};

// The template: the base's places with the heating ids and the three further buttons.
CDialogTemplate HeatingTemplate() {
  // Rectangles are left, top, right, bottom in dialog units. For the upper commands they are only
  // starting places: LayoutControls moves them, giving them all the size of "Rechnen" (62 by 14
  // units here).
  CDialogTemplate t(D::IDD, L"Berechnung", 447, 331, WS_THICKFRAME);
  // An empty text that serves as a measure: LayoutControls reads its width as the side margin and
  // its height as the vertical spacing, so both scale with the dialog font.
  t.LText(D::IDC_MARK_MARGIN, L"", CRect(0, 0, 7, 5));
  AddCalcInstallationChoice(t, {D::IDC_ANLAGEN_TEXT, D::IDC_ANLAGE, D::IDC_ANLAGE_SETTINGS});
  t.PushButton(D::IDC_HZ_RECHNEN, L"Rechnen", CRect(200, 5, 262, 19))
      .PushButton(D::IDC_ERGEBNIS, L"Ergebnis...", CRect(263, 5, 325, 19))
      .PushButton(D::IDC_RANDBEDINGUNGEN, L"Randbedingungen...", CRect(326, 5, 388, 19))
      .PushButton(D::IDC_HZ_BESCHRIFTEN, L"Beschriften...", CRect(378, 5, 440, 19))
      .PushButton(D::IDC_VISUALISIERUNG, L"Visualisierung...", CRect(200, 21, 262, 35))
      .PushButton(D::IDC_REPORT, L"Report...", CRect(263, 21, 325, 35))
      .PushButton(D::IDC_AKTUALISIEREN, L"Aktualisieren <", CRect(378, 21, 440, 35));
  AddCalcListGroups(t, 36, {{44, 120, L"Fließwege"}, {126, 212, L"Teilstrecken"}, {218, 305, L"Bauteile"}});
  t.PushButton(D::IDC_FW_DRUCKVERLUST, L"Druckverlust...", CRect(390, 96, 436, 108))
      .PushButton(D::IDC_TS_FIX, L"", CRect(361, 124, 373, 134))
      .PushButton(D::IDC_TS_GLOBAL, L"", CRect(347, 124, 359, 134))
      .PushButton(D::IDC_TS_EDIT_DRAWING, L"Editieren <", CRect(390, 194, 436, 206))
      .PushButton(D::IDC_BT_EDIT_DRAWING, L"Editieren <", CRect(390, 287, 436, 299))
      .PushButton(D::IDC_HOST_FUNCTION, L"Nennweiten anpassen", CRect(7, 311, 100, 325))
      .DefPushButton(IDOK, L"Ok", CRect(270, 311, 322, 325))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(329, 311, 381, 325))
      .PushButton(D::IDC_HELP_BTN, L"Hilfe", CRect(388, 311, 440, 325));
  return t;
}

// A stored rectangle "%d;%d;%d;%d" (left, top, width, height) that names a window of some size
// meeting the work area; false for anything else.
bool UsableStoredRect(const CString& text) {
  // The fifth conversion catches trailing characters: "10;20;300;200" yields 4 and passes,
  // "10;20;300;200x" yields 5 and is refused. An empty text yields no conversions and fails as
  // well.
  int v[4] = {0, 0, 0, 0};
  wchar_t rest = 0;
  if (swscanf(text.GetString(), L"%d;%d;%d;%d%lc", &v[0], &v[1], &v[2], &v[3], &rest) != 4) return false;
  // A window needs a positive size. The upper bound also keeps the sums in the last test small.
  if (v[2] <= 0 || v[3] <= 0 || v[2] > 100000 || v[3] > 100000) return false;
  const CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  // An overlap is enough; the window need not lie wholly inside. On a screen 1920 wide, left -200
  // with width 300 ends at 100 and passes, while left -1000 with width 800 ends at -200 and fails.
  // Each left or top edge is checked against the screen before its size is added, so the sums
  // cannot overflow.
  return v[0] < work.right && v[0] + v[2] > work.left && v[1] < work.bottom && v[1] + v[3] > work.top;
}

}  // namespace

// Notifications without an entry here go on to the map of vxNetStandardCalculationDlg, the base
// named in the first line.
BEGIN_MESSAGE_MAP(vxHzCalculationDlg, vxNetStandardCalculationDlg)
ON_BN_CLICKED(IDOK, &vxHzCalculationDlg::OnOK)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_HOST_FUNCTION, &vxHzCalculationDlg::OnAdjustSizesButton)
ON_BN_CLICKED(IDCANCEL, &vxHzCalculationDlg::OnCancel)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_HELP_BTN, &vxHzCalculationDlg::OnHelpButton)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_HZ_RECHNEN, &vxHzCalculationDlg::OnCalculateButton)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_HZ_BESCHRIFTEN, &vxHzCalculationDlg::OnLabelButton)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_VISUALISIERUNG, &vxHzCalculationDlg::OnVisualize)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_RANDBEDINGUNGEN, &vxHzCalculationDlg::OnBoundaryConditions)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_FW_EDIT, &vxHzCalculationDlg::OnEditFlowPathConsumer)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_FW_DRUCKVERLUST, &vxHzCalculationDlg::OnFlowPathPressureLoss)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_TS_EDIT, &vxHzCalculationDlg::OnEditSection)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_TS_EDIT_DRAWING, &vxHzCalculationDlg::OnEditSectionsInDrawing)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_TS_GLOBAL, &vxHzCalculationDlg::OnGlobalSectionData)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_BT_EDIT, &vxHzCalculationDlg::OnEditComponent)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_BT_EDIT_DRAWING, &vxHzCalculationDlg::OnEditComponentsInDrawing)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_FW_MAX, &vxHzCalculationDlg::OnToggleFlowPathList)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_TS_MAX, &vxHzCalculationDlg::OnToggleSectionList)
ON_BN_CLICKED(vxHzCalculationDlg::IDC_BT_MAX, &vxHzCalculationDlg::OnToggleComponentList)
ON_CBN_KILLFOCUS(vxHzCalculationDlg::IDC_ANLAGE, &vxHzCalculationDlg::OnInstallationKillFocus)
END_MESSAGE_MAP()

vxHzCalculationDlg::vxHzCalculationDlg(CWnd* parent) : vxNetStandardCalculationDlg(parent) {
  SetTemplate(HeatingTemplate());
  m_reportUnknownNumbers = true;
  m_rowColors.assign(std::begin(kRowColors), std::end(kRowColors));
}

vxHzCalculationDlg::~vxHzCalculationDlg() = default;

// Built from the current network kind at each call, so loading at open and saving at OK meet the
// same variable as long as the kind stays the same in between.
CString vxHzCalculationDlg::ViewStateKey() { return KeyOf() + L"_CALCULATION_VIEWSTATE"; }
CString vxHzCalculationDlg::KoordPrefix() { return KeyOf(); }

// OnHelpButton holds the same pair of numbers, chosen by the same test for the host.
UINT vxHzCalculationDlg::TextNumberBase() const { return IsRevitHost() ? 0x1DCA0000 : 0x1BD60000; }

// Runs at every UpdateData, in both directions, but the buttons may be attached only once;
// m_hzBound limits the loop to the first pass. The base goes first so that Button() can tell which
// controls it has already taken.
void vxHzCalculationDlg::DoDataExchange(CDataExchange* pDX) {
  vxNetStandardCalculationDlg::DoDataExchange(pDX);
  if (m_hzBound) return;
  m_hzBound = true;
  // The base binds the buttons it knows; the heating ones are bound here.
  for (UINT id : kHzButtonIds) {
    // A window can be attached to one CWnd object only, so controls that are missing or already
    // bound are left out.
    if (!GetDlgItem(id) || Button(id)) continue;
    auto button = std::make_unique<CDesktopButton>();
    DDX_Control(pDX, id, *button);
    // The list owns the button objects, which have to live as long as their windows. Held by
    // pointer, they keep their address when the vector grows.
    m_hzButtons.push_back(std::move(button));
  }
}

// The order matters: pictures are registered before a button asks for one, the window rectangle is
// restored before the controls are laid out, and the edits are recorded before the user can change
// anything. LayoutControls comes last because it depends on the final size, list mode and network
// state.
BOOL vxHzCalculationDlg::OnInitDialog() {
  RegisterHzCalculationPictures();
  vxNetStandardCalculationDlg::OnInitDialog();
  SetWindowText(GetModuleTitle());
  LoadModuleDialogIcons(this);
  for (const HzImage& image : kHzImages)
    if (CDesktopButton* b = Button(image.id)) b->SetBitmapId(image.image, nullptr, image.flags);
  m_toolTip = std::make_unique<vxToolTipCtrl>();
  m_toolTip->Create(this);
  for (const HzTip& tip : kHzTips) {
    const CString text = ModuleTranslate(tip.text);
    m_toolTip->AddWindowTool(tip.id, text);
    SetTooltip(tip.id, text);
  }
  UpdateData(FALSE);
  RestoreStoredWindowRect();
  // Without a host, or when the read answers 0, the value is set back to 0 in case the call left
  // something in it. That 0 then passes through the same check as a stored value.
  int state = 0;
  if (!Cad() || Cad()->getIntVariable(ModuleNumber(), ViewStateKey(), state, 1) == 0) state = 0;
  // Only the four view states; anything else shows all three lists.
  m_listMode = state == kAllLists || state == kPathsOnly || state == kSectionsOnly || state == kComponentsOnly
                   ? state
                   : kAllLists;
  // Keeps fixed sizes and lengths as they are now, for OnCancel to put back.
  TakeEditsAtOpen();
  SetupColumns();
  m_gridFw.SelectRow(0);
  m_gridTs.SelectRow(0);
  m_gridBt.SelectRow(0);
  ApplyListMode();
  initSelection();
  ApplyListMode();
  LayoutControls();
  return TRUE;
}

// Reads the stored text itself first and lets RestoreWindowRect act only on a usable one.
// Otherwise the window keeps the place and size it was created with.
void vxHzCalculationDlg::RestoreStoredWindowRect() {
  CADWrapper* cad = Cad();
  if (!cad) return;
  CString stored;
  cad->getStringVariable(ModuleNumber(), KoordPrefix() + kKoordSuffix, stored, 1);
  if (UsableStoredRect(stored)) RestoreWindowRect(this, KoordPrefix(), kKoordSuffix);
}

// States 2 and above drop to 1, meaning captured but not calculated; 0 and 1 stay as they are, so
// a network that was never captured is not raised by mistake.
void vxHzCalculationDlg::LowerNetState() {
  if (State() >= 2) SetState(1);
}

// ---- layout

void vxHzCalculationDlg::ShowFliesswegGroup(int show) {
  vxNetStandardCalculationDlg::ShowFliesswegGroup(show);
  // The pressure-loss button belongs to the heating dialog, so it is shown and hidden here along
  // with the rest of its group.
  if (CWnd* w = GetDlgItem(IDC_FW_DRUCKVERLUST)) w->ShowWindow(show);
}

void vxHzCalculationDlg::ShowTeilstreckeGroup(int show) {
  vxNetStandardCalculationDlg::ShowTeilstreckeGroup(show);
  if (CWnd* w = GetDlgItem(IDC_TS_GLOBAL)) w->ShowWindow(show);
}

void vxHzCalculationDlg::LayoutControls() {
  // The base places its controls first; the positions below are read from the maximise, edit, fix
  // and Ok buttons, so calling it later would use old places.
  vxNetStandardCalculationDlg::LayoutControls();
  // A layout can be asked for before the window or its controls exist; there is nothing to measure
  // then.
  if (!GetSafeHwnd() || !GetDlgItem(IDC_MARK_MARGIN) || !GetDlgItem(IDC_FW_GROUP)) return;
  const CRect margin = ItemRect(IDC_MARK_MARGIN), calc = ItemRect(IDC_HZ_RECHNEN), maxButton = ItemRect(IDC_FW_MAX);
  const int m = margin.Width(), s = margin.Height(), w = calc.Width(), h = calc.Height();
  // The upper rows: "Rechnen" at the left of the command area, the others from the right edge of
  // the flow-path maximise button leftwards.
  const CRect settings = ItemRect(IDC_ANLAGE_SETTINGS);
  const int top = 2 * s, x0 = settings.right + 8, right = maxButton.right;
  // Each column lies one button width plus 2 pixels further left. With right = 900 and w = 100,
  // "Beschriften" starts at 800, "Randbedingungen" at 698 and "Ergebnis" at 596. The second row
  // uses the same three columns, 2 pixels below the first.
  const struct {
    UINT id;
    int x, y;
  } places[] = {{IDC_HZ_RECHNEN, x0, top},
                {IDC_HZ_BESCHRIFTEN, right - w, top},
                {IDC_RANDBEDINGUNGEN, right - 2 * w - 2, top},
                {IDC_ERGEBNIS, right - 3 * w - 4, top},
                {IDC_AKTUALISIEREN, right - w, top + h + 2},
                {IDC_VISUALISIERUNG, right - 2 * w - 2, top + h + 2},
                {IDC_REPORT, right - 3 * w - 4, top + h + 2}};
  for (const auto& p : places)
    if (CWnd* wnd = GetDlgItem(p.id)) wnd->MoveWindow(p.x, p.y, w, h);
  // "Druckverlust..." below "Editieren..." of the flow paths; 1029 left of 1022.
  const CRect edit = ItemRect(IDC_FW_EDIT);
  if (CWnd* chart = GetDlgItem(IDC_FW_DRUCKVERLUST))
    chart->MoveWindow(edit.left, edit.bottom + 2, edit.Width(), edit.Height());
  const CRect fix = ItemRect(IDC_TS_FIX);
  if (CWnd* global = GetDlgItem(IDC_TS_GLOBAL))
    global->MoveWindow(fix.left - fix.Width() - 2, fix.top, fix.Width(), fix.Height());
  // Visible only in the two hosts that runPipeAdjustment serves, with a caption for each. It is
  // enabled from state 2, the same condition that method checks, and it shares the row of Ok at
  // the left margin.
  if (CWnd* host = GetDlgItem(IDC_HOST_FUNCTION)) {
    const CRect r = ItemRect(IDC_HOST_FUNCTION), ok = ItemRect(IDOK);
    host->MoveWindow(m, ok.top, r.Width(), r.Height());
    const bool revit = IsRevitHost(), arx = IsArxHost();
    host->ShowWindow(revit || arx ? SW_SHOW : SW_HIDE);
    host->EnableWindow(State() >= 2);
    if (revit) host->SetWindowText(ModuleTranslate(L"Nennweiten anpassen"));
    if (arx) host->SetWindowText(ModuleTranslate(L"3D-Leitungen generieren"));
  }
  // The tips are tied to control rectangles, which have just moved. The pointer is still null if a
  // layout runs before OnInitDialog has created the control.
  if (m_toolTip) m_toolTip->AdjustToolRects();
  Invalidate();
  UpdateWindow();
}

// ---- keys

bool vxHzCalculationDlg::NextWorstFlowPath() {
  // Searches in a ring, starting behind the current row and ending with it. With 5 paths and row 3
  // the order is 4, 0, 1, 2, 3, so a single worst path finds itself again. Row -1 (no current
  // path) starts at 0, and an empty list never enters the loop, so there is no division by zero.
  const int count = getFlowPathCount();
  const int current = getFlowPathRow();
  for (int step = 1; step <= count; ++step) {
    const int row = (current + step) % count;
    vxNetFliessweg* path = getFlowPathAt(row);
    if (path && path->isWorst()) {
      m_fliessweg = path;
      return true;
    }
  }
  return false;
}

BOOL vxHzCalculationDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN) {
    // Compares virtual key codes, where a letter has the code of its capital, so "u" works with or
    // without Shift. Unless the flow-path list has the focus, the key goes on to the base.
    if ((pMsg->wParam == VK_F6 || pMsg->wParam == L'U') && m_gridFw.HasFocus() && m_anlage && m_fliessweg) {
      NextWorstFlowPath();
      // NextWorstFlowPath has already set m_fliessweg; this call repairs section and component to
      // match and moves the list rows. The key is consumed even if no worst path was found.
      SelectItems(nullptr, m_fliessweg, nullptr, nullptr);
      return TRUE;
    }
  }
  return vxNetStandardCalculationDlg::PreTranslateMessage(pMsg);
}

void vxHzCalculationDlg::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(IsRevitHost() ? 0x1DCA0000 : 0x1BD60000);
}

// ---- current objects

void vxHzCalculationDlg::MarkReportButton() {
  if (Net()) ColourReportButton(Net()->getReports()->getSeverity());
}

void vxHzCalculationDlg::fillInstallationCombo() {
  CHzRodevuze* net = Net();
  if (!net || !m_anlage) return;
  // Emptying the combo loses its selection, so the current installation is looked up again by the
  // pointer kept as item data. Setting the selection from code sends no change notification, so
  // this does not call back into the dialog.
  m_anlagen.ResetContent();
  net->fillAnlagenCombo(m_anlagen, false);
  for (int i = 0; i < m_anlagen.GetCount(); ++i)
    if (m_anlagen.GetItemDataPtr(i) == m_anlage) m_anlagen.SetCurSel(i);
}

void vxHzCalculationDlg::initSelection() {
  // All four pointers are cleared before the network is tested, so none is left from an earlier
  // network when there is none now.
  m_anlage = nullptr;
  m_fliessweg = nullptr;
  m_teilstrecke = nullptr;
  m_bauteil = nullptr;
  CHzRodevuze* net = Net();
  if (!net) return;
  m_anlage = net->getCurrentAnlage();
  if (!m_anlage && net->getAnlagen().GetSize() > 0) m_anlage = net->getAnlagen()[0];
  // Each level takes the first entry of the one above; a missing level leaves all those below it
  // null.
  m_fliessweg = getFlowPathAt(0);
  m_teilstrecke = m_fliessweg ? m_fliessweg->getTeilstrecke(0) : nullptr;
  m_bauteil = m_teilstrecke ? m_teilstrecke->getBauteilAt(0) : nullptr;
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
}

// Brings the current objects, lists and combo into agreement. Callers set m_fliessweg,
// m_teilstrecke and m_bauteil beforehand: the arguments for them serve only the test for an empty
// selection. A null installation means the network's current one.
void vxHzCalculationDlg::SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                                     vxNetBauteil* component) {
  CHzRodevuze* net = Net();
  if (!net) return;
  MarkReportButton();
  if (installation)
    SwitchAnlage(installation);
  else
    m_anlage = net->getCurrentAnlage();
  if (!m_anlage && !path && !section && !component) return;
  // The current objects lie in their lists: repaired from the top down.
  if (m_listMode != kComponentsOnly && m_teilstrecke && !m_teilstrecke->containsBauteil(m_bauteil))
    m_bauteil = m_teilstrecke->getBauteilAt(0);
  // In the sections-only view the list is not tied to the current path, so the section may lie
  // outside it. Otherwise a foreign section is replaced by the path's first one, and the
  // component, checked above against the old section, has to be taken anew.
  if (m_listMode != kSectionsOnly && m_fliessweg && !m_fliessweg->containsTeilstrecke(m_teilstrecke)) {
    m_teilstrecke = m_fliessweg->getTeilstrecke(0);
    if (m_listMode != kComponentsOnly) m_bauteil = m_teilstrecke ? m_teilstrecke->getBauteilAt(0) : nullptr;
  }
  if (getFlowPathRow() < 0 && getFlowPathCount() > 0) m_fliessweg = getFlowPathAt(0);
  // Recorded at the network so that a later call with a null installation gets the same one back.
  net->setCurrentAnlage(m_anlage);
  // The index belongs to the previous selection. It is dropped before the lists redraw and before
  // the component row is looked up.
  m_componentIndex.reset();
  m_gridFw.Redraw();
  m_gridTs.Redraw();
  m_gridBt.Redraw();
  // A row is selected only in the lists that the view mode shows.
  if (m_listMode == kAllLists || m_listMode == kPathsOnly) m_gridFw.SelectRow(getFlowPathRow());
  if (m_listMode == kAllLists || m_listMode == kSectionsOnly) m_gridTs.SelectRow(getSectionRow());
  if (m_listMode == kAllLists || m_listMode == kComponentsOnly) m_gridBt.SelectRow(getComponentRow());
  fillInstallationCombo();
}

// For changed data under an unchanged selection: nothing is repaired here, unlike in SelectItems.
void vxHzCalculationDlg::refreshLists() {
  m_componentIndex.reset();
  m_gridFw.Redraw();
  m_gridTs.Redraw();
  m_gridBt.Redraw();
  fillInstallationCombo();
  // An edit lowers the network state: the hand-over waits for the next calculation.
  if (CWnd* host = GetDlgItem(IDC_HOST_FUNCTION)) host->EnableWindow(State() >= 2);
  UpdateData(FALSE);
}

void vxHzCalculationDlg::refreshListsWaiting() {
  if (m_anlage && Net()) {
    vxWaitCursor wait;
    refreshLists();
  } else {
    refreshLists();
  }
}

void vxHzCalculationDlg::OnAnlagenChanged() {
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  refreshLists();
}

// Takes the combo's content into the members first, then applies the installation as if it had
// been chosen from the list.
void vxHzCalculationDlg::OnInstallationKillFocus() {
  UpdateData(TRUE);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  LayoutControls();
  UpdateData(FALSE);
}

// ---- the upper commands

void vxHzCalculationDlg::OnCalculate() {
  // UpdateData fails when an entry does not pass validation; the calculation then does not start
  // and the state stays untouched.
  if (!UpdateData(TRUE) || !Net() || !m_anlage) return;
  // Lowered before the run, so a calculation that does not raise the state again leaves the
  // hand-over button disabled.
  LowerNetState();
  CWaitMessage* wait = GetWaitMessage();
  if (wait) {
    wait->Show(ModuleTranslate(L"Das Rodevuze wird berechnet.\nBitte warten..."), 0);
  }
  CalculateNetwork();
  if (wait) {
    wait->SetProzent(100);
    wait->Hide();
  }
  // Comes before SelectItems, which colours the report button by the severity found in this list.
  UpdateHzReportList(kCalculationReports);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  refreshLists();
  // Needed after the calculation because the hand-over button is enabled there by the new state.
  LayoutControls();
}

void vxHzCalculationDlg::OnShowResult() {
  // Result lines of the installation take precedence, then the reports that may explain why there
  // are none, and only then the message.
  CStringArray* lines = m_anlage ? m_anlage->getResultLines() : nullptr;
  if (lines && lines->GetSize() > 0)
    ShowResultLines(*lines, this, m_anlage->getDisplayName());
  else if (Net() && Net()->getReports()->GetSize() > 0)
    OnShowReports();
  else
    Say(L"Kein Ergebnis verfügbar!");
  UpdateData(FALSE);
}

void vxHzCalculationDlg::OnShowReports() {
  CHzRodevuze* net = Net();
  if (!net || net->getReports()->GetSize() == 0) {
    Say(L"Keine Reports vorhanden!");
    return;
  }
  ReportLocation location;
  const int answer = net->getReports()->editReports(State(), this, m_anlage ? m_anlage->getDisplayName() : CString(),
                                                    m_anlage, &location);
  // 2 is IDCANCEL: the reports were closed without a choice, so the selection stays.
  if (answer == 2) return;
  // This answer closes the calculation dialog as well, through OnOK, so window rectangle and view
  // state are stored on the way.
  if (answer == 5000) {
    OnOK();
    return;
  }
  // The most precise place wins: a report naming both a component and its section leads to the
  // component.
  if (location.component)
    SelectBauteilByNumber(location.component->getNumber());
  else if (location.section)
    SelectTeilstreckeByNumber(location.section->getNumber());
  else if (location.flowPath)
    SelectFliesswegByNumber(location.flowPath->getNumber());
}

void vxHzCalculationDlg::OnVisualize() {
  CHzRodevuze* net = Net();
  if (!net) {
    Say(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  {
    // The inner block ends the guard before the dialog's own controls are refreshed.
    CDrawingInteractionGuard guard(this);
    vxDisplayColor& display = GetDisplayColor();
    display.loadOptions(KeyOf());
    display.current = SColorData();
    display.clearColorData();
    display.initColorData();
    // Each OK applies the colours and opens the dialog again, so settings can be tried in turn;
    // any other answer ends the loop.
    for (;;) {
      vxHzColorDataDlg dialog(Cad() ? Cad()->getMainWindow() : nullptr);
      if (dialog.DoModal() != IDOK) break;
      display.applyColors();
    }
    // Restores the components of all installations, not just the current one, inside one
    // transaction.
    if (display.resetColors) {
      CProjectTransaction transaction(kTransactionCommit, false);
      for (vxNetAnlage* a : net->getAnlagen())
        for (vxNetBauteil* c : a->getBauteile()) c->restoreColor();
    }
    // Reached however the dialog was left, so the options are kept even after a cancel.
    display.saveOptions(KeyOf());
  }
  UpdateData(FALSE);
}

void vxHzCalculationDlg::OnBoundaryConditions() {
  HzRandbedingungenDlg dialog(this);
  dialog.DoModal();
}

void vxHzCalculationDlg::OnLabel() {
  if (!UpdateData(TRUE)) return;
  // The resource handle holds beyond this method. It is switched for the label dialog and must be
  // set back below, or later lookups would search the wrong module.
  if (IsRevitHost()) AfxSetResourceHandle(m_previousResources);
  {
    CDrawingInteractionGuard guard(this);
    vxNetLabel& label = GetNetLabel();
    label.loadOptions(KeyOf());
    // Options are saved only when the label dialog answers 1, unlike the colour options in
    // OnVisualize.
    if (label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray()) == 1) label.saveOptions(KeyOf());
  }
  if (IsRevitHost()) AfxSetResourceHandle(m_moduleResources);
  UpdateData(FALSE);
}

void vxHzCalculationDlg::OnUpdateLabels() {
  CHzRodevuze* net = Net();
  if (!net || State() < 1) {
    Say(L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Reports beachten.");
    return;
  }
  if (IsRevitHost()) {
    // In this host the update writes attributes for the whole network, hence the question first;
    // any answer but Yes changes nothing.
    if (AfxMessageBox(ModuleTranslate(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?"),
                      MB_YESNO) == IDYES) {
      vxWaitCursor wait;
      CDrawingInteractionGuard guard(this);
      AfxSetResourceHandle(m_previousResources);
      net->writeAllBauteilAttributes(false, 0, 1);
      AfxSetResourceHandle(m_moduleResources);
    }
  } else {
    vxWaitCursor wait;
    CDrawingInteractionGuard guard(this);
    vxNetLabel& label = GetNetLabel();
    label.loadOptions(KeyOf());
    net->updateTextLayers();
    label.updateSectionLabels(net->getTeilstrecken());
    // Components are gathered across all installations, so the clean-up is given the whole network
    // and not only the part shown in the dialog.
    vxNetBauteilArray components;
    for (vxNetAnlage* a : net->getAnlagen()) components.Append(a->getBauteile());
    label.removeForeignLabels(components);
    if (Cad()) Cad()->updateDisplay();
  }
  UpdateData(FALSE);
}

// ---- closing

void vxHzCalculationDlg::OnOK() {
  // Stored before the hand-over is tried, so the view is remembered even when the hand-over is
  // refused and the dialog stays open.
  SaveWindowRect(this, KoordPrefix(), kKoordSuffix);
  if (Cad()) Cad()->storeIntVariable(ModuleNumber(), ViewStateKey(), m_listMode, 1);
  CWnd* focus = GetFocus();
  // Focus on the hand-over button counts as pressing it, so an OK that arrives while it has the
  // focus also starts the hand-over.
  if (m_adjustPressed || (focus && focus->GetDlgCtrlID() == static_cast<int>(IDC_HOST_FUNCTION))) {
    // The hand-over ends the dialog itself; a refusal keeps it open.
    runPipeAdjustment();
    return;
  }
  CDialog::OnOK();
}

void vxHzCalculationDlg::OnAdjustSizesButton() {
  m_adjustPressed = true;
  OnOK();
  // Cleared because the dialog may still be open after a refusal; the next plain OK would
  // otherwise start the hand-over again. CDialog::OnOK only ends the modal loop, so the object
  // still exists here.
  m_adjustPressed = false;
}

// Holds plain pointers to sections and pipes, so these must not be deleted while the dialog is
// open. A length of 0.0 records a pipe without a fixed length.
void vxHzCalculationDlg::TakeEditsAtOpen() {
  m_atOpen.clear();
  CHzRodevuze* net = Net();
  if (!net) return;
  for (vxNetTeilstrecke* s : net->getTeilstrecken()) {
    AtOpen before{s, s->getFixedNennweite(), {}};
    for (vxNetBauteil* c : s->getBauteile())
      if (c->isRohr()) before.lengths.emplace_back(c, c->hasFixedLength() ? c->getLength() : 0.0);
    m_atOpen.push_back(std::move(before));
  }
}

void vxHzCalculationDlg::RestoreEditsAtOpen() {
  for (const AtOpen& before : m_atOpen) {
    // Compares before writing, so only sections that were really edited are recalculated. A pipe
    // fixed at 2.5 on opening and changed to 3.0 gets 2.5 back, and its section is worked out
    // again; an untouched section is skipped.
    bool changed = before.section->getFixedNennweite() != before.fixedDn;
    if (changed) before.section->setFixedNennweite(before.fixedDn);
    for (const auto& [pipe, length] : before.lengths) {
      const double now = pipe->hasFixedLength() ? pipe->getLength() : 0.0;
      // Exact comparison is enough: an unedited length is the same stored value, not a recomputed
      // one.
      if (now == length) continue;
      pipe->setFixedLength(length);
      changed = true;
    }
    if (!changed) continue;
    // Flow comes first because the pressure loss depends on it.
    before.section->calculateFlow();
    before.section->calculatePressureLoss();
  }
}

// Stored section values are taken back first and the list edits after them, so the recalculation
// of edited sections has the last word. Window rectangle and view state are not saved on this way
// out.
void vxHzCalculationDlg::OnCancel() {
  {
    vxWaitCursor wait;
    if (CHzRodevuze* net = Net()) {
      for (vxNetAnlage* a : net->getAnlagen()) a->takeStoredSectionValues();
      // The sizes and lengths edited in the lists live at the sections and pipes, not in their
      // stored values: they are given back as they were when the dialog opened.
      RestoreEditsAtOpen();
    }
  }
  CDialog::OnCancel();
}

// True means the dialog is already ending and the caller should stop working with its lists. It
// ends directly, not through OnCancel, so the recorded edits are not put back.
bool vxHzCalculationDlg::EndForRecapture() {
  if (State() >= 1) return false;
  Say(L"Das Rodevuze muss aufgrund der Veränderung der Anbindung(en) neu erfasst werden!");
  EndDialog(IDCANCEL);
  return true;
}

// ---- 3D pipes

void vxHzCalculationDlg::chooseAdjustmentScope(CWnd* window, int& choice) {
  AskNetScope(window, CPoint(-1, -1), choice);
}

// Gives each component the same four leaves. Without insulation, or for something that is not a
// pipe, thickness and lambda are 0 and the name is "-"; a null component gives an empty text.
CString BuildInsulationText(const vxNetBauteil* component) {
  if (!component) return CString();
  CNode tree(L"INS");
  CNode* bt = tree.AddChild(L"BT");
  bt->AddLeaf(L"ID", component->getId());
  double thickness = 0.0, lambda = 0.0;
  CString name;
  const auto* pipe = dynamic_cast<const HzRohr*>(component);
  // The small threshold treats a thickness that is zero but for rounding as no insulation.
  if (pipe && pipe->getDaemmungDicke() > 1e-10) {
    thickness = pipe->getDaemmungDicke();
    lambda = pipe->getDaemmungLambda();
    pipe->getDaemmungText(name, false, false);
  }
  bt->AddLeaf(L"ISO_THICKNESS_M", thickness);
  bt->AddLeaf(L"ISO_LAMBDA_W/MK", lambda);
  bt->AddLeaf(L"ISO_NAME", name.IsEmpty() ? CString(L"-") : name);
  CString text;
  tree.WriteToString(text);
  return text;
}

CString BuildHzNetTreeText() {
  CHzRodevuze* net = Net();
  CNode tree(L"NET");
  if (!net) return CString();
  const vxNetTeilstreckeArray& sections = net->getTeilstrecken();
  // The visited marks live at the components and may be left from an earlier walk, so they are all
  // cleared before the first is tested.
  for (vxNetTeilstrecke* s : sections)
    for (vxNetBauteil* c : s->getBauteile()) c->setVisited(false);
  for (vxNetTeilstrecke* s : sections) {
    for (vxNetBauteil* c : s->getBauteile()) {
      // A component that lies in several sections is written once, under the first section that
      // reaches it.
      if (c->isVisited()) continue;
      c->setVisited(true);
      CNode* bt = tree.AddChild(L"BT");
      bt->AddLeaf(L"ID", c->getId());
      for (int k = 0; k < c->getAnschlussCount(); ++k) {
        vxNetAnschluss* connection = c->getAnschlussAt(k);
        if (!connection) continue;
        CNode* ans = bt->AddChild(L"ANS");
        AddPositionLeaf(*ans, connection->position.x, connection->position.y, connection->position.z);
        vxNetBauteil* other = connection->connected;
        // An open end is still written with its position, but has no partner, size or insulation
        // to report.
        if (!other) continue;
        ans->AddLeaf(L"CON_ID", other->getId());
        // The size comes from the connection, else from the joined component within this section,
        // else from the section. With 0 at the connection, 0 at the component and 25 at the
        // section, 25 is written.
        int dn = connection->nominalSize;
        if (dn < 1) {
          const int joined = other->getDruckverlustDaten(s).DN;
          dn = joined > 0 ? joined : s->getDruckverlustDaten().DN;
        }
        ans->AddLeaf(L"DN", dn);
        const auto* pipe = dynamic_cast<const HzRohr*>(other);
        if (pipe && pipe->getDaemmungDicke() > 1e-10) {
          ans->AddLeaf(L"ISO_THICKNESS_M", pipe->getDaemmungDicke());
          ans->AddLeaf(L"ISO_LAMBDA_W/MK", pipe->getDaemmungLambda());
          CString name;
          if (pipe->getDaemmungText(name, false, false) && !name.IsEmpty()) ans->AddLeaf(L"ISO_NAME", name);
        }
      }
    }
  }
  CString text;
  tree.WriteToString(text);
  return text;
}

// False means the dialog stays open: not calculated, not confirmed or host not supported. Once it
// has been closed the answer is true, even if nothing was selected or the hand-over itself failed.
bool vxHzCalculationDlg::runPipeAdjustment() {
  CHzRodevuze* net = Net();
  vxNetBauteilPool* pool = ModuleComponentPool();
  CADWrapper* cad = Cad();
  if (!net || !pool || !cad || State() < 2) {
    Say(L"Das Rodevuze ist nicht vollständig berechnet!");
    return false;
  }
  // In the first host entry i of first, sizes and fourth describes the same component; in the
  // second, first holds a single text with the whole network. The third list goes over empty in
  // both.
  CStringArray first, third, fourth;
  vxIntArray sizes;
  if (IsRevitHost()) {
    int part = -1;
    chooseAdjustmentScope(this, part);
    // A negative scope means that no choice was made. Both this and a refused confirmation come
    // before the dialog is closed, so the user returns to it.
    if (part < 0 || !ConfirmHostPipes(IDC_HOST_FUNCTION)) return false;
    // Hides the dialog so that the drawing is free for a selection. The object lives on until the
    // modal loop returns, so the work below can continue.
    CDialog::OnOK();
    // Empty means no filter, that is the whole network. This is why a partial scope with nothing
    // selected returns early below: going on would hand over everything.
    std::set<CString> chosen;
    if (part == 0) {
      CStringList layers;
      GetNetLayerList(layers);
      CStringArray handles;
      // The window selection answers false when it returned nothing: asked again or ended.
      for (;;) {
        if (SelectHzComponentsInWindow(handles, layers) && handles.GetSize() > 0) break;
        if (Say(L"Es wurden keine Bauteile ausgewählt. Wollen Sie Bauteile auswählen und redimensionieren?",
                MB_YESNO | MB_ICONQUESTION) != IDYES)
          break;
      }
      // A part of the network with nothing chosen hands over nothing.
      if (handles.GetSize() == 0) {
        Say(L"Es wurden keine Bauteile ausgewählt. Es wurden keine Nennweiten übergeben.");
        return true;
      }
      for (INT_PTR i = 0; i < handles.GetSize(); ++i) chosen.insert(handles[i]);
    }
    for (vxNetBauteil* c : pool->getBauteile()) {
      if (!c || (!chosen.empty() && chosen.count(c->getId()) == 0)) continue;
      vxNetTeilstrecke* section = c->getTeilstrecke();
      const int dn = section ? section->getDruckverlustDaten().DN : 0;
      // A component without a section or a size is left out before any list grows, which keeps the
      // lists in step.
      if (dn <= 0) continue;
      first.Add(c->getId());
      sizes.Add(dn);
      fourth.Add(BuildInsulationText(c));
    }
  } else if (IsArxHost()) {
    if (!ConfirmHostPipes(IDC_HOST_FUNCTION)) return false;
    // Built while the dialog is still open; only then is it closed.
    const CString text = BuildHzNetTreeText();
    CDialog::OnOK();
    first.Add(text);
  } else {
    ShowModuleMessageBox(L"This function is not supported with the current CAD-Component!", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // Declared outside the block so that the wait cursor is gone before a message appears.
  bool handed = false;
  {
    vxWaitCursor wait;
    handed = cad->updatePipes3d(first, sizes, third, fourth);
  }
  // Only a hand-over made puts the network out of date.
  if (handed)
    SetState(0);
  else
    Say(L"Die Nennweiten konnten nicht übergeben werden. Es wurde nichts geändert.");
  return true;
}

// The owner is the given window, else the host's main window, else none. The result is that of
// DoModal, IDOK or IDCANCEL when the dialog was closed in the usual way.
INT_PTR RunHzCalculationDialog(CWnd* parent) {
  CWnd* owner = parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr);
  vxHzCalculationDlg dialog(owner);
  return dialog.DoModal();
}
