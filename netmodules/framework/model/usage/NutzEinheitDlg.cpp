// The usage-unit editor. The grid keeps no data: every cell is read from the module's list.
#include "netframework/model/NutzEinheitDlg.h"

#include <cstdint>
#include <memory>

#include <afx/ui/winuser.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DialogIcons.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/Nutzungseinheit.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {
constexpr int kUsersWidth = 16;  // characters
constexpr int kNameWidth = 60;
constexpr int kCountWidth = 24;
// The type codes a unit takes: drinking-water consumers, drainage discharge points and (SNiP) sub-network
// outlets.
constexpr int32_t kConsumer = 107;
constexpr int32_t kDischargePoint = 302;
constexpr int32_t kOutlet = 109;

void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// The type code of a drawing object: from the captured network, else from a component made for it.
int TypeCodeOf(const CString& handle) {
  // The captured network is asked first, as it may already hold the component. What it returns is
  // only read here and must not be deleted.
  vxNetBauteil* component = nullptr;
  if (vxNetContainer* net = GetNetContainer(); net && net->lookupBauteil(handle, component) && component)
    return component->getTypeCode();
  // An object the network does not know gets a component made from its drawing element, which the
  // unique_ptr deletes once the type is read. If none can be made, the result is -1, which matches
  // none of the accepted codes, so the object is left out of the selection.
  std::unique_ptr<vxNetBauteil> temporary(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
  return temporary ? temporary->getTypeCode() : -1;
}
}  // namespace

// Only the push buttons are routed here. The check boxes are read through DoDataExchange, and grid
// events arrive as notifications in OnNotify.
BEGIN_MESSAGE_MAP(CNutzEinheitDlg, CDialogExt)
ON_BN_CLICKED(CNutzEinheitDlg::IDC_CREATE, &CNutzEinheitDlg::OnCreateUnit)
ON_BN_CLICKED(CNutzEinheitDlg::IDC_CHANGE, &CNutzEinheitDlg::OnChangeUnit)
ON_BN_CLICKED(CNutzEinheitDlg::IDC_SEARCH, &CNutzEinheitDlg::OnSearchUnit)
ON_BN_CLICKED(CNutzEinheitDlg::IDC_SHOW, &CNutzEinheitDlg::OnShowUnit)
ON_BN_CLICKED(CNutzEinheitDlg::IDC_DELETE, &CNutzEinheitDlg::OnDeleteUnit)
END_MESSAGE_MAP()

BOOL& CNutzEinheitDlg::ZoomFlag() {
  // The static outlives the dialog, so the zoom choice is still there when the editor is opened
  // again in the same session. It starts off and is not stored in the drawing.
  static BOOL zoom = FALSE;
  return zoom;
}

// Builds the window layout in code and takes over the caller's settings. Edits go straight into
// the caller's unit list, so closing the dialog takes nothing back, and the list has to outlive
// the dialog.
CNutzEinheitDlg::CNutzEinheitDlg(CWnd* parent, CNutzungseinheitListe& units, int snipMode, int labelFlag,
                                 const CString& normName)
    : CDialogExt(IDD, parent), m_units(units), m_snipMode(snipMode), m_labelFlag(labelFlag), m_normName(normName) {
  // The width in dialog units; controls are placed from the right edge through it. The buttons are
  // 14 high and start 18 apart (7, 25, 43, 61, 79), which leaves a gap of 4 between them.
  constexpr int w = 330;
  CDialogTemplate t(IDD, L"Nutzungseinheiten", w, 200);
  t.LText(IDC_GRID, L"", CRect(7, 7, w - 80, 160), WS_BORDER)
      .PushButton(IDC_CREATE, L"Anlegen <", CRect(w - 72, 7, w - 7, 21))
      .PushButton(IDC_CHANGE, L"Ändern <", CRect(w - 72, 25, w - 7, 39))
      .PushButton(IDC_SEARCH, L"Suchen <", CRect(w - 72, 43, w - 7, 57))
      .PushButton(IDC_SHOW, L"Anzeigen <", CRect(w - 72, 61, w - 7, 75))
      .PushButton(IDC_DELETE, L"Löschen", CRect(w - 72, 79, w - 7, 93))
      .AutoCheckBox(IDC_ZOOM, L"zoomen", CRect(w - 72, 97, w - 7, 109))
      .AutoCheckBox(IDC_LABEL, L"Name der Nutzungseinheit im Entnahmestellen-Beschrifter ausgeben",
                    CRect(7, 166, w - 80, 178))
      .DefPushButton(IDOK, L"Beenden", CRect(w - 72, 179, w - 7, 193));
  SetTemplate(t);
}

// Without this, the objects of the last selected unit would stay highlighted in the drawing after
// the dialog is gone.
CNutzEinheitDlg::~CNutzEinheitDlg() { ClearHighlight(); }

// Fills the check box members, puts the grid in place and sets up its columns. The order of the
// AddColumn calls has to agree with the kCol constants, by which OnGridValue and OnGridEndEdit
// tell the columns apart.
BOOL CNutzEinheitDlg::OnInitDialog() {
  // Both members are set before the base class initialises the dialog, because that step already
  // transfers member values to the controls.
  m_zoom = ZoomFlag();
  // The label flag has three states: negative means the option is not offered, 0 is off and a
  // positive value is on. The check box knows only the last two.
  m_labelCheck = m_labelFlag > 0;
  DialogEx_OnInitDialog(this, IDD << 16, GetModuleTranslationModule());
  // The grid takes the placeholder's place as a window of its own (it draws its rows in pictures too).
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  CDialogExt::OnInitDialog();
  LoadModuleDialogIcons(this);
  // The hidden box is also left out of the data exchange, so a negative flag keeps its value until
  // the dialog closes.
  if (m_labelFlag < 0) GetDlgItem(IDC_LABEL)->ShowWindow(SW_HIDE);
  SetWindowText(ModuleTranslate(L"Gruppierung von Nutzungseinheiten") + L" - " + m_normName);
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_INT, ModuleTranslate(L"Anzahl\nNutzer"), nullptr, kUsersWidth, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Bezeichnung"), nullptr, kNameWidth, VXGF_EDITABLE);
  m_grid.AddColumn(VXGT_TEXT, ModuleTranslate(L"Anzahl\nEntnahmestellen"), nullptr, kCountWidth, VXGF_READONLY);
  m_grid.EndColumnSetup();
  // The position in this list is the row colour number that OnGridValue hands out. It uses 0 to 2,
  // so reordering the first three colours would change what a row's colour says.
  m_grid.SetRowColors({RGB(255, 255, 255), RGB(255, 255, 128), RGB(255, 150, 140), RGB(150, 255, 140)});
  m_grid.Redraw();
  UpdateData(FALSE);
  return TRUE;
}

// Runs in both directions. Towards the screen it also enables the show and delete buttons, so a
// changed current row needs UpdateData(FALSE) before the buttons follow. From the screen it passes
// the check boxes on to the session's zoom flag and to the label flag.
void CNutzEinheitDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    GetDlgItem(IDC_SHOW)->EnableWindow(HasRow(m_currentRow));
    GetDlgItem(IDC_DELETE)->EnableWindow(HasRow(m_currentRow));
  }
  DDX_Check(pDX, IDC_ZOOM, m_zoom);
  if (m_labelFlag >= 0) DDX_Check(pDX, IDC_LABEL, m_labelCheck);
  if (pDX->m_bSaveAndValidate) {
    ZoomFlag() = m_zoom;
    if (m_labelFlag >= 0) m_labelFlag = m_labelCheck ? 1 : 0;
  }
}

// The common test for a usable row. It covers -1 for no row, an empty list and a row number left
// over from before a delete, and it comes before the row is used as an index into m_units.
bool CNutzEinheitDlg::HasRow(int row) const { return row >= 0 && row < m_units.GetSize(); }

// Takes back the highlight set by OnRowSelected. Handlers that change the list or start a new
// selection call it first, while the remembered unit still exists. Calling it twice does no harm,
// since the pointer is null after the first call.
void CNutzEinheitDlg::ClearHighlight() {
  if (!m_highlighted) return;
  // The unit may have gone with a delete; only one still in the list is touched.
  for (INT_PTR i = 0; i < m_units.GetSize(); ++i)
    if (m_units[i] == m_highlighted) m_highlighted->unhighlight();
  m_highlighted = nullptr;
}

// Brings grid and controls up to date after a change to the list. A negative moveTo, the value to
// pass when the list has become empty, leaves the grid's selection as it is.
void CNutzEinheitDlg::Refresh(int moveTo) {
  m_grid.Redraw();
  if (moveTo >= 0) m_grid.SelectRow(moveTo);
  if (m_hWnd) {
    // The check boxes are read back first; otherwise the following transfer to the screen would
    // overwrite a tick the user has just set with the older member value.
    UpdateData(TRUE);
    UpdateData(FALSE);
  }
}

// Handles what the grid reports; notifications from other controls go on to the base class. For
// WM_NOTIFY, wParam carries the id of the control that sent it.
BOOL CNutzEinheitDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: OnGridValue(nm); break;
    // The cursor may enter an existing row, but not the count column, which is calculated and has
    // nothing to edit.
    case VXGN_ENTERCELL: nm.bHandled = HasRow(nm.nRow) && nm.nCol != kColCount; break;
    case VXGN_EDITEND: OnGridEndEdit(nm); break;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      // Selecting and moving the cursor can both report the same row. Comparing with the current
      // row avoids highlighting it again, and also means that a handler which sets m_currentRow
      // itself gets no new highlight through here.
      if (HasRow(nm.nRow) && nm.nRow != m_currentRow) OnRowSelected(nm.nRow);
      break;
    case VXGN_DELETEROWS: OnDeleteRow(nm.nRow), nm.bHandled = HasRow(nm.nRow) ? 1 : 0; break;
    case VXGN_TOOLTIP:
      if (HasRow(nm.nRow)) {
        const int state = m_units[nm.nRow]->getExistenceState();
        // State 2 means the tapping points of the unit were found, so there is nothing to explain.
        // The other two states give the reason for the row's yellow or red colour.
        if (state != 2) {
          nm.pValue->SetText(
              ModuleTranslate(state == 1 ? L"Einige Verbraucher dieser Nutzungseinheit sind nicht mehr existent."
                                         : L"Alle Verbraucher dieser Nutzungseinheit sind nicht mehr existent."));
          nm.bHandled = 1;
        }
      }
      break;
    default: break;
  }
  return TRUE;
}

// Gives the text of the count column. Outside SNiP mode it is the number of handles in the unit.
// In SNiP mode a sub-network outlet stands for several consumers, so cold and warm are counted
// separately with the help of the captured network.
CString CNutzEinheitDlg::TappingPointText(const vxNetNutzungseinheit& unit) const {
  CString text;
  const int count = static_cast<int>(unit.ids.GetSize());
  if (!m_snipMode) {
    text.Format(L"%d", count);
    return text;
  }
  const UsageUnitModuleSettings settings = GetUsageUnitModuleSettings();
  vxNetContainer* net = GetNetContainer();
  // The outlets can only be resolved in a captured network. Without one the plain count is shown
  // with a note, for example "3 (Netz nicht erfasst)".
  if (!net || settings.networkState < 1) {
    text.Format(L"%d (%s)", count, ModuleTranslate(L"Netz nicht erfasst").GetString());
    return text;
  }
  // Both counts start with one per handle, and each resolved outlet then replaces its own one by
  // its real numbers. With 3 handles, one of them an outlet serving 4 cold and 2 warm, k is 3 + 3
  // = 6 and w is 3 + 1 = 4, shown as two numbers. Equal counts are shown as one.
  int k = count, w = count;
  for (INT_PTR i = 0; settings.outletCounts && i < unit.ids.GetSize(); ++i) {
    vxNetBauteil* component = nullptr;
    // Handles the network does not know, and components that are not outlets, keep their count of
    // one.
    if (!net->lookupBauteil(unit.ids[i], component) || !component || component->getTypeCode() != kOutlet) continue;
    if (const vxNetTeilstrecke* section = net->findTeilstreckeOf(component)) {
      // The starting values of 1 add nothing to the counts, so a callback that leaves them alone
      // has the outlet counted like a single consumer.
      int cold = 1, warm = 1;
      settings.outletCounts(*section, cold, warm);
      k += cold - 1;
      w += warm - 1;
    }
  }
  if (k == w)
    text.Format(L"%d", k);
  else
    text.Format(ModuleTranslate(L"@Anzahl Verbraucher, k == kalt, w == warm@k: %d / w: %d"), k, w);
  return text;
}

// Answers the grid's request for one cell. A row past the end of the list or an unknown column
// stays unhandled. The placeholder for a nameless unit exists only on screen; unit.name remains
// empty.
void CNutzEinheitDlg::OnGridValue(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (!HasRow(nm.nRow)) return;
  const vxNetNutzungseinheit& unit = *m_units[nm.nRow];
  switch (nm.nCol) {
    case kColUsers: nm.pValue->SetInt(unit.nutzerAnzahl); break;
    case kColName: nm.pValue->SetText(unit.name.IsEmpty() ? ModuleTranslate(L"<Unbenannt>") : unit.name); break;
    case kColCount: nm.pValue->SetText(TappingPointText(unit)); break;
    default: return;
  }
  // Existence 2 (all), 1 (some), 0 (none) gives the colours white, yellow, red.
  nm.nRowColor = static_cast<uint8_t>(2 - unit.getExistenceState());
  nm.bHandled = 1;
}

// Writes an edited cell back into the unit. Input is corrected rather than refused, and m_modified
// is set only if the stored value really changes, so leaving a cell with the same content does not
// count as an edit.
void CNutzEinheitDlg::OnGridEndEdit(VXGRIDNOTIFY& nm) {
  nm.bHandled = 0;
  if (!HasRow(nm.nRow)) return;
  vxNetNutzungseinheit& unit = *m_units[nm.nRow];
  if (nm.nCol == kColUsers) {
    const CString typed = nm.pValue->GetText();
    // Text without a leading number gives 0, so it is treated like a number that is too small and
    // becomes 1 after the message.
    long users = wcstol(typed.GetString(), nullptr, 10);
    if (users < 1) {
      Info(ModuleTranslate(L"Die Anzahl sollte mindestens 1 sein."));
      users = 1;
    }
    const long points = static_cast<long>(unit.ids.GetSize());
    // Outside SNiP mode a unit cannot have more users than tapping points: 5 typed for a unit with
    // 3 points becomes 3. A unit with no points is exempt, as the limit would otherwise bring the
    // users down to 0.
    if (!m_snipMode && users > points && points >= 1) {
      Info(ModuleTranslate(
          L"Wenn die Anzahl der Nutzer größer als die Entnahmestellen ist,\nwird maximal die Anzahl der "
          L"Entnahmestellen verwendet"));
      users = points;
    }
    // The user count is stored in 16 bits, so a larger entry such as 70000 is cut to 32767 before
    // the cast, which could otherwise turn it negative.
    if (users > INT16_MAX) users = INT16_MAX;
    if (users != unit.nutzerAnzahl) {
      unit.nutzerAnzahl = static_cast<int16_t>(users);
      m_modified = true;
    }
    nm.bHandled = 1;
  } else if (nm.nCol == kColName) {
    CString name = nm.pValue->GetText();
    // Editing a nameless unit starts from the placeholder text. If it comes back unchanged, it is
    // turned into an empty name again, so that the translated placeholder does not get stored as a
    // real name.
    if (name == ModuleTranslate(L"<Unbenannt>") && unit.name.IsEmpty()) name.Empty();
    if (name != unit.name) {
      unit.name = name;
      m_modified = true;
    }
    nm.bHandled = 1;
  }
  Refresh();
}

// Moves the highlight in the drawing from the previous unit to this one. The caller has to make
// sure that the row exists, as OnNotify does with HasRow.
void CNutzEinheitDlg::OnRowSelected(int row) {
  ClearHighlight();
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->updateDisplay();
  m_units[row]->highlight();
  if (cad) cad->updateDisplay();
  m_highlighted = m_units[row];
  m_currentRow = row;
  UpdateData(FALSE);
}

// Removes a unit for both the grid's own delete and the delete button. The highlight goes first,
// while the unit can still be reached; the unit is then freed before its slot is removed, because
// RemoveAt drops only the pointer.
void CNutzEinheitDlg::OnDeleteRow(int row) {
  ClearHighlight();
  if (!HasRow(row)) return;
  delete m_units[row];
  m_units.RemoveAt(row);
  m_modified = true;
  // Deleting the last row moves the current row up by one. With 3 units and row 2 deleted, 2 units
  // remain and the current row becomes 1; deleting the only unit gives -1, for which HasRow is
  // false.
  if (m_currentRow >= m_units.GetSize()) m_currentRow = static_cast<int>(m_units.GetSize()) - 1;
  UpdateData(FALSE);
}

// Lets the user select objects in the drawing and keeps the handles whose type may belong to a
// unit; the others are dropped without a message. False means there is no CAD or the selection
// failed, and accepted is then empty, so callers can go by its size alone.
bool CNutzEinheitDlg::SelectTappingPoints(CStringArray& accepted) const {
  accepted.RemoveAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringArray handles;
  if (!cad->selectAnyObjects(CString(), handles, prompt)) return false;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    const int type = TypeCodeOf(handles[i]);
    if (type == kConsumer || type == kDischargePoint || (m_snipMode && type == kOutlet)) accepted.Add(handles[i]);
  }
  return true;
}

// A new unit starts without a name and with 2 users. Too few suitable objects, or a cancelled
// selection, end in a message and leave the list as it was.
void CNutzEinheitDlg::OnCreateUnit() {
  ClearHighlight();
  CStringArray accepted;
  SelectTappingPoints(accepted);
  if (accepted.GetSize() < GetMinTappingPoints()) {
    Info(ModuleTranslate(accepted.GetSize() == 1 ? L"Es müssen mindestens 2 Verbraucher gewählt werden!"
                                                 : L"Keine geeigneten Bauteile gewählt!"));
    return;
  }
  auto* unit = new vxNetNutzungseinheit(CString(), 2);
  unit->ids.Copy(accepted);
  int at = static_cast<int>(m_units.GetSize());
  // The unit goes directly below the current row, or to the end if there is no current row or it
  // is the last. With 5 units, current row 1 gives position 2, while row 4 gives position 5.
  if (HasRow(m_currentRow) && m_currentRow < m_units.GetSize() - 1) at = m_currentRow + 1;
  // From here on the list owns the unit and deletes it in clear().
  m_units.InsertAt(at, unit);
  m_currentRow = at;
  m_modified = true;
  Refresh(at);
}

// Replaces the tapping points of the current unit by a new selection; name and users stay. With
// too few objects the old points are kept.
void CNutzEinheitDlg::OnChangeUnit() {
  ClearHighlight();
  if (!HasRow(m_currentRow)) return;
  CStringArray accepted;
  SelectTappingPoints(accepted);
  if (accepted.GetSize() < GetMinTappingPoints()) {
    Info(ModuleTranslate(m_snipMode ? L"Es muss mindestens 1 Verbraucher gewählt werden!"
                                    : L"Es müssen mindestens 2 Verbraucher gewählt werden!"));
  } else {
    m_units[m_currentRow]->ids.Copy(accepted);
    m_modified = true;
  }
  Refresh();
}

void CNutzEinheitDlg::OnSearchUnit() {
  ClearHighlight();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString picked;
  {
    CDrawingInteractionGuard guard(this);
    if (!cad->pickObject(ModuleTranslate(L"Verbraucher wählen"), picked)) return;
  }
  for (INT_PTR i = 0; i < m_units.GetSize(); ++i)
    for (INT_PTR k = 0; k < m_units[i]->ids.GetSize(); ++k)
      if (m_units[i]->ids[k] == picked) {
        // The first unit that contains the picked handle becomes the current one.
        m_currentRow = static_cast<int>(i);
        Refresh(m_currentRow);
        return;
      }
  Info(ModuleTranslate(L"Verbraucher ist in keiner Nutzungseinheit enthalten."));
}

// Shows the current unit in the drawing, with a zoom to it if wanted. It does not record the unit
// in m_highlighted, so it has to take the highlight back itself at the end.
void CNutzEinheitDlg::OnShowUnit() {
  ClearHighlight();
  if (!HasRow(m_currentRow)) return;
  vxNetNutzungseinheit& unit = *m_units[m_currentRow];
  if (!unit.hasExistingTappingPoint()) {
    Info(ModuleTranslate(L"Die Entnahmestellen dieser Nutzungseinheit sind nicht mehr existent."));
    return;
  }
  // Fetches the present state of the zoom box, which m_zoom does not follow by itself.
  UpdateData(TRUE);
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CDrawingInteractionGuard guard(this);
  if (m_zoom) {
    vxBaseExtents box;
    for (INT_PTR i = 0; i < unit.ids.GetSize(); ++i) {
      vxBasePoint3d p;
      // Only objects that still have a position count towards the view. If none has, the box stays
      // invalid and the view is not changed.
      if (cad->getObjectPosition(unit.ids[i], p)) box.addPoint(p);
    }
    if (box.isValid()) {
      WidenZoomExtents(box);
      cad->zoomToExtents(box);
    }
  }
  unit.highlight();
  unit.showMarkers();
  cad->refreshView();
  unit.unhighlight();
}

void CNutzEinheitDlg::OnDeleteUnit() {
  ClearHighlight();
  if (!HasRow(m_currentRow)) return;
  // The row number is updated inside OnDeleteRow, so the following Refresh selects the neighbour
  // that moved up, or nothing if the list is now empty.
  OnDeleteRow(m_currentRow);
  Refresh(m_currentRow);
}
