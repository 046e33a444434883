// The calculation dialog of template 129 (heating, gas): its shape, layout, the installation
// choice, the show and search handlers and the selection by number.
#include "netframework/model/NetStandardCalculationDlg.h"

#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CalcDialogTemplate.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include <cmath>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using D = vxNetStandardCalculationDlg;

// The three groups: their own list mode, buttons, search field and every control; the pictures.
vxNetCalcDialogShape StandardShape() {
  // The order of the three groups is a contract: paths at index 0, sections at 1, components at 2.
  // LayoutControls turns the list mode into this index and picks the extra buttons by it, and
  // SearchInList uses its `kind` both for Group() and for its text tables. Moving a group here
  // means changing those places as well.
  return {D::IDD,
          D::IDC_MARK_MARGIN,
          {{{D::kPathsOnly,
             D::IDC_FW_GROUP,
             D::IDC_FW_GRID,
             D::IDC_FW_SEARCH,
             D::IDC_FW_FIELD,
             D::IDC_FW_SHOW,
             D::IDC_FW_EDIT,
             D::IDC_FW_MAX,
             {D::IDC_FW_GROUP, D::IDC_FW_GRID, D::IDC_FW_SEARCH, D::IDC_FW_SHOW, D::IDC_FW_EDIT, D::IDC_FW_MAX,
              D::IDC_FW_FIELD}},
            {D::kSectionsOnly,
             D::IDC_TS_GROUP,
             D::IDC_TS_GRID,
             D::IDC_TS_SEARCH,
             D::IDC_TS_FIELD,
             D::IDC_TS_SHOW,
             D::IDC_TS_EDIT,
             D::IDC_TS_MAX,
             {D::IDC_TS_GROUP, D::IDC_TS_GRID, D::IDC_TS_SEARCH, D::IDC_TS_SHOW, D::IDC_TS_EDIT, D::IDC_TS_EDIT_DRAWING,
              D::IDC_TS_FIX, D::IDC_TS_MAX, D::IDC_TS_FIELD}},
            {D::kComponentsOnly,
             D::IDC_BT_GROUP,
             D::IDC_BT_GRID,
             D::IDC_BT_SEARCH,
             D::IDC_BT_FIELD,
             D::IDC_BT_SHOW,
             D::IDC_BT_EDIT,
             D::IDC_BT_MAX,
             {D::IDC_BT_GROUP, D::IDC_BT_GRID, D::IDC_BT_SEARCH, D::IDC_BT_SHOW, D::IDC_BT_EDIT, D::IDC_BT_EDIT_DRAWING,
              D::IDC_BT_MAX, D::IDC_BT_FIELD}}}},
          {
              {D::IDC_RECHNEN, 26164, 0x0D00, L"Berechnen", nullptr},
              {D::IDC_VISUALISIERUNG, 26169, 0x0D00, L"Daten visualisieren", nullptr},
              {D::IDC_ERGEBNIS, 26165, 0x0D00, L"Ergebnisse anzeigen", nullptr},
              {D::IDC_REPORT, 26166, 0x0D00, L"Reports anzeigen", nullptr},
              {D::IDC_BESCHRIFTEN, 26167, 0x0D00, L"Beschriften", nullptr},
              {D::IDC_AKTUALISIEREN, 26168, 0x0D00, L"Beschriftung aktualisieren", nullptr},
              {D::IDC_FW_SEARCH, 26160, 0x0D00, L"Strömungsweg suchen", nullptr},
              {D::IDC_FW_SHOW, 26161, 0x0D00, L"Strömungsweg anzeigen", nullptr},
              {D::IDC_FW_EDIT, 26163, 0x0D00, L"Strömungswegdaten editieren", nullptr},
              {D::IDC_FW_MAX, 26159, 0x0F00, L"Strömungswegliste maximieren/minimieren", nullptr},
              {D::IDC_TS_FIX, 26162, 0x0F00, L"Dimensionen festsetzen/lösen", nullptr},
              {D::IDC_TS_SEARCH, 26160, 0x0D00, L"Teilstrecke suchen", nullptr},
              {D::IDC_TS_SHOW, 26161, 0x0D00, L"Teilstrecke anzeigen", nullptr},
              {D::IDC_TS_EDIT, 26163, 0x0D00, L"Teilstreckendaten editieren", nullptr},
              {D::IDC_TS_EDIT_DRAWING, 26174, 0x0D00, L"Teilstreckendaten in Zeichnung editieren", nullptr},
              {D::IDC_TS_MAX, 26159, 0x0F00, L"Teilstreckenliste maximieren/minimieren", nullptr},
              {D::IDC_BT_SEARCH, 26160, 0x0D00, L"Bauteil suchen", nullptr},
              {D::IDC_BT_SHOW, 26161, 0x0D00, L"Bauteil anzeigen", nullptr},
              {D::IDC_BT_EDIT, 26163, 0x0D00, L"Bauteildaten editieren", nullptr},
              {D::IDC_BT_EDIT_DRAWING, 26174, 0x0D00, L"Bauteildaten in Zeichnung editieren", nullptr},
              {D::IDC_BT_MAX, 26159, 0x0F00, L"Bauteilliste maximieren/minimieren", nullptr},
          },
          {}};
}

// These texts are said just before SwitchAnlage, when a lookup ends in an installation other than
// m_anlage. The component text also serves all three kinds of drawing pick, because what the user
// clicks there is a component even when a path or section is wanted.
const wchar_t* const kOtherAnlageBauteil =
    L"Gewähltes Bauteil befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";
const wchar_t* const kOtherAnlageTeilstrecke =
    L"Gewählte Teilstrecke befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";
const wchar_t* const kOtherAnlageFliessweg =
    L"Gewählter Fließweg befindet sich in einer anderen Anlage.\nIn diese Anlage wird umgeschaltet.";

// The result can be null, so callers test it or rely on something that proves it exists, such as a
// lookup that has already found an item.
vxNetContainer* CalcNet() { return GetNetContainer(); }

// Both helpers pass null through, so FirstComponent(FirstSection(path)) can be chained without a
// test between the steps.
vxNetTeilstrecke* FirstSection(const vxNetFliessweg* path) { return path ? path->getTeilstrecke(0) : nullptr; }
vxNetBauteil* FirstComponent(const vxNetTeilstrecke* section) { return section ? section->getBauteilAt(0) : nullptr; }

// Compares pointers, not numbers: for the sections A, B, C the section B gives 1. A null argument
// or a section outside the path gives -1, which SelectCurrentRows hands on as the row.
int SectionIndexInPath(const vxNetFliessweg* path, const vxNetTeilstrecke* section) {
  if (!path || !section) return -1;
  const auto& sections = path->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] == section) return static_cast<int>(i);
  return -1;
}

// The first flow path of the installation that holds the section.
vxNetFliessweg* PathHolding(const vxNetAnlage* installation, const vxNetTeilstrecke* section) {
  // Several paths can share a section, and the first in the installation's order wins here.
  // SelectBauteilByNumber searches the container's paths from the end instead, so for a section
  // held by the first and the last path the two can settle on different ones.
  if (!installation) return nullptr;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->containsTeilstrecke(section)) return paths[i];
  return nullptr;
}

// The first section of the installation that holds the component.
vxNetTeilstrecke* SectionHolding(const vxNetAnlage* installation, const vxNetBauteil* component) {
  if (!installation) return nullptr;
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && sections[i]->containsBauteil(component)) return sections[i];
  return nullptr;
}

// The lookups across installations: the first installation that answers, with its find.
template <class T, class Find>
vxNetAnlage* FindAnywhere(Find find, T*& found) {
  // The container's order decides, not the current installation: if the first and third
  // installation both know number 5, the first is returned. A caller that prefers m_anlage has to
  // ask it beforehand, as the number search in SearchInList does. When nothing answers, the result
  // is null and `found` keeps its old value.
  vxNetContainer* net = CalcNet();
  if (!net) return nullptr;
  const vxNetAnlageArray& installations = net->getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    // Starts as null for each installation, so a pointer left by an earlier, unsuccessful find
    // can't pass as a hit. A find that returns true but sets no item is also passed over.
    T* item = nullptr;
    if (installations[i] && find(*installations[i], item) && item) {
      found = item;
      return installations[i];
    }
  }
  return nullptr;
}

}  // namespace

// Commands without an entry here, such as those of the search buttons, go on to the map of
// vxNetCalculationDlg.
BEGIN_MESSAGE_MAP(vxNetStandardCalculationDlg, vxNetCalculationDlg)
ON_CBN_SELCHANGE(vxNetStandardCalculationDlg::IDC_ANLAGE, &vxNetStandardCalculationDlg::OnAnlageChanged)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_RECHNEN, &vxNetStandardCalculationDlg::OnCalculateButton)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_REPORT, &vxNetStandardCalculationDlg::OnShowReportsButton)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_ERGEBNIS, &vxNetStandardCalculationDlg::OnShowResultButton)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_AKTUALISIEREN, &vxNetStandardCalculationDlg::OnUpdateLabelsButton)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_BESCHRIFTEN, &vxNetStandardCalculationDlg::OnLabelButton)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_FW_SHOW, &vxNetStandardCalculationDlg::OnShowFliessweg)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_TS_SHOW, &vxNetStandardCalculationDlg::OnShowTeilstrecke)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_FW_EDIT, &vxNetStandardCalculationDlg::OnReselectFliessweg)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_TS_EDIT, &vxNetStandardCalculationDlg::OnReselectTeilstrecke)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_BT_EDIT, &vxNetStandardCalculationDlg::OnReselectBauteil)
ON_BN_CLICKED(vxNetStandardCalculationDlg::IDC_ANLAGE_SETTINGS, &vxNetStandardCalculationDlg::OnAnlageSettings)
END_MESSAGE_MAP()

vxNetStandardCalculationDlg::vxNetStandardCalculationDlg(CWnd* parent) : vxNetCalculationDlg(StandardShape(), parent) {
  m_textAnlagen = ModuleTranslate(L"Anlagen");
  m_textFliesswege = ModuleTranslate(L"Fließwege");
  // The dialog is described in memory, in dialog units, and handed over by SetTemplate at the end,
  // once all the controls have been added.
  CDialogTemplate t(IDD, L"Berechnung", 447, 331, WS_THICKFRAME);
  // An empty text that serves as a ruler. LayoutControls reads its width as the side margin and
  // its height as the vertical spacing, so both follow the dialog font; changing this rectangle
  // changes the spacing of the whole dialog.
  t.LText(IDC_MARK_MARGIN, L"", CRect(0, 0, 7, 5));
  AddCalcInstallationChoice(t, {IDC_ANLAGEN_TEXT, IDC_ANLAGE, IDC_ANLAGE_SETTINGS});
  AddCalcButtons(t, {IDC_RECHNEN, IDC_ERGEBNIS, IDC_BESCHRIFTEN, IDC_VISUALISIERUNG, IDC_REPORT, IDC_AKTUALISIEREN});
  // The pairs are the top and bottom of the bands, with 6 units between neighbours. The two
  // drawing buttons below depend on them: 206 and 299 lie 6 units above the band ends 212 and 305.
  AddCalcListGroups(t, 36, {{44, 120, L"Strömungswege"}, {126, 212, L"Teilstrecken"}, {218, 305, L"Bauteile"}});
  t.PushButton(IDC_TS_FIX, L"", CRect(361, 124, 373, 134))
      .PushButton(IDC_TS_EDIT_DRAWING, L"Editieren <", CRect(390, 194, 436, 206))
      .PushButton(IDC_BT_EDIT_DRAWING, L"Editieren <", CRect(390, 287, 436, 299))
      .PushButton(IDC_HOST_FUNCTION, L"Nennweiten anpassen", CRect(7, 311, 100, 325))
      .DefPushButton(IDOK, L"Ok", CRect(270, 311, 322, 325))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(329, 311, 381, 325))
      .PushButton(IDC_HELP_BTN, L"Hilfe", CRect(388, 311, 440, 325));
  SetTemplate(t);
}

vxNetStandardCalculationDlg::~vxNetStandardCalculationDlg() = default;

// Gives 0 without a container, so a test for a state above 0 also proves that the container
// exists. OnListToggled relies on this.
int vxNetStandardCalculationDlg::NetState() {
  vxNetContainer* net = CalcNet();
  return net ? net->getNetState() : 0;
}

UINT vxNetStandardCalculationDlg::TextNumberBase() const { return IsRevitHost() ? 0x25240000 : 0x23300000; }

BOOL vxNetStandardCalculationDlg::OnInitDialog() {
  vxNetCalculationDlg::OnInitDialog();
  // The report button keeps its pressed state like a switch and starts switched off.
  if (CDesktopButton* report = Button(IDC_REPORT)) {
    report->SetActAsSwitch(TRUE);
    report->SetSwitchStatus(FALSE, FALSE);
  }
  UpdateData(FALSE);
  // The height of the window as first created is the reference for the scale factor in
  // LayoutControls, so it has to be taken here, before the user can resize the dialog.
  CRect window;
  GetWindowRect(&window);
  m_initialHeight = window.Height();
  return TRUE;
}

// ---- layout

void vxNetStandardCalculationDlg::LayoutControls() {
  // A layout can be asked for before the window or its controls exist. The measurements below need
  // the path group and the top mark, so without them nothing is moved.
  if (!GetSafeHwnd() || !GetDlgItem(IDC_FW_GROUP) || !GetDlgItem(IDC_MARK_TOP)) return;
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  const CRect margin = ItemRect(IDC_MARK_MARGIN);
  const int m = margin.Width(), s = margin.Height();
  const CRect group = ItemRect(IDC_FW_GROUP), grid = ItemRect(IDC_FW_GRID);
  // The insets of the grid and the size of the edit button are measured on the path group and
  // applied to all three groups, which keeps their columns aligned.
  const int dx = grid.left - group.left, dy = grid.top - group.top;
  const CRect edit = ItemRect(IDC_FW_EDIT), maxButton = ItemRect(IDC_FW_MAX), ok = ItemRect(IDOK);
  const int e = edit.Width(), b = edit.Height();
  const int T = ItemRect(IDC_MARK_TOP).bottom;
  // G is the width of a group and g that of its grid: what remains after three insets and the edit
  // button. With W=900, m=10, dx=8 and e=80, G is 880 and g is 776. The grid runs from 18 to 794,
  // and the button column xs starts at 802 and ends at 882, one inset before the group's edge at
  // 890.
  const int G = W - 2 * m, g = G - 3 * dx - e;
  const int xs = W - m - e - dx, xm = g - dx - m + 1;
  // The lower limit of the lists. The bottom buttons start at H - ok.Height() - s, so a gap of s
  // stays between them and the last group.
  const int Y = H - ok.Height() - 2 * s;
  const CRect mark1 = ItemRect(IDC_MARK_FW), mark2 = ItemRect(IDC_MARK_TS);

  // Places one group with all that belongs to it; `index` counts as in StandardShape. The
  // horizontal measures are shared, so just the top and height differ from group to group.
  auto placeGroup = [&](int index, int top, int height) {
    const vxNetCalcListGroup& c = Group(index);
    PlaceListGroup(index, CRect(m, top, m + G, top + height), CPoint(dx, dy), g, s, xs, CSize(e, b));
    // The path group has no button for editing in the drawing; 0 stands for that and skips the
    // move. In the other two groups the button's lower edge lies s above the group's.
    const UINT drawing = index == 1 ? UINT{IDC_TS_EDIT_DRAWING} : index == 2 ? UINT{IDC_BT_EDIT_DRAWING} : 0u;
    if (CWnd* w = drawing ? GetDlgItem(drawing) : nullptr) w->MoveWindow(xs, top + height - b - s, e, b);
    // With all lists shown, the maximise button starts s above its group. With a single list it
    // keeps the height at which it stands, and just its horizontal place and size are set.
    const int maxTop = m_listMode == kAllLists ? top - s : ItemRect(c.max).top;
    GetDlgItem(c.max)->MoveWindow(xm, maxTop, maxButton.Width(), maxButton.Height());
    // The button for fixing dimensions belongs to the sections and stands left of the maximise
    // button with 2 pixels between: for xm=759 and a width of 20 it covers 737 to 757.
    if (index == 1)
      if (CWnd* fix = GetDlgItem(IDC_TS_FIX))
        fix->MoveWindow(xm - (maxButton.Width() + 2), maxTop, maxButton.Width(), maxButton.Height());
    // The edit button's width at the first layout stays the width of the search row.
    PlaceSearchField(index, e);
  };

  if (m_listMode == kAllLists) {
    // The part of the height that doesn't grow with the window: the area above the lists, the two
    // marks between them, the bottom buttons and their spacing.
    const int fixed = 2 * s + ok.Height() + mark1.Height() + mark2.Height() + T;
    CRect window;
    GetWindowRect(&window);
    // The scale applies to the list area alone. With an initial height of 600 and 150 fixed, 450
    // is left for the lists; at a window height of 825 it is 675, so k is 1.5 and a first list of
    // 120 becomes 180. If the reference height isn't above the fixed part, k stays 1 and no
    // division by zero or negative scale arises.
    const double initial = m_initialHeight - fixed;
    const double k = initial > 0 ? (window.Height() - fixed) / initial : 1.0;
    const int h1 = static_cast<int>(k * (mark1.top - T));
    const int T2 = T + h1 + mark1.Height();
    const int h2 = static_cast<int>(k * (mark2.top - mark1.bottom));
    const int T3 = T2 + h2 + mark2.Height();
    // The marks follow the lists, so that the next layout measures the same template heights.
    placeGroup(0, T, h1);
    placeGroup(1, T2, h2);
    // The last list takes whatever is left down to Y instead of a scaled height, so the fractions
    // cut off h1 and h2 leave no strip above the buttons.
    placeGroup(2, T3, Y - T3);
  } else if (m_listMode >= kPathsOnly && m_listMode <= kComponentsOnly) {
    // A single list fills the whole area from T to Y. The subtraction needs the three list modes
    // to be consecutive and in the order of the groups in StandardShape.
    placeGroup(m_listMode - kPathsOnly, T, Y - T);
  }
  const int y = H - ok.Height() - s;
  const int w = ok.Width();
  // The buttons are lined up from the right with 2 pixels between them. With g=776, m=10 and w=80,
  // Ok covers 544 to 624, Cancel 626 to 706 and Help 708 to 788.
  const struct {
    UINT id;
    int x;
  } bottom[] = {{IDOK, g - 3 * w + m - 2}, {IDCANCEL, g - 2 * w + m}, {IDC_HELP_BTN, g - w + m + 2}};
  for (const auto& item : bottom)
    if (CWnd* wnd = GetDlgItem(item.id)) wnd->MoveWindow(item.x, y, w, ok.Height());
}

void vxNetStandardCalculationDlg::SelectCurrentRows() {
  // Row numbers depend on the list mode. A section list shown alone is indexed over the whole
  // installation, otherwise within the current path; components likewise over the installation or
  // within the current section. The same section can thus be row 14 in one mode and row 2 in the
  // other. -1 stands for no current item.
  const int path = m_anlage && m_fliessweg ? m_anlage->indexOfFliessweg(m_fliessweg) : -1;
  const int section = m_listMode == kSectionsOnly ? (m_anlage ? m_anlage->indexOfTeilstrecke(m_teilstrecke) : -1)
                                                  : SectionIndexInPath(m_fliessweg, m_teilstrecke);
  const int component = m_listMode == kComponentsOnly
                            ? (m_anlage ? m_anlage->indexOfBauteil(m_bauteil) : -1)
                            : (m_teilstrecke && m_bauteil ? m_teilstrecke->indexOfBauteil(m_bauteil) : -1);
  m_gridFw.Redraw();
  m_gridTs.Redraw();
  m_gridBt.Redraw();
  m_gridFw.SelectRow(path);
  m_gridTs.SelectRow(section);
  m_gridBt.SelectRow(component);
}

void vxNetStandardCalculationDlg::OnListToggled(int) {
  // Toggling a list sets the selection back to the first items of the current installation once
  // the state has reached 6; below that the current items stay. NetState gives 0 without a
  // container, so the container can be used here without a further test.
  if (NetState() >= 6) TakeFirstItemsOf(GetNetContainer()->getCurrentAnlage());
  UpdateData(FALSE);
  SelectCurrentRows();
}

// ---- installation and current items

void vxNetStandardCalculationDlg::TakeFirstItemsOf(vxNetAnlage* installation) {
  // Sets the four current items as one chain, each taken from the one before, so that they belong
  // together. With a null installation all four become null.
  m_anlage = installation;
  m_fliessweg = installation ? installation->getFliessweg(0) : nullptr;
  m_teilstrecke = FirstSection(m_fliessweg);
  m_bauteil = FirstComponent(m_teilstrecke);
}

void vxNetStandardCalculationDlg::OnAnlageChanged() {
  // Brings the user's choice from the controls into the members before it is read. GetCurSel gives
  // a negative value when no row is chosen, and then the current installation stays.
  UpdateData(TRUE);
  const int selected = m_anlagen.GetCurSel();
  if (selected < 0) return;
  // Relies on the rows of the combo box carrying their vxNetAnlage pointer as item data; whatever
  // fills the box has to keep to that.
  auto* installation = static_cast<vxNetAnlage*>(m_anlagen.GetItemDataPtr(selected));
  if (!installation) return;
  SwitchAnlage(installation);
  // Comes after the switch, so the first items of the new installation are what SelectItems
  // receives. The layout is done last, when the new data is in the controls.
  TakeFirstItemsOf(installation);
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  UpdateData(FALSE);
  LayoutControls();
}

void vxNetStandardCalculationDlg::OnAnlageSettings() {
  if (!m_anlage) return;
  INT_PTR answer = 0;
  {
    // The inner block limits the guard to the settings dialog; it has ended before the combo box
    // is refilled.
    CDrawingInteractionGuard guard(this);
    answer = m_anlage->showSettingsDialog(this);
  }
  // Any answer but 1 leaves the list of installations as it was.
  if (answer != 1) return;
  // The old rows go before the container fills the box again; without a container it stays empty.
  // OnAnlagenChanged then works on the new rows and is not the selection handler OnAnlageChanged
  // above.
  m_anlagen.ResetContent();
  if (vxNetContainer* net = CalcNet()) net->fillAnlagenCombo(m_anlagen, false);
  OnAnlagenChanged();
}

// ---- show

void vxNetStandardCalculationDlg::OnShowFliessweg() {
  if (!m_fliessweg) return;
  // The guard lives until the function returns and so covers the whole call into the drawing.
  CDrawingInteractionGuard guard(this);
  m_fliessweg->showInDrawing();
}

void vxNetStandardCalculationDlg::OnShowTeilstrecke() {
  if (!m_teilstrecke) return;
  CDrawingInteractionGuard guard(this);
  m_teilstrecke->showInDrawing();
}

// ---- search

// Finds the flow path, section or component of the list group `kind` by the number in its field, or
// by a pick in the drawing when the field is empty, and selects it in the lists.
void vxNetStandardCalculationDlg::SearchInList(int kind) {
  if (!m_anlage) return;
  // Edits still open in a grid are taken over first, while the items they belong to are still the
  // current ones.
  TakePendingGridEdits();
  const vxNetCalcListGroup& group = Group(kind);
  CString text;
  GetDlgItemText(group.field, text);
  // A field holding just blanks counts as empty and so leads to a pick in the drawing.
  text.Trim();
  CString handle;
  const bool picked = text.IsEmpty();
  bool numberMissing = false;
  if (picked) {
    CADWrapper* cad = CadInterface::Get();
    if (!cad) return;
    // Indexed by `kind`, like the failure texts further down, so `kind` has to be 0, 1 or 2.
    static const wchar_t* const prompts[3] = {L"Bauteil in Fließweg wählen", L"Bauteil in Teilstrecke wählen",
                                              L"Bauteil wählen"};
    CString pick;
    {
      CDrawingInteractionGuard guard(this);
      // A pick that yields nothing ends the search here, with the selection as it was.
      if (!cad->pickObject(ModuleTranslate(prompts[kind]), pick)) return;
    }
    // This branch sets just the one item that was looked for. The items around it are worked out
    // later by ResolveSelectionFromHandle from the picked handle.
    vxNetAnlage* found = nullptr;
    if (kind == 0) {
      vxNetFliessweg* path = nullptr;
      found = FindAnywhere<vxNetFliessweg>(
          [&](vxNetAnlage& a, vxNetFliessweg*& p) { return a.findFliesswegByHandle(pick, p); }, path);
      if (found) m_fliessweg = path;
    } else if (kind == 1) {
      vxNetTeilstrecke* section = nullptr;
      found = FindAnywhere<vxNetTeilstrecke>(
          [&](vxNetAnlage& a, vxNetTeilstrecke*& s) { return a.findTeilstreckeByHandle(pick, s); }, section);
      if (found) m_teilstrecke = section;
    } else {
      vxNetBauteil* component = nullptr;
      found = FindAnywhere<vxNetBauteil>(
          [&](vxNetAnlage& a, vxNetBauteil*& b) { return a.findBauteilByHandle(pick, b); }, component);
      if (found) m_bauteil = component;
    }
    // With no hit `handle` stays empty, so the resolving below is skipped and the former items are
    // selected again.
    if (!found) {
      Say(kind == 0 ? L"Das Bauteil ist in keiner Anlage" : L"Das gewählte Bauteil ist nicht in dieser Anlage!");
    } else {
      if (found != m_anlage) {
        Say(kOtherAnlageBauteil);
        SwitchAnlage(found);
      }
      handle = pick;
    }
  } else {
    // With m_reportUnknownNumbers a number that nothing answers to is said below, as a failed
    // localisation is.
    numberMissing = m_reportUnknownNumbers;
    // _wtoi reads up to the first character that isn't a digit: "12a" searches for 12, and "abc"
    // gives 0, which is looked up like any other number.
    const int number = _wtoi(text);
    if (kind == 0) {
      vxNetFliessweg* path = nullptr;
      // The current installation is asked first, so a number that occurs in several installations
      // doesn't lead away from the one on display. The others get their turn when it has no match.
      vxNetAnlage* found = m_anlage->findFliesswegByNumber(number, path) && path ? m_anlage : nullptr;
      if (!found) {
        found = FindAnywhere<vxNetFliessweg>(
            [&](vxNetAnlage& a, vxNetFliessweg*& p) { return a.findFliesswegByNumber(number, p); }, path);
        if (found && found != m_anlage) {
          Say(kOtherAnlageFliessweg);
          SwitchAnlage(found);
        }
      }
      if (found) {
        numberMissing = false;
        m_fliessweg = path;
        m_teilstrecke = FirstSection(path);
        m_bauteil = FirstComponent(m_teilstrecke);
        // A component with a copy source leaves `handle` empty. ResolveSelectionFromHandle is then
        // skipped, and the path, section and component set here go to SelectItems as they are. The
        // section and component branches do the same.
        if (m_bauteil && !m_bauteil->hasCopySource()) handle = m_bauteil->getId();
      }
    } else if (kind == 1) {
      vxNetTeilstrecke* section = nullptr;
      vxNetAnlage* found = m_anlage->findTeilstreckeByNumber(number, section) && section ? m_anlage : nullptr;
      if (!found) {
        found = FindAnywhere<vxNetTeilstrecke>(
            [&](vxNetAnlage& a, vxNetTeilstrecke*& s) { return a.findTeilstreckeByNumber(number, s); }, section);
        if (found && found != m_anlage) {
          Say(kOtherAnlageTeilstrecke);
          SwitchAnlage(found);
        }
      }
      if (found) {
        numberMissing = false;
        m_teilstrecke = section;
        vxNetBauteil* first = FirstComponent(section);
        if (first && !first->hasCopySource()) handle = first->getId();
        // A section can lie in several paths. The current path stays if it holds the section;
        // otherwise the first such path of m_anlage is taken, which is why the switch of
        // installation has to come before this line.
        if (!m_fliessweg || !m_fliessweg->containsTeilstrecke(section)) m_fliessweg = PathHolding(m_anlage, section);
        m_bauteil = first;
      }
    } else {
      vxNetBauteil* component = nullptr;
      vxNetAnlage* found = m_anlage->findBauteilByNumber(number, component) && component ? m_anlage : nullptr;
      if (!found) {
        found = FindAnywhere<vxNetBauteil>(
            [&](vxNetAnlage& a, vxNetBauteil*& b) { return a.findBauteilByNumber(number, b); }, component);
        if (found && found != m_anlage) {
          Say(kOtherAnlageBauteil);
          SwitchAnlage(found);
        }
      }
      if (found) {
        numberMissing = false;
        m_bauteil = component;
        if (!component->hasCopySource()) handle = component->getId();
        // The section is settled before the path, because the test of the path asks for this very
        // section. Both stay as they are when they already hold the component.
        if (!m_teilstrecke || !m_teilstrecke->containsBauteil(component))
          m_teilstrecke = SectionHolding(m_anlage, component);
        if (!m_fliessweg || !m_fliessweg->containsTeilstrecke(m_teilstrecke))
          m_fliessweg = PathHolding(m_anlage, m_teilstrecke);
      }
    }
  }
  bool select = true;
  // The order of the test matters: an unknown number goes straight to the message, and an empty
  // handle counts as success without a lookup. The call can change all four current items, which
  // SelectItems then receives.
  if (numberMissing ||
      (!handle.IsEmpty() && !ResolveSelectionFromHandle(handle, m_bauteil, m_teilstrecke, m_fliessweg, m_anlage))) {
    static const wchar_t* const pickedFailures[3] = {L"Fließweg konnte nicht zugeordnet werden!",
                                                     L"Teilstrecke konnte keinem Fließweg zugeordnet werden!",
                                                     L"Bauteil konnte zu keiner Teilstrecke und Fließweg zugeordnet "
                                                     L"werden!"};
    static const wchar_t* const numberFailures[3] = {L"Das Netz enthält keinen Fließweg mit dieser Nummer!",
                                                     L"Das Netz enthält keine Teilstrecke mit dieser Nummer!",
                                                     L"Die Anlage enthält kein Bauteil mit dieser Nummer!"};
    Say(picked ? pickedFailures[kind] : numberFailures[kind]);
    select = false;
  }
  if (select) SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  // The field is emptied after a hit and after a failure alike, so the next click on search with
  // nothing typed starts a pick.
  SetDlgItemText(group.field, L"");
  UpdateData(FALSE);
}

// The references are input and output. The section and path passed in are preferences, kept if
// they hold the component: if paths P1 and P2 share section S and P2 is current, the scan meets S
// in P1 first, yet P2 stays. Sections are reached through paths, so a component whose section lies
// in no path gives false, and then nothing passed in has changed.
bool vxNetStandardCalculationDlg::ResolveSelectionFromHandle(const CString& handle, vxNetBauteil*& component,
                                                             vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                                                             vxNetAnlage*& installation) {
  vxNetContainer* net = CalcNet();
  if (!net) return false;
  const vxNetAnlageArray& installations = net->getAnlagen();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    if (!installations[a]) continue;
    const vxNetFliesswegArray& paths = installations[a]->getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      const auto& sections = paths[p]->getTeilstrecken();
      for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        vxNetBauteil* found = nullptr;
        if (!sections[s] || !sections[s]->findBauteilByHandle(handle, found) || !found) continue;
        component = found;
        // The section has to be settled first, since the next line tests the path against it.
        if (!section || !section->containsBauteil(found)) section = sections[s];
        if (!path || !path->containsTeilstrecke(section)) path = paths[p];
        installation = installations[a];
        return true;
      }
    }
  }
  return false;
}

// ---- selection by number

void vxNetStandardCalculationDlg::SelectBauteilByNumber(int number) {
  // The two functions below pass 0 when they have no component to offer; the call then ends here
  // without a message.
  if (!m_anlage || number < 1) return;
  vxNetBauteil* component = nullptr;
  vxNetAnlage* found = FindAnywhere<vxNetBauteil>(
      [&](vxNetAnlage& a, vxNetBauteil*& b) { return a.findBauteilByNumber(number, b); }, component);
  if (found) {
    // Keeps a section set by the caller if it holds the component. SelectTeilstreckeByNumber
    // relies on this; otherwise the component's own section replaces it.
    if (!m_teilstrecke || !m_teilstrecke->containsBauteil(component)) m_teilstrecke = component->getOwnerTeilstrecke();
    if (!m_fliessweg || !m_fliessweg->containsTeilstrecke(m_teilstrecke)) {
      // The last flow path of the container that holds the section.
      const vxNetFliesswegArray& paths = CalcNet()->getFliesswege();
      // The container can't be null here, as the component was found through it. Going backwards
      // and stopping at the first hit gives the last matching path.
      for (INT_PTR i = paths.GetSize() - 1; i >= 0; --i)
        if (paths[i] && paths[i]->containsTeilstrecke(m_teilstrecke)) {
          m_fliessweg = paths[i];
          break;
        }
    }
    m_bauteil = component;
    if (found != m_anlage) {
      Say(kOtherAnlageBauteil);
      SwitchAnlage(found);
    }
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  } else {
    Say(L"Bauteil konnte zu keiner Teilstrecke und Fließweg zugeordnet werden!");
  }
  SetDlgItemText(IDC_BT_FIELD, L"");
  UpdateData(FALSE);
}

void vxNetStandardCalculationDlg::SelectTeilstreckeByNumber(int number) {
  if (number < 1) return;
  vxNetTeilstrecke* section = nullptr;
  vxNetAnlage* found = FindAnywhere<vxNetTeilstrecke>(
      [&](vxNetAnlage& a, vxNetTeilstrecke*& s) { return a.findTeilstreckeByNumber(number, s); }, section);
  if (!found) {
    Say(L"Teilstrecke konnte keiner Anlage zugeordnet werden!");
    SetDlgItemText(IDC_BT_FIELD, L"");
    UpdateData(FALSE);
    return;
  }
  if (found != m_anlage) {
    Say(kOtherAnlageTeilstrecke);
    SwitchAnlage(found);
  }
  // Set before the call below, which then finds the component in this section and keeps it. The
  // rest of the selection, including the path and the update of the lists, is left to
  // SelectBauteilByNumber.
  m_teilstrecke = section;
  vxNetBauteil* first = FirstComponent(section);
  SelectBauteilByNumber(first ? first->getNumber() : 0);
}

void vxNetStandardCalculationDlg::SelectFliesswegByNumber(int number) {
  if (number < 1) return;
  vxNetFliessweg* path = nullptr;
  vxNetAnlage* found = FindAnywhere<vxNetFliessweg>(
      [&](vxNetAnlage& a, vxNetFliessweg*& p) { return a.findFliesswegByNumber(number, p); }, path);
  if (!found) {
    // A flow-path number no installation holds: nothing changes and nothing is said.
    SetDlgItemText(IDC_BT_FIELD, L"");
    UpdateData(FALSE);
    return;
  }
  if (found != m_anlage) {
    Say(kOtherAnlageFliessweg);
    SwitchAnlage(found);
  }
  // Set before the final call, so SelectBauteilByNumber keeps this path as long as it holds the
  // section in use.
  m_fliessweg = path;
  int componentNumber = 0;
  vxNetBauteil* inPath = nullptr;
  vxNetBauteil* inSection = nullptr;
  // The current component stays if both the new path and the current section know its number. If
  // number 12 is current and the path holds it too, 12 remains; if the path lacks 12 and its first
  // section begins with component 30, the selection moves to 30.
  if (m_bauteil && path->findBauteilByNumber(m_bauteil->getNumber(), inPath) && inPath && m_teilstrecke &&
      m_teilstrecke->findBauteilByNumber(m_bauteil->getNumber(), inSection) && inSection) {
    m_bauteil = inSection;
    componentNumber = inSection->getNumber();
  } else {
    vxNetBauteil* first = FirstComponent(FirstSection(path));
    componentNumber = first ? first->getNumber() : 0;
  }
  SelectBauteilByNumber(componentNumber);
}
