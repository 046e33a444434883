// The controller's dialog over the edited copy of its list of controlled consumers.
#include "netmodel/TWMSControllerDlg.h"

#include <corebase/BetaCode.h>
#include <corebase/DynContextMenu.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/TwTWMSController.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

namespace {

constexpr int kNumberWidth = 5;  // characters
constexpr int kNameWidth = 20;
constexpr int kLineColour = 6;

// Asked anew at each use: for the caption, for enabling the button and for what a click does.
bool ViewMenuOn() { return BetaCode::Check(TWMSControllerDlg::kViewMenuSwitch) != 0; }

vxBasePoint3d Centre(const vxBaseExtents& box) {
  return {0.5 * (box.minPoint.x + box.maxPoint.x), 0.5 * (box.minPoint.y + box.maxPoint.y),
          0.5 * (box.minPoint.z + box.maxPoint.z)};
}

void Refresh(CADWrapper* cad) {
  cad->refreshView();
  cad->updateDisplay();
}

}  // namespace

// The list is created as a bordered static text that only reserves the place; DoDataExchange
// attaches m_grid to it.
TWMSControllerDlg::TWMSControllerDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  constexpr int w = 260;
  CDialogTemplate t(IDD, L"Controller", w, 180);
  t.LText(IDC_LIST, L"", CRect(7, 7, w - 70, 173), WS_BORDER)
      .PushButton(IDC_SELECT, L"Bauteile wählen", CRect(w - 63, 7, w - 7, 21))
      .PushButton(IDC_SHOW, L"Zeigen", CRect(w - 63, 25, w - 7, 39))
      .PushButton(IDC_DELETE, L"Löschen", CRect(w - 63, 43, w - 7, 57))
      .DefPushButton(IDOK, L"OK", CRect(w - 63, 141, w - 7, 155))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 63, 159, w - 7, 173));
  SetTemplate(t);
}

// Returns null for an empty id, without a net, or when the net no longer knows the id. The list
// holds ids rather than pointers, so callers must expect null for an entry whose component is
// gone.
vxNetBauteil* TWMSControllerDlg::lookup(const CString& id) {
  vxNetContainer* net = GetNetContainer();
  vxNetBauteil* component = nullptr;
  return net && !id.IsEmpty() && net->lookupBauteil(id, component) ? component : nullptr;
}

BOOL TWMSControllerDlg::OnInitDialog() {
  DialogEx_OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The caller sets title and list before DoModal, since both are used while the dialog is being
  // set up.
  SetWindowText(title);
  if (CWnd* show = GetDlgItem(IDC_SHOW)) show->SetWindowText(Translate(ViewMenuOn() ? L"Zeigen..." : L"Zeigen"));
  enableButtons();
  // Columns can be added only after the base call, because the grid has to be attached to its
  // control first.
  initList();
  return TRUE;
}

void TWMSControllerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_grid);
}

void TWMSControllerDlg::enableButtons() {
  // With the view menu on, a filled list is enough, as the menu can show the connections to all
  // components without a selection.
  if (CWnd* show = GetDlgItem(IDC_SHOW)) show->EnableWindow(list.GetSize() > 0 && (selected || ViewMenuOn()));
  if (CWnd* del = GetDlgItem(IDC_DELETE)) del->EnableWindow(selected != nullptr);
}

// Sets up columns only. The grid holds no rows of its own: it asks for each cell through OnNotify,
// and a Redraw makes it ask again after the list has changed.
void TWMSControllerDlg::initList() {
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_INT, Translate(L"Nr."), nullptr, kNumberWidth, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, Translate(L"Bauteil"), nullptr, kNameWidth, VXGF_READONLY);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

BOOL TWMSControllerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only the grid's notifications are dealt with here. Codes without a case are still consumed
  // with result 0.
  if (wParam != IDC_LIST) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: getCellText(nm); break;
    case VXGN_ROWSELECTED: onSelectionChanged(nm); break;
    default: break;
  }
  return TRUE;
}

void TWMSControllerDlg::getCellText(VXGRIDNOTIFY& nm) {
  // A request past the end goes unanswered, which is how the grid finds its row count: with three
  // entries, rows 0 to 2 are answered and row 3 is not.
  if (nm.nRow < 0 || nm.nRow >= list.GetSize() || !nm.pValue || nm.nCol < 0 || nm.nCol > 1) return;
  // A row whose component is gone is answered with empty cells: the grid counts its rows by the
  // answers, so an unanswered row would hide every row after it.
  const vxNetBauteil* component = lookup(list[nm.nRow]);
  if (!component)
    nm.pValue->SetText(CString());
  else if (nm.nCol == 0)
    nm.pValue->SetInt(component->getNumber());
  else
    nm.pValue->SetText(component->getDisplayName());
  nm.bHandled = 1;
}

void TWMSControllerDlg::onSelectionChanged(VXGRIDNOTIFY& nm) {
  if (nm.nRow < 0 || nm.nRow >= list.GetSize()) return;
  // A row whose component is gone gives null, which disables deletion. An index outside the list
  // returns above and leaves the selection as it was.
  selected = lookup(list[nm.nRow]);
  if (selected) nm.bHandled = 1;
  enableButtons();
}

// The three buttons are caught here, before the base class sees them; OK and Cancel pass through
// to it.
BOOL TWMSControllerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_SELECT: onSelectComponents(); return TRUE;
      case IDC_DELETE: onDelete(); return TRUE;
      case IDC_SHOW: onShow(); return TRUE;
      default: break;
    }
  }
  return CDialogExt::OnCommand(wParam, lParam);
}

void TWMSControllerDlg::onSelectComponents() {
  CDrawingInteractionGuard guard(this);
  C1988Config* settings = GetModuleSettings();
  CStringList layers;
  if (settings) settings->getNetLayers(layers);
  // Without settings the list stays empty too, so that case ends here with the same message.
  if (layers.IsEmpty()) {
    ShowModuleMessageBox(Translate(IsRevitHost() ? L"Keine Systeme festgelegt." : L"Keine Layer festgelegt."),
                         MB_ICONINFORMATION);
    return;
  }
  if (!settings || settings->networkState < 1) {
    ShowModuleMessageBox(Translate(L"Das Netz ist noch nicht erfasst."), MB_ICONINFORMATION);
    return;
  }
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringArray handles;
  CStringList types;
  cad->getPreselectedObjects(handles, types);
  // Objects already selected in the drawing are taken first, and the user is prompted only when
  // there are none. The preselection is not limited to the net's layers, so the check in the loop
  // below has to sort out foreign objects.
  if (handles.GetSize() == 0) {
    const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
    cad->printMessage(prompt);
    cad->selectObjectsOnLayers(CString(), handles, layers, prompt);
  }
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    const vxNetBauteil* component = lookup(handles[i]);
    // Handles double as component ids. Whatever is not a known component of type BT_VERBRAUCHER is
    // passed over silently.
    if (!component || component->getTypeCode() != BT_VERBRAUCHER) continue;
    bool listed = false;
    // Compares with the growing list, so duplicates within one selection are caught as well: B
    // listed and A, B, A selected gives B, A.
    for (INT_PTR k = 0; k < list.GetSize() && !listed; ++k) listed = list[k] == handles[i];
    if (!listed) list.Add(handles[i]);
  }
  m_grid.Redraw();
  enableButtons();
}

void TWMSControllerDlg::onDelete() {
  if (!selected) return;
  const CString id = selected->getId();
  // Searches by id, since the grid row is not remembered. The loop ends at the first hit, as
  // RemoveAt shifts the later entries; ids are unique because onSelectComponents adds none twice.
  for (INT_PTR k = 0; k < list.GetSize(); ++k)
    if (!list[k].IsEmpty() && list[k] == id) {
      list.RemoveAt(k);
      break;
    }
  m_grid.Redraw();
  enableButtons();
}

void TWMSControllerDlg::onShow() {
  if (ViewMenuOn())
    showViewMenu();
  else
    showComponent();
  m_grid.Redraw();
  enableButtons();
}

// Builds the menu as text, one <id|caption|> entry per command. The ids U1 to U3 must match the
// comparisons in the loop. With nothing selected but a filled list, only U3 is offered, and only
// if there is a component pool.
void TWMSControllerDlg::showViewMenu() {
  const bool pool = ModuleComponentPool() != nullptr;
  CString text = L"|CMD|", item;
  if (selected) {
    item.Format(L"<U1|%s|>", Translate(L"Bauteil").GetString());
    text += item;
    item.Format(L"<U2|%s|>", Translate(L"Verbindung zum Bauteil").GetString());
    text += item;
  }
  if (pool && (selected || list.GetSize() > 0)) {
    item.Format(L"<U3|%s|>", Translate(L"Verbindung zu allen Bauteilen").GetString());
    text += item;
  }
  // An empty command, as when nothing is chosen, ends the loop, and so does a menu that cannot be
  // set up. Any other unknown command shows the menu again.
  for (;;) {
    CDynContextMenu menu;
    if (!menu.init(text, false, this)) return;
    const CString command = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
    if (command.IsEmpty()) return;
    if (command == L"U1") return showComponent();
    if (command == L"U2") return showConnection();
    if (command == L"U3") return showAllConnections();
  }
}

void TWMSControllerDlg::showComponent() {
  if (!selected) {
    ShowModuleMessageBox(Translate(L"Bitte wählen Sie ein Bauteil aus."), MB_ICONINFORMATION);
    return;
  }
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CDrawingInteractionGuard guard(this);
  vxBaseExtents box;
  vxBaseExtentsArray boxes;
  // An object without valid extents gives nothing to zoom to, so the method ends without a
  // message.
  if (!cad->getObjectExtents(selected->getId(), box, boxes, false) || !box.isValid()) return;
  WidenZoomExtents(box);
  cad->zoomToExtents(box);
  // The view is refreshed once with the highlight and once after its removal, so the component
  // lights up briefly and the drawing is left unmarked.
  selected->highlight();
  Refresh(cad);
  selected->unhighlight();
  Refresh(cad);
}

// Callers check that controllerExtents is valid, as the line starts at its centre, and refresh the
// view themselves. This lets showAllConnections draw many lines with one refresh.
void TWMSControllerDlg::drawLineTo(const vxNetBauteil& component) {
  if (CADWrapper* cad = CadInterface::Get())
    cad->reserved77(Centre(controllerExtents), component.getMidPoint(), kLineColour, 1);
}

void TWMSControllerDlg::showConnection() {
  CADWrapper* cad = CadInterface::Get();
  if (!controllerExtents.isValid() || !selected || !cad) return;
  CDrawingInteractionGuard guard(this);
  drawLineTo(*selected);
  Refresh(cad);
}

void TWMSControllerDlg::showAllConnections() {
  CADWrapper* cad = CadInterface::Get();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!controllerExtents.isValid() || !pool || !cad) return;
  CDrawingInteractionGuard guard(this);
  // Empty ids and ids the pool does not find are skipped, so one missing component does not stop
  // the other lines.
  for (INT_PTR k = 0; k < list.GetSize(); ++k)
    if (const vxNetBauteil* component = list[k].IsEmpty() ? nullptr : pool->findBauteil(list[k]))
      drawLineTo(*component);
  Refresh(cad);
}

INT_PTR TwTWMSController::showPropertiesDialog(CWnd* parent) {
  CADWrapper* cad = CadInterface::Get();
  if (!parent && cad) parent = cad->getMainWindow();
  TWMSControllerDlg dlg(parent);
  // The dialog edits a copy, so additions and deletions reach the controller only when OK copies
  // the list back. Cancelling returns 2 and leaves controlled as it was; OK returns 1, whether or
  // not the list differs.
  dlg.list.Copy(controlled);
  dlg.title = getDisplayName();
  if (cad) {
    vxBaseExtents box;
    vxBaseExtentsArray boxes;
    // Taken over only when valid; the connection commands test controllerExtents before they draw.
    if (cad->getObjectExtents(getId(), box, boxes, false) && box.isValid()) dlg.controllerExtents = box;
  }
  if (dlg.DoModal() != IDOK) return 2;
  controlled.Copy(dlg.list);
  return 1;
}
