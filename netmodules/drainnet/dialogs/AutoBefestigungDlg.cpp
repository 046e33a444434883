// The automatic fixing dialog: the fixing configuration of the settings' manufacturer, the
// siphonic installations of the network and the frame around fixing and deleting.
#include "drainnet/AutoBefestigungDlg.h"

#include <afx/string.h>
#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include <cmath>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

namespace {

using D = CAutoBefestigungDlg;
// A rule's length bound counts as set only above this value, so 0 and negative bounds mean that
// the rule is open on that side.
constexpr float kNoBound = 1.1920929e-7f;

CString T(const wchar_t* text) { return ModuleTranslate(text); }
void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

CDialogTemplate BuildTemplate() {
  CDialogTemplate t(D::IDD, L"Automatische Befestigung für Druckentwässerungsanlagen", 400, 214);
  t.ListBox(D::IDC_INSTALLATIONS, CRect(7, 7, 110, 186), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .GroupBox(D::IDC_GROUP, L"Konfiguration", CRect(116, 3, 393, 186))
      .LText(D::IDC_SYSTEMS_LABEL, L"Rohrsystem", CRect(122, 17, 178, 25))
      .ComboBox(D::IDC_SYSTEMS, CRect(182, 15, 387, 90), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(D::IDC_GRID, L"", CRect(122, 32, 387, 158), WS_BORDER)
      .LText(D::IDC_MINLENGTH_LABEL, L"Mindeststreckenlänge für Befestigung:", CRect(122, 167, 306, 175))
      .EditText(D::IDC_MINLENGTH, CRect(308, 165, 350, 177), ES_RIGHT | WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_MINLENGTH_UNIT, L"m", CRect(354, 167, 370, 175))
      .PushButton(D::IDC_FIX, L"Automatische Befestigung", CRect(7, 193, 135, 207), WS_TABSTOP)
      .PushButton(D::IDC_DELETE, L"Löschen", CRect(139, 193, 199, 207), WS_TABSTOP)
      .DefPushButton(IDOK, L"Beenden", CRect(333, 193, 393, 207), WS_TABSTOP);
  return t;
}

bool IsSiphonic(const vxNetAnlage* a) { return a && a->isDruckentwaesserung(); }

}  // namespace

// The bounds are scaled by 0.001 and shown in metres with one decimal. A rule from 500 to 2500
// shows 0.5 and 2.5; with the lower bound at 0 the text names just the upper 2.5, and with neither
// bound set it is a dash.
CString LengthRangeText(const AutoBefestigungsRegel& rule) {
  const bool from = rule.laengeVon > kNoBound, to = rule.laengeBis > kNoBound;
  const double f = rule.laengeVon * 0.001, t = rule.laengeBis * 0.001;
  const CString m = T(L"m");
  CString text;
  if (from && to)
    text.Format(T(L"@Längengrenze@von %.1f bis %.1f %s").GetString(), f, t, m.GetString());
  else if (to)
    text.Format(T(L"@Längengrenze@bis %.1f %s").GetString(), t, m.GetString());
  else if (from)
    text.Format(T(L"@Längengrenze@ab %.1f %s").GetString(), f, m.GetString());
  else
    text = L"-";
  return text;
}

IMPLEMENT_DYNAMIC(CAutoBefestigungDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CAutoBefestigungDlg, CDialogExt)
ON_BN_CLICKED(CAutoBefestigungDlg::IDC_FIX, &CAutoBefestigungDlg::OnFix)
ON_BN_CLICKED(CAutoBefestigungDlg::IDC_DELETE, &CAutoBefestigungDlg::OnDelete)
ON_LBN_SELCHANGE(CAutoBefestigungDlg::IDC_INSTALLATIONS, &CAutoBefestigungDlg::OnInstallationChanged)
ON_CBN_SELCHANGE(CAutoBefestigungDlg::IDC_SYSTEMS, &CAutoBefestigungDlg::OnSystemChanged)
END_MESSAGE_MAP()

CAutoBefestigungDlg::CAutoBefestigungDlg(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(BuildTemplate()); }

// Being static, the rectangle outlives the dialog object: OnOK fills it and the next OnInitDialog
// reads it. The corner of -1 marks that no position has been kept yet.
CRect& CAutoBefestigungDlg::RememberedRect() {
  static CRect rect(-1, -1, -1, -1);
  return rect;
}

BOOL CAutoBefestigungDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(T(L"Automatische Befestigung für Druckentwässerungsanlagen"));
  const CRect& kept = RememberedRect();
  if (kept.left >= 0 && kept.top >= 0) MoveWindow(kept.left, kept.top, kept.Width(), kept.Height());
  // The settings can be null. The 3D message is then shown, and catalogueText is read only where
  // the settings are known to exist.
  const C12056Config* c = GetAwConfig();
  if (c) m_minLength = c->minLengthFix;
  // Must run before fillSystems, which lists the systems of the loaded configuration. A failed
  // load does not stop the dialog; it only leads to the message about the manufacturer.
  const bool configured = LoadAutoBefestigungsKonfig();
  if (!c || c->drawingType != 2) {
    Info(T(L"Die automatische Befestigung wird nur für den 3D-Zeichnungstyp unterstützt!"));
  } else if (!configured) {
    CString text;
    text.Format(T(L"Bei dem gewählten Hersteller (%s) ist noch keine automatische Befestigung definiert!").GetString(),
                c->catalogueText.GetString());
    Info(text);
  }
  fillInstallations();
  fillSystems();
  CString group;
  group.Format(L"%s, %s", T(L"Konfiguration").GetString(), c ? c->catalogueText.GetString() : L"");
  SetDlgItemText(IDC_GROUP, group);
  setupGrid();
  // Shows the minimum length taken from the settings and, through DoDataExchange, sets the buttons
  // according to the lists filled just before.
  UpdateData(FALSE);
  return TRUE;
}

void CAutoBefestigungDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  // Runs on the way to the controls, so an UpdateData(FALSE) after a changed selection is enough
  // to bring the buttons up to date.
  if (!pDX->m_bSaveAndValidate) updateEnabled();
  DDX_Text(pDX, IDC_MINLENGTH, m_minLength);
  // When reading from the controls, a length outside 0.2 to 1000 raises the exchange's exception
  // here, so the settings below keep their old value and UpdateData returns FALSE.
  DDV_MinMaxDouble(pDX, m_minLength, 0.2, 1000.0);
  C12056Config* c = GetAwConfig();
  // The drawing is written only after a real change: 0.5 read back as 0.5 does nothing, while 0.5
  // changed to 0.8 is stored in the settings and saved at once, not when the dialog closes.
  if (pDX->m_bSaveAndValidate && c && std::fabs(c->minLengthFix - m_minLength) > 1e-10) {
    c->minLengthFix = m_minLength;
    c->saveToDrawing();
  }
}

// Entry 0 carries a null pointer and stands for the whole drawing, the others carry their
// installation. The list box is created without a sort style, so entry 0 stays first, and
// updateEnabled depends on that.
void CAutoBefestigungDlg::fillInstallations() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_INSTALLATIONS));
  list->ResetContent();
  const vxNetContainer* net = GetNetContainer();
  const bool any = HasSiphonicInstallation(net);
  list->SetItemDataPtr(list->AddString(any ? T(L"Gesamte Zeichnung") : T(L"Netz nicht erfasst")), nullptr);
  if (any) {
    const vxNetAnlageArray& all = net->getAnlagenArray();
    // Counts just the installations without a name: the names "A", "", "B", "" become "A",
    // "Unbenannte Anlage 1", "B", "Unbenannte Anlage 2".
    int unnamed = 0;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      vxNetAnlage* a = all[i];
      if (!IsSiphonic(a)) continue;
      const vxNetBauteil* start = a->getZentralBauteil();
      CString name = start ? start->getAnlagenName() : CString();
      if (name.IsEmpty()) name.Format(T(L"Unbenannte Anlage %d").GetString(), ++unnamed);
      list->SetItemDataPtr(list->AddString(name), a);
    }
  }
  list->SetCurSel(0);
  m_installation = nullptr;
}

void CAutoBefestigungDlg::fillSystems() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SYSTEMS));
  combo->ResetContent();
  // The loop takes references because the combo stores the addresses of the configuration's own
  // entries. Loading or resizing that list while the dialog is open would leave chosenSystem with
  // dangling pointers.
  for (AutoBefestigungsSystem& s : GetAutoBefestigungsKonfig().systeme)
    combo->SetItemDataPtr(combo->AddString(s.name), &s);
  combo->SetCurSel(0);
}

// OnNotify addresses the columns by position, 0 for the check box to 3 for the length range, so a
// change of order here has to be repeated there.
void CAutoBefestigungDlg::setupGrid() {
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_CHECK, T(L"Aktiv"), nullptr, 10, 0, VXGA_CENTER);
  m_grid.AddColumn(VXGT_TEXT, T(L"Typ"), nullptr, 10, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT, T(L"Befestigung"), nullptr, 80, VXGF_READONLY);
  m_grid.AddColumn(VXGT_TEXT,
                   T(L"@Spaltenüberschrift AutoBefestigungsdialog Anwendungsgrenze@Grenze") + L"\n" + T(L"m"), nullptr,
                   30, VXGF_READONLY);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

// Null when nothing is selected, as with an empty configuration; OnNotify then treats every row as
// outside the rules.
AutoBefestigungsSystem* CAutoBefestigungDlg::chosenSystem() const {
  const auto* combo = static_cast<const CComboBox*>(GetDlgItem(IDC_SYSTEMS));
  const int chosen = combo ? combo->GetCurSel() : -1;
  return chosen < 0 ? nullptr : static_cast<AutoBefestigungsSystem*>(combo->GetItemDataPtr(chosen));
}

// Fixing and deleting need a loaded system, a captured installation, a network state of at least 2
// and drawing type 2. Entry 0 needs no siphonic check of its own, whereas a single entry must
// still point to a siphonic installation.
void CAutoBefestigungDlg::updateEnabled() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_INSTALLATIONS));
  if (!list) return;
  list->EnableWindow(list->GetCount() > 1);
  const vxNetContainer* net = GetNetContainer();
  const C12056Config* c = GetAwConfig();
  const bool hasInstallations = net && !net->getAnlagenArray().IsEmpty();
  const bool chosen = list->GetCurSel() == 0 ? hasInstallations : IsSiphonic(m_installation);
  const bool on = !GetAutoBefestigungsKonfig().systeme.empty() && hasInstallations && c && c->netState >= 2 &&
                  c->drawingType == 2 && chosen;
  EnableWindows({IDC_FIX, IDC_DELETE}, on);
}

// The frame shared by OnFix and OnDelete. The controls are read first, so that a newly typed
// minimum length is in the settings before the work starts; an invalid one cancels the action. The
// work receives null for the whole drawing.
template <typename Work>
void CAutoBefestigungDlg::inDrawing(Work work) {
  if (!UpdateData(TRUE)) return;
  BeginWaitCursor();
  {
    // The inner block ends the interaction guard before the wait cursor is taken back, and both
    // display updates happen while the guard is still held.
    const CDrawingInteractionGuard interaction(this);
    CADWrapper* cad = CadInterface::Get();
    if (cad) cad->updateDisplay();
    work(m_installation);
    if (cad) cad->updateDisplay();
  }
  EndWaitCursor();
}

void CAutoBefestigungDlg::OnFix() {
  inDrawing([](vxNetAnlage* installation) { RunAutoBefestigung(installation); });
}

void CAutoBefestigungDlg::OnDelete() {
  inDrawing([](vxNetAnlage* installation) { DeleteBefestigungen(installation); });
}

void CAutoBefestigungDlg::OnInstallationChanged() {
  // Takes over a typed minimum length first; otherwise the UpdateData(FALSE) at the end would
  // overwrite it with the old value.
  UpdateData(TRUE);
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_INSTALLATIONS));
  const int chosen = list->GetCurSel();
  m_installation = chosen < 0 ? nullptr : static_cast<vxNetAnlage*>(list->GetItemDataPtr(chosen));
  UpdateData(FALSE);
}

void CAutoBefestigungDlg::OnSystemChanged() {
  UpdateData(TRUE);
  // The grid keeps no copy of the rules: redrawing makes it ask OnNotify for its cells again,
  // which then come from the newly chosen system.
  m_grid.Redraw();
}

BOOL CAutoBefestigungDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  AutoBefestigungsSystem* system = chosenSystem();
  const int row = nm.nRow;
  // Guards the index into regeln for both notifications; a negative row must be excluded before
  // the cast to size_t turns it into a huge number.
  const bool inRules = system && row >= 0 && row < static_cast<int>(system->regeln.size());
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: {
      if (!inRules) break;
      const AutoBefestigungsRegel& rule = system->regeln[static_cast<size_t>(row)];
      switch (nm.nCol) {
        case 0: nm.pValue->SetCheck(rule.aktiv != 0); break;
        case 1: nm.pValue->SetText(rule.typ); break;
        case 2: nm.pValue->SetText(rule.anzeige); break;
        case 3: nm.pValue->SetText(LengthRangeText(rule)); break;
        default: break;
      }
      nm.bHandled = 1;
      break;
    }
    case VXGN_EDITEND:
      if (!inRules || nm.nCol != 0) break;
      // Switching on goes through ActivateRegel, which gets the whole system and not just this
      // rule, while switching off clears one flag. The whole grid is redrawn afterwards, so
      // changes to other rows show as well.
      if (nm.pValue->GetCheck())
        ActivateRegel(*system, static_cast<size_t>(row));
      else
        system->regeln[static_cast<size_t>(row)].aktiv = 0;
      nm.bHandled = 1;
      m_grid.Redraw();
      UpdateData(FALSE);
      break;
    default: break;
  }
  return TRUE;
}

void CAutoBefestigungDlg::OnOK() {
  // Has to be read while the window still exists, before the base class closes it.
  GetWindowRect(&RememberedRect());
  CDialogExt::OnOK();
}

int OpenAutoBefestigungDlg() {
  CAutoBefestigungDlg dialog;
  dialog.DoModal();
  return 0;
}
