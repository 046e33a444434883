// The material page of the configuration sheet, the single layer choice and the siphonic
// reduction kind of the captured network.
#include "drainnet/MaterialPage.h"

#include <afx/ui/controls.h>
#include <afx/ui/dialog.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include <cmath>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CString MatText(const wchar_t* text) { return TranslateModuleText(text); }

// Can be null, so callers test the result before using it and skip the CAD step otherwise.
CADWrapper* MatCad() { return CadInterface::Get(); }

// Lengths in mm offered by the piece length combo. Each becomes both the item text and the item
// data, so a new entry here needs no other change.
constexpr int kPieceLengths[] = {1000, 1500, 2000, 3000, 4000, 5000};

}  // namespace

// The page reads the result as 0 for all concentric, 1 for all eccentric and 2 for a mixture.
int GetSiphonicReductionKind() { return GetDruckstreckenMix(); }

// Sets one of the two uniform kinds only; the mixed state 2 can be read from the network but not
// requested here.
int SetSiphonicReductionKind(bool eccentric) { return SetSiphonicSectionFlag(eccentric ? 1 : 0, nullptr); }

// ---- the single layer choice

IMPLEMENT_DYNAMIC(CLayerDialogSingle, CDialogExt)

BEGIN_MESSAGE_MAP(CLayerDialogSingle, CDialogExt)
ON_LBN_SELCHANGE(CLayerDialogSingle::IDC_LAYERS, &CLayerDialogSingle::OnListChanged)
ON_EN_CHANGE(CLayerDialogSingle::IDC_NAME, &CLayerDialogSingle::OnNameChanged)
ON_BN_CLICKED(IDHELP, &CLayerDialogSingle::OnHelpButton)
END_MESSAGE_MAP()

CLayerDialogSingle::CLayerDialogSingle(CWnd* parent, const CString& name) : CDialogExt(IDD, parent), chosen(name) {
  // The layout is built in code, so a new control needs its id here and, where it carries data or
  // sends messages, in DoDataExchange or the message map too.
  CDialogTemplate t(IDD, MatText(L"Layer w\u00e4hlen"), 200, 190);
  t.ListBox(IDC_LAYERS, CRect(7, 7, 193, 140), LBS_NOTIFY | WS_VSCROLL | WS_BORDER)
      .LText(IDC_STATIC, MatText(L"Gew\u00e4hlt:"), CRect(7, 148, 45, 158))
      .EditText(IDC_NAME, CRect(49, 146, 193, 158))
      .DefPushButton(IDOK, L"OK", CRect(35, 168, 85, 182))
      .PushButton(IDCANCEL, MatText(L"Abbrechen"), CRect(89, 168, 139, 182))
      .PushButton(IDHELP, MatText(L"Hilfe"), CRect(143, 168, 193, 182));
  SetTemplate(t);
}

void CLayerDialogSingle::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LAYERS, m_list);
  DDX_Text(pDX, IDC_NAME, edited);
}

BOOL CLayerDialogSingle::OnInitDialog() {
  // The help topic only: the texts are translated already.
  DialogEx::OnInitDialog(this, IsRevitHost() ? 0x21620000 : kHelpTopic, nullptr);
  CDialogExt::OnInitDialog();
  SetWindowText(MatText(IsRevitHost() ? L"System w\u00e4hlen" : L"Layer w\u00e4hlen"));
  m_list.ResetContent();
  CStringList names;
  if (CADWrapper* cad = MatCad()) cad->getLayerNames(names, false);
  for (POSITION p = names.GetHeadPosition(); p;) m_list.AddString(names.GetNext(p));
  // A name missing from the list gives -1 and so no selection. It still appears in the name field,
  // and OK then keeps it.
  m_list.SetCurSel(m_list.FindStringExact(-1, chosen));
  edited = chosen;
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
  return TRUE;
}

void CLayerDialogSingle::OnListChanged() {
  const int at = m_list.GetCurSel();
  // Emptied first, so that a list without a selection also clears the name field.
  edited.Empty();
  if (at >= 0) m_list.GetText(at, edited);
  // SetDlgItemText raises EN_CHANGE, which would enter OnNameChanged. The flag stops that from
  // searching again and moving the selection to an earlier entry that differs only in case.
  m_filling = true;
  SetDlgItemText(IDC_NAME, edited);
  m_filling = false;
}

void CLayerDialogSingle::OnNameChanged() {
  if (m_filling) return;
  GetDlgItemText(IDC_NAME, edited);
  // The list follows the typing: an exact match is selected regardless of case, while an empty or
  // unknown name removes the selection.
  m_list.SetCurSel(edited.IsEmpty() ? -1 : m_list.FindStringExact(-1, edited));
}

// The name field takes precedence over the list, so a name that is not in the list can be returned
// as well.
void CLayerDialogSingle::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!edited.IsEmpty()) {
    chosen = edited;
  } else {
    const int at = m_list.GetCurSel();
    // With neither text nor selection the dialog ends as cancelled and chosen keeps its old value.
    // Clearing the field leads here, because OnNameChanged drops the selection too.
    if (at < 0) {
      EndDialog(IDCANCEL);
      return;
    }
    m_list.GetText(at, chosen);
  }
  EndDialog(IDOK);
}

void CLayerDialogSingle::OnHelpButton() {
  if (CADWrapper* cad = MatCad()) cad->openHelpTopic(kHelpTopic);
}

// ---- the material page

IMPLEMENT_DYNAMIC(CMaterialConfigDlg, CHelpPropertyPage)

BEGIN_MESSAGE_MAP(CMaterialConfigDlg, CHelpPropertyPage)
ON_BN_CLICKED(CMaterialConfigDlg::IDC_REDUCTION, &CMaterialConfigDlg::OnReductionClicked)
ON_BN_CLICKED(CMaterialConfigDlg::IDC_LAYER_BUTTON, &CMaterialConfigDlg::pageChanged)
ON_CBN_SELCHANGE(CMaterialConfigDlg::IDC_PIECE_LENGTH, &CMaterialConfigDlg::OnPieceLengthChanged)
ON_EN_KILLFOCUS(CMaterialConfigDlg::IDC_TOLERANCE, &CMaterialConfigDlg::OnEditLeft)
ON_EN_KILLFOCUS(CMaterialConfigDlg::IDC_DRAIN_BEND, &CMaterialConfigDlg::OnEditLeft)
ON_EN_CHANGE(CMaterialConfigDlg::IDC_LAYER, &CMaterialConfigDlg::OnLayerEdited)
END_MESSAGE_MAP()

CMaterialConfigDlg::CMaterialConfigDlg() : CHelpPropertyPage(IDD, 0x27180000) {
  // The chamfer label starts as plain "mm" but is made wide because DoDataExchange replaces its
  // text with a longer one. The piece length label has its own id so that it can be hidden
  // together with its combo.
  CDialogTemplate t(IDD, MatText(L"Material"), 360, 244);
  t.GroupBox(IDC_STATIC, MatText(L"Toleranz zwischen zwei B\u00f6gen bzw. Abzweig/Bogen"), CRect(7, 4, 353, 48))
      .LText(IDC_STATIC, MatText(L"Rohrl\u00e4nge"), CRect(12, 16, 60, 26))
      .EditText(IDC_TOLERANCE, CRect(64, 14, 110, 26))
      .LText(IDC_CHAMFER, L"mm", CRect(114, 16, 348, 26))
      .LText(IDC_STATIC,
             MatText(L"Wird diese Rohrl\u00e4nge zwischen den B\u00f6gen unterschritten,  erscheint das Rohrst\u00fcck "
                     L"nicht in der St\u00fcckliste."),
             CRect(12, 30, 348, 46))
      .GroupBox(IDC_STATIC, MatText(L"Abstand zwischen Dachablauf und Bogen"), CRect(7, 52, 353, 96))
      .LText(IDC_STATIC, MatText(L"Rohrl\u00e4nge"), CRect(12, 64, 60, 74))
      .EditText(IDC_DRAIN_BEND, CRect(64, 62, 110, 74))
      .LText(IDC_STATIC, L"mm", CRect(114, 64, 140, 74))
      .LText(IDC_STATIC,
             MatText(L"Wird diese Rohrl\u00e4nge unterschritten, so wird (wenn verf\u00fcgbar) ein Anschlussbogen "
                     L"kurzer Bauart ermittelt."),
             CRect(12, 78, 348, 94))
      .LText(IDC_STATIC, MatText(L"Radius zum Entfernen von Gleitlagern in der Umgebung von Festlagern"),
             CRect(7, 104, 353, 114))
      .EditText(IDC_BRACKETS, CRect(7, 116, 50, 128))
      .LText(IDC_STATIC, L"x DN", CRect(54, 118, 100, 128))
      .Control(L"Button", IDC_REDUCTION, MatText(L"Reduktionen exzentrisch"), CRect(7, 136, 200, 146),
               BS_3STATE | WS_TABSTOP)
      .LText(IDC_PIECE_LABEL, MatText(L"Rohrst\u00fcckl\u00e4ngen begrenzen auf"), CRect(7, 154, 150, 164))
      .ComboBox(IDC_PIECE_LENGTH, CRect(154, 152, 260, 230))
      .PushButton(IDC_LAYER_BUTTON, MatText(L"Layer f\u00fcr Befestigungsmaterial"), CRect(7, 172, 150, 186))
      .EditText(IDC_LAYER, CRect(154, 173, 353, 185))
      .PushButton(IDHELP, MatText(L"Hilfe"), CRect(303, 222, 353, 236));
  SetTemplate(t);
}

BOOL CMaterialConfigDlg::OnInitDialog() {
  CHelpPropertyPage::OnInitDialog();
  if (CADWrapper* cad = MatCad()) cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0);
  C12056Config* c = GetAwConfig();
  if (c) {
    tolerance = c->faseOhneRohr;
    drainBend = c->distanceAblaufBogen;
    brackets = c->deleteFactor;
    reduction = c->excentReduction;
    pieceLength = c->maxPassLength;
    vxNetContainer* network = GetNetContainer();
    // Once the network has sections and a netState above 0, the kind found in the sections
    // overrides the configured one. The configuration object is corrected in memory here;
    // saveToDrawing follows only in OnApply.
    if (network && network->getTeilstrecken().GetSize() > 0 && c->netState > 0) {
      const int kind = GetSiphonicReductionKind();
      if (kind != reduction) {
        reduction = kind;
        c->excentReduction = kind;
      }
    }
  }
  // The piece length choice appears for this catalogue only. Elsewhere both controls are hidden
  // and pieceLength passes unchanged from the configuration through to OnApply.
  m_hasPieceList = c && c->catalogueKey == L"LORO";
  for (const int id : {int(IDC_PIECE_LENGTH), int(IDC_PIECE_LABEL)})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_hasPieceList ? SW_SHOW : SW_HIDE);
  m_pieceCombo.ResetContent();
  if (m_hasPieceList) {
    // Item data 0 stands for no limit.
    m_pieceCombo.SetItemData(m_pieceCombo.AddString(MatText(L"keine Begrenzung")), 0);
    for (const int length : kPieceLengths)
      m_pieceCombo.SetItemData(m_pieceCombo.AddString(FormatText(L"%d mm", length)), static_cast<DWORD_PTR>(length));
    // Only the stored value itself is selected: another one shows no choice and is kept.
    int selected = -1;
    // Compares item data, not positions. A stored 2000 selects "2000 mm"; a stored 2500 matches
    // nothing, leaves -1 and stays in pieceLength until the user picks an entry.
    for (int i = 0; i < m_pieceCombo.GetCount(); ++i)
      if (static_cast<int>(m_pieceCombo.GetItemData(i)) == pieceLength) selected = i;
    m_pieceCombo.SetCurSel(selected);
  }
  UpdateData(FALSE);
  if (UpdateData(TRUE)) UpdateData(FALSE);
  markModified();
  return TRUE;
}

void CMaterialConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CHelpPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PIECE_LENGTH, m_pieceCombo);
  // The chamfer is the tolerance divided by the square root of 2, shown without decimals: 100 mm
  // gives "ca. 71 mm". The reduction value is used directly as check state, where 2 is the
  // indeterminate one. Neither is read back when saving.
  if (!pDX->m_bSaveAndValidate) {
    const CString mm = MatText(L"mm");
    SetDlgItemText(IDC_CHAMFER, FormatText(L"%s    (ca. %.0f %s %s)", mm.GetString(), tolerance / std::sqrt(2.0),
                                           mm.GetString(), MatText(L"Fase").GetString()));
    ::SendMessage(GetDlgItem(IDC_REDUCTION)->m_hWnd, BM_SETCHECK, WPARAM(reduction), 0);
  }
  DDX_Text(pDX, IDC_LAYER, layer);
  DDX_Text(pDX, IDC_TOLERANCE, tolerance);
  // A range check belongs directly after the exchange of its own field, since a failure returns
  // the focus to the control exchanged last. It also makes UpdateData return FALSE, on which the
  // handlers stop.
  DDV_MinMaxDouble(pDX, tolerance, 0.0, 400.0);
  DDX_Text(pDX, IDC_DRAIN_BEND, drainBend);
  DDV_MinMaxDouble(pDX, drainBend, 0.0, 1000.0);
  DDX_Text(pDX, IDC_BRACKETS, brackets);
  DDV_MinMaxDouble(pDX, brackets, 0.0, 20.0);
}

// The box is not an automatic one, so a click changes nothing by itself: the next state is worked
// out here and painted by the final UpdateData. Reading the fields first keeps that repaint from
// overwriting unsaved input.
void CMaterialConfigDlg::OnReductionClicked() {
  if (!UpdateData(TRUE)) return;
  int next = reduction;
  // A mixed network can only go to all concentric, and only after confirmation; answering No
  // leaves it at 2. From the uniform states a click simply swaps 0 and 1.
  if (reduction == 2) {
    const int answer = ShowModuleMessageBox(
        MatText(L"Es sind teilweise exzentrische Reduzierungen gesetzt.\nWollen Sie wirklich ALLE exzentrischen auf "
                L"konzentrische Reduktionen umstellen?"),
        MB_YESNO | MB_ICONQUESTION);
    next = answer == IDYES ? 0 : 2;
  } else {
    next = reduction == 0 ? 1 : 0;
  }
  reduction = next;
  // The sections are changed at once, without waiting for OnApply. State 2 is left out, so a
  // refused question does not touch them.
  if (reduction == 0 || reduction == 1) SetSiphonicReductionKind(reduction == 1);
  // Only lowers the state: 3 becomes 1, while 0 and 1 stay as they are.
  if (C12056Config* c = GetAwConfig())
    if (c->netState > 1) c->netState = 1;
  UpdateData(FALSE);
}

void CMaterialConfigDlg::OnPieceLengthChanged() {
  const int at = m_pieceCombo.GetCurSel();
  if (at >= 0) pieceLength = static_cast<int>(m_pieceCombo.GetItemData(at));
}

// Writing the values back after a successful read also recalculates the chamfer text from the new
// tolerance.
void CMaterialConfigDlg::OnEditLeft() {
  if (!UpdateData(TRUE)) return;
  markModified();
  UpdateData(FALSE);
}

void CMaterialConfigDlg::OnLayerEdited() { markModified(); }

void CMaterialConfigDlg::pageChanged() {
  // Reads just this field, so an invalid number elsewhere on the page does not block the layer
  // choice.
  GetDlgItemText(IDC_LAYER, layer);
  CLayerDialogSingle dialog(this, layer);
  if (dialog.DoModal() != IDOK) return;
  layer = dialog.chosen;
  if (CADWrapper* cad = MatCad()) cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0);
  if (UpdateData(TRUE)) UpdateData(FALSE);
  SetDlgItemText(IDC_LAYER, layer);
}

// Validation comes before any storing, so a value out of range leaves both the layer variable and
// the configuration untouched.
BOOL CMaterialConfigDlg::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  if (CADWrapper* cad = MatCad()) cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0);
  if (C12056Config* c = GetAwConfig()) {
    // UpdateData does not fetch reduction and pieceLength; they hold what OnInitDialog loaded or
    // their own handlers set since.
    c->excentReduction = reduction;
    c->faseOhneRohr = tolerance;
    c->distanceAblaufBogen = drainBend;
    c->maxPassLength = pieceLength;
    c->deleteFactor = brackets;
    c->saveToDrawing();
  }
  return CHelpPropertyPage::OnApply();
}
