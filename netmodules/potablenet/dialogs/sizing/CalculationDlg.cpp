// The calculation dialog: controls, initialisation, commands, layout and view states.
#include "dialogs/sizing/CalculationDlg.h"

#include <afx/ui/controls.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DialogIcons.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/NetLabel.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <cmath>

#include "ModuleText.h"
#include "demand/Spuelwege.h"
#include "demand/TemperaturCharts.h"
#include "dialogs/demand/ZirkWaitMessageBoxDlg.h"
#include "dialogs/AusstosszeitDlg.h"
#include "dialogs/DurchflussDialog.h"
#include "dialogs/HygieneStatusDlg.h"
#include "dialogs/UmgebungTemperaturDlg.h"
#include "dialogs/TsDialogs.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkAuslegung.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TwColorDataDlg.h"
#include "sizing/CalculationDriver.h"
#include "dialogs/sizing/ZirkParameterDlg.h"

namespace {

using D = vxTWZCalculationDlg;

// Both keys are appended to TwzModuleKey(), so the list mode is stored under
// "TW_CALCULATION_VIEWSTATE". Saving in OnOK and reading in OnInitDialog share these constants;
// changing one loses the settings users have stored.
const wchar_t* const kTwzKoordKey = L"_CALCULATION_KOORD";
const wchar_t* const kTwzViewStateKey = L"_CALCULATION_VIEWSTATE";
// Shown by the commands that need a captured network, that is TwzNetworkState() above 0, before
// they touch any network data.
const wchar_t* const kTwzNotCaptured = L"Das Netz muss vorher erfasst werden!";

// The three list groups: group box, grid, the controls of the search row (search button, field,
// maximise button) and the button column.
struct TwzListGroup {
  UINT box, grid, search, field, max;
  std::vector<UINT> column;
};
// Index 0 is the flow paths, 1 the sections, 2 the components, top to bottom in the dialog. The
// index is not checked, so callers must stay within 0 to 2. The table is built on the first call
// and lives until the program ends, so the returned reference can be kept.
const TwzListGroup& TwzGroup(int index) {
  // The order inside each button column is a contract: TwzBaseGroup takes entry 0 as the show
  // button and entry 1 as the edit button, and the constructor pairs the entries with
  // columnCaptions by position. New buttons belong at the end, with a caption at the same
  // position.
  static const TwzListGroup groups[3] = {
      {D::IDC_FW_GROUP,
       D::IDC_FW_GRID,
       D::IDC_FW_SEARCH,
       D::IDC_FW_FIELD,
       D::IDC_FW_MAX,
       {D::IDC_FW_SHOW, D::IDC_FW_EDIT}},
      {D::IDC_TS_GROUP,
       D::IDC_TS_GRID,
       D::IDC_TS_SEARCH,
       D::IDC_TS_FIELD,
       D::IDC_TS_MAX,
       {D::IDC_TS_SHOW, D::IDC_TS_EDIT, D::IDC_TS_EDIT_DRAWING, D::IDC_TS_SETTINGS, D::IDC_TS_FIX}},
      {D::IDC_BT_GROUP,
       D::IDC_BT_GRID,
       D::IDC_BT_SEARCH,
       D::IDC_BT_FIELD,
       D::IDC_BT_MAX,
       {D::IDC_BT_SHOW, D::IDC_BT_EDIT, D::IDC_BT_EDIT_DRAWING}},
  };
  return groups[index];
}
// Gives the five fixed controls first and the button column after them: 7 ids for the flow paths,
// 10 for the sections and 8 for the components.
std::vector<UINT> TwzGroupControls(int index) {
  const TwzListGroup& g = TwzGroup(index);
  std::vector<UINT> ids{g.box, g.grid, g.search, g.field, g.max};
  ids.insert(ids.end(), g.column.begin(), g.column.end());
  return ids;
}
// Translates a local group into the base class's record. The fields are filled by position, so the
// order here must follow the declaration of vxNetCalcListGroup. Each column needs at least two
// buttons, because c[0] and c[1] are read without a size check.
vxNetCalcListGroup TwzBaseGroup(int index, int mode) {
  const TwzListGroup& g = TwzGroup(index);
  const std::vector<UINT>& c = g.column;
  return {mode, g.box, g.grid, g.search, g.field, c[0], c[1], g.max, TwzGroupControls(index)};
}

// The base's shape: the template, the groups, the buttons with pictures with their tips (a title
// with a text under it, or a plain tip); no margin mark, the texts kept as they are at opening.
vxNetCalcDialogShape TwzShape() {
  vxNetCalcDialogShape shape{
      D::IDD,
      0,
      {TwzBaseGroup(0, D::kPathsOnly), TwzBaseGroup(1, D::kSectionsOnly), TwzBaseGroup(2, D::kComponentsOnly)},
      CalcResultPictures({D::IDC_RECHNEN, D::IDC_ERGEBNIS, D::IDC_REPORT, D::IDC_BESCHRIFTEN, D::IDC_AKTUALISIEREN,
                          D::IDC_VISUALISIERUNG}),
      {}};
  // The dialog's own pictures are added behind the common result pictures that CalcResultPictures
  // has already put into the shape.
  shape.pictures.insert(
      shape.pictures.end(),
      {
          // Its tip is set with the others (three lines).
          {D::IDC_UMGEBUNG, 26187, 0x0D00, L"Leitungs-Umgebung", nullptr},
          {D::IDC_SPITZE, 26185, 0x0D00, L"Gleichzeitigkeit",
           L"Hier können die Gleichzeitigkeiten \neditiert bzw. andere Gebäudetypen "
           L"eingestellt werden."},
          {D::IDC_ZAPFVORGANG, 26189, 0x0D00, L"Zapfvorgang",
           L"Hier kann der Zapfvorgang am gewählten Verbraucher visualisiert werden."},
          {D::IDC_HYGIENE, 26197, 0x0D00, L"Hygiene-Status", L"Der Hygiene-Status wird auf einen Blick visualisiert."},
          {D::IDC_AUSSTOSS, 26194, 0x0D00, L"Warmwasser-Ausstoßvorgang",
           L"Hier kann der WW-Ausstoßvorgang am gewählten Verbraucher visualisiert werden."},
          {D::IDC_ZIRK_SETTINGS, 26175, 0x0D00, L"Zirkulationseinstellungen",
           L"Hier können Randbedingungen der Zirkulations-\nDimensionierung geändert werden."},
          {D::IDC_TEMPERATUREN, 26177, 0x0D00, L"Fließwegtemperaturen anzeigen", nullptr},
          {D::IDC_FW_DATEN, 26192, 0x0F00, L"Fließwegdaten anzeigen", nullptr},
          {D::IDC_FW_SEARCH, 26160, 0x0D00, L"Fließweg suchen", nullptr},
          {D::IDC_TS_SEARCH, 26160, 0x0D00, L"Teilstrecke suchen", nullptr},
          {D::IDC_BT_SEARCH, 26160, 0x0D00, L"Bauteil suchen", nullptr},
          {D::IDC_FW_SHOW, 26161, 0x0D00, L"Fließweg anzeigen", nullptr},
          {D::IDC_TS_SHOW, 26161, 0x0D00, L"Teilstrecke anzeigen", nullptr},
          {D::IDC_BT_SHOW, 26161, 0x0D00, L"Bauteil anzeigen", nullptr},
          {D::IDC_FW_EDIT, 26163, 0x0D00, L"Verbraucher editieren", nullptr},
          {D::IDC_TS_EDIT, 26163, 0x0D00, L"Teilstreckendaten editieren", nullptr},
          {D::IDC_BT_EDIT, 26163, 0x0D00, L"Bauteildaten editieren", nullptr},
          {D::IDC_TS_EDIT_DRAWING, 26174, 0x0D00, L"Daten einer Teilstrecke in Zeichnung editieren", nullptr},
          {D::IDC_BT_EDIT_DRAWING, 26174, 0x0D00, L"Bauteildaten in Zeichnung editieren", nullptr},
          {D::IDC_FW_MAX, 26159, 0x0F00, L"Fließwegliste maximieren/minimieren", nullptr},
          {D::IDC_TS_MAX, 26159, 0x0F00,
           L"Teilstreckenliste\nmaximieren (zeigt alle Teilstrecken der gesamten Anlage)/"
           L"\nminimieren (zeigt alle Teilstrecken des aktuellen Fließwegs)",
           nullptr},
          {D::IDC_BT_MAX, 26159, 0x0F00,
           L"Bauteilliste\nmaximieren (zeigt alle Bauteile der gesamten Anlage)/\nminimieren "
           L"(zeigt alle Bauteile der aktuellen Teilstrecke)",
           nullptr},
          {D::IDC_TS_FIX, 26162, 0x0F00, L"Teilstrecken lösen/ festsetzen", nullptr},
          {D::IDC_TS_SETTINGS, 26195, 0x0F00, L"Teilstreckendaten global einstellen", nullptr},
      });
  shape.textsAtOpening = false;
  // A stored state without lists keeps the maximise buttons, so that the lists can be brought back.
  shape.togglesWithoutLists = true;
  return shape;
}

// The circulation value block and the controls shown only in circulation mode.
constexpr UINT kTwzCirculationValues[] = {D::IDC_MASSENSTROM,    D::IDC_DRUCKVERLUST, D::IDC_TEMPDIFF,
                                          D::IDC_TEMPERATUR,     D::IDC_MASSE_TEXT,   D::IDC_DRUCK_TEXT,
                                          D::IDC_TEMPDIFF_TEXT,  D::IDC_TEMP_TEXT,    D::IDC_TEMP_LABEL,
                                          D::IDC_TEMPDIFF_LABEL, D::IDC_MASSE_LABEL,  D::IDC_DRUCK_LABEL};
// The common buttons of the right-hand column, top to bottom.
constexpr UINT kTwzRightColumn[] = {D::IDC_RECHNEN,       D::IDC_ERGEBNIS,       D::IDC_REPORT, D::IDC_BESCHRIFTEN,
                                    D::IDC_AKTUALISIEREN, D::IDC_VISUALISIERUNG, D::IDC_3D};
// The buttons along the bottom.
constexpr UINT kTwzBottomRow[] = {IDOK, IDCANCEL, D::IDC_HELP_BTN};

// Can be null when the module has no settings. The two helpers below cover that case with state 0,
// which the commands treat as not captured, and with DIN 1988-300 as the standard.
C1988Config* TwzSettings() { return GetModuleSettings(); }
int TwzNetworkState() { return TwzSettings() ? TwzSettings()->networkState : 0; }
int TwzStandard() { return TwzSettings() ? TwzSettings()->calculationStandard : kStdDin1988_300; }
CADWrapper* TwzCad() { return CadInterface::Get(); }
// Without a CAD interface there is no parent window, and the host kind becomes None, so that both
// IsRevitHost and IsAutoCadHost answer false.
CWnd* TwzCadMain() { return TwzCad() ? TwzCad()->getMainWindow() : nullptr; }
HostKind TwzHostKind() { return TwzCad() ? TwzCad()->getHostKind() : HostKind::None; }
CString TwzModuleKey() { return L"TW"; }

}  // namespace

// Besides the button and combo notifications, the map takes WM_TWZ_REBUILD, through which a
// rebuild of the whole dialog can be requested by a window message.
BEGIN_MESSAGE_MAP(vxTWZCalculationDlg, vxNetCalculationDlg)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_HELP_BTN, &vxTWZCalculationDlg::OnHelpButton)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_RECHNEN, &vxTWZCalculationDlg::OnRechnen)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_ERGEBNIS, &vxTWZCalculationDlg::OnErgebnis)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_REPORT, &vxTWZCalculationDlg::OnReport)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_BESCHRIFTEN, &vxTWZCalculationDlg::OnBeschriften)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_VISUALISIERUNG, &vxTWZCalculationDlg::OnColorDisplay)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_AKTUALISIEREN, &vxTWZCalculationDlg::OnAktualisieren)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_ZAPFVORGANG, &vxTWZCalculationDlg::OnZapfvorgang)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_SPITZE, &vxTWZCalculationDlg::OnSpitze)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_AUSSTOSS, &vxTWZCalculationDlg::OnAusstoss)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_HYGIENE, &vxTWZCalculationDlg::OnHygiene)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_UMGEBUNG, &vxTWZCalculationDlg::OnUmgebung)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_TS_EDIT, &vxTWZCalculationDlg::OnTsEdit)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_TS_EDIT_DRAWING, &vxTWZCalculationDlg::OnTsEditDrawing)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_TS_SETTINGS, &vxTWZCalculationDlg::OnTsSettings)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_ZIRK_SETTINGS, &vxTWZCalculationDlg::OnZirkSettings)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_FW_DATEN, &vxTWZCalculationDlg::OnFliesswegDaten)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_SIMULATION, &vxTWZCalculationDlg::OnSimulation)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_TEMPERATUREN, &vxTWZCalculationDlg::OnTemperaturen)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_DESINFEKTION, &vxTWZCalculationDlg::OnDesinfektion)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_ZENTRAL, &vxTWZCalculationDlg::OnZentralbauteil)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_3D, &vxTWZCalculationDlg::On3d)
ON_CBN_SELCHANGE(vxTWZCalculationDlg::IDC_ANLAGE, &vxTWZCalculationDlg::OnAnlageChange)
ON_CBN_SELCHANGE(vxTWZCalculationDlg::IDC_STUFE, &vxTWZCalculationDlg::OnStufeChange)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_FW_SHOW, &vxTWZCalculationDlg::OnShowFliessweg)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_TS_SHOW, &vxTWZCalculationDlg::OnShowTeilstrecke)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_FW_EDIT, &vxTWZCalculationDlg::OnEditFliessweg)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_BT_EDIT, &vxTWZCalculationDlg::OnEditBauteil)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_BT_EDIT_DRAWING, &vxTWZCalculationDlg::OnEditBauteilInDrawing)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_FW_MAX, &vxTWZCalculationDlg::OnMaxFliesswege)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_TS_MAX, &vxTWZCalculationDlg::OnMaxTeilstrecken)
ON_BN_CLICKED(vxTWZCalculationDlg::IDC_BT_MAX, &vxTWZCalculationDlg::OnMaxBauteile)
ON_MESSAGE(WM_TWZ_REBUILD, &vxTWZCalculationDlg::OnRebuild)
END_MESSAGE_MAP()

vxTWZCalculationDlg::vxTWZCalculationDlg(CWnd* parent) : vxNetCalculationDlg(TwzShape(), parent) {
  // Lists on the left, one above the other; common buttons on the right; OK, Cancel, Help below.
  constexpr int w = 560, h = 372;
  // Template coordinates: the lists span 7 to 440 and the right-hand column 448 to 553, which
  // leaves a margin of 7 at the total width of 560. ArrangeControls tells the two areas apart by
  // the right edge of the first group, so right-hand controls must start at or beyond lr.
  constexpr int lx = 7, lr = 440, rx = 448, rw = 105;
  // The thick frame makes the window resizable, and ArrangeControls spreads the extra space over
  // the lists.
  CDialogTemplate t(IDD, L"Berechnung", w, h, WS_THICKFRAME);
  t.LText(IDC_ANLAGEN_TEXT, L"Trinkwasser-/ Zirkulationsanlagen", CRect(lx, 4, 200, 12))
      .ComboBox(IDC_ANLAGE, CRect(lx, 13, 200, 80))
      .PushButton(IDC_ZENTRAL, L"...", CRect(202, 13, 216, 25))
      .LText(IDC_STUFE_TEXT, L"abgesenkte Temperatur", CRect(222, 4, 320, 12))
      .ComboBox(IDC_STUFE, CRect(222, 13, 320, 80))
      .LText(IDC_MASSE_TEXT, L"max. Förderstrom:", CRect(324, 2, 390, 10))
      .EditText(IDC_MASSENSTROM, CRect(392, 1, 426, 10), ES_READONLY)
      .LText(IDC_MASSE_LABEL, L"kg/h", CRect(428, 2, 446, 10))
      .LText(IDC_DRUCK_TEXT, L"max. Druckverlust:", CRect(324, 11, 390, 19))
      .EditText(IDC_DRUCKVERLUST, CRect(392, 10, 426, 19), ES_READONLY)
      .LText(IDC_DRUCK_LABEL, L"mbar", CRect(428, 11, 446, 19))
      .LText(IDC_TEMP_TEXT, L"", CRect(324, 20, 390, 28))
      .EditText(IDC_TEMPERATUR, CRect(392, 19, 426, 28), ES_READONLY)
      .LText(IDC_TEMP_LABEL, L"°C", CRect(428, 20, 446, 28))
      .LText(IDC_TEMPDIFF_TEXT, L"", CRect(448, 2, 470, 10))
      .EditText(IDC_TEMPDIFF, CRect(472, 1, 506, 10), ES_READONLY)
      .LText(IDC_TEMPDIFF_LABEL, L"K", CRect(508, 2, 526, 10));
  // The list groups.
  const struct {
    // Each group is 100 high and starts 102 below the previous one. ArrangeControls measures this
    // gap of 2 from the template and keeps it when the groups grow.
    UINT box;
    const wchar_t* caption;
    int top, bottom;
  } boxes[3] = {{IDC_FW_GROUP, L"Fließwege", 30, 130},
                {IDC_TS_GROUP, L"Teilstrecken", 132, 232},
                {IDC_BT_GROUP, L"Bauteile", 234, 334}};
  // Captions by group and by position in the group's button column. The null entries fill up the
  // shorter columns and are not read, because the loop below stops at column.size(). The empty
  // captions belong to buttons that get a picture in TwzShape.
  const wchar_t* columnCaptions[3][5] = {{L"Zeigen", L"Editieren...", nullptr, nullptr, nullptr},
                                         {L"Zeigen", L"Editieren...", L"Editieren <", L"", L""},
                                         {L"Zeigen", L"Editieren...", L"Editieren <", nullptr, nullptr}};
  for (int g = 0; g < 3; ++g) {
    const TwzListGroup& group = TwzGroup(g);
    const int top = boxes[g].top, bottom = boxes[g].bottom;
    // The search row sits 9 below the top of the group. In the template the grid is just a
    // bordered static text with the grid's id, which reserves the rectangle for it.
    t.GroupBox(group.box, boxes[g].caption, CRect(lx, top, lr, bottom))
        .PushButton(group.search, L"Suchen", CRect(lx + 4, top + 9, lx + 44, top + 21))
        .EditText(group.field, CRect(lx + 45, top + 9, lr - 60, top + 21))
        .PushButton(group.max, L"", CRect(lr - 58, top + 9, lr - 46, top + 21))
        .LText(group.grid, L"", CRect(lx + 4, top + 23, lr - 46, bottom - 4), WS_BORDER);
    for (size_t i = 0; i < group.column.size(); ++i) {
      // Buttons are 12 high at a pitch of 14. The longest column, the five buttons of the
      // sections, starts at 132 + 23 = 155 and ends at 155 + 4 * 14 + 12 = 223, inside the group's
      // bottom at 232. A sixth button would reach 237 and leave the box.
      const int y = top + 23 + static_cast<int>(i) * 14;
      t.PushButton(group.column[i], columnCaptions[g][i], CRect(lr - 44, y, lr - 4, y + 12));
    }
  }
  for (size_t i = 0; i < std::size(kTwzRightColumn); ++i) {
    // Paired by position with kTwzRightColumn, so both arrays must be changed together. The last
    // caption is replaced by UpdateModeTexts according to the host.
    static const wchar_t* const captions[] = {
        L"Rechnen",         L"Ergebnis...",       L"Report...",          L"Beschriften...",
        L"Aktualisieren <", L"Visualisierung...", L"Nennweiten anpassen"};
    // Seven buttons at a pitch of 16 end at 30 + 6 * 16 + 14 = 140, just above the hygiene group
    // at 144. Another common button would overlap that group.
    const int y = 30 + static_cast<int>(i) * 16;
    t.PushButton(kTwzRightColumn[i], captions[i], CRect(rx, y, rx + rw, y + 14));
  }
  // Mode-specific buttons below the common ones.
  t.GroupBox(IDC_HYGIENE_GROUP, L"Hygiene-Funktionen", CRect(rx, 144, rx + rw, 240))
      .PushButton(IDC_SPITZE, L"Spitzendurchfluss...", CRect(rx + 4, 154, rx + rw - 4, 168))
      .PushButton(IDC_ZAPFVORGANG, L"Zapfvorgang", CRect(rx + 4, 170, rx + rw - 4, 184))
      .PushButton(IDC_AUSSTOSS, L"Ausstoßvorgang", CRect(rx + 4, 186, rx + rw - 4, 200))
      .PushButton(IDC_HYGIENE, L"Hygiene-Status", CRect(rx + 4, 202, rx + rw - 4, 216))
      .PushButton(IDC_UMGEBUNG, L"Umgebung", CRect(rx + 4, 218, rx + rw - 4, 232))
      .PushButton(IDC_ZIRK_SETTINGS, L"Einstellungen...", CRect(rx, 244, rx + rw, 258))
      .AutoCheckBox(IDC_SIMULATION, L"Simulationsmodus", CRect(rx, 260, rx + rw, 270))
      .PushButton(IDC_FW_DATEN, L"", CRect(rx, 272, rx + 20, 286))
      .PushButton(IDC_TEMPERATUREN, L"Temperaturen...", CRect(rx + 22, 272, rx + rw, 286))
      .AutoCheckBox(IDC_DESINFEKTION, L"Ansicht \"thermische Desinfektion\"", CRect(rx, 289, rx + rw, 309),
                    BS_MULTILINE);
  // Paired by position with kTwzBottomRow.
  const wchar_t* const bottom[] = {L"Ok", L"Abbrechen", L"Hilfe"};
  for (size_t i = 0; i < std::size(kTwzBottomRow); ++i) {
    // Gives 336, 392 and 448: OK and Cancel stand below the list area, while Help lines up with
    // the right-hand column. ArrangeControls has to move the row separately because of this.
    const int x = rx - 2 * 56 + static_cast<int>(i) * 56;
    if (kTwzBottomRow[i] == IDOK)
      t.DefPushButton(IDOK, bottom[i], CRect(x, h - 20, x + 52, h - 6));
    else
      t.PushButton(kTwzBottomRow[i], bottom[i], CRect(x, h - 20, x + 52, h - 6));
  }
  // Handed over last, when the template holds every control, because the window is created from it
  // later in DoModal.
  SetTemplate(t);
}

vxTWZCalculationDlg::~vxTWZCalculationDlg() = default;

// The host kinds stand for the program around the module: Families is Revit, Editor is AutoCAD.
// With neither, both questions are answered with false.
bool vxTWZCalculationDlg::IsRevitHost() const { return TwzHostKind() == HostKind::Families; }
bool vxTWZCalculationDlg::IsAutoCadHost() const { return TwzHostKind() == HostKind::Editor; }

// The mode is not stored but follows from the runtime type of the current installation, so it
// changes as soon as m_anlage does. Null counts as potable water mode. The static_casts to
// vxZirkAnlage in this class rely on this test having been made first.
bool vxTWZCalculationDlg::isCirculationMode() const { return dynamic_cast<vxZirkAnlage*>(m_anlage) != nullptr; }

// The disinfection view is a module-wide flag that OnInitDialog switches off and the check box
// changes. It is therefore saved before the modal loop and put back afterwards, whether the dialog
// ended with OK or Cancel.
INT_PTR vxTWZCalculationDlg::DoModal() {
  m_savedDesinfektionView = IsZirkDesinfektionView();
  const INT_PTR result = vxNetCalculationDlg::DoModal();
  SetZirkDesinfektionView(m_savedDesinfektionView);
  return result;
}

// Runs in both directions. On saving, the two check boxes go into the members and the disinfection
// view flag is set. On loading, the circulation value block is also filled for the current
// installation, stage and view, which is why so many commands end with UpdateData(FALSE).
void vxTWZCalculationDlg::DoDataExchange(CDataExchange* pDX) {
  vxNetCalculationDlg::DoDataExchange(pDX);
  // DDX_Check needs an int reference, so the member is passed through a local copy.
  int desinfektion = m_desinfektion;
  DDX_Check(pDX, IDC_DESINFEKTION, desinfektion);
  m_desinfektion = desinfektion;
  // Set when reading the controls, so that code asking IsZirkDesinfektionView() sees the new
  // choice right after UpdateData(TRUE).
  if (pDX->m_bSaveAndValidate) SetZirkDesinfektionView(m_desinfektion != 0);
  int simulation = m_simulation;
  DDX_Check(pDX, IDC_SIMULATION, simulation);
  m_simulation = simulation;
  // The values below are display only. They are not read back, and without a circulation
  // installation there is nothing to show.
  if (pDX->m_bSaveAndValidate || !isCirculationMode() || !m_anlage) return;
  auto* zirk = static_cast<vxZirkAnlage*>(m_anlage);
  const bool dis = m_desinfektion != 0;
  // Each row ties a field and its unit label to a value in the base unit and the user's unit
  // setting. Number and label are both produced from the same setting, so they cannot disagree
  // after a change of units.
  const struct {
    UINT id, label;
    double value;
    vxUnitSetting* unit;
  } values[] = {
      {IDC_MASSENSTROM, IDC_MASSE_LABEL, GetZirkAnlageMassenstrom(zirk, m_stage, dis), usMassenstrom_kgs()},
      {IDC_DRUCKVERLUST, IDC_DRUCK_LABEL, GetZirkMaxDruckverlust(zirk, m_stage, dis), usDruckVerlust_Pa()},
      {IDC_TEMPERATUR, IDC_TEMP_LABEL, GetZirkVorlauftemperatur(zirk, m_stage, dis), usTemperatur_K()},
      {IDC_TEMPDIFF, IDC_TEMPDIFF_LABEL, std::fabs(GetZirkTemperaturdifferenz(zirk, m_stage, dis)),
       usTemperaturDifferenz_K()},
  };
  for (const auto& v : values) {
    SetDlgItemText(v.id, vxUnits::base2TargetString(v.value, v.unit));
    SetDlgItemText(v.label, vxUnits::getUnitLabel(v.unit));
  }
}

// The tips the pictures do not give: the simulation box's and the three lines of the surroundings.
void vxTWZCalculationDlg::SetupToolTips() {
  SetTooltip(IDC_SIMULATION,
             ::Translate(L"Simulationsmodus") + L"\n" +
                 ::Translate(L"Im Simulationsmodus wird bei dem aktuell ausgelegten/ festgesetzten Zirkulationsnetz, "
                             L"die Dimension,\nPumpeneinstellung und ggf. Ventileinstellung festgehalten.\nAuf "
                             L"dieser Datenbasis werden die sich einstellenden Massenströme und Temperaturen "
                             L"analysiert"));
  SetTooltip(IDC_UMGEBUNG, ::Translate(L"Leitungs-Umgebung") + L"\n" +
                               ::Translate(L"Hier können Dämmung und \nUmgebungstemperatur verändert werden.") + L"\n" +
                               ::Translate(L"Hier können zeitliche Temperaturänderungen\nim ruhenden Netz betrachtet "
                                           L"werden."));
}

// The order matters: the base creates the controls first, the template rectangles are measured
// before the stored window size is applied, and the installation is chosen before the columns,
// texts and stages that depend on its type are built.
BOOL vxTWZCalculationDlg::OnInitDialog() {
  vxNetCalculationDlg::OnInitDialog();
  LoadModuleDialogIcons(this);
  SetupToolTips();
  ShowWindows({IDC_ZAPFVORGANG, IDC_HYGIENE}, SW_SHOW);
  EnableWindows({IDC_ZAPFVORGANG}, !IsRevitHost());
  // Each opening starts with normal operation. The member and the module-wide flag are reset
  // together, because UpdateData(FALSE) sets the check box but does not touch the flag.
  m_desinfektion = FALSE;
  SetZirkDesinfektionView(false);
  m_simulation = TwzSettings() && TwzSettings()->circulationSimulation ? TRUE : FALSE;
  UpdateData(FALSE);

  // The template's rectangles, for the layout; the window size is the minimum (the base's).
  CRect client;
  GetClientRect(&client);
  // ArrangeControls computes every shift against this size and against the rectangles below. Both
  // must therefore be taken while the window still has its template size, before
  // RestoreWindowRect.
  m_minClient = client.Size();
  m_templateRects.clear();
  // Walks all child windows. Their rectangles come in screen coordinates and are converted to
  // client coordinates, which MoveWindow expects for child windows.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect r;
    child->GetWindowRect(&r);
    ScreenToClient(&r);
    m_templateRects.emplace_back(static_cast<UINT>(child->GetDlgCtrlID()), r);
  }
  RestoreWindowRect(this, TwzModuleKey(), kTwzKoordKey);

  int state = 0;
  // A return value of 0 is treated as no stored value, and the state falls back to all lists.
  if (TwzCad() && TwzCad()->getIntVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                           TwzModuleKey() + kTwzViewStateKey, state, 1) == 0)
    state = 0;
  // A stored state outside 0 to 4 is not one of the dialog's: it opens with all lists.
  m_listMode = state >= kAllLists && state <= kComponentsOnly ? state : kAllLists;

  // The first installation and its first flow path become current. A captured network without
  // installations gives null for both, and the dialog then opens in potable water mode with no
  // selection.
  if (vxNetContainer* net = GetNetContainer(); net && TwzNetworkState() > 0) {
    m_anlage = net->getAnlagen().GetSize() > 0 ? net->getAnlagen()[0] : nullptr;
    SetCurrentAnlage(m_anlage);
    FillAnlagenCombo();
    m_fliessweg = m_anlage && m_anlage->getFliesswege().GetSize() > 0 ? m_anlage->getFliesswege()[0] : nullptr;
  }
  RebuildDialog();
  ApplyListMode();
  ShowSelection(m_anlage, nullptr, nullptr, nullptr);
  return TRUE;
}

// The stage choice is offered for installations with lowered operation data, and not in simulation
// mode. In all other cases the combo and its caption are hidden and the list is left as it was.
void vxTWZCalculationDlg::FillStufeCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STUFE));
  const bool stages = m_anlage && m_anlage->hasUfcData() && !m_simulation;
  ShowWindows({IDC_STUFE, IDC_STUFE_TEXT}, stages ? SW_SHOW : SW_HIDE);
  if (!combo || !stages) return;
  combo->ResetContent();
  // The item data carries the stage number, which OnStufeChange reads back. The entries are added
  // in the order 0, 1, 2, so the stage also serves as the list index for SetCurSel below.
  combo->SetItemData(combo->AddString(::Translate(L"Auslegungsfall")), 0);
  combo->SetItemData(combo->AddString(::Translate(L"Stufe 1")), 1);
  // A second stage when the installation's lowered operation has one.
  bool second = false;
  double temperature = 0.0, spread = 0.0;
  // Only the flag second is used here; temperature and spread are just receivers the call
  // requires. A potable water installation fails the cast and keeps second at false.
  if (auto* zirk = dynamic_cast<vxZirkAnlage*>(m_anlage)) zirk->getUfcOptionSet(2, second, temperature, spread);
  if (second) combo->SetItemData(combo->AddString(::Translate(L"Stufe 2")), 2);
  // The stage may come from another installation. With stage 2 still set and just two entries in
  // the list, 2 >= 2 holds and the design case is selected again.
  if (m_stage >= combo->GetCount()) m_stage = 0;
  combo->SetCurSel(m_stage);
}

// Rebuilds everything that depends on the mode: grid columns, visibility, layout, texts and
// stages. The rows are not filled here, so callers follow it with RefreshAll or ShowSelection.
void vxTWZCalculationDlg::RebuildDialog() {
  FillFliesswegColumns();
  FillTeilstreckenColumns();
  FillBauteilColumns();
  // The settings decide, not the check box, so the box is corrected here if the two differ.
  m_simulation = TwzSettings() && TwzSettings()->circulationSimulation ? TRUE : FALSE;
  CheckDlgButton(IDC_SIMULATION, m_simulation ? BST_CHECKED : BST_UNCHECKED);
  ArrangeControls();
  UpdateModeTexts();
  FillStufeCombo();
}

void vxTWZCalculationDlg::UpdateModeTexts() {
  const bool circulation = isCirculationMode();
  // The box needs both circulation mode and a module profile with thermal disinfection.
  // ArrangeControls just hides it, so this is the place where it becomes visible.
  ShowWindows({IDC_DESINFEKTION}, circulation && GetModuleProfile().thermalDisinfection ? SW_SHOW : SW_HIDE);
  // The same button has a different caption in Revit, where it adapts the nominal sizes, than in
  // the other hosts, where it generates 3D pipes.
  SetDlgItemText(IDC_3D, IsRevitHost() ? ::Translate(L"Nennweiten anpassen") : ::Translate(L"3D-Leitungen generieren"));
  if (circulation) {
    SetDlgItemText(IDC_TEMPDIFF_TEXT, GetFormelzeichen(6, nullptr, 2, false));
    SetDlgItemText(IDC_DRUCK_TEXT, ::Translate(L"max. Druckverlust:"));
    SetDlgItemText(IDC_MASSE_TEXT, ::Translate(L"max. Förderstrom:"));
  }
  UpdateTitle();
}

// Puts the standard's name behind the module title in potable water mode. In circulation mode it
// is "Zirkulation" with the simulation or sizing mark, so this has to run again whenever
// m_simulation or the installation changes.
void vxTWZCalculationDlg::UpdateTitle() {
  CString title = GetModuleTitle() + L" - ";
  if (!isCirculationMode()) {
    title += GetNormName(TwzStandard());
  } else {
    title += ::Translate(L"Zirkulation") + L" " +
             (m_simulation ? ::Translate(L"<Simulationsmodus>") : ::Translate(L"<Dimensionierungsmodus>"));
    const auto* zirk = static_cast<vxZirkAnlage*>(m_anlage);
    // The caption of the temperature field follows the pipe type: text 2 for hot water
    // circulation, text 1 otherwise. It is set here because it depends on the same installation as
    // the title.
    SetDlgItemText(IDC_TEMP_TEXT,
                   GetLeitungstypText(zirk->isWarmwasserZirkulation() ? 2 : 1) + L"-" + ::Translate(L"Temperatur:"));
  }
  SetWindowText(title);
}

// Severity 1 colours the button red, 2 orange, and any other value, including a missing network,
// removes the colour. The button is invalidated so that it is repainted with the new colour.
void vxTWZCalculationDlg::MarkReportButton() {
  vxNetContainer* net = GetNetContainer();
  const int severity = net ? net->getReports().getSeverity() : 0;
  m_reportColor = severity == 1 ? kReportRed : severity == 2 ? kReportOrange : 0;
  if (CWnd* button = GetDlgItem(IDC_REPORT)) button->Invalidate();
}

// Refills the rows, the installation combo and the value block. With wait set, nothing happens
// without an installation; without it, the refresh runs in that case too, so that outdated rows do
// not stay in the lists.
void vxTWZCalculationDlg::RefreshAll(bool wait) {
  if (wait && !m_anlage) return;
  if (wait) BeginWaitCursor();
  FillLists();
  RedrawLists();
  FillAnlagenCombo();
  UpdateData(FALSE);
  if (wait) EndWaitCursor();
}

// Columns first, then rows, because the rows are filled into the columns of the current mode.
// Neither message parameter is used.
LRESULT vxTWZCalculationDlg::OnRebuild(WPARAM, LPARAM) {
  RebuildDialog();
  RefreshAll(false);
  return 0;
}

// ---- commands

void vxTWZCalculationDlg::OnHelpButton() {
  if (!TwzCad()) return;
  int topic = isCirculationMode() ? 0x21A60000 : 0x21A50000;
  // The hosts other than Revit use a block of topics that lies lower by a fixed distance:
  // circulation becomes 0x21A60000 - 0x01F40000 = 0x1FB20000, potable water 0x1FB10000.
  if (!IsRevitHost()) topic -= 0x01F40000;
  TwzCad()->openHelpTopic(topic);
}

// The central calculation command, also called by the section dialogs and by the simulation switch
// after a change. Without a captured network it skips the calculation but still refreshes the
// display.
void vxTWZCalculationDlg::OnRechnen() {
  if (!UpdateData(TRUE)) return;
  vxNetContainer* net = GetNetContainer();
  if (net && TwzNetworkState() > 0) {
    if (!isCirculationMode()) {
      // A network state above 0 implies that the settings exist, so they are used here without a
      // null test. The state is lowered before the run, so the potable water calculation starts
      // from state 1 even when the network had got further.
      TwzSettings()->lowerNetworkState(1);
      net->runCalculation();
    } else if (TwzNetworkState() < 2) {
      net->runCalculation();
    } else {
      CalculateZirkulation();
    }
    // Runs after each of the three routes. The reports are sorted before they are passed to the
    // CAD side, so that the list there shows the sorted order.
    DetermineMaterials();
    net->getReports().sortReports();
    if (TwzCad()) TwzCad()->updateReportList(CADWrapper::MODULE_TRINKWASSER, kCalculationReports, &net->getReports());
  }
  // The current selection is passed on unchanged, so the user stays on the same flow path, section
  // and component after the calculation.
  ShowSelection(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  RefreshAll(false);
}

void vxTWZCalculationDlg::OnErgebnis() {
  if (!m_anlage) return;
  // The summary belongs to the chosen stage. If it has no lines, the reports are opened instead,
  // since they can tell why there is no result; the message appears only when both are empty.
  CStringArray& lines = m_anlage->getSummaryLines(m_stage);
  vxNetContainer* net = GetNetContainer();
  if (lines.GetSize() > 0)
    ShowResultLines(lines, this, m_anlage->getDisplayName());
  else if (net && net->getReports().GetSize() > 0)
    OnReport();
  else
    Say(L"Kein Ergebnis verfügbar!");
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnBeschriften() {
  vxNetContainer* net = GetNetContainer();
  if (!net || TwzNetworkState() <= 0) {
    Say(kTwzNotCaptured);
    return;
  }
  {
    // The inner block limits the guard's life to the work in the drawing, so it has ended before
    // the dialog's fields are updated.
    CDrawingInteractionGuard guard(this);
    vxNetLabel& label = GetNetLabel();
    label.loadOptions(TwzModuleKey());
    // Both arrays are passed empty. The label options are stored only if the dialog returns 1, so
    // other ways of closing it leave the stored options unchanged.
    if (label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray()) == 1) label.saveOptions(TwzModuleKey());
  }
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnColorDisplay() {
  vxNetContainer* net = GetNetContainer();
  if (!net || TwzNetworkState() <= 0) {
    Say(kTwzNotCaptured);
    return;
  }
  {
    CDrawingInteractionGuard guard(this);
    CModuleResourceScope scope;
    vxDisplayColor& display = GetDisplayColor();
    display.loadOptions(TwzModuleKey());
    // The kind and the installation must be set before initColorData(). The installation comes
    // from the network container here, not from m_anlage.
    display.netKind = isCirculationMode() ? L"Z" : L"";
    display.installation =
        isCirculationMode() ? static_cast<vxNetAnlage*>(net->getCurrentZirkAnlage()) : net->getCurrentAnlage();
    display.initColorData();
    bool shown = false;
    // After each OK the colours are applied and the dialog opens again, so that several displays
    // can be tried in turn. Any other way of closing it ends the loop.
    for (;;) {
      vxTwColorDataDlg dialog(TwzCadMain());
      if (dialog.DoModal() != IDOK) break;
      display.applyColors();
      shown = true;
    }
    // The original colours are restored when at least one display was applied and the user asked
    // for it. If the first dialog was cancelled, no transaction is opened.
    if (shown && display.resetColors) {
      CProjectTransaction transaction(kTransactionCommit, true);
      net->restoreAllColors();
    }
    display.saveOptions(TwzModuleKey());
  }
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnAktualisieren() {
  vxNetContainer* net = GetNetContainer();
  if (!net || TwzNetworkState() <= 0) {
    Say(L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Reports beachten.");
    return;
  }
  BeginWaitCursor();
  {
    CDrawingInteractionGuard guard(this);
    // In Revit the labels are attributes of the model and are rewritten in one go after a
    // question, since it can take minutes. In the other hosts the label texts in the drawing are
    // updated one kind at a time.
    if (IsRevitHost()) {
      if (Say(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?",
              MB_YESNO | MB_ICONQUESTION) == IDYES)
        net->writeAllLabelAttributes(false, 0, 0);
    } else {
      vxNetLabel& label = GetNetLabel();
      // The label options have to be loaded before the updates below, which work with the same
      // label object.
      label.loadOptions(TwzModuleKey());
      RefreshTextLayerGruppe();
      // Potable water and circulation sections are kept in separate arrays, so both need their own
      // call, whichever mode the dialog is in.
      label.updateSectionLabels(net->getTeilstrecken());
      label.updateSectionLabels(net->getZirkTeilstrecken());
      if (vxNetBauteilPool* pool = ModuleComponentPool()) label.removeForeignLabels(pool->getBauteile());
      label.updateBauteilLabels(net->getRegler());
      if (TwzCad()) TwzCad()->updateDisplay();
    }
  }
  EndWaitCursor();
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnZapfvorgang() {
  if (isCirculationMode()) return;
  if (!UpdateData(TRUE)) return;
  // OnInitDialog disables the button only in Revit. With any other host that is not AutoCAD the
  // button can still be pressed and ends in the message.
  if (TwzHostKind() == HostKind::Editor)
    ShowSpuelweg(this);
  else
    Say(L"Diese Funktion wird nicht unterstützt.");
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnZirkSettings() {
  auto* zirk = dynamic_cast<vxZirkAnlage*>(m_anlage);
  if (!isCirculationMode() || !zirk) return;
  RunZirkParameterDialog(this, *zirk);
  // The parameters can affect the captions and the title, so these are set again before the values
  // are reloaded.
  UpdateModeTexts();
  UpdateData(FALSE);
}

// OK in the section dialog leads straight into OnRechnen, so that the results match the edited
// data; OnRechnen also refreshes the lists. Anything else leaves the results as they are. The two
// commands below work the same way.
void vxTWZCalculationDlg::OnTsEdit() {
  if (!UpdateData(TRUE) || !m_teilstrecke) return;
  if (RunTsEditDialog(this, m_teilstrecke) == IDOK) OnRechnen();
}

void vxTWZCalculationDlg::OnTsEditDrawing() {
  if (!UpdateData(TRUE)) return;
  if (RunTsEditDialogByPick(this) == IDOK) OnRechnen();
}

void vxTWZCalculationDlg::OnTsSettings() {
  if (!UpdateData(TRUE)) return;
  if (RunTsEinstDialog(this) == IDOK) OnRechnen();
}

void vxTWZCalculationDlg::OnAusstoss() {
  if (!UpdateData(TRUE)) return;
  StartAusstosszeit(this);
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnSpitze() {
  if (!UpdateData(TRUE)) return;
  // The section may be null when nothing is selected, and so may the start component without an
  // installation.
  RunDurchflussDialog(this, m_teilstrecke, m_anlage ? m_anlage->getStartBauteil() : nullptr);
  RefreshAll(false);
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnUmgebung() {
  if (!UpdateData(TRUE)) return;
  RunMainUmgebungDialog(this, true);
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnHygiene() {
  if (!UpdateData(TRUE)) return;
  RunHygieneStatusDialog(this);
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnFliesswegDaten() {
  if (!UpdateData(TRUE) || !isCirculationMode() || !m_anlage) return;
  CADWrapper* cad = CadInterface::Get();
  // The parent is the CAD main window, not this dialog.
  CZirkdatenDlg dialog(cad ? cad->getMainWindow() : nullptr);
  dialog.installation = static_cast<vxZirkAnlage*>(m_anlage);
  dialog.title = ::Translate(L"Fließwegdaten");
  // The chart opens with the same set of values, normal operation or disinfection, that the dialog
  // currently shows.
  dialog.disinfection = IsZirkDesinfektionView();
  dialog.kind = m_zirkDatenKind;
  dialog.DoModal();
  // The chart kind last chosen is kept, so the next opening starts with the same quantity.
  m_zirkDatenKind = dialog.kind;
}

// Switches between sizing and simulation. The click has already changed the check box, so each
// refusal has to put it back. The new state counts only after the user's confirmation; then valves
// and pumps are fixed or released, the settings are saved and the circulation is recalculated.
void vxTWZCalculationDlg::OnSimulation() {
  if (!isCirculationMode()) return;
  const int wanted = IsDlgButtonChecked(IDC_SIMULATION) == BST_CHECKED ? 1 : 0;
  vxNetContainer* net = GetNetContainer();
  if (!net || TwzNetworkState() <= 0 || !m_anlage) {
    CheckDlgButton(IDC_SIMULATION, TwzSettings() && TwzSettings()->circulationSimulation ? BST_CHECKED : BST_UNCHECKED);
    Say(kTwzNotCaptured);
    return;
  }
  const int before = TwzSettings()->circulationSimulation ? 1 : 0;
  // Starts as the old state and changes only on a confirmed question. Example: the mode is on
  // (before 1), the user clears the box (wanted 0) and answers No; flag stays 1, the box is
  // checked again and no calculation follows.
  int flag = before;
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  // Applies a change to the riser valves and pumps of all circulation installations, not just the
  // current one, because the simulation switch holds for the whole module. Each component is saved
  // right after its change.
  const auto eachValveAndPump = [&](auto apply) {
    vxZirkAnlageArray& installations = net->getZirkAnlagen();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      for (vxNetBauteilArray* list : {&installations[i]->getStrangventile(), &installations[i]->getZirkPumpen()})
        for (INT_PTR k = 0; k < list->GetSize(); ++k) {
          vxNetBauteil* c = (*list)[k];
          // The pump list can hold components that are not circulation pumps. They are left out,
          // while the valve list is taken as it is.
          if (list == &installations[i]->getZirkPumpen() && !c->isCirculationPump()) continue;
          apply(c);
          c->saveXData(kinds);
        }
    }
  };
  if (before && !wanted) {
    if (Say(L"Es wurden Ventil- und Pumpeneinstellungen festgesetzt.\nDie Einstellungen werden durch die "
            L"Dimensionierung überschrieben.\nFortfahren?",
            MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // Releases the fixed settings, so that the sizing can determine them again.
      eachValveAndPump([](vxNetBauteil* c) { c->clearManualHead(); });
      flag = 0;
    }
  } else if (!before && wanted) {
    if (Say(L"Die Ventil- und Pumpeneinstellungen werden für die Simulation festgesetzt.\nFortfahren?",
            MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // Fixes the current settings, so that the simulation calculates with them instead of sizing
      // them anew.
      eachValveAndPump([](vxNetBauteil* c) { c->setManualHead(); });
      flag = 1;
    }
  }
  if (flag) {
    BeginWaitCursor();
    net->saveAllTeilstrecken();
    EndWaitCursor();
  }
  // Setting, member and check box are brought to the same value before OnRechnen, which reads the
  // check box again through UpdateData(TRUE).
  TwzSettings()->circulationSimulation = flag;
  m_simulation = flag;
  CheckDlgButton(IDC_SIMULATION, flag ? BST_CHECKED : BST_UNCHECKED);
  UpdateModeTexts();
  UpdateData(FALSE);
  // Saving and recalculating are needed only after a real change, not after a refused question.
  if (flag != before) {
    TwzSettings()->saveToDrawing();
    OnRechnen();
  }
}

void vxTWZCalculationDlg::OnTemperaturen() {
  if (!isCirculationMode() || !m_fliessweg || !m_anlage) return;
  CFliesswegTemperatur dialog(this, m_fliessweg, static_cast<vxZirkAnlage*>(m_anlage));
  dialog.DoModal();
  // The row of the current flow path is selected again once the dialog has closed.
  SelectRowOf(IDC_FW_GRID);
}

void vxTWZCalculationDlg::OnDesinfektion() {
  // This call passes the new check box state to the module-wide view flag. The selection shown
  // next and the value block loaded last then both use the newly chosen set.
  if (!UpdateData(TRUE)) return;
  ShowSelection(m_anlage, nullptr, nullptr, nullptr);
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::OnZentralbauteil() {
  if (!UpdateData(TRUE) || !m_anlage) return;
  // The central component is the generator in a circulation installation and the start component
  // in a potable water installation.
  vxNetBauteil* central =
      isCirculationMode() ? static_cast<vxZirkAnlage*>(m_anlage)->getGenerator() : m_anlage->getStartBauteil();
  if (!central) {
    Say(L"Kein Zentralbauteil vorhanden!");
    return;
  }
  if (central->showPropertiesDialog(this) == IDOK) {
    // Written only after OK. The selection then starts again at the installation, without flow
    // path, section or component.
    central->saveXData(ComponentRecordKinds());
    ShowSelection(m_anlage, nullptr, nullptr, nullptr);
  }
  UpdateData(FALSE);
}

void vxTWZCalculationDlg::On3d() {
  // The button closes through OnOK, which sees the focus on 8580.
  GetDlgItem(IDC_3D)->SetFocus();
  OnOK();
}

void vxTWZCalculationDlg::OnStufeChange() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STUFE));
  if (!combo) return;
  const int sel = combo->GetCurSel();
  // Without a selection the design case, stage 0, applies. The stage must be set before the
  // rebuild, which selects it again in the refilled combo.
  m_stage = sel >= 0 ? static_cast<int>(combo->GetItemData(sel)) : 0;
  RebuildDialog();
  RefreshAll(false);
}

// Window position and list mode are stored first, so they are kept on both routes, closing
// normally and transferring to 3D. Cancel does not store them.
void vxTWZCalculationDlg::OnOK() {
  SaveWindowRect(this, TwzModuleKey(), kTwzKoordKey);
  if (TwzCad())
    TwzCad()->storeIntVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                               TwzModuleKey() + kTwzViewStateKey, m_listMode, 1);
  CWnd* focus = GetFocus();
  // On3d sets the focus to its button and then calls this method, so the focus is the signal for
  // the transfer. Removing the SetFocus there would turn the button into a plain OK.
  if (focus && focus->GetDlgCtrlID() == static_cast<int>(IDC_3D)) {
    TransferPipesTo3d();
    return;
  }
  CDialogExt::OnOK();
}

// Discards changes not yet saved by reading the components of every section on the network's flow
// paths from their stored data again. Changes that a command has already written with saveXData
// remain.
void vxTWZCalculationDlg::OnCancel() {
  BeginWaitCursor();
  if (vxNetContainer* net = GetNetContainer()) {
    vxNetFliesswegArray& paths = net->getFliesswege();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      vxNetFliessweg* path = paths[i];
      if (vxNetBauteil* end = path->getEndBauteil(); end && end->isHeightDifferenceGiven())
        end->setHeightDifferenceMode(0);
      // A section can lie on several flow paths and is then loaded more than once; repeated
      // loading costs time, hence the wait cursor.
      for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s)
        if (vxNetTeilstrecke* section = path->getTeilstreckeAt(s)) section->loadComponentsXData();
    }
  }
  EndWaitCursor();
  CDialogExt::OnCancel();
}

// ---- layout

void vxTWZCalculationDlg::OnListModeApplied() {
  // The layout and the visibility of the flow path data button depend on the list mode, so both
  // are worked out again after a change.
  ArrangeControls();
  UpdateData(FALSE);
}

// Narrows the search buttons and gives the space to the search fields. It reads the current
// positions of the search and maximise buttons, so it must run after ArrangeControls has placed
// them.
void vxTWZCalculationDlg::PlaceSearchFields(int searchButtonWidth) {
  // The full width is remembered from the first call. The factor below is therefore applied to the
  // original width each time and the buttons do not shrink further with every layout.
  if (m_searchButtonWidth == 0) m_searchButtonWidth = searchButtonWidth;
  const int buttonWidth = static_cast<int>(std::lround(m_searchButtonWidth * 0.7));
  for (int g = 0; g < 3; ++g) {
    const TwzListGroup& group = TwzGroup(g);
    CWnd* search = GetDlgItem(group.search);
    CWnd* field = GetDlgItem(group.field);
    CWnd* max = GetDlgItem(group.max);
    if (!search || !field || !max) continue;
    CRect s, m;
    search->GetWindowRect(&s);
    ScreenToClient(&s);
    max->GetWindowRect(&m);
    ScreenToClient(&m);
    search->MoveWindow(s.left, s.top, buttonWidth, s.Height());
    const int left = s.left + buttonWidth + 1;
    // The field starts 1 pixel after the button and ends 2 before the maximise button. With the
    // button at 20, a width of 42 and the maximise button at 400, it starts at 63 and is 335 wide.
    // The lower limit of 0 prevents a negative width.
    field->MoveWindow(left, s.top, std::max(0, m.left - 2 - left), s.Height());
  }
}

// Sets the visibility for mode, host and standard and then computes all positions from the
// template rectangles, not from the current ones. Repeated resizing therefore adds up no rounding
// errors, and the method can be called at any time.
void vxTWZCalculationDlg::ArrangeControls() {
  // Ends early while there is no window, before OnInitDialog has recorded the template rectangles,
  // and when a layout is already running, since moving and repainting controls could lead back
  // here.
  if (!GetSafeHwnd() || m_templateRects.empty() || m_arranging) return;
  m_arranging = true;
  const bool circulation = isCirculationMode();
  for (UINT id : kTwzCirculationValues) ShowWindows({id}, circulation ? SW_SHOW : SW_HIDE);
  // The button belongs to the flow path chart and is shown with all lists or in list mode 2.
  ShowWindows({IDC_FW_DATEN}, circulation && (m_listMode == 0 || m_listMode == 2) ? SW_SHOW : SW_HIDE);
  ShowWindows({IDC_TEMPERATUREN, IDC_ZIRK_SETTINGS, IDC_SIMULATION}, circulation ? SW_SHOW : SW_HIDE);
  // Only hides. Whether the box may be shown in circulation mode also depends on the module
  // profile, which UpdateModeTexts checks.
  if (!circulation) ShowWindows({IDC_DESINFEKTION}, SW_HIDE);
  ShowWindows({IDC_HYGIENE_GROUP, IDC_SPITZE, IDC_ZAPFVORGANG, IDC_HYGIENE}, circulation ? SW_HIDE : SW_SHOW);
  ShowWindows({IDC_AUSSTOSS}, !circulation && TwzStandard() != kStdSvgwW3 ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_HYGIENE_GROUP, ::Translate(L"Hygiene-Funktionen"));
  ShowWindows({IDC_3D}, TwzHostKind() == HostKind::Editor || TwzHostKind() == HostKind::Families ? SW_SHOW : SW_HIDE);
  // The transfer becomes available only above network state 2.
  EnableWindows({IDC_3D}, TwzNetworkState() > 2);
  ShowWindows({IDC_VISUALISIERUNG}, SW_SHOW);

  // An id that was not in the template gives an empty rectangle, so new controls must be in the
  // template to be laid out here.
  const auto templ = [this](UINT id) {
    for (const auto& [cid, r] : m_templateRects)
      if (cid == id) return r;
    return CRect();
  };
  const auto place = [this](UINT id, const CRect& r) {
    if (CWnd* w = GetDlgItem(id)) w->MoveWindow(r.left, r.top, r.Width(), r.Height());
  };
  CRect client;
  GetClientRect(&client);
  // The extra space compared with the template. It is never negative: in a smaller window the
  // controls keep their template positions instead of overlapping.
  const int dx = std::max(0, client.Width() - m_minClient.cx);
  const int dy = std::max(0, client.Height() - m_minClient.cy);
  // At least 1, for the same reason. A client height of 900 with a minimum of 600 gives 1.5, while
  // dy is 300.
  const double ratio =
      m_minClient.cy > 0 ? static_cast<double>(std::max(client.Height(), int(m_minClient.cy))) / m_minClient.cy : 1.0;

  // The list area runs from the top of the first group to the bottom of the last.
  const CRect first = templ(TwzGroup(0).box), last = templ(TwzGroup(2).box);
  const int areaTop = first.top, areaBottom = last.bottom + dy;
  int tops[3], bottoms[3];
  // All lists share the area. The first two groups grow with the ratio, and the third takes what
  // is left down to the bottom edge, so rounding leaves no gap there.
  if (m_listMode == 0) {
    int y = areaTop;
    for (int g = 0; g < 2; ++g) {
      const CRect box = templ(TwzGroup(g).box);
      const int next = templ(TwzGroup(g + 1).box).top;
      // The pitch to the next group is scaled, but the gap between them is not. With a pitch of
      // 200, a gap of 4 and a ratio of 1.5, the next group starts 300 lower and this one is 296
      // high.
      const int height = static_cast<int>(std::lround((next - box.top) * ratio));
      tops[g] = y;
      bottoms[g] = y + height - (next - box.bottom);
      y += height;
    }
    tops[2] = y;
    bottoms[2] = areaBottom;
  } else {
    // In the other list modes every group gets the whole area, so the list that is shown fills it,
    // whichever it is.
    for (int g = 0; g < 3; ++g) {
      tops[g] = areaTop;
      bottoms[g] = areaBottom;
    }
  }
  for (int g = 0; g < 3; ++g) {
    const TwzListGroup& group = TwzGroup(g);
    const CRect box = templ(group.box);
    const int shift = tops[g] - box.top;
    place(group.box, CRect(box.left, tops[g], box.right + dx, bottoms[g]));
    const CRect grid = templ(group.grid);
    // The grid keeps its template distance to the bottom of the box and absorbs all the growth in
    // height; the search row and buttons just move with the group's top.
    place(group.grid, CRect(grid.left, grid.top + shift, grid.right + dx, bottoms[g] - (box.bottom - grid.bottom)));
    for (UINT id : {group.search, group.field}) {
      // The search button keeps its place, while the field's right edge follows the width.
      const CRect r = templ(id);
      place(id, CRect(r.left, r.top + shift, r.right + (id == group.field ? dx : 0), r.bottom + shift));
    }
    for (UINT id : group.column) {
      const CRect r = templ(id);
      place(id, CRect(r.left + dx, r.top + shift, r.right + dx, r.bottom + shift));
    }
    const CRect m = templ(group.max);
    place(group.max, CRect(m.left + dx, m.top + shift, m.right + dx, m.bottom + shift));
  }
  // The right-hand column moves with the width, the bottom row with width and height.
  for (const auto& [id, r] : m_templateRects) {
    // Controls starting left of the list area's right edge are skipped: the groups are already
    // placed, and the fields above them stay where they are.
    if (r.left < first.right) continue;
    const bool bottom = std::find(std::begin(kTwzBottomRow), std::end(kTwzBottomRow), id) != std::end(kTwzBottomRow);
    place(id, CRect(r.left + dx, r.top + (bottom ? dy : 0), r.right + dx, r.bottom + (bottom ? dy : 0)));
  }
  // OK and Cancel start left of that edge and were skipped above, so the row is placed here. Help
  // has already been moved by the loop above and gets the same rectangle again.
  for (UINT id : kTwzBottomRow) {
    const CRect r = templ(id);
    place(id, CRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy));
  }
  // Comes after all placing, because it reads the positions of the buttons from the windows.
  PlaceSearchFields(templ(TwzGroup(0).search).Width());
  Invalidate();
  UpdateWindow();
  // Released at the very end, after the repaint; any return added in between would have to reset
  // it too, or the dialog would never be laid out again.
  m_arranging = false;
}

void vxTWZCalculationDlg::OnRestoredFromMinimised() {
  // Gives the keyboard focus back to the installation combo after the window was minimised.
  if (CWnd* combo = GetDlgItem(IDC_ANLAGE)) combo->SetFocus();
  if (IsWindowVisible()) ArrangeControls();
}

void vxTWZCalculationDlg::ToggleMaximised(int state) {
  if (!UpdateData(TRUE)) return;
  // The same button maximises and restores: with mode 2 active, state 2 leads back to 0 and all
  // lists, while with mode 1 active it switches directly to 2.
  m_listMode = m_listMode == state ? 0 : state;
  ApplyListMode();
}
