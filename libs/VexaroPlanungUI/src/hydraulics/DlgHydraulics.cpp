// The hydraulic-circuit dialog: the circuit kinds offered, the controls that
// follow the kind, the settings kept in the registry, the resizing and the
// repeat of the opening control while the mouse button is held.
#include "VexaroPlanungUI/hydraulics/DlgHydraulics.h"

#include <afxwin.h>

#include "VexaroPlanungUI/App.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/RegUtil.h"

namespace {

// One entry of the circuit list: `kind` is the value kept in the picture's eHydMode and attached
// to the list entry as item data, `name` the text handed to planung::Tr. Kinds and list positions
// differ, e.g. kind 6 comes fourth when offered, so code must read the item data and not use the
// selection index as the kind.
struct ModeItem {
  int kind;
  const char* name;
};

// In the order the list shows them; the throttle circuit only with its feature switch.
constexpr ModeItem kModes[] = {
    {0, "Beimischschaltung"},
    {1, "Beimischschaltung mit Konstantbeimischung"},
    {2, "Verteilschaltung"},
    {6, "Drosselschaltung"},
    {3, "Einspritzschaltung mit Dreiwege-Armatur"},
    {5, "Einspritzschaltung mit Zweiwege-Armatur"},
    {4, "Hydraulische Weiche"},
};

// Passed to BetaCode::Check in OnInitDialog; a nonzero answer puts kind 6 into the list.
constexpr const wchar_t* kThrottleSwitch = L"PAMFIRKYWOLBENTQ";

}  // namespace

IMPLEMENT_DYNAMIC(CDlgHydraulics, CDialogExt)

BEGIN_MESSAGE_MAP(CDlgHydraulics, CDialogExt)
ON_CBN_SELCHANGE(CDlgHydraulics::IDC_MODE, &CDlgHydraulics::OnSelchangeMode)
ON_BN_CLICKED(CDlgHydraulics::IDC_VENTIL_1, &CDlgHydraulics::OnOptionClicked)
ON_BN_CLICKED(CDlgHydraulics::IDC_VENTIL_2, &CDlgHydraulics::OnOptionClicked)
ON_BN_CLICKED(CDlgHydraulics::IDC_VENTIL_3, &CDlgHydraulics::OnOptionClicked)
ON_BN_CLICKED(CDlgHydraulics::IDC_VORLAUF, &CDlgHydraulics::OnOptionClicked)
ON_BN_CLICKED(CDlgHydraulics::IDC_STELLMOTOR, &CDlgHydraulics::OnOptionClicked)
ON_BN_CLICKED(CDlgHydraulics::IDC_RUECKFL, &CDlgHydraulics::OnOptionClicked)
ON_BN_CLICKED(CDlgHydraulics::IDC_ZEICHNEN, &CDlgHydraulics::OnZeichnen)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgHydraulics::CDlgHydraulics(CWnd* pParent) : CDialogExt(IDD, pParent) {
  CDialogTemplate t(IDD, L"Hydraulische Schaltungen", 441, 269, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  // Rectangles are left, top, right, bottom in dialog units. The three radio buttons must stay in
  // this order with WS_GROUP on the first: DDX_Radio numbers them 0, 1, 2 from there, and the
  // picture draws eVentilType by these numbers.
  t.ComboBox(IDC_MODE, CRect(5, 7, 184, 37), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoRadioButton(IDC_VENTIL_1, L"Dreiwege-Armatur", CRect(15, 27, 113, 37), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_VENTIL_2, L"Dreiwege-Ventil", CRect(15, 37, 113, 47))
      .AutoRadioButton(IDC_VENTIL_3, L"Dreiwege-Hahn", CRect(15, 47, 113, 57))
      .AutoCheckBox(IDC_VORLAUF, L"Regelarmatur im Vorlauf", CRect(15, 60, 125, 70), WS_TABSTOP)
      .AutoCheckBox(IDC_STELLMOTOR, L"mit Stellmotor", CRect(15, 71, 125, 81), WS_TABSTOP)
      .AutoCheckBox(IDC_RUECKFL, L"mit Rückflussverhinderer", CRect(15, 82, 125, 92), WS_TABSTOP)
      .PushButton(IDC_ZEICHNEN, L"Zeichnen", CRect(4, 248, 62, 262), WS_TABSTOP)
      .DefPushButton(IDCANCEL, L"Schließen", CRect(385, 248, 435, 262), WS_TABSTOP);
  SetTemplate(t);
}

CDlgHydraulics::~CDlgHydraulics() = default;

// The scope makes this module's resources current for as long as the modal loop runs.
INT_PTR CDlgHydraulics::DoModal() {
  planung::CModuleResourceScope scope;
  return CDialogExt::DoModal();
}

// Runs the dialog and turns the final picture settings into a new "HydData" node, which nothing
// here deletes, so it passes to the caller; null after a cancel. The opening percentage is not
// part of the result.
CNode* CDlgHydraulics::Show(CNode* /*pParam*/) {
  planung::CModuleResourceScope scope;
  CDlgHydraulics dlg;
  if (dlg.DoModal() == IDCANCEL) return nullptr;
  // The window is gone by now, but the picture is a member of `dlg` and still holds what OnDestroy
  // read from the controls.
  const CHydraulicsPicture& p = dlg.m_picture;
  auto* node = new CNode(L"HydData");
  node->AddLeaf(L"eHydMode", p.eHydMode, false);
  node->AddLeaf(L"eVentilType", p.eVentilType, false);
  node->AddLeaf(L"bStellmotor", p.bStellmotor, false);
  node->AddLeaf(L"bVorlauf", p.bVorlauf, false);
  node->AddLeaf(L"bRueckflVerh", p.bRueckflVerh, false);
  node->AddLeaf(L"bKonstBeimDross", p.bKonstBeimDross, false);
  return node;
}

// Shared by OnInitDialog and OnDestroy, so that settings are read from where they were written.
CString CDlgHydraulics::SettingsKey() const { return GetRegistryKey() ^ L"DlgHydraulics"; }

BOOL CDlgHydraulics::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x0C420000, planung::GetTranslationModule());
  CDialogExt::OnInitDialog();
  // Measured before RestorePosition, so that the template's size, not a restored larger one,
  // becomes the minimum in OnWindowPosChanging.
  GetWindowRect(&m_rcInitial);
  SetRegistryPath(planung::DialogsRegPath(), L"DlgHydraulics_WndPos");
  RestorePosition(1, -1, -1);
  AdjustControlWidths({IDC_VORLAUF, IDC_STELLMOTOR, IDC_VENTIL_1, IDC_VENTIL_2, IDC_VENTIL_3, 0});

  const CString key = SettingsKey();
  // Read into a local instead of the picture, because the stored kind may be absent from the list;
  // OnSelchangeMode then sets the kind actually selected.
  int mode = 0;
  CRegUtil::GetProfileIntCurUser(key, L"HydMode", mode);
  CRegUtil::GetProfileIntCurUser(key, L"VentilType", m_picture.eVentilType);
  CRegUtil::GetProfileIntCurUser(key, L"Vorlauf", m_picture.bVorlauf);
  CRegUtil::GetProfileIntCurUser(key, L"Stellmotor", m_picture.bStellmotor);
  CRegUtil::GetProfileIntCurUser(key, L"Rueckfl", m_picture.bRueckflVerh);
  CRegUtil::GetProfileIntCurUser(key, L"KonstBeimDross", m_picture.bKonstBeimDross);

  const bool throttle = BetaCode::Check(kThrottleSwitch) != 0;
  for (const ModeItem& m : kModes) {
    // Without the switch a stored mode 6 finds no entry below, the first entry (kind 0) stays
    // selected, and OnDestroy later stores 0.
    if (m.kind == 6 && !throttle) continue;
    const int index = m_cmbMode.AddString(planung::Tr(m.name));
    m_cmbMode.SetItemData(index, static_cast<DWORD_PTR>(m.kind));
  }
  // Preselects the first entry as the fallback for a stored kind that the loop does not find.
  m_cmbMode.SetCurSel(0);
  for (int i = 0; i < m_cmbMode.GetCount(); ++i) {
    if (static_cast<int>(m_cmbMode.GetItemData(i)) == mode) {
      m_cmbMode.SetCurSel(i);
      break;
    }
  }
  PlaceButtons();
  // Setting the selection from code sends no CBN_SELCHANGE, so the handler is called directly; it
  // passes the kind to the picture and loads the controls.
  OnSelchangeMode();
  return TRUE;
}

// Moves the options between controls and picture. When loading, it first adapts visibility and
// captions to the kind: the separator (4) has no valve options, kinds 5 and 6 name two-way valves,
// the others three-way ones.
void CDlgHydraulics::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  const int kind = m_picture.eHydMode;
  if (!pDX->m_bSaveAndValidate) {
    ShowWindows({IDC_VORLAUF, IDC_STELLMOTOR, IDC_VENTIL_1, IDC_VENTIL_2, IDC_VENTIL_3, 0},
                kind == CHydraulicsPicture::eWeiche ? SW_HIDE : SW_SHOW);
    // One check box serves two settings: the throttle in kind 1 and the non-return valve in kind
    // 3. The other kinds hide it.
    ShowWindows({IDC_RUECKFL, 0}, kind == 1 || kind == 3 ? SW_SHOW : SW_HIDE);
    if (kind == 1) SetDlgItemText(IDC_RUECKFL, planung::Tr("mit Drosselventil"));
    if (kind == 3) SetDlgItemText(IDC_RUECKFL, planung::Tr("mit Rückflussverhinderer"));
    const bool twoWay = kind == 5 || kind == 6;
    SetDlgItemText(IDC_VENTIL_1, planung::Tr(twoWay ? "Zweiwege-Armatur" : "Dreiwege-Armatur"));
    SetDlgItemText(IDC_VENTIL_2, planung::Tr(twoWay ? "Zweiwege-Ventil" : "Dreiwege-Ventil"));
    SetDlgItemText(IDC_VENTIL_3, planung::Tr(twoWay ? "Zweiwege-Hahn" : "Dreiwege-Hahn"));
  }
  DDX_Control(pDX, IDC_MODE, m_cmbMode);
  DDX_Radio(pDX, IDC_VENTIL_1, m_picture.eVentilType);
  DDX_Check(pDX, IDC_VORLAUF, m_picture.bVorlauf);
  DDX_Check(pDX, IDC_STELLMOTOR, m_picture.bStellmotor);
  // The kind picks the field behind the shared box. eHydMode must therefore not change between
  // loading and saving the controls, or the tick would land in the other setting. For kinds that
  // hide the box, bRueckflVerh passes through it unchanged.
  DDX_Check(pDX, IDC_RUECKFL, kind == 1 ? m_picture.bKonstBeimDross : m_picture.bRueckflVerh);
}

void CDlgHydraulics::OnSelchangeMode() {
  const int sel = m_cmbMode.GetCurSel();
  if (sel < 0) return;
  const int kind = static_cast<int>(m_cmbMode.GetItemData(sel));
  // SetMode discards the opening, so picking the same kind again must not reach it. Earlier option
  // clicks are already in the picture through OnOptionClicked, so nothing needs saving before the
  // controls are reloaded.
  if (kind != m_picture.eHydMode) m_picture.SetMode(kind);
  UpdateData(FALSE);
}

// Common handler of the radio buttons and check boxes: reads all options into the picture,
// requests a repaint and writes the controls back.
void CDlgHydraulics::OnOptionClicked() {
  if (UpdateData(TRUE)) {
    m_picture.Invalidate();
    UpdateData(FALSE);
  }
}

// Ends with 1, which differs from IDCANCEL, so Show goes on to build the node.
void CDlgHydraulics::OnZeichnen() { EndDialog(1); }

void CDlgHydraulics::OnPaint() { m_picture.Paint(this); }

// Keeps both buttons 8 pixels from the bottom corners at their present size. With a client width
// of 800 and a button 75 wide, the close button starts at 800 - 75 - 8 = 717.
void CDlgHydraulics::PlaceButtons() {
  CWnd* close = GetDlgItem(IDCANCEL);
  CWnd* draw = GetDlgItem(IDC_ZEICHNEN);
  // OnSize can arrive while the dialog is being created, before its buttons exist.
  if (!close || !draw) return;
  CRect client;
  GetClientRect(&client);
  CRect rc;
  close->GetWindowRect(&rc);
  ScreenToClient(&rc);
  close->MoveWindow(client.right - rc.Width() - 8, client.bottom - rc.Height() - 8, rc.Width(), rc.Height(), TRUE);
  draw->GetWindowRect(&rc);
  ScreenToClient(&rc);
  draw->MoveWindow(client.left + 8, client.bottom - rc.Height() - 8, rc.Width(), rc.Height(), TRUE);
}

void CDlgHydraulics::OnSize(UINT nType, int cx, int cy) {
  CDialogExt::OnSize(nType, cx, cy);
  PlaceButtons();
  m_picture.Invalidate();
}

void CDlgHydraulics::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
  // With SWP_NOSIZE the cx and cy fields carry no meaning and are left alone. Otherwise a size
  // below the initial one is raised to it: 500 becomes 660 if the dialog began 660 wide.
  if (lpwndpos && !(lpwndpos->flags & SWP_NOSIZE)) {
    lpwndpos->cx = std::max(lpwndpos->cx, static_cast<int>(m_rcInitial.right - m_rcInitial.left));
    lpwndpos->cy = std::max(lpwndpos->cy, static_cast<int>(m_rcInitial.bottom - m_rcInitial.top));
  }
  CDialogExt::OnWindowPosChanging(lpwndpos);
}

void CDlgHydraulics::OnLButtonDown(UINT nFlags, CPoint point) {
  CDialogExt::OnLButtonDown(nFlags, point);
  m_ptMouse = point;
  // The first step happens at once; the timer starts when the click hit one of the two triangles.
  if (m_picture.Click(point.x, point.y)) m_nTimer = SetTimer(kRepeatTimer, kRepeatMs, nullptr);
}

void CDlgHydraulics::OnLButtonUp(UINT nFlags, CPoint point) {
  CDialogExt::OnLButtonUp(nFlags, point);
  if (m_nTimer) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
}

void CDlgHydraulics::OnTimer(UINT_PTR nIDEvent) {
  // Repeats at the latest mouse position, so dragging from one triangle to the other reverses the
  // direction, and beside them a tick changes nothing.
  if (nIDEvent == kRepeatTimer) m_picture.Click(m_ptMouse.x, m_ptMouse.y);
  CDialogExt::OnTimer(nIDEvent);
}

void CDlgHydraulics::OnMouseMove(UINT nFlags, CPoint point) {
  CDialogExt::OnMouseMove(nFlags, point);
  m_ptMouse = point;
}

BOOL CDlgHydraulics::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  m_bHandCursor = m_picture.HitTest(m_ptMouse.x, m_ptMouse.y);
  // TRUE ends the cursor handling, so the base class sets no cursor over the triangles.
  if (m_bHandCursor) return TRUE;
  return CDialogExt::OnSetCursor(pWnd, nHitTest, message);
}

void CDlgHydraulics::OnDestroy() {
  // The child windows still exist during WM_DESTROY, so the controls can be read for a last time.
  // This runs however the dialog ends, so the settings are stored after a cancel too.
  UpdateData(TRUE);
  const CString key = SettingsKey();
  CRegUtil::WriteProfileIntCurUser(key, L"HydMode", m_picture.eHydMode);
  CRegUtil::WriteProfileIntCurUser(key, L"VentilType", m_picture.eVentilType);
  CRegUtil::WriteProfileIntCurUser(key, L"Vorlauf", m_picture.bVorlauf);
  CRegUtil::WriteProfileIntCurUser(key, L"Stellmotor", m_picture.bStellmotor);
  CRegUtil::WriteProfileIntCurUser(key, L"Rueckfl", m_picture.bRueckflVerh);
  CRegUtil::WriteProfileIntCurUser(key, L"KonstBeimDross", m_picture.bKonstBeimDross);
  CDialogExt::OnDestroy();
}
