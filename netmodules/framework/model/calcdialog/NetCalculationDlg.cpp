// The calculation dialog base of every medium: the medium's list groups and pictures, the list
// modes, the grids' requests, the search keys, the shown component and the switch of the current
// installation.
#include "netframework/model/NetCalculationDlg.h"

#include <afx/ui/controls.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include <cmath>
#include <utility>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

// Runs a calculation dialog with three lists (flow paths, sections, components) from a shape that
// a medium supplies: control ids, pictures and list groups. The first data exchange binds the
// buttons, opening creates the grids and sets pictures and tooltips, and OnNotify passes the
// grids' requests to the handlers of the list concerned. Index 0, 1 and 2 stand for the three
// lists in that order, in m_shape.groups as in the notifications. m_listMode decides which groups
// are visible; after a change ApplyListMode has to run, and ToggleList then lays the controls out
// again.
BEGIN_MESSAGE_MAP(vxNetCalculationDlg, vxCalcDialogFrame)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_FW_SEARCH, &vxNetCalculationDlg::OnSearchFliessweg)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_TS_SEARCH, &vxNetCalculationDlg::OnSearchTeilstrecke)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_BT_SEARCH, &vxNetCalculationDlg::OnSearchBauteil)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_FW_MAX, &vxNetCalculationDlg::OnToggleFliesswegList)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_TS_MAX, &vxNetCalculationDlg::OnToggleTeilstreckeList)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_BT_MAX, &vxNetCalculationDlg::OnToggleBauteilList)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_TS_FIX, &vxNetCalculationDlg::OnToggleDimensionFix)
ON_BN_CLICKED(vxNetCalculationDlg::IDC_BT_SHOW, &vxNetCalculationDlg::OnShowBauteil)
END_MESSAGE_MAP()

std::vector<vxNetCalcPicture> CalcResultPictures(const vxNetCalcResultButtons& ids) {
  // The ids come from the medium, images and texts are common to all. The fourth and fifth values
  // are the title and the explanation that OnInitDialog joins to a tooltip.
  return {
      {ids.calculate, 26164, 0x0D00, L"Berechnen", L"Berechnung aufrufen"},
      {ids.results, 26165, 0x0D00, L"Ergebnisse", L"Hier können die Anlagenergebnisse\ngesichtet werden."},
      {ids.reports, 26166, 0x0D00, L"Reports",
       L"Hier können Hinweise und Fehlerreports\ngesichtet und lokalisiert werden."},
      {ids.label, 26167, 0x0D00, L"Beschriften", L"Hier können Teilstrecken und Bauteile\nbeschriftet werden."},
      {ids.updateLabels, 26168, 0x0D00, L"Beschriftung aktualisieren",
       L"Nach der Berechnung können die erzeugten\nBeschrifter aktualisiert werden."},
      {ids.visualise, 26169, 0x0D00, L"Daten visualisieren",
       L"Hier können Netzdaten in der Zeichnung\nsichtbar gemacht werden."},
  };
}

// The base class is initialised before the members, so shape.idd is read before the shape is moved
// into m_shape.
vxNetCalculationDlg::vxNetCalculationDlg(vxNetCalcDialogShape shape, CWnd* parent)
    : vxCalcDialogFrame(shape.idd, parent), m_shape(std::move(shape)) {}

vxNetCalculationDlg::~vxNetCalculationDlg() = default;

int vxNetCalculationDlg::Say(const wchar_t* text, UINT type) {
  return ShowModuleMessageBox(ModuleTranslate(text), type);
}

void vxNetCalculationDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // Each UpdateData call comes through here again. Binding a second time would append another set
  // of buttons and attach controls that are already attached.
  if (m_bound) return;
  m_bound = true;
  DDX_Control(pDX, IDC_ANLAGE, m_anlagen);
  const auto bind = [&](UINT id) {
    // Each button lives on the heap because a bound window object must keep its address while the
    // vector grows. An id without a control in the dialog still gets an entry, only unbound.
    auto button = std::make_unique<CDesktopButton>();
    if (GetDlgItem(id)) DDX_Control(pDX, id, *button);
    m_buttons.push_back(std::move(button));
  };
  for (const vxNetCalcPicture& p : m_shape.pictures) bind(p.id);
  for (UINT id : m_shape.plainButtons) bind(id);
}

BOOL vxNetCalculationDlg::OnInitDialog() {
  if (m_shape.textsAtOpening) DialogEx::OnInitDialog(this, TextNumberBase(), GetModuleTranslationModule());
  m_gridFw.CreateOnPlaceholder(this, IDC_FW_GRID);
  m_gridTs.CreateOnPlaceholder(this, IDC_TS_GRID);
  m_gridBt.CreateOnPlaceholder(this, IDC_BT_GRID);
  // The pictures follow this call because the buttons are bound in the data exchange that it runs.
  CDialogExt::OnInitDialog();
  for (const vxNetCalcPicture& p : m_shape.pictures) {
    if (CDesktopButton* b = Button(p.id)) b->SetBitmapId(p.image, nullptr, p.style);
    SetTooltip(p.id, p.text ? ModuleTranslate(p.title) + L"\n" + ModuleTranslate(p.text) : ModuleTranslate(p.title));
  }
  ShowWindows({IDC_MARK_TOP, IDC_MARK_FW, IDC_MARK_TS}, SW_HIDE);
  // A margin mark of 0 means that the medium has none.
  if (m_shape.marginMark) ShowWindows({m_shape.marginMark}, SW_HIDE);
  // The size at opening becomes the smallest size of the dialog.
  CRect window;
  GetWindowRect(&window);
  m_minWidth = window.Width();
  m_minHeight = window.Height();
  return TRUE;
}

BOOL vxNetCalculationDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const UINT id = static_cast<UINT>(wParam);
  if (id != IDC_FW_GRID && id != IDC_TS_GRID && id != IDC_BT_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  // The cast holds only for the three grids, so other senders must have been turned away before
  // it.
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  const int list = id == IDC_FW_GRID ? 0 : id == IDC_TS_GRID ? 1 : 2;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: {
      const bool answered = list == 0 ? GetFliesswegCell(nm) : list == 1 ? GetTeilstreckeCell(nm) : GetBauteilCell(nm);
      // An unanswered value or tooltip request leaves bHandled as the grid set it, whereas the end
      // of an edit writes it either way, so that a refused input is reported as 0.
      if (answered) nm.bHandled = 1;
      break;
    }
    case VXGN_TOOLTIP: {
      const bool answered = list == 0 ? GetFliesswegTip(nm) : list == 1 ? GetTeilstreckeTip(nm) : GetBauteilTip(nm);
      if (answered) nm.bHandled = 1;
      break;
    }
    case VXGN_EDITEND: {
      const bool taken = list == 0 ? SetFliesswegCell(nm) : list == 1 ? SetTeilstreckeCell(nm) : SetBauteilCell(nm);
      nm.bHandled = taken ? 1 : 0;
      break;
    }
    case VXGN_ROWSELECTED:
      if (list == 0) OnFliesswegSelected(nm.nRow);
      if (list == 1) OnTeilstreckeSelected(nm.nRow);
      if (list == 2) OnBauteilSelected(nm.nRow);
      break;
    case VXGN_DBLCLICK:
      if (list == 0) OnFliesswegDblClick(nm.nRow);
      if (list == 1) OnTeilstreckeDblClick(nm.nRow);
      if (list == 2) OnBauteilDblClick(nm.nRow);
      break;
    default: break;
  }
  // Notifications of the grids end here, even those with a code not handled above; the base class
  // does not see them.
  return TRUE;
}

BOOL vxNetCalculationDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // Enter in a search field starts the search of that list and is swallowed, as it would
    // otherwise press the dialog's default button. The test for 0 keeps a focus window without an
    // id from matching a group that has no field.
    CWnd* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    for (int g = 0; g < 3; ++g)
      if (id != 0 && id == static_cast<int>(m_shape.groups[g].field)) return SearchInList(g), TRUE;
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}

// ---- list modes

void vxNetCalculationDlg::ShowGroup(int index, int show) {
  const vxNetCalcListGroup& g = m_shape.groups[index];
  // The toggle shows one picture while its list is the only one shown and the other picture in
  // every other mode, so it has to be set again at each mode change.
  if (CDesktopButton* b = Button(g.max)) b->SetBitmapId(m_listMode == g.mode ? 26158 : 26159, nullptr, 0x0F00);
  ShowWindows(g.controls, show);
}
void vxNetCalculationDlg::ShowFliesswegGroup(int show) { ShowGroup(0, show); }
void vxNetCalculationDlg::ShowTeilstreckeGroup(int show) { ShowGroup(1, show); }
void vxNetCalculationDlg::ShowBauteilGroup(int show) { ShowGroup(2, show); }

void vxNetCalculationDlg::ApplyListMode() {
  // A mode outside the range leaves the window as it is; the comparison relies on kAllLists being
  // the lowest and kComponentsOnly the highest mode.
  if (m_listMode < kAllLists || m_listMode > kComponentsOnly) return;
  const bool all = m_listMode == kAllLists;
  ShowFliesswegGroup(all || m_listMode == kPathsOnly ? SW_SHOW : SW_HIDE);
  ShowTeilstreckeGroup(all || m_listMode == kSectionsOnly ? SW_SHOW : SW_HIDE);
  ShowBauteilGroup(all || m_listMode == kComponentsOnly ? SW_SHOW : SW_HIDE);
  // With no list shown the toggles may have been hidden along with their groups;
  // togglesWithoutLists brings them back so that the lists can be opened again. This must follow
  // the hiding.
  if (m_listMode == kNoList) {
    ShowFliesswegGroup(SW_HIDE), ShowTeilstreckeGroup(SW_HIDE), ShowBauteilGroup(SW_HIDE);
    if (m_shape.togglesWithoutLists)
      for (const vxNetCalcListGroup& g : m_shape.groups)
        if (CWnd* max = GetDlgItem(g.max)) max->ShowWindow(SW_SHOW);
  }
  const bool every = all || m_listMode == kNoList;
  if (every || m_listMode == kPathsOnly) m_gridFw.Redraw();
  if (every || m_listMode == kSectionsOnly) m_gridTs.Redraw();
  if (every || m_listMode == kComponentsOnly) m_gridBt.Redraw();
  OnListModeApplied();
}

// Writes the members back to the controls, so input must have been fetched before, as ToggleList
// does.
void vxNetCalculationDlg::OnListModeApplied() { UpdateData(FALSE); }

void vxNetCalculationDlg::ToggleList(int ownMode) {
  // Takes over the typed input first; the UpdateData(FALSE) after the mode change would otherwise
  // overwrite it with old values.
  UpdateData(TRUE);
  // From all lists the toggle goes to its own list, from any other mode back to all: pressing the
  // sections' toggle while only the paths are shown gives all three.
  m_listMode = m_listMode == kAllLists ? ownMode : kAllLists;
  ApplyListMode();
  LayoutControls();
  OnListToggled(ownMode);
}

bool vxNetCalculationDlg::ConfirmHostPipes(UINT button) {
  CString caption;
  GetDlgItemText(button, caption);
  CString question;
  // Quotes the caption of the pressed button, so the question names the action the user chose;
  // only Yes answers true.
  question.Format(
      L"%s: \"%s\" %s\n\n%s", ModuleTranslate(L"Hinweis").GetString(), caption.GetString(),
      ModuleTranslate(L"@3D-Leitungen generieren...@kann zur Nachbearbeitung des Rodevuzees führen.").GetString(),
      ModuleTranslate(L"Fortfahren?").GetString());
  return ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---- layout

void vxNetCalculationDlg::PlaceListGroup(int index, const CRect& box, CPoint inset, int listWidth, int gap,
                                         int buttonsX, CSize button) {
  const vxNetCalcListGroup& c = m_shape.groups[index];
  GetDlgItem(c.box)->MoveWindow(box.left, box.top, box.Width(), box.Height());
  // The grid ends `gap` above the lower edge of the box: top 10, height 200, inset 20 and gap 5
  // give a grid from 30 to 205 in a box that ends at 210.
  GetDlgItem(c.grid)->MoveWindow(box.left + inset.x, box.top + inset.y, listWidth, box.Height() - inset.y - gap);
  int y = box.top + inset.y;
  for (UINT id : {c.search, c.show, c.edit}) {
    if (CWnd* w = GetDlgItem(id)) w->MoveWindow(buttonsX, y, button.cx, button.cy);
    // Advances for a missing button too, so the others keep their places: with a height of 20 they
    // stand at 0, 22 and 44 below the start.
    y += button.cy + 2;
  }
}

void vxNetCalculationDlg::PlaceSearchField(int index, int firstWidth) {
  const vxNetCalcListGroup& c = m_shape.groups[index];
  // The first width given counts for all groups and all later layouts; later values of firstWidth
  // are ignored.
  if (m_searchRowWidth == 0) m_searchRowWidth = firstWidth;
  CWnd* field = GetDlgItem(c.field);
  if (!field) return;
  const int w = static_cast<int>(std::lround(0.7 * m_searchRowWidth));
  // Builds on the button's present position, so PlaceListGroup has to place the group first. A row
  // width of 100 gives a button 70 wide, a gap of 1 and a field 29 wide, together 100 again.
  const CRect search = ItemRect(c.search);
  GetDlgItem(c.search)->MoveWindow(search.left, search.top, w, search.Height());
  field->MoveWindow(search.left + w + 1, search.top, m_searchRowWidth - w - 1, search.Height());
}

// ---- the current objects

void vxNetCalculationDlg::OnShowBauteil() {
  if (!m_bauteil) return;
  // Lives until the function returns and so spans the work in the drawing.
  CDrawingInteractionGuard guard(this);
  // A component copied from another is shown by its source, provided the source pointer is set;
  // otherwise the component itself is shown.
  vxNetBauteil* shown =
      m_bauteil->hasCopySource() && m_bauteil->getCopySource() ? m_bauteil->getCopySource() : m_bauteil;
  shown->showInDrawing();
}

void vxNetCalculationDlg::SwitchAnlage(vxNetAnlage* installation) {
  // The dialog and the network container must agree on the current installation, so change it
  // through this method rather than by setting m_anlage alone. Without a container only the
  // dialog's own pointer changes.
  m_anlage = installation;
  if (vxNetContainer* net = GetNetContainer()) net->setCurrentAnlage(installation);
}
