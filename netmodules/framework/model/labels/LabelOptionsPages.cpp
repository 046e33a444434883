// The labelling-options pages of the label dialog (ARX and Revit hosts).
#include "netframework/model/LabelOptionsPages.h"

#include <cmath>

#include <netframework/ModuleTranslate.h>
#include <netframework/DialogValues.h>

#include "netframework/model/LabelExDialog.h"
#include "netframework/model/NetLabel.h"

namespace {

// The text is what the user sees; data is the whole number kept as the combo's item data and later
// passed to SetDrawingScale.
struct Scale {
  const wchar_t* text;
  int data;
};
// The entry 1:33.3 is stored as 33, so choosing it sets the drawing scale to 33.0.
const Scale kScales[] = {{L"1:1", 1},     {L"1:2", 2},     {L"1:5", 5},     {L"1:10", 10},
                         {L"1:20", 20},   {L"1:25", 25},   {L"1:33.3", 33}, {L"1:50", 50},
                         {L"1:100", 100}, {L"1:200", 200}, {L"1:500", 500}, {L"1:1000", 1000}};

// Builds the page's controls in code. The Revit page gets only the mode buttons, the filter and
// the multiple check box. Whatever is left out here must also be skipped under m_revit in
// fillCombos and DoDataExchange, because the exchange functions need an existing control.
CDialogTemplate PageTemplate(UINT id, bool revit) {
  using P = vxLabelOptionsARXDialog;
  CDialogTemplate t(id, L"", 250, revit ? 70 : 120, WS_CHILD);
  // The order of the three buttons defines the mode number that DDX_Radio delivers: 0 automatic, 1
  // automatic with selection, 2 manual. WS_GROUP on the first one starts the group. Reordering
  // them would change the meaning of stored modes and of the test in setEnabledStates.
  t.AutoRadioButton(P::IDC_MODE_AUTO, L"Automatisch (nur Teilstrecken)", CRect(5, 5, 160, 15), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(P::IDC_MODE_AUTO_PICK, L"Automatisch mit Auswahl (nur Teilstrecken)", CRect(5, 17, 160, 27))
      .AutoRadioButton(P::IDC_MODE_MANUAL, L"Manuell", CRect(5, 29, 160, 39))
      .LText(IDC_STATIC, L"Filter", CRect(165, 5, 245, 13))
      .ComboBox(P::IDC_FILTER, CRect(165, 15, 245, 80))
      .AutoCheckBox(P::IDC_MULTIPLE, L"Bauteile mehrfach beschriften", CRect(5, 43, 160, 53), WS_TABSTOP);
  if (!revit)
    t.LText(IDC_STATIC, L"Layer", CRect(5, 58, 60, 66))
        .ComboBox(P::IDC_LAYER, CRect(5, 68, 120, 140))
        .LText(IDC_STATIC, L"Maßstab", CRect(125, 58, 180, 66))
        .ComboBox(P::IDC_SCALE, CRect(125, 68, 180, 140))
        .AutoCheckBox(P::IDC_VIEW_PLANE, L"in Ansichtsebene beschriften", CRect(5, 84, 120, 94), WS_TABSTOP)
        .AutoCheckBox(P::IDC_LEADER, L"mit Bezugslinie", CRect(125, 84, 245, 94), WS_TABSTOP)
        .LText(P::IDC_MIN_LENGTH_TEXT, L"Teilstrecken mit geringerer Länge in \n[m] nicht automatisch beschriften",
               CRect(5, 98, 180, 116))
        .EditText(P::IDC_MIN_LENGTH, CRect(185, 100, 245, 112), WS_TABSTOP);
  return t;
}

}  // namespace

IMPLEMENT_DYNAMIC(vxLabelOptionsARXDialog, CRollDlg)
IMPLEMENT_DYNAMIC(vxLabelOptionsRVTDialog, vxLabelOptionsARXDialog)

BEGIN_MESSAGE_MAP(vxLabelOptionsARXDialog, CRollDlg)
ON_BN_CLICKED(vxLabelOptionsARXDialog::IDC_MODE_AUTO, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_BN_CLICKED(vxLabelOptionsARXDialog::IDC_MODE_AUTO_PICK, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_BN_CLICKED(vxLabelOptionsARXDialog::IDC_MODE_MANUAL, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_BN_CLICKED(vxLabelOptionsARXDialog::IDC_MULTIPLE, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_BN_CLICKED(vxLabelOptionsARXDialog::IDC_LEADER, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_BN_CLICKED(vxLabelOptionsARXDialog::IDC_VIEW_PLANE, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_EN_KILLFOCUS(vxLabelOptionsARXDialog::IDC_MIN_LENGTH, &vxLabelOptionsARXDialog::OnTakeAndShow)
ON_CBN_SELCHANGE(vxLabelOptionsARXDialog::IDC_LAYER, &vxLabelOptionsARXDialog::OnLayerChanged)
ON_CBN_SELCHANGE(vxLabelOptionsARXDialog::IDC_FILTER, &vxLabelOptionsARXDialog::OnFilterChanged)
ON_CBN_SELCHANGE(vxLabelOptionsARXDialog::IDC_SCALE, &vxLabelOptionsARXDialog::OnScaleChanged)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

vxLabelOptionsARXDialog::vxLabelOptionsARXDialog(UINT nIDTemplate, CWnd* pParent)
    : vxLabelOptionsARXDialog(nIDTemplate, pParent, false) {}

// The flag comes in as a parameter because the template is already chosen during construction. It
// has to match the template for the life of the page.
vxLabelOptionsARXDialog::vxLabelOptionsARXDialog(UINT nIDTemplate, CWnd* pParent, bool revit)
    : CRollDlg(nIDTemplate, pParent), m_revit(revit) {
  SetTemplate(PageTemplate(nIDTemplate, revit));
}

vxLabelOptionsRVTDialog::vxLabelOptionsRVTDialog(UINT nIDTemplate, CWnd* pParent)
    : vxLabelOptionsARXDialog(nIDTemplate, pParent, true) {}

// Climbs two parent levels, from the page to its button and on to the label dialog. The pointer
// leads into that dialog's own m_options, so writes through it take effect there at once. It is
// null when the page sits anywhere else, and callers must check for that.
vxLabelOptions* vxLabelOptionsARXDialog::options() const {
  CWnd* button = GetParent();
  auto* dlg = dynamic_cast<vxLabelExDialog*>(button ? button->GetParent() : nullptr);
  return dlg ? &dlg->m_options : nullptr;
}

BOOL vxLabelOptionsARXDialog::OnInitDialog() {
  InitPage(m_revit ? 0x1FB30000 : 0x1FB20000);
  m_tips.Create(this);
  m_tips.AddWindowTool(IDC_MODE_AUTO,
                       ModuleTranslate(L"Hinweis: Das \"automatische Beschriften\" sollte aufgrund von möglichen "
                                       L"Überlappungen mit\nmöglichst wenig Datentypen durchgeführt werden (z.B. "
                                       L"Nummer, Nennweite)."));
  fillCombos();
  UpdateData(FALSE);
  return TRUE;
}

// Can be run again, as each list is emptied before it is filled. A combo without a window is
// passed over.
void vxLabelOptionsARXDialog::fillCombos() {
  vxLabelOptions* o = options();
  if (!o) return;
  // With an empty layer list the stored layer is left alone, since there is nothing to check it
  // against.
  if (!m_revit && m_layerCombo.m_hWnd && !m_layers.IsEmpty()) {
    m_layerCombo.ResetContent();
    m_layerCombo.AddString(ModuleTranslate(L"<Automatisch>"));
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) m_layerCombo.AddString(m_layers.GetNext(pos));
    // The search starts after item 0 and reaches that item last. A result of 0 therefore means
    // that only the automatic entry matched, and -1 means no match; both count as not found.
    const int found = o->labelLayer.IsEmpty() ? -1 : m_layerCombo.FindStringExact(0, o->labelLayer);
    if (found <= 0) o->labelLayer.Empty();  // a layer the drawing no longer has
    m_layerCombo.SetCurSel(found > 0 ? found : 0);
  }
  if (m_filterCombo.m_hWnd && !m_filters.IsEmpty()) {
    m_filterCombo.ResetContent();
    int index = 0, chosen = 0;
    for (POSITION pos = m_filters.GetHeadPosition(); pos; ++index) {
      const int item = m_filterCombo.AddString(m_filters.GetNext(pos));
      // The item data is the filter's position in m_filters, the same number that o->filter holds.
      // If no position matches, the first item is shown and o->filter keeps its value.
      m_filterCombo.SetItemData(item, DWORD_PTR(index));
      if (index == o->filter) chosen = item;
    }
    m_filterCombo.SetCurSel(chosen);
  }
  if (!m_revit && m_scaleCombo.m_hWnd) {
    m_scaleCombo.ResetContent();
    const double scale = GetDrawingScale();
    // A drawing scale outside the table, such as 75, leaves the combo without a selection.
    m_scaleCombo.SetCurSel(-1);
    for (const Scale& s : kScales) {
      const int item = m_scaleCombo.AddString(s.text);
      m_scaleCombo.SetItemData(item, DWORD_PTR(s.data));
      // The tolerance allows for the rounded table value: a scale of 33.3 differs from 33 by 0.3
      // and still selects 1:33.3.
      if (std::fabs(s.data - scale) <= 0.5) m_scaleCombo.SetCurSel(item);
    }
  }
}

// Filter and minimum length apply to the automatic modes, multiple labelling to the manual one. It
// reads m_mode, which must be set beforehand. The length controls do not exist on the Revit page,
// hence the null check.
void vxLabelOptionsARXDialog::setEnabledStates() {
  const bool manual = m_mode == 2;
  for (UINT id : {IDC_FILTER, IDC_MIN_LENGTH, IDC_MIN_LENGTH_TEXT})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!manual);
  if (CWnd* w = GetDlgItem(IDC_MULTIPLE)) w->EnableWindow(manual);
}

void vxLabelOptionsARXDialog::DoDataExchange(CDataExchange* pDX) {
  CRollDlg::DoDataExchange(pDX);
  vxLabelOptions* o = options();
  if (!o) return;
  // When loading, the mode must be copied before DDX_Radio shows it. The enabled states are also
  // refreshed only in this direction, so a handler that changes the mode has to save and then load
  // again.
  if (!pDX->m_bSaveAndValidate) {
    m_mode = o->mode;
    setEnabledStates();
  }
  DDX_Radio(pDX, IDC_MODE_AUTO, m_mode);
  DDX_Control(pDX, IDC_FILTER, m_filterCombo);
  DDX_Check(pDX, IDC_MULTIPLE, o->multipleLabels);
  if (!m_revit) {
    DDX_Control(pDX, IDC_LAYER, m_layerCombo);
    DDX_Control(pDX, IDC_SCALE, m_scaleCombo);
    // The local copy keeps a rejected entry out of the options. For 150 the range check reports
    // the error and throws, so neither this assignment nor the one to o->mode is reached.
    double minLength = o->minLength;
    DDX_Text(pDX, IDC_MIN_LENGTH, minLength);
    DDV_MinMaxDouble(pDX, minLength, 0.0, 100.0);
    o->minLength = minLength;
    DDX_Check(pDX, IDC_VIEW_PLANE, o->viewLabels);
    DDX_Check(pDX, IDC_LEADER, o->leaderLine);
  }
  if (pDX->m_bSaveAndValidate) o->mode = m_mode;
}

// Serves the radio buttons, the check boxes and the length field when it loses focus. The combos
// have their own handlers because DoDataExchange only attaches them and does not transfer their
// selection.
void vxLabelOptionsARXDialog::OnTakeAndShow() { TakeAndShowAgain(*this); }

void vxLabelOptionsARXDialog::OnLayerChanged() {
  vxLabelOptions* o = options();
  // Saves the other controls first, so that the reload at the end does not overwrite entries still
  // pending. If an entry is invalid, the layer stays as it was.
  if (!o || !UpdateData(TRUE)) return;
  const int item = m_layerCombo.GetCurSel();
  if (item <= 0) {
    o->labelLayer.Empty();
  } else {
    // Item 0 is the automatic entry, so item 3 stands for index 2 in m_layers. This relies on the
    // combo keeping the order of that list.
    POSITION pos = m_layers.FindIndex(item - 1);
    o->labelLayer = pos ? m_layers.GetAt(pos) : CString();
  }
  UpdateData(FALSE);
}

void vxLabelOptionsARXDialog::OnFilterChanged() {
  vxLabelOptions* o = options();
  if (!o || !UpdateData(TRUE)) return;
  const int item = m_filterCombo.GetCurSel();
  if (item >= 0) o->filter = int(m_filterCombo.GetItemData(item));
  UpdateData(FALSE);
}

// The scale belongs to the drawing and not to the label options, which is why options() is not
// needed here.
void vxLabelOptionsARXDialog::OnScaleChanged() {
  if (!UpdateData(TRUE)) return;
  const int item = m_scaleCombo.GetCurSel();
  if (item >= 0) SetDrawingScale(double(m_scaleCombo.GetItemData(item)));
  UpdateData(FALSE);
}

void vxLabelOptionsARXDialog::OnShowWindow(BOOL bShow, UINT nStatus) {
  CRollDlg::OnShowWindow(bShow, nStatus);
  // The message can arrive while the tooltip has no window yet, so the handle is checked first.
  if (bShow && m_tips.m_hWnd) m_tips.Activate(TRUE);
}
