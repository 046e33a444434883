// The gully and roof drain's dialog, the roof-area and gutter dialogs with their drain shares, the
// emergency-overflow dialog, the performance-curve chart and the runoff-coefficient choice.
#include "drainnet/RoofDialogs.h"

#include <cmath>
#include <cwchar>

#include <algorithm>
#include <initializer_list>

#include <VexaroCharts/ChartCtrl.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EN12056T3.h>
#include <netframework/ChartSetup.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/PfeilSettings.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwAblauf.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CString RdT(const wchar_t* text) { return TranslateModuleText(text); }

// Verfahren number of the loaded configuration, or 0 when there is none. The code picks the runoff
// table (0 to 3). The value 3 also shows the steep-roof check box and takes the century rain out
// of the dialogs.
int RdStandard() {
  const C12056Config* config = GetAwConfig();
  return config ? config->verfahren : 0;
}

void RdMessage(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Missing controls are skipped, so callers can pass whole ranges of ids without checking which
// ones a template contains.
void RdEnable(CWnd& dlg, UINT id, bool on) {
  if (CWnd* w = dlg.GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void RdSetReadOnly(CWnd& dlg, UINT id, bool on) {
  if (CWnd* w = dlg.GetDlgItem(id)) w->SendMessage(EM_SETREADONLY, on ? TRUE : FALSE, 0);
}

// The format must hold exactly one floating-point conversion such as %.2f, because a single double
// is passed to it.
CString RdFmt(const wchar_t* format, double value) {
  CString s;
  s.Format(format, value);
  return s;
}

// A component for the identifier: the pool's, else one made from the drawing (`made` then owns it).
vxNetBauteil* RdFindOrMake(const CString& id, std::unique_ptr<vxNetBauteil>& made) {
  // A component found in the pool stays owned by the pool and `made` stays empty. Only a component
  // created below belongs to the caller's `made`, so the returned pointer must not outlive that
  // variable.
  if (vxNetBauteilPool* pool = ModuleComponentPool())
    if (vxNetBauteil* component = pool->findBauteil(id)) return component;
  if (!GetTecManager()) return nullptr;
  made.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), id, true));
  return made.get();
}

}  // namespace

// ---- runoff coefficients

std::vector<RunoffCoefficientEntry> RunoffCoefficients(int standard) {
  // Entries come out in table order, and the chosen position travels as a plain row index:
  // CAblaufDlg keeps it in roofType, which ends up in the drain. Inserting or reordering lines in
  // a table therefore changes what an already stored index points to. An unknown standard gives an
  // empty list.
  struct Raw {
    const wchar_t* text;
    double value;
  };
  static const Raw din[] = {{L"@Dachtypen@Schrägdach (> 3°/ 5%): Metall, Glas, Schiefer, Faserzement", 1.0},
                            {L"@Dachtypen@Schrägdach (> 3°/ 5%): Ziegel, Abdichtungsbahnen", 1.0},
                            {L"@Dachtypen@Flachdach (< 3°/ 5%): Metall, Glas, Faserzement", 1.0},
                            {L"@Dachtypen@Flachdach (< 3°/ 5%): Abdichtungsbahnen", 1.0},
                            {L"@Dachtypen@Flachdach (< 3°/ 5%): Kiesschüttung", 0.8},
                            {L"@Dachtypen@Begrüntes Dach: Extensivbegrünung (> 5°)", 0.7},
                            {L"@Dachtypen@Begrüntes Dach: Intensivbegrünung, ab 30 cm Aufbaudicke (< 5°)", 0.2},
                            {L"@Dachtypen@Begrüntes Dach: Extensivbegrünung, ab 10 cm Aufbaudicke (< 5°)", 0.4},
                            {L"@Dachtypen@Begrüntes Dach: Extensivbegrünung, < 10 cm Aufbaudicke (< 5°)", 0.5},
                            {L"@Dachtypen@Verkehrsflächen: Betonflächen", 1.0},
                            {L"@Dachtypen@Verkehrsflächen: Schwarzdecken (Asphalt)", 1.0},
                            {L"@Dachtypen@Verkehrsflächen: Befestigte Flächen mit Fugendichtung", 1.0},
                            {L"@Dachtypen@Verkehrsflächen: Rampen mit Neigung zum Gebäude", 1.0},
                            {L"@Dachtypen@Teildurchlässig: Betonsteinpflaster", 0.9},
                            {L"@Dachtypen@Teildurchlässig: Pflasterflächen mit Fugenanteil > 15 %", 0.7},
                            {L"@Dachtypen@Wassergebundene Flächen", 0.9},
                            {L"@Dachtypen@lockerer Kiesbelag, Schotterrasen", 0.3},
                            {L"@Dachtypen@Verbundsteine mit Sickerfugen, Sicker-/Drainsteine", 0.4},
                            {L"@Dachtypen@Rasengittersteine, hohe Verkehrsbelastung", 0.4},
                            {L"@Dachtypen@Rasengittersteine, geringe Verkehrsbelastung", 0.2},
                            {L"@Dachtypen@Sportflächen: Kunststoffflächen, -rasen", 0.6},
                            {L"@Dachtypen@Sportflächen: Tennenflächen", 0.3},
                            {L"@Dachtypen@Sportflächen: Rasenflächen", 0.2},
                            {L"@Dachtypen@Parkanlagen: Flaches Gelände", 0.2},
                            {L"@Dachtypen@Parkanlagen: Steiles Gelände", 0.3}};
  static const Raw en[] = {{L"@Dachtypen@Wasserundurchlässige Fläche (EN 12056-3:2000 Abschnitt 4.1)", 1.0}};
  static const Raw onorm[] = {{L"@Dachtypen@Wasserundurchlässige Flächen (z.B. Blech-, Folien-, Betondächer)", 1.0},
                              {L"@Dachtypen@Dächer mit Kiesauflast, Kieswege, Extensivbegrünungen <= 8cm", 0.8},
                              {L"@Dachtypen@reduzierte Extensivbegrünungen ab 8cm Schichtdicke", 0.5},
                              {L"@Dachtypen@Begrünungen ab 10cm Schichtdicke", 0.3},
                              {L"@Dachtypen@Intensivbegrünungen ab 25cm Schichtdicke", 0.1}};
  static const Raw sp[] = {{L"@Dachtypen@Wasserundurchlässige Fläche", 1.0}};
  std::vector<RunoffCoefficientEntry> out;
  // Taking the list by reference to auto keeps the array type, so the range loop knows the length
  // of each table although the four differ in size.
  const auto take = [&out](const auto& list) {
    for (const Raw& r : list) out.push_back({RdT(r.text), r.value});
  };
  switch (standard) {
    case 0: take(din); break;
    case 1: take(en); break;
    case 2: take(onorm); break;
    case 3: take(sp); break;
    default: break;
  }
  return out;
}

// Both value and row are in-out: row preselects an entry, and both are overwritten only after OK
// with a usable value. On cancel or a rejected value the caller's variables stay as they were and
// the result is false.
bool SelectRunoffCoefficient(CWnd* parent, double& value, int& row) {
  CAuswahlDlg dlg(parent);
  dlg.m_caption = RdT(L"Abflussbeiwert");
  for (const RunoffCoefficientEntry& e : RunoffCoefficients(RdStandard())) {
    dlg.m_texts.Add(e.text);
    dlg.m_values.Add(e.value);
  }
  dlg.m_selection = row;
  if (dlg.DoModal() != IDOK) return false;
  const double chosen = dlg.GetSelectedValue();
  // Written as a negated range test so that NaN is refused too, since each comparison with NaN is
  // false. 0.8 passes, 1.2 and -0.1 bring the message.
  if (!(chosen >= 0.0 && chosen <= 1.0)) {
    RdMessage(RdT(L"Wert ist ungültig!"));
    return false;
  }
  value = chosen;
  row = dlg.m_selection;
  return true;
}

// ---- drain rows

void ClearDrainRows(DrainShareRows& rows) { rows.clear(); }

// Builds one row per identifier that resolves to an AwAblaufEx; others are skipped, so there can
// be fewer rows than ids. A component made from the drawing dies at the end of its loop pass,
// which is why a row keeps the id and copied values, not a pointer to the drain. Only `path` is a
// raw pointer, and the row does not own it.
void FillDrainRows(const CStringArray& ids, DrainShareRows& rows) {
  ClearDrainRows(rows);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    std::unique_ptr<vxNetBauteil> made;
    auto* drain = dynamic_cast<AwAblaufEx*>(RdFindOrMake(ids[i], made));
    if (!drain) continue;
    DrainShareRow row;
    row.id = ids[i];
    row.name = drain->getDisplayName();
    const vxNetTeilstrecke* section = drain->getTeilstrecke();
    // A drain without a section, or a section without a flow path, gives a null path and path
    // number 0. The installation name then falls back to the text for unknown, and onShow refuses
    // to show such a row.
    row.path = section ? section->getFliessweg() : nullptr;
    row.pathNumber = row.path ? row.path->getNumber() : 0;
    row.number = drain->getNumber();
    const vxNetAnlage* installation = row.path ? row.path->getAnlage() : nullptr;
    row.installation = installation ? installation->getDisplayName() : RdT(L"Unbekannt");
    row.area = drain->getConnectedArea();
    row.capacity = drain->getCapacity(drain->getDesignWaterLevel());
    row.flow = drain->getDesignFlow();
    row.zeta = 0.0;
    row.emergency = drain->isEmergencyDrain() ? 1 : 0;
    rows.push_back(row);
  }
  SortDrainRows(rows);
}

// Bubble sort by installation name, then by path number, repeated until a pass swaps nothing. Only
// a strictly greater row moves, so equal rows keep their order and the loop ends. Example: (B,1),
// (A,2), (A,1) becomes (A,2), (A,1), (B,1) after the first pass and (A,1), (A,2), (B,1) after the
// second; the third finds nothing to do.
void SortDrainRows(DrainShareRows& rows) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    // The test is i + 1 < size and not i < size - 1, because size() is unsigned and size - 1 would
    // wrap round for an empty list.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
      const DrainShareRow& a = rows[i];
      const DrainShareRow& b = rows[i + 1];
      const int names = a.installation.Compare(b.installation);
      if (names > 0 || (names == 0 && a.pathNumber > b.pathNumber)) {
        std::swap(rows[i], rows[i + 1]);
        swapped = true;
      }
    }
  }
}

// Looks each drain up again by its id and stores only area and flow, the two values the roof and
// gutter dialogs change. saveXData has to run inside the loop, because a drain made just for this
// pass is destroyed at its end. Rows whose drain can no longer be found are passed over.
void WriteDrainRows(const DrainShareRows& rows) {
  for (const DrainShareRow& row : rows) {
    std::unique_ptr<vxNetBauteil> made;
    auto* drain = dynamic_cast<AwAblaufEx*>(RdFindOrMake(row.id, made));
    if (!drain) continue;
    drain->setConnectedArea(row.area);
    drain->setDesignFlow(row.flow);
    drain->saveXData(ComponentRecordKinds());
  }
}

// ---- roof area and gutter

BEGIN_MESSAGE_MAP(CRoofShareDlg, CDialogExt)
ON_EN_KILLFOCUS(CRoofShareDlg::IDC_AREA, &CRoofShareDlg::onAreas)
ON_EN_KILLFOCUS(CRoofShareDlg::IDC_FACADE, &CRoofShareDlg::onAreas)
ON_EN_KILLFOCUS(CRoofShareDlg::IDC_C, &CRoofShareDlg::onCoefficient)
ON_EN_KILLFOCUS(CRoofShareDlg::IDC_MAX_HEIGHT, &CRoofShareDlg::onHeights)
ON_EN_KILLFOCUS(CRoofShareDlg::IDC_OVERFLOW_HEIGHT, &CRoofShareDlg::onHeights)
ON_BN_CLICKED(CRoofShareDlg::IDC_C_CHOICE, &CRoofShareDlg::onChooseCoefficient)
ON_BN_CLICKED(CRoofShareDlg::IDC_EVEN, &CRoofShareDlg::onEven)
ON_BN_CLICKED(CRoofShareDlg::IDC_SEARCH, &CRoofShareDlg::onSearch)
ON_BN_CLICKED(CRoofShareDlg::IDC_SHOW, &CRoofShareDlg::onShow)
ON_BN_CLICKED(CRoofShareDlg::IDC_OVERFLOW, &CRoofShareDlg::onOverflow)
ON_BN_CLICKED(IDHELP, &CRoofShareDlg::onHelpButton)
END_MESSAGE_MAP()

CRoofShareDlg::CRoofShareDlg(UINT id, CDachflaeche& roof, CWnd* parent) : CDialogExt(id, parent), m_roof(roof) {
  // The type code decides the title here and, further down, whether the two height rows exist at
  // all.
  const bool gutter = roof.getTypeCode() == AW_RINNE;
  CDialogTemplate t(id, gutter ? L"Rinne" : L"Dachfläche", 440, 300);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 70, 17))
      .EditText(IDC_NAME, CRect(74, 7, 300, 19))
      .Control(L"STATIC", IDC_PICTURE, L"", CRect(310, 4, 433, 32), SS_BITMAP | WS_CHILD | WS_VISIBLE)
      .LText(IDC_STATIC, L"Abläufe", CRect(7, 24, 70, 32))
      .LText(IDC_GRID, L"", CRect(7, 34, 433, 134), WS_BORDER)
      .PushButton(IDC_EVEN, L"gleichverteilt", CRect(7, 138, 77, 152))
      .PushButton(IDC_SEARCH, L"Suchen", CRect(81, 138, 131, 152))
      .PushButton(IDC_SHOW, L"Zeigen", CRect(135, 138, 185, 152))
      .PushButton(IDC_OVERFLOW, L"Notüberlauf", CRect(189, 138, 249, 152))
      .LText(IDC_STATIC, L"Dach- und Fassadenfläche", CRect(7, 160, 132, 168))
      .EditText(IDC_TOTAL, CRect(136, 158, 186, 170), ES_READONLY)
      .LText(IDC_STATIC, L"m²", CRect(190, 160, 206, 168))
      .LText(IDC_STATIC, L"Dachfläche", CRect(7, 176, 132, 184))
      .EditText(IDC_AREA, CRect(136, 174, 186, 186))
      .LText(IDC_STATIC, L"m²", CRect(190, 176, 206, 184))
      .LText(IDC_STATIC, L"Fassadenfläche", CRect(7, 192, 132, 200))
      .EditText(IDC_FACADE, CRect(136, 190, 186, 202))
      .LText(IDC_STATIC, L"m²", CRect(190, 192, 206, 200))
      .LText(IDC_STATIC, L"Abflussbeiwert", CRect(7, 208, 132, 216))
      .EditText(IDC_C, CRect(136, 206, 186, 218))
      .PushButton(IDC_C_CHOICE, L"...", CRect(190, 205, 208, 219))
      .AutoCheckBox(IDC_STEEP, L"Dachneigung größer als 1,5%", CRect(7, 256, 210, 266))
      .LText(IDC_STATIC, L"durch Abläufe abgedeckt", CRect(220, 160, 352, 168))
      .EditText(IDC_COVERED, CRect(356, 158, 406, 170), ES_READONLY)
      .LText(IDC_STATIC, L"m²", CRect(410, 160, 433, 168))
      .LText(IDC_STATIC, L"durch Notabläufe abgedeckt", CRect(220, 176, 352, 184))
      .EditText(IDC_COVERED_EMERGENCY, CRect(356, 174, 406, 186), ES_READONLY)
      .LText(IDC_STATIC, L"m²", CRect(410, 176, 433, 184))
      .LText(IDC_STATIC, L"Bemessungsregen", CRect(220, 192, 352, 200))
      .EditText(IDC_Q, CRect(356, 190, 406, 202), ES_READONLY)
      .LText(IDC_Q_UNIT, L"l/s", CRect(410, 192, 433, 200))
      .LText(IDC_QNOT_LABEL, L"Jahrhundertregen", CRect(220, 208, 352, 216))
      .EditText(IDC_QNOT, CRect(356, 206, 406, 218), ES_READONLY)
      .LText(IDC_QNOT_UNIT, L"l/s", CRect(410, 208, 433, 216))
      .DefPushButton(IDOK, L"OK", CRect(275, 278, 325, 292))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(329, 278, 379, 292))
      .PushButton(IDHELP, L"Hilfe", CRect(383, 278, 433, 292));
  // A gutter gets no controls for the two heights. DoDataExchange, takeLoose and OnOK leave these
  // fields out for the same case, since DDX on a control that is not in the template fails. A
  // change here has to be made in all of them.
  if (!gutter)
    t.LText(IDC_STATIC, L"maximal zulässige Stauhöhe", CRect(7, 224, 132, 232))
        .EditText(IDC_MAX_HEIGHT, CRect(136, 222, 186, 234))
        .LText(IDC_STATIC, L"mm", CRect(190, 224, 206, 232))
        .LText(IDC_STATIC, L"Höhe bis Überlaufkante", CRect(7, 240, 132, 248))
        .EditText(IDC_OVERFLOW_HEIGHT, CRect(136, 238, 186, 250))
        .LText(IDC_STATIC, L"mm", CRect(190, 240, 206, 248));
  SetTemplate(t);
}

CRoofShareDlg::~CRoofShareDlg() = default;

CDachflaecheDlg::CDachflaecheDlg(CDachflaeche& roof, CWnd* parent) : CRoofShareDlg(IDD, roof, parent) {}
CRinneDlg::CRinneDlg(CRinne& gutter, CWnd* parent) : CRoofShareDlg(IDD, gutter, parent) {}

// The name has to be set before DoModal, because OnInitDialog loads the other roof values but not
// this one. Nothing is copied back afterwards: the dialog holds a reference to the roof and writes
// to it in OnOK.
INT_PTR RunDachflaecheDialog(CDachflaeche& roof, CWnd* parent) {
  AwTakeDialogParent(parent);
  CDachflaecheDlg dlg(roof, parent);
  dlg.name = roof.getName();
  return dlg.DoModal();
}

INT_PTR RunRinneDialog(CRinne& gutter, CWnd* parent) {
  AwTakeDialogParent(parent);
  CRinneDlg dlg(gutter, parent);
  dlg.name = gutter.getName();
  return dlg.DoModal();
}

// The base call comes first because its data exchange attaches m_grid to the placeholder;
// setupGrid needs that window. The members are then loaded from the roof, and the balance is
// worked out from them and the drain rows.
BOOL CRoofShareDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, static_cast<UINT>(helpContext()), GetModuleTranslationModule());
  const bool sp = RdStandard() == 3;
  SetDlgItemText(IDC_Q_UNIT, RdT(L"l/s"));
  SetDlgItemText(IDC_QNOT_UNIT, RdT(L"l/s"));
  if (CWnd* w = GetDlgItem(IDC_STEEP)) w->ShowWindow(sp ? SW_SHOW : SW_HIDE);
  // Under standard 3 the century rain fields are hidden and the steep-roof check box is shown
  // instead; under the others it is the other way round.
  for (UINT id : {IDC_QNOT, IDC_QNOT_LABEL, IDC_QNOT_UNIT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(sp ? SW_HIDE : SW_SHOW);
  m_picture.SubclassDlgItem(IDC_PICTURE, this);
  m_picture.LoadImage(GetModuleImageFolder() + (isGutter() ? L"Rinne.bmp" : L"Dachflaeche.bmp"));
  FillDrainRows(m_roof.drainIds, rows);
  setupGrid();
  area = RoundToDecimals(m_roof.area, 1);
  facade = RoundToDecimals(m_roof.facadeArea, 1);
  total = RoundToDecimals(m_roof.area + m_roof.facadeArea, 1);
  c = m_roof.c;
  maxHeight = m_roof.maxHeight;
  overflowHeight = m_roof.overflowHeight;
  steep = m_roof.steepRoof;
  // The rain values are read once and kept in r and r100 for the life of the dialog, so the later
  // calls of computeRunoff work with these.
  const AwRainValues rain = ReadAwRainValues();
  r = rain.design;
  r100 = rain.century;
  fillControls();
  // The covered areas and the flow of each row exist only after this call, hence the second
  // fillControls.
  recomputeBalance();
  fillControls();
  return TRUE;
}

// The order of the columns is a contract with OnNotify, which tells them apart by index 0 to 7.
// Column 3, the area, is the only editable one. No cell contents are stored here; the grid asks
// for them through VXGN_VALUE.
void CRoofShareDlg::setupGrid() {
  m_grid.ClearColumns();
  const DWORD ro = VXGF_READONLY;
  m_grid.AddColumn(VXGT_INT, RdT(L"@Fließweg@Fl.\nNr."), L"%d", 3, ro, VXGA_RIGHT);
  m_grid.AddColumn(VXGT_INT, RdT(L"@Bauteil@Bt.\nNr."), L"%d", 3, ro, VXGA_RIGHT);
  m_grid.AddColumn(VXGT_TEXT, RdT(L"Produkt/Anlage"), nullptr, 14, ro);
  m_grid.AddColumn(VXGT_REAL, RdT(L"Fläche\nm²"), L"%.1f", 5, VXGF_EDITABLE, VXGA_RIGHT);
  m_grid.AddColumn(VXGT_REAL, RdT(L"Q-Soll\nl/s"), L"%.2f", 5, ro, VXGA_RIGHT);
  m_grid.AddColumn(VXGT_REAL, RdT(L"Q-Max\nl/s"), L"%.2f", 5, ro, VXGA_RIGHT);
  m_grid.AddColumn(VXGT_REAL, RdT(L"Zeta"), L"%.2f", 4, ro, VXGA_RIGHT);
  m_grid.AddColumn(VXGT_CHECK, RdT(L"Not-\nüberlauf"), nullptr, 4, ro, VXGA_CENTER);
  m_grid.EndColumnSetup();
}

// Runs in both directions. A failed range check throws inside UpdateData, which then returns
// FALSE, and takeControls passes that on, so the handlers stop before they calculate with bad
// values.
void CRoofShareDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  DDX_Text(pDX, IDC_NAME, name);
  const double most = isGutter() ? 1e9 : 1e10;
  DDX_Text(pDX, IDC_AREA, area);
  DDV_MinMaxDouble(pDX, area, 0.0, most);
  DDX_Text(pDX, IDC_FACADE, facade);
  DDV_MinMaxDouble(pDX, facade, 0.0, most);
  DDX_Text(pDX, IDC_C, c);
  DDV_MinMaxDouble(pDX, c, 0.0, 2.0);
  if (!isGutter()) {
    DDX_Text(pDX, IDC_MAX_HEIGHT, maxHeight);
    DDX_Text(pDX, IDC_OVERFLOW_HEIGHT, overflowHeight);
    // Together the two checks keep 0 <= overflowHeight <= maxHeight <= 1e10. They run only when
    // reading the controls, as each limit is itself a value from the dialog.
    if (pDX->m_bSaveAndValidate) {
      DDV_MinMaxDouble(pDX, overflowHeight, 0.0, maxHeight);
      DDV_MinMaxDouble(pDX, maxHeight, overflowHeight, 1e10);
    }
  }
  DDX_Check(pDX, IDC_STEEP, steep);
}

// Works only from the members, so the controls must have been taken before. With standard 3 and a
// steep roof the design flow is multiplied by 4 to the power of the region exponent: an exponent
// of 0.5 doubles it. The century flow is not scaled.
void CRoofShareDlg::computeRunoff(double& q, double& qnot) const {
  const C12056Config* config = GetAwConfig();
  const int surcharge = config ? config->siphonic.surcharge : 0;
  q = CEN12056T3::getQgesamt(surcharge, area, facade, c, r);
  if (RdStandard() == 3 && steep) q *= std::pow(4.0, ReadAwRainValues().regionExponent);
  qnot =
      CEN12056T3::getQgesamtNot(surcharge, area, facade, c, r, r100, config ? config->siphonic.centuryRainComplete : 0);
}

// Gives each drain the part of the flow that matches its part of the total area; emergency drains
// take theirs from the century flow. With 80 m² roof, 20 m² facade and q = 3 l/s, a drain with 50
// m² gets 50 * 3 / 100 = 1.5 l/s. A total of zero gives zero flows instead of a division by zero.
void CRoofShareDlg::recomputeBalance() {
  double q = 0.0, qnot = 0.0;
  computeRunoff(q, qnot);
  total = area + facade;
  covered = coveredEmergency = 0.0;
  for (DrainShareRow& row : rows) {
    row.flow = total > 0.0 ? row.area * (row.emergency ? qnot : q) / total : 0.0;
    (row.emergency ? coveredEmergency : covered) += row.area;
  }
  // What the emergency drains leave of the century flow, used as input of the overflow dialog.
  // With 25 of 100 m² covered and qnot = 4 l/s it is 0.75 * 4 = 3.00 l/s. The max holds it at 0
  // when the emergency drains cover more than the total.
  qnotLeft = total > 0.0 ? RoundToDecimals(std::max(0.0, (1.0 - coveredEmergency / total) * qnot), 2) : 0.0;
  // Rounding comes last, so that the flows and qnotLeft are worked out from the unrounded sums.
  coveredEmergency = RoundToDecimals(coveredEmergency, 1);
  covered = RoundToDecimals(covered, 1);
  total = RoundToDecimals(total, 1);
}

// Sets new areas for the rows, then recomputes the flows. With `equal` the ordinary and the
// emergency drains each share the full total among themselves: at 90 m², three ordinary drains get
// 30 m² each and a single emergency drain gets 90 m². Otherwise the shares grow or shrink with the
// total.
void CRoofShareDlg::distributeShares(bool equal) {
  // The old total must be saved before it is overwritten, as it is the base for scaling: a share
  // of 50 m² becomes 60 m² when the total goes from 100 to 120 m². The lower bound keeps the
  // division away from zero.
  double before = total;
  if (before < 0.0001) before = 1.0;
  total = area + facade;
  int n = 0, m = 0;
  for (const DrainShareRow& row : rows) (row.emergency ? m : n) += 1;
  for (DrainShareRow& row : rows) {
    // Never zero here, because the row at hand was itself counted in the loop before.
    const int count = row.emergency ? m : n;
    row.area = equal ? total / count : row.area / before * total;
  }
  recomputeBalance();
}

// UpdateData(FALSE) writes the members over the edits, so handlers that react to typed input take
// the controls first. The flows, the total and the covered areas are not part of the data exchange
// and have to be set by hand.
void CRoofShareDlg::fillControls() {
  SetWindowText(RdT(L"Bezeichnung: ") + name);
  UpdateData(FALSE);
  double q = 0.0, qnot = 0.0;
  computeRunoff(q, qnot);
  SetDlgItemText(IDC_Q, RdFmt(L"%.2f", q));
  SetDlgItemText(IDC_QNOT, RdFmt(L"%.2f", qnot));
  SetDlgItemText(IDC_TOTAL, RdFmt(L"%.1f", total));
  SetDlgItemText(IDC_COVERED, RdFmt(L"%.1f", covered));
  SetDlgItemText(IDC_COVERED_EMERGENCY, RdFmt(L"%.1f", coveredEmergency));
  // The button needs a selected row that still exists; onShow checks the same condition again.
  RdEnable(*this, IDC_SHOW, selected >= 0 && selected < static_cast<int>(rows.size()));
}

bool CRoofShareDlg::takeControls() { return UpdateData(TRUE) != FALSE; }

// All values are read into locals first and copied to the members only when every one is good, so
// a half-finished input never leaves the members in a mixed state. On false the focus handlers
// return without touching the display.
bool CRoofShareDlg::takeLoose() {
  // Leaving an edit takes the values only when all can be read and lie in their ranges; the range
  // message waits for OK or a button, so that it comes once.
  const auto number = [this](UINT id, double low, double high, double& out) {
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    text.Replace(L',', L'.');
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.GetString(), &end);
    // The whole text must be a number: "12,5" is read as 12.5, but "12 m" is refused because the
    // parse stops before the end. Trimming beforehand keeps trailing blanks from having the same
    // effect.
    if (text.IsEmpty() || *end != 0 || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
  };
  const double most = isGutter() ? 1e9 : 1e10;
  double a = 0, f = 0, cc = 0, hmax = 0, hda = 0;
  if (!number(IDC_AREA, 0.0, most, a) || !number(IDC_FACADE, 0.0, most, f) || !number(IDC_C, 0.0, 2.0, cc))
    return false;
  // The order matters: the first call fills hmax, which the second uses as its upper limit. With
  // hmax = 55, an overflow height of 60 is refused and nothing is taken.
  if (!isGutter() && (!number(IDC_MAX_HEIGHT, 0.0, 1e10, hmax) || !number(IDC_OVERFLOW_HEIGHT, 0.0, hmax, hda)))
    return false;
  GetDlgItemText(IDC_NAME, name);
  area = a;
  facade = f;
  c = cc;
  if (!isGutter()) {
    maxHeight = hmax;
    overflowHeight = hda;
  }
  steep = IsDlgButtonChecked(IDC_STEEP) == BST_CHECKED ? 1 : 0;
  return true;
}

// A new roof or facade area changes the total, so the drain shares are scaled with it and keep
// their proportions. distributeShares also recomputes the flows.
void CRoofShareDlg::onAreas() {
  if (!takeLoose()) return;
  distributeShares(false);
  m_grid.Redraw();
  fillControls();
}

// The coefficient changes only the flows; the shares of the drains stay as they are, so no
// redistribution is needed.
void CRoofShareDlg::onCoefficient() {
  if (!takeLoose()) return;
  recomputeBalance();
  m_grid.Redraw();
  fillControls();
}

void CRoofShareDlg::onChooseCoefficient() {
  if (!takeControls()) return;
  // The roof dialog keeps no table row, so the list opens with -1 and not with an earlier choice.
  int row = -1;
  double value = c;
  if (SelectRunoffCoefficient(this, value, row)) c = value;
  recomputeBalance();
  m_grid.Redraw();
  fillControls();
}

// The heights set the water level above a drain and with it the capacity column, which has to be
// renewed before the redraw. The cast yields null for the gutter dialog, where this step is left
// out.
void CRoofShareDlg::onHeights() {
  if (!takeLoose()) return;
  if (auto* roofDlg = dynamic_cast<CDachflaecheDlg*>(this)) roofDlg->updateDrainCapacities();
  recomputeBalance();
  m_grid.Redraw();
  fillControls();
}

void CRoofShareDlg::onEven() {
  if (!takeControls()) return;
  distributeShares(true);
  m_grid.Redraw();
  fillControls();
}

// Uses the heights from the dialog and not those stored in the roof, so the Q-Max column follows
// the input before OK. Only drains in the pool are asked; for the rest the capacity from
// FillDrainRows stays.
void CDachflaecheDlg::updateDrainCapacities() {
  const vxNetBauteilPool* pool = ModuleComponentPool();
  for (DrainShareRow& row : rows) {
    auto* drain = pool ? dynamic_cast<AwAblaufEx*>(pool->findBauteil(row.id)) : nullptr;
    if (drain)
      row.capacity =
          drain->getCapacity(drain->getWaterLevel(m_roof.getTypeCode() == AW_DACHFLAECHE, maxHeight, overflowHeight));
  }
}

// The grid holds no data of its own: it asks for each cell and reports edits and cursor moves
// here, and `rows` is the only store. bHandled tells it whether an answer was given. Messages of
// other controls go to the base class.
BOOL CRoofShareDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  const int count = static_cast<int>(rows.size());
  const int row = nm.nRow;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: {
      // The grid's row number is checked against the current list before it is used as an index; a
      // request outside it stays unanswered.
      if (row < 0 || row >= count) break;
      const DrainShareRow& r = rows[static_cast<size_t>(row)];
      switch (nm.nCol) {
        case 0: nm.pValue->SetInt(r.pathNumber); break;
        case 1: nm.pValue->SetInt(r.number); break;
        case 2: nm.pValue->SetText(r.name + L" - " + r.installation); break;
        case 3: nm.pValue->SetReal(r.area); break;
        case 4: nm.pValue->SetReal(r.flow); break;
        case 5: nm.pValue->SetReal(r.capacity); break;
        case 6: nm.pValue->SetReal(r.zeta); break;
        case 7: nm.pValue->SetCheck(r.emergency != 0); break;
        default: return TRUE;
      }
      nm.bHandled = 1;
      break;
    }
    // Lets the cursor open an edit only in the area column of an existing row.
    case VXGN_ENTERCELL: nm.bHandled = row >= 0 && row < count && nm.nCol == 3 ? 1 : 0; break;
    case VXGN_EDITEND: {
      if (row < 0 || row >= count || nm.nCol != 3) break;
      double value = 0.0;
      // The edited cell can arrive as a number or as text. Text is parsed with a comma or a dot as
      // the decimal sign, and an input without any leading number is dropped, leaving the old area
      // in place.
      if (nm.pValue->GetKind() == CVxGridValue::Real) {
        value = nm.pValue->GetReal();
      } else {
        CString text = nm.pValue->GetText();
        text.Replace(L',', L'.');
        wchar_t* end = nullptr;
        value = std::wcstod(text.GetString(), &end);
        if (end == text.GetString()) break;
      }
      if (!std::isfinite(value)) break;
      // Zero is allowed and takes the drain out of the flow distribution; only negative areas are
      // refused with a message.
      if (value < 0.0) {
        RdMessage(RdT(L"negative Flächeneingaben sind nicht erlaubt"));
        break;
      }
      rows[static_cast<size_t>(row)].area = value;
      // A changed share alters the row's flow, the covered areas and the remaining century flow.
      // The other rows keep their areas, so the sum may differ from the total until the user
      // corrects it.
      recomputeBalance();
      nm.bHandled = 1;
      m_grid.Redraw();
      fillControls();
      break;
    }
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      // Comparing with `selected` ends the loop that selectRow could start: it stores the new row
      // before it calls SelectRow on the grid, so a notification coming back for the same row does
      // nothing.
      if (row >= 0 && row < count && row != selected) selectRow(row);
      break;
    default: break;
  }
  return TRUE;
}

// Keeps at most one drain highlighted in the drawing. m_highlighted remembers its id so that the
// next call can undo it. A row outside the list only removes the old highlight, and without a CAD
// connection just the grid selection and the controls are updated.
void CRoofShareDlg::selectRow(int row) {
  CADWrapper* cad = CadInterface::Get();
  if (cad && !m_highlighted.IsEmpty()) cad->unhighlightObject(m_highlighted);
  m_highlighted.Empty();
  if (row >= 0 && row < static_cast<int>(rows.size())) {
    const CString& id = rows[static_cast<size_t>(row)].id;
    if (cad) {
      cad->highlightObject(id, 0);
      m_highlighted = id;
      cad->updateDisplay();
      vxBasePoint3d at{0, 0, 0};
      if (cad->getObjectPosition(id, at)) GetPfeilSettings().ShowAt(at, 45.0, -1);
    }
  }
  // Must be set before the grid is told, as OnNotify relies on it to recognise the echo of this
  // call.
  selected = row;
  if (m_grid.GetSafeHwnd() && row >= 0 && m_grid.GetSelectedRow() != row) m_grid.SelectRow(row);
  fillControls();
}

// Lets the user pick in the drawing until the pick is cancelled or hits a drain from the list; a
// wrong pick brings a message and another try. Both ways out leave the loop by break, so that the
// drawing interaction begun above is ended in each case.
void CRoofShareDlg::onSearch() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  cad->beginDrawingInteraction(this, 0);
  for (;;) {
    CString handle;
    if (!cad->pickObject(RdT(L"Bauteil wählen:"), handle) || handle.IsEmpty()) break;
    // The component is created only to learn its type and is freed at the end of each pass. The
    // match itself goes by handle against the ids of the rows.
    std::unique_ptr<vxNetBauteil> picked(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
    int found = -1;
    if (picked && (picked->getTypeCode() == AW_ABLAUF || picked->getTypeCode() == AW_DRUCKABLAUF))
      for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == handle) found = static_cast<int>(i);
    if (found >= 0) {
      vxBasePoint3d at{0, 0, 0};
      if (cad->getObjectPosition(handle, at)) GetPfeilSettings().ShowAt(at, 0.0, -1);
      selectRow(found);
      break;
    }
    RdMessage(isGutter() ? RdT(L"Gewähltes Element ist kein Ablauf oder gehört nicht zu dieser Rinne!")
                         : RdT(L"Gewähltes Element ist kein Ablauf oder gehört nicht zu diesem Dach!"));
  }
  cad->endDrawingInteraction(this, 0);
  fillControls();
}

void CRoofShareDlg::onShow() {
  if (selected < 0 || selected >= static_cast<int>(rows.size())) {
    RdMessage(RdT(L"Es muss zunächst ein Ablauf ausgewählt werden."));
    return;
  }
  // The path was noted when the rows were filled. It is null when the drain had no section or flow
  // path at that time, and the message asks for the network to be captured first.
  const vxNetFliessweg* path = rows[static_cast<size_t>(selected)].path;
  if (!path) {
    RdMessage(RdT(L"Das Netz muss zum Zeigen erfasst sein!"));
    return;
  }
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->beginDrawingInteraction(this, 0);
  path->selectInDrawing();
  if (cad) cad->endDrawingInteraction(this, 0);
}

// The balance is recomputed first so that qnotLeft fits the values just taken. The overflow dialog
// therefore starts with the century flow that the emergency drains do not carry, not with the
// whole of it.
void CRoofShareDlg::onOverflow() {
  if (!takeControls()) return;
  recomputeBalance();
  // The overflow dialog reads the heights from the component and not from this dialog. The roof's
  // own values are set aside here and the typed ones lent to it while that dialog is open. A
  // gutter has no such fields and needs no exchange.
  const double ownMax = m_roof.maxHeight, ownOverflow = m_roof.overflowHeight;
  if (!isGutter()) {
    m_roof.maxHeight = maxHeight;
    m_roof.overflowHeight = overflowHeight;
  }
  CNotueberlaufDlg dlg(this);
  dlg.component = &m_roof;
  dlg.qnot = qnotLeft;
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->beginDrawingInteraction(this, 0);
  dlg.DoModal();
  if (cad) cad->endDrawingInteraction(this, 0);
  if (!isGutter()) {
    m_roof.maxHeight = ownMax;
    m_roof.overflowHeight = ownOverflow;
  }
  fillControls();
}

void CRoofShareDlg::onHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(helpContext());
}

// Stores the drain shares first and then the roof, all before assignDesignFlows runs, so that it
// meets the new values. When it returns false the hint about the shares appears and the dialog
// stays open; the values are already stored by then.
void CRoofShareDlg::OnOK() {
  if (!takeControls()) return;
  WriteDrainRows(rows);
  m_roof.name = name;
  m_roof.facadeArea = facade;
  m_roof.area = area;
  if (!isGutter()) {
    m_roof.maxHeight = maxHeight;
    m_roof.overflowHeight = overflowHeight;
  }
  m_roof.c = c;
  m_roof.setSteepRoof(steep);
  m_roof.writeRoofXData();
  if (m_roof.assignDesignFlows()) {
    CDialogExt::OnOK();
    return;
  }
  RdMessage(RdT(L"Hinweis: Die Dachflächenanteile entsprechen nicht der Gesamtdachfläche!\nBitte prüfen."));
}

// ---- emergency overflow

BEGIN_MESSAGE_MAP(CNotueberlaufDlg, CDialogExt)
ON_BN_CLICKED(CNotueberlaufDlg::IDC_CHOSEN, &CNotueberlaufDlg::onChosen)
ON_EN_CHANGE(CNotueberlaufDlg::IDC_COUNT, &CNotueberlaufDlg::onEdit)
ON_EN_CHANGE(CNotueberlaufDlg::IDC_HDA, &CNotueberlaufDlg::onEdit)
ON_BN_CLICKED(IDHELP, &CNotueberlaufDlg::onHelpButton)
END_MESSAGE_MAP()

CNotueberlaufDlg::CNotueberlaufDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // The labels and units carry the plain numbers 1385 to 1399 because updateControls switches them
  // by looping over that range. A new label should either get an id in the range or be added to
  // the list there.
  CDialogTemplate t(IDD, L"Notüberlauf", 350, 236);
  t.LText(IDC_STATIC, L"Notüberlauf - Abführung des Jahrhundertregens", CRect(7, 7, 343, 15))
      .AutoCheckBox(IDC_CHOSEN, L"Notüberlauf", CRect(7, 20, 200, 30))
      .LText(1392, L"Anzahl Notüberläufe", CRect(7, 36, 130, 44))
      .EditText(IDC_COUNT, CRect(134, 34, 170, 46))
      .LText(1393, L"Höhe bis Überlaufkante hDA", CRect(7, 52, 130, 60))
      .EditText(IDC_HDA, CRect(134, 50, 170, 62))
      .LText(1386, L"mm", CRect(174, 52, 190, 60))
      .LText(1394, L"Gesamtleistung Qnot", CRect(7, 68, 130, 76))
      .EditText(IDC_QNOT, CRect(134, 66, 170, 78), ES_READONLY)
      .LText(1387, L"l/s", CRect(174, 68, 190, 76))
      .LText(1395, L"Einzelleistung Qnot", CRect(7, 84, 130, 92))
      .EditText(IDC_QNOT_EACH, CRect(134, 82, 170, 94), ES_READONLY)
      .LText(1388, L"l/s", CRect(174, 84, 190, 92))
      .LText(1396, L"Stauhöhe hmax", CRect(7, 100, 130, 108))
      .EditText(IDC_HMAX, CRect(134, 98, 170, 110), ES_READONLY)
      .LText(1389, L"mm", CRect(174, 100, 190, 108))
      .LText(1397, L"Überlaufhöhe hü", CRect(7, 116, 130, 124))
      .EditText(IDC_HEAD, CRect(134, 114, 170, 126), ES_READONLY)
      .LText(1390, L"mm", CRect(174, 116, 190, 124))
      .LText(1398, L"Gesamtbreite Notüberlauf b", CRect(7, 132, 130, 140))
      .EditText(IDC_WIDTH, CRect(134, 130, 170, 142), ES_READONLY)
      .LText(1391, L"mm", CRect(174, 132, 190, 140))
      .LText(1399, L"Breite eines Notüberlaufs b", CRect(7, 148, 130, 156))
      .EditText(IDC_WIDTH_EACH, CRect(134, 146, 170, 158), ES_READONLY)
      .LText(1385, L"mm", CRect(174, 148, 190, 156))
      .Control(L"STATIC", IDC_PICTURE, L"", CRect(196, 20, 343, 160), SS_BITMAP | WS_CHILD | WS_VISIBLE)
      .LText(IDC_HINT, L"Hinweis: ", CRect(7, 166, 343, 194))
      .DefPushButton(IDOK, L"OK", CRect(185, 214, 235, 228))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(239, 214, 289, 228))
      .PushButton(IDHELP, L"Hilfe", CRect(293, 214, 343, 228));
  SetTemplate(t);
}

// The type code must be tested before the cast, since `component` is typed as a roof area and only
// an AW_RINNE is taken to be a CRinne. Without a component the height is 0.
double CNotueberlaufDlg::damHeight() const {
  if (!component) return 0.0;
  if (component->getTypeCode() == AW_RINNE) return static_cast<const CRinne*>(component)->height;
  return component->maxHeight;
}

// Width of all overflows together, from the whole flow and the head; DoDataExchange divides it by
// their number for the single one.
double CNotueberlaufDlg::totalWidth() const { return BerechneNotueberlaufBreite(qnot, head()); }

// The members and the picture path are set before the base call, because that call already runs a
// data exchange, which fills the derived fields and loads the picture in updateControls.
BOOL CNotueberlaufDlg::OnInitDialog() {
  const bool gutter = component && component->getTypeCode() == AW_RINNE;
  if (component) {
    chosen = component->overflowPresent;
    count = component->overflowCount;
    hda = gutter ? static_cast<const CRinne*>(component)->getUsableHeight() : component->overflowHeight;
  }
  picturePath = GetModuleImageFolder() + L"Notueberlauf.bmp";
  // Filling the edits raises EN_CHANGE. The flag makes onEdit ignore these, so it does not read
  // back a dialog that is only half filled.
  m_refreshing = true;
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 0x27660000, GetModuleTranslationModule());
  CString title;
  title.Format(RdT(L"Notüberlauf: %s").GetString(), component ? component->getName().GetString() : L"");
  SetWindowText(title);
  SetDlgItemText(IDC_CHOSEN, gutter ? RdT(L"Notüberlauf in der innenliegenden Rinne (EN12056-3)")
                                    : RdT(L"Notüberlauf in Attika (EN12056-3)"));
  UpdateData(FALSE);
  m_refreshing = false;
  return TRUE;
}

// Reading takes just the check box, height and number. Writing also works out every derived field,
// so an UpdateData(FALSE) is all that is needed to bring the display up to date.
void CNotueberlaufDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // This function runs many times, but a window may be attached to the control only once.
  if (!m_picture.GetSafeHwnd()) DDX_Control(pDX, IDC_PICTURE, m_picture);
  DDX_Check(pDX, IDC_CHOSEN, chosen);
  DDX_Text(pDX, IDC_HDA, hda);
  DDX_Text(pDX, IDC_COUNT, count);
  // A number below 1 is corrected to 1 after the message instead of failing the exchange. The flag
  // is saved and put back, not simply cleared, so that an outer refresh already under way stays
  // protected from the EN_CHANGE this causes.
  if (pDX->m_bSaveAndValidate && chosen && count < 1) {
    RdMessage(RdT(L"Die Anzahl der Überlaufe muss mind. 1 betragen!"));
    count = 1;
    const bool was = m_refreshing;
    m_refreshing = true;
    SetDlgItemInt(IDC_COUNT, 1);
    m_refreshing = was;
  }
  if (pDX->m_bSaveAndValidate) return;
  const bool gutter = component && component->getTypeCode() == AW_RINNE;
  SetDlgItemText(IDC_HINT, chosen
                               ? CString()
                               : RdT(L"Hinweis: Bei nicht gewähltem Notüberlauf muss das Jahrhundertregenereignis "
                                     L"auf andere Weise abgeführt werden! (z.B. über zus. Druckentwässerungssystem)"));
  // Divisor for the single values. It is at least 1, since the number may still be 0 when no
  // overflow is chosen. With qnot = 6 l/s and three overflows each one has to carry 2.00 l/s.
  const int each = std::max(1, count);
  SetDlgItemText(IDC_QNOT, RdFmt(L"%.2f", RoundToDecimals(qnot, 2)));
  SetDlgItemText(IDC_QNOT_EACH, RdFmt(L"%.2f", RoundToDecimals(qnot / each, 2)));
  if (gutter) {
    SetDlgItemText(IDC_HEAD, RdFmt(L"%.0f", static_cast<const CRinne*>(component)->getMinFreeboard()));
    SetDlgItemText(IDC_HMAX, RdFmt(L"%.0f", damHeight()));
  } else {
    SetDlgItemText(IDC_HMAX, RdFmt(L"%.0f", damHeight()));
    SetDlgItemText(IDC_HEAD, RdFmt(L"%.0f", head()));
  }
  const double b = totalWidth();
  // Without a chosen overflow both widths are shown as 0, whatever the flow would call for.
  SetDlgItemText(IDC_WIDTH, RdFmt(L"%.0f", chosen ? b : 0.0));
  SetDlgItemText(IDC_WIDTH_EACH, RdFmt(L"%.0f", chosen ? b / each : 0.0));
  updateControls();
}

// Greys out the inputs, results and labels together while no overflow is chosen. The check box,
// the hint and the buttons stay usable.
void CNotueberlaufDlg::updateControls() {
  const bool on = chosen != 0;
  for (UINT id : std::initializer_list<UINT>{IDC_COUNT, IDC_HMAX, IDC_QNOT, IDC_QNOT_EACH, IDC_WIDTH, IDC_WIDTH_EACH,
                                             IDC_HEAD, IDC_HDA, 1385})
    RdEnable(*this, id, on);
  for (UINT id = 1386; id <= 1399; ++id) RdEnable(*this, id, on);
  // The height can be typed only for a roof area. For a gutter it comes from getUsableHeight, and
  // OnOK does not write it back.
  RdSetReadOnly(*this, IDC_HDA, !(component && component->getTypeCode() == AW_DACHFLAECHE));
  if (m_picture.GetSafeHwnd()) {
    m_picture.EnableWindow(TRUE);
    m_picture.LoadImage(picturePath);
  }
}

// Reads the check box into `chosen` and then writes everything again, since the hint, the widths
// and the enabled state depend on it. The message comes only for a roof area, when an overflow is
// switched on although no century flow is left to carry.
void CNotueberlaufDlg::onChosen() {
  if (!UpdateData(TRUE)) return;
  if (component && component->getTypeCode() == AW_DACHFLAECHE && chosen && !(qnot > 0.0))
    RdMessage(RdT(L"Es ist kein Notüberlauf über die Attika erforderlich!"));
  m_refreshing = true;
  UpdateData(FALSE);
  m_refreshing = false;
}

// Updates the results while the user types. The flag turns away the EN_CHANGE messages that the
// SetDlgItemText calls below raise, which would otherwise call this function again without end.
void CNotueberlaufDlg::onEdit() {
  if (m_refreshing) return;
  CWnd* focus = GetFocus();
  auto* edit = dynamic_cast<CEdit*>(focus);
  int start = 0, end = 0;
  if (edit) edit->GetSel(start, end);
  if (!UpdateData(TRUE)) return;
  m_refreshing = true;
  // Only the derived values: the edits keep what is being typed.
  const CString countText = [&] {
    CString s;
    GetDlgItemText(IDC_COUNT, s);
    return s;
  }();
  const CString hdaText = [&] {
    CString s;
    GetDlgItemText(IDC_HDA, s);
    return s;
  }();
  UpdateData(FALSE);
  SetDlgItemText(IDC_COUNT, countText);
  SetDlgItemText(IDC_HDA, hdaText);
  if (edit) edit->SetSel(start, -1);
  m_refreshing = false;
}

// The component is written only after the input has been read successfully. The number is stored
// even when no overflow is chosen, so it is there again the next time. The height goes back only
// to a roof area.
void CNotueberlaufDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CDialogExt::OnOK();
  if (!component) return;
  component->overflowPresent = chosen ? 1 : 0;
  component->overflowCount = count;
  if (component->getTypeCode() == AW_DACHFLAECHE) component->overflowHeight = hda;
}

void CNotueberlaufDlg::onHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(0x27660000);
}

// ---- performance curve

CAwChartsDlg::CAwChartsDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Leistungskennlinie", 320, 220);
  t.LText(IDC_PLACEHOLDER, L"", CRect(7, 7, 313, 190)).DefPushButton(IDOK, L"OK", CRect(263, 198, 313, 212));
  SetTemplate(t);
}

CAwChartsDlg::~CAwChartsDlg() = default;

// `curve` must be filled before DoModal, as the chart is drawn here and not again later. The
// control is shown only at the end, once its data is in place.
BOOL CAwChartsDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  createChart(IDC_PLACEHOLDER, CHART_TYPE_POINTS_LINES, false);
  fillChart();
  if (m_chart && m_chart->GetSafeHwnd()) m_chart->ShowWindow(SW_SHOW);
  return TRUE;
}

// m_chart owns the control, which takes the place of the placeholder. Its window may be missing
// after the setup, so this function and fillChart both test the handle before they use it.
void CAwChartsDlg::createChart(UINT placeholder, int chartType, bool legend) {
  m_chart = std::make_unique<CChartCtrl>();
  SetupDiagramCtrl(this, GetDlgItem(placeholder), m_chart.get(), chartType, legend, placeholder);
  if (!m_chart->GetSafeHwnd()) return;
  // The bits are added to the style that the setup has chosen, so its own settings stay in force.
  m_chart->setAxisStyleX(m_chart->getAxisStyleX() | 0x340);
  m_chart->setAxisStyleY(m_chart->getAxisStyleY() | 0x300);
}

void CAwChartsDlg::fillChart() {
  if (!m_chart || !m_chart->GetSafeHwnd()) return;
  // Clears earlier data first, so that filling again does not put a second series on top of the
  // old one.
  m_chart->purge();
  m_chart->setHeaderText(CHART_WINDOW_CENTER, RdT(L"Leistungskennlinie des Ablaufs"));
  m_chart->setAxisFormatString(X_AXIS, L"%.1f");
  m_chart->setAxisFormatString(Y_AXIS, L"%.0f");
  m_chart->m_wndChart.setAxisText(X_AXIS, RdT(L"h in mm"));
  m_chart->m_wndChart.setAxisText(Y_AXIS, RdT(L"Q in l/s"));
  const int series = m_chart->addDataSeries(RdT(L"@Vorlauf@Q = f(h)"), 0xFF0000, 1, 0);
  for (int i = 0; i < curve.getSize(); ++i) {
    CDataPoint point(curve.GetX(i), curve.GetYAt(i));
    m_chart->addDataPoint(&point, series);
  }
  m_chart->setLegendPosition(CHART_WINDOW_RIGHT);
  m_chart->showLegend(1);
  m_chart->showSeriesLegend();
  m_chart->showPointLegend();
  m_chart->refresh(TRUE);
  m_chart->updateAllWindows();
}

// ---- gully and roof drain

BEGIN_MESSAGE_MAP(CAblaufDlg, CDialogExt)
ON_BN_CLICKED(CAblaufDlg::IDC_RENAME, &CAblaufDlg::onRename)
ON_EN_KILLFOCUS(CAblaufDlg::IDC_AREA, &CAblaufDlg::onRefresh)
ON_EN_KILLFOCUS(CAblaufDlg::IDC_MAX, &CAblaufDlg::onRefresh)
ON_EN_KILLFOCUS(CAblaufDlg::IDC_DESIGN, &CAblaufDlg::onRefresh)
ON_EN_KILLFOCUS(CAblaufDlg::IDC_C, &CAblaufDlg::onRefresh)
ON_EN_KILLFOCUS(CAblaufDlg::IDC_BACKWATER, &CAblaufDlg::onRefresh)
ON_EN_KILLFOCUS(CAblaufDlg::IDC_DN, &CAblaufDlg::onRefresh)
ON_BN_CLICKED(CAblaufDlg::IDC_RAIN_DESIGN, &CAblaufDlg::onRain)
ON_BN_CLICKED(CAblaufDlg::IDC_RAIN_OPEN, &CAblaufDlg::onRain)
ON_BN_CLICKED(CAblaufDlg::IDC_RAIN_CENTURY, &CAblaufDlg::onRain)
ON_BN_CLICKED(CAblaufDlg::IDC_STEEP, &CAblaufDlg::onRefresh)
ON_BN_CLICKED(CAblaufDlg::IDC_C_CHOICE, &CAblaufDlg::onChooseCoefficient)
ON_BN_CLICKED(CAblaufDlg::IDC_MAX_GIVEN, &CAblaufDlg::onMaxGiven)
ON_BN_CLICKED(CAblaufDlg::IDC_DN_GIVEN, &CAblaufDlg::onDnGiven)
ON_BN_CLICKED(CAblaufDlg::IDC_CURVE, &CAblaufDlg::onCurve)
END_MESSAGE_MAP()

CAblaufDlg::CAblaufDlg(AwAblauf& drain, CWnd* parent) : CDialogExt(IDD, parent), m_drain(drain) {
  // WS_GROUP on the first rain button and on the check box after the last one bounds the group, so
  // that the three buttons exclude each other and nothing else joins in.
  CDialogTemplate t(IDD, L"Technische Daten", 260, 256);
  t.LText(30413, L"Bezeichnung", CRect(7, 9, 70, 17))
      .EditText(IDC_NAME, CRect(74, 7, 232, 19))
      .PushButton(IDC_RENAME, L"", CRect(236, 6, 253, 20))
      .LText(IDC_STATIC, L"Verbunden mit Dachfläche:", CRect(7, 26, 110, 34))
      .LText(IDC_ROOF, L"", CRect(114, 26, 253, 34))
      .LText(IDC_AREA_LABEL, L"Niederschlagsfläche", CRect(7, 42, 110, 50))
      .EditText(IDC_AREA, CRect(114, 40, 170, 52))
      .LText(IDC_AREA_UNIT, L"m²", CRect(174, 42, 200, 50))
      .LText(IDC_C_LABEL, L"Abflussbeiwert", CRect(7, 58, 110, 66))
      .EditText(IDC_C, CRect(114, 56, 170, 68))
      .PushButton(IDC_C_CHOICE, L"Abflussbeiwerte", CRect(174, 55, 253, 69))
      .LText(IDC_BACKWATER_LABEL, L"Anstauhöhe", CRect(7, 74, 110, 82))
      .EditText(IDC_BACKWATER, CRect(114, 72, 170, 84))
      .LText(IDC_BACKWATER_UNIT, L"mm", CRect(174, 74, 200, 82))
      .AutoRadioButton(IDC_RAIN_DESIGN, L"Berechnungsregenspende berücksichtigen", CRect(7, 90, 253, 100), WS_GROUP)
      .AutoRadioButton(IDC_RAIN_OPEN, L"Freiflächenregenspende berücksichtigen", CRect(7, 102, 253, 112))
      .AutoRadioButton(IDC_RAIN_CENTURY, L"Jahrhundertregenspende berücksichtigen (Notüberlauf)",
                       CRect(7, 114, 253, 124))
      .AutoCheckBox(IDC_STEEP, L"Dachneigung größer als 1,5%", CRect(7, 128, 253, 138), WS_GROUP)
      .GroupBox(IDC_STATIC, L"Ablaufdaten", CRect(7, 142, 253, 214))
      .LText(IDC_STATIC, L"Auslegungs-Leistung", CRect(14, 156, 120, 164))
      .EditText(IDC_DESIGN, CRect(124, 154, 180, 166), ES_READONLY)
      .LText(IDC_STATIC, L"l/s", CRect(184, 156, 200, 164))
      .LText(IDC_STATIC, L"Max. Ablauf-Leistung (35 mm)", CRect(14, 172, 120, 180))
      .EditText(IDC_MAX, CRect(124, 170, 180, 182))
      .LText(IDC_STATIC, L"l/s", CRect(184, 172, 200, 180))
      .AutoCheckBox(IDC_MAX_GIVEN, L"vorgeben", CRect(204, 171, 250, 181))
      .LText(IDC_STATIC, L"Anschluss-Nennweite", CRect(14, 188, 120, 196))
      .EditText(IDC_DN, CRect(124, 186, 180, 198))
      .AutoCheckBox(IDC_DN_GIVEN, L"vorgeben", CRect(204, 187, 250, 197))
      .AutoCheckBox(IDC_ECCENTRIC, L"Exzentrische Reduktion verwenden", CRect(14, 200, 250, 210))
      .PushButton(IDC_CURVE, L"Kennlinie", CRect(7, 234, 57, 248))
      .DefPushButton(IDOK, L"OK", CRect(149, 234, 199, 248))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(203, 234, 253, 248));
  SetTemplate(t);
}

// Copies the drain into the dialog's members and, only after OK, back again. The dialog itself
// works on these copies, with the exception of onRename, which acts on the drain directly.
INT_PTR RunAblaufDialog(AwAblauf& drain, CWnd* parent) {
  AwTakeDialogParent(parent);
  const int standard = RdStandard();
  // The century rain cannot be chosen under standard 3, so a drain that still has it is set to
  // kind 0. This happens on the drain itself before the dialog opens and therefore remains after a
  // cancel.
  if (standard == 3 && drain.rainKind == 1) drain.setRainKind(0);
  CAblaufDlg dlg(drain, parent);
  dlg.name = drain.getDisplayName();
  dlg.productData = !drain.hasNoProductData();
  // Counts as linked only with both a roof area and a network container. The next line relies on
  // this when it asks the roof area for its name.
  dlg.linked = drain.getRoofArea() != nullptr && GetNetContainer() != nullptr;
  dlg.roofText = dlg.linked ? drain.getRoofArea()->getName() : RdT(L"Keine Verbindung");
  dlg.maxPerformance = drain.maxPerformance;
  dlg.connectionDn = drain.connectionDn;
  dlg.area = RoundToDecimals(drain.area, 2);
  dlg.c = RoundToDecimals(drain.getEffectiveCoefficient(), 2);
  dlg.design = RoundToDecimals(drain.designPerformance, 2);
  dlg.rainKind = drain.rainKind;
  dlg.backwater = drain.backwaterHeight;
  dlg.roofType = drain.roofType;
  dlg.steep = drain.flatRoof ? 0 : 1;
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // With product data the name, maximum performance and nominal width are read-only in the dialog,
  // so they are not written back either.
  if (!dlg.productData) {
    drain.maxPerformance = static_cast<float>(dlg.maxPerformance);
    drain.connectionDn = dlg.connectionDn;
    // Setting the name only when it differs keeps an untouched display name from being stored as a
    // name given by the user.
    if (dlg.name != drain.getDisplayName()) drain.setName(dlg.name);
  }
  drain.area = static_cast<float>(dlg.area);
  drain.designPerformance = static_cast<float>(dlg.design);
  drain.c = static_cast<float>(RoundToDecimals(dlg.c, 2));
  drain.backwaterHeight = dlg.backwater;
  drain.setRainKind(dlg.rainKind);
  drain.roofType = dlg.roofType;
  drain.flatRoof = dlg.steep ? 0 : 1;
  return result;
}

// The state of the controls follows from three things: product data locks the name, the given
// values and the rain choice; a linked roof area locks the area and hides coefficient, backwater
// height and rain choice; standard 3 shows the steep-roof box and locks the century rain.
BOOL CAblaufDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  SetWindowText(RdT(L"Technische Daten"));
  const bool sp = RdStandard() == 3;
  SetDlgItemText(IDC_ROOF, roofText);
  if (linked) SetDlgItemText(IDC_AREA_LABEL, RdT(L"Dachflächenanteil"));
  RdSetReadOnly(*this, IDC_NAME, productData);
  RdSetReadOnly(*this, IDC_AREA, linked);
  for (UINT id : {IDC_C, IDC_C_LABEL, IDC_C_CHOICE, IDC_BACKWATER, IDC_BACKWATER_LABEL, IDC_BACKWATER_UNIT,
                  IDC_RAIN_DESIGN, IDC_RAIN_OPEN, IDC_RAIN_CENTURY})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(linked ? SW_HIDE : SW_SHOW);
  if (CWnd* w = GetDlgItem(IDC_STEEP)) w->ShowWindow(sp ? SW_SHOW : SW_HIDE);
  if (CWnd* w = GetDlgItem(IDC_ECCENTRIC)) w->ShowWindow(SW_HIDE);
  RdEnable(*this, IDC_STEEP, !linked);
  for (UINT id : {IDC_DN_GIVEN, IDC_MAX_GIVEN, IDC_RAIN_DESIGN, IDC_RAIN_OPEN}) RdEnable(*this, id, !productData);
  RdEnable(*this, IDC_RAIN_CENTURY, !productData && !sp);
  CADWrapper* cad = CadInterface::Get();
  RdEnable(*this, IDC_CURVE, cad && cad->isBetaFeatureEnabled(L"QUORTZIMPELVARD") != 0);
  // Must come before UpdateData(FALSE), which prints `design`. The stored performance passed in by
  // RunAblaufDialog is replaced here by one that fits the current inputs.
  recompute();
  UpdateData(FALSE);
  return TRUE;
}

// The rain buttons are translated by hand: kind 0 is the design rain, 1 the century rain and 2 the
// open-area rain. If none is checked while reading, the former kind stays.
void CAblaufDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, name);
  DDX_Text(pDX, IDC_AREA, area);
  DDV_MinMaxDouble(pDX, area, 0.0, 1e10);
  DDX_Text(pDX, IDC_C, c);
  DDV_MinMaxDouble(pDX, c, 0.0, 1.0);
  DDX_Text(pDX, IDC_BACKWATER, backwater);
  DDV_MinMaxInt(pDX, backwater, 0, 1000);
  DDX_Text(pDX, IDC_MAX, maxPerformance);
  DDV_MinMaxDouble(pDX, maxPerformance, 0.0, 1000.0);
  DDX_Text(pDX, IDC_DN, connectionDn);
  DDV_MinMaxInt(pDX, connectionDn, 0, 1200);
  DDX_Check(pDX, IDC_STEEP, steep);
  if (pDX->m_bSaveAndValidate) {
    if (IsDlgButtonChecked(IDC_RAIN_OPEN) == BST_CHECKED)
      rainKind = 2;
    else if (IsDlgButtonChecked(IDC_RAIN_CENTURY) == BST_CHECKED)
      rainKind = 1;
    else if (IsDlgButtonChecked(IDC_RAIN_DESIGN) == BST_CHECKED)
      rainKind = 0;
    return;
  }
  // CheckRadioButton clears all ids between its first two arguments, so the id of the design
  // button must lie numerically between those of the other two.
  CheckRadioButton(IDC_RAIN_CENTURY, IDC_RAIN_OPEN,
                   rainKind == 2   ? IDC_RAIN_OPEN
                   : rainKind == 1 ? IDC_RAIN_CENTURY
                                   : IDC_RAIN_DESIGN);
  SetDlgItemText(IDC_DESIGN, RdFmt(L"%.2f", design));
  // There is no separate flag for a given value: above zero means given, zero means not given.
  // Check box and read-only state are both derived from the number, so a typed 0 unchecks the box
  // at the next full update.
  CheckDlgButton(IDC_MAX_GIVEN, maxPerformance > 0.0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DN_GIVEN, connectionDn > 0 ? BST_CHECKED : BST_UNCHECKED);
  RdSetReadOnly(*this, IDC_MAX, !(maxPerformance > 0.0) || productData);
  RdSetReadOnly(*this, IDC_DN, connectionDn <= 0 || productData);
}

// Calculates from the members alone, so the controls have to be read first. The last argument is
// the flat-roof condition, the reverse of the check box.
void CAblaufDlg::recompute() {
  double q = 0.0;
  CalcRegenwasserabfluss(q, rainKind, area, c, RdStandard(), steep == 0);
  design = q;
}

// Unlike takeLoose in the roof dialog, each field is judged by itself: with an area of 120 and a
// coefficient of "1,2" the area is taken and the old coefficient stays. Only the design
// performance is written back, so the typed texts remain untouched.
void CAblaufDlg::refresh() {
  // Leaving an edit or clicking a choice takes what can be read; a value out of its range waits
  // for OK, whose check names it once.
  const struct {
    UINT id;
    double* value;
    double most;
  } reals[] = {{IDC_AREA, &area, 1e10}, {IDC_C, &c, 1.0}, {IDC_MAX, &maxPerformance, 1000.0}};
  for (const auto& r : reals) {
    CString text;
    GetDlgItemText(r.id, text);
    text.Replace(L',', L'.');
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.GetString(), &end);
    // Storing through the pointer updates the member directly. Text without a number at its start
    // leaves `end` at the beginning and is passed over.
    if (end != text.GetString() && std::isfinite(v) && v >= 0.0 && v <= r.most) *r.value = v;
  }
  const struct {
    UINT id;
    int* value;
    int most;
  } ints[] = {{IDC_BACKWATER, &backwater, 1000}, {IDC_DN, &connectionDn, 1200}};
  for (const auto& r : ints) {
    BOOL ok = FALSE;
    // Read as a signed number so that a minus sign gives a negative value, which the range test
    // then refuses, and not a failed conversion.
    const int v = static_cast<int>(GetDlgItemInt(r.id, &ok, TRUE));
    if (ok && v >= 0 && v <= r.most) *r.value = v;
  }
  steep = IsDlgButtonChecked(IDC_STEEP) == BST_CHECKED ? 1 : 0;
  if (IsDlgButtonChecked(IDC_RAIN_OPEN) == BST_CHECKED)
    rainKind = 2;
  else if (IsDlgButtonChecked(IDC_RAIN_CENTURY) == BST_CHECKED)
    rainKind = 1;
  else if (IsDlgButtonChecked(IDC_RAIN_DESIGN) == BST_CHECKED)
    rainKind = 0;
  recompute();
  SetDlgItemText(IDC_DESIGN, RdFmt(L"%.2f", design));
}

void CAblaufDlg::onRefresh() { refresh(); }
void CAblaufDlg::onRain() { refresh(); }

// Clears the name in the drain at once and shows the display name that results. As both are then
// equal, RunAblaufDialog finds no change and does not set a name again.
void CAblaufDlg::onRename() {
  m_drain.setName(CString());
  name = m_drain.getDisplayName();
  SetDlgItemText(IDC_NAME, name);
}

void CAblaufDlg::onChooseCoefficient() {
  if (!UpdateData(TRUE)) return;
  double value = c;
  // The list opens at the row chosen last for this drain. Value and row are taken over as a pair,
  // and only when the choice was confirmed.
  int row = roofType;
  if (SelectRunoffCoefficient(this, value, row)) {
    c = value;
    roofType = row;
  }
  recompute();
  UpdateData(FALSE);
}

// Switches on the number and not on the check box: 0 becomes the starting value 10.0 and opens the
// edit, any value above 0 goes back to 0 and locks it. UpdateData(FALSE) then sets the check box
// to match.
void CAblaufDlg::onMaxGiven() {
  if (productData || !UpdateData(TRUE)) return;
  maxPerformance = maxPerformance > 0.0 ? 0.0 : 10.0;
  recompute();
  UpdateData(FALSE);
}

// Works like onMaxGiven, with 100 as the starting width.
void CAblaufDlg::onDnGiven() {
  if (productData || !UpdateData(TRUE)) return;
  connectionDn = connectionDn > 0 ? 0 : 100;
  recompute();
  UpdateData(FALSE);
}

// The curve comes from the drain as stored. Values typed into this dialog reach the drain only
// after OK, so they do not show in it yet.
void CAblaufDlg::onCurve() {
  CAwChartsDlg dlg(this);
  m_drain.getPerformanceCurve(dlg.curve);
  dlg.DoModal();
}

// Recomputes after the final reading, because RunAblaufDialog copies `design` into the drain and
// it has to match the other values accepted with OK.
void CAblaufDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  recompute();
  CDialogExt::OnOK();
}
