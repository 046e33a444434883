// The detail view of a wall: its fields in a form and the sanitary elements
// of one face in a grid.
#include <cfloat>
#include <vector>

#include "Ridarud/RidarudViews.h"
#include "RidarudIntern.h"
#include "afx/ui/dialog.h"
#include "calcbase/ModuleNavigation.h"
#include "calcbase/ModuleTree.h"
#include "calcbase/WorkBenchInfo.h"
#include "HostBridge/HostBridgeInterface.h"
#include "gridlib/VxGridCtrl.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {

// Shows the current wall in a form and writes the input back to it. DoDataExchange passes loading
// to laden and saving to speichern; OnCommand saves after a change and reloads only if the save
// succeeded. The wall is looked up anew for each action, and m_letzteWand keeps just its id to
// notice a change of wall. The grid asks for and delivers its cells through OnNotify, which finds
// the element by row on the face m_seite. The 3D control is created by a timer after the form is
// set up, so m_ctrl can be null.
enum : UINT {
  idWandTyp = 14211,
  idAnzahl = 14228,
  idLage = 14206,
  idLinks = 14207,
  idRechts = 14208,
  idRaumhoehe = 14218,
  idFussboden = 14220,
  idHoehe1 = 14209,
  idHoehe2 = 14214,
  idHoehe3 = 14215,
  idBreite1 = 14210,
  idBreite2 = 14216,
  idBreite3 = 14217,
  idTiefe1 = 14212,
  idTiefe2 = 14219,
  idBeplankung = 14213,
};

struct DetailSpalte {
  const wchar_t* titel;
  int breite;
  bool uebersetzt;
};
// The position in this table is the column number that OnNotify switches on, so reordering it
// means changing both switches there.
const DetailSpalte kDetailSpalten[] = {{L"Auswahl", 15, true},    {L"Typ", 26, true},     {L"Artikel Nr.", 4, true},
                                       {L"X1", 5, false},         {L"X2", 5, false},      {L"@Einbauhöhe@h", 5, true},
                                       {L"Betätigung", 15, true}, {L"Material", 10, true}};

// The buttons use the command numbers as control ids, which lets OnCommand pass an id straight to
// ridarudCommand.
CDialogTemplate detailTemplate() {
  CDialogTemplate t(CRidarudView::IDD, L"", 420, 360, WS_CHILD);
  // Measures need a combo that takes typed text, because speichern reads their text and not the
  // selected entry.
  const DWORD edit = CBS_DROPDOWN;
  t.LText(0xFFFF, rdText(L"Nr."), CRect(5, 5, 25, 15))
      .EditText(30012, CRect(30, 4, 80, 16))
      .EditText(30011, CRect(85, 4, 250, 16))
      .ComboBox(idWandTyp, CRect(5, 20, 200, 120))
      .LText(0xFFFF, rdText(L"Anzahl"), CRect(205, 22, 240, 32))
      .EditText(idAnzahl, CRect(245, 20, 280, 32))
      .LText(0xFFFF, rdText(L"Lage"), CRect(5, 38, 60, 48))
      .ComboBox(idLage, CRect(65, 36, 200, 120))
      .LText(0xFFFF, rdText(L"Links"), CRect(5, 54, 60, 64))
      .ComboBox(idLinks, CRect(65, 52, 200, 120))
      .LText(0xFFFF, rdText(L"Rechts"), CRect(5, 70, 60, 80))
      .ComboBox(idRechts, CRect(65, 68, 200, 120))
      .LText(0xFFFF, rdText(L"Raumhöhe\nü. OKRFB"), CRect(5, 86, 60, 102))
      .ComboBox(idRaumhoehe, CRect(65, 86, 130, 160), edit)
      .LText(0xFFFF, rdText(L"Fußbodenaufbau"), CRect(135, 86, 200, 96))
      .ComboBox(idFussboden, CRect(205, 86, 270, 160), edit)
      .LText(0xFFFF, rdText(L"Höhe\nü. OKFFB"), CRect(5, 106, 60, 122))
      .ComboBox(idHoehe1, CRect(65, 106, 130, 200), edit)
      .ComboBox(idHoehe2, CRect(135, 106, 200, 200), edit)
      .ComboBox(idHoehe3, CRect(205, 106, 270, 200), edit)
      .LText(0xFFFF, rdText(L"Breite"), CRect(5, 124, 60, 134))
      .ComboBox(idBreite1, CRect(65, 124, 130, 200), edit)
      .ComboBox(idBreite2, CRect(135, 124, 200, 200), edit)
      .ComboBox(idBreite3, CRect(205, 124, 270, 200), edit)
      .LText(0xFFFF, rdText(L"Tiefe"), CRect(5, 142, 60, 152))
      .ComboBox(idTiefe1, CRect(65, 142, 130, 200), edit)
      .ComboBox(idTiefe2, CRect(135, 142, 200, 200), edit)
      .LText(0xFFFF, rdText(L"Beplankung"), CRect(5, 160, 60, 170))
      .ComboBox(idBeplankung, CRect(65, 160, 200, 220))
      .LText(0xFFFF, rdText(L"Hinweis: Alle Maße inkl. Beplankung!"), CRect(5, 176, 270, 186))
      .Control(L"STATIC", CRidarudView::IDC_BILD, L"", CRect(280, 20, 415, 180), 0)
      .PushButton(kCmdNeuBerechnen, rdText(L"Konstruktion neu berechnen"), CRect(5, 190, 135, 202))
      .PushButton(kCmdZusatzmaterial, rdText(L"Zusatzmaterial..."), CRect(140, 190, 230, 202))
      .PushButton(kCmdReload, L"Reload config files", CRect(235, 190, 320, 202))
      .PushButton(kCmdZeichnen, rdText(L"Zeichnen <"), CRect(325, 190, 415, 202))
      .AutoCheckBox(kCmdSolvane, L"Solvane", CRect(5, 206, 80, 216))
      .Tab(CRidarudView::IDC_TAB, CRect(5, 220, 415, 234))
      .Control(L"STATIC", CRidarudView::IDC_GRID, L"", CRect(5, 236, 290, 355), 0)
      .Control(L"STATIC", CRidarudView::IDC_VIEW, L"", CRect(295, 236, 415, 355), 0);
  return t;
}

// Called in the constructor's initializer before the base class receives IDD, so the template
// exists when the base looks it up. Later views find it registered and skip the work.
void registriereDetail() {
  if (AfxFindDialogTemplate(CRidarudView::IDD)) return;
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), detailTemplate());
}

CComboBox* comboOf(CWnd* view, UINT id) { return dynamic_cast<CComboBox*>(view->GetDlgItem(static_cast<int>(id))); }

// With numbers given, the array must be at least as long as texts. A null pointer is for combos
// that are read by their text.
void fuelleListe(CComboBox* c, const CStringArray& texts, const CUIntArray* numbers) {
  if (!c) return;
  c->ResetContent();
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    const int at = c->AddString(texts[i]);
    // Uses the index AddString returned, since a sorted combo may place the entry elsewhere than
    // at i.
    if (numbers) c->SetItemData(at, (*numbers)[i]);
  }
}

// If no entry carries the value, the selection stays as it was.
void waehleDaten(CComboBox* c, int data) {
  if (!c) return;
  for (int i = 0; i < c->GetCount(); ++i)
    if (static_cast<int>(c->GetItemData(i)) == data) {
      c->SetCurSel(i);
      return;
    }
}

// The fallback covers a missing combo and an empty selection; speichern passes the wall's present
// value, so nothing is changed by accident.
int gewaehlteDaten(CComboBox* c, int fallback) {
  const int i = c ? c->GetCurSel() : -1;
  return i >= 0 ? static_cast<int>(c->GetItemData(i)) : fallback;
}

// %g drops trailing zeros and keeps six significant digits: 75.50 shows as 75.5.
CString mmText(double v) {
  CString s;
  s.Format(L"%g", v);
  return s;
}

}  // namespace

IMPLEMENT_DYNCREATE(CRidarudView, CVxformView)

BEGIN_MESSAGE_MAP(CRidarudView, CVxformView)
ON_MESSAGE(0x05A2, &CRidarudView::OnFrameworkQuery)
ON_WM_TIMER()
END_MESSAGE_MAP()

CRidarudView::CRidarudView() : CVxformView((registriereDetail(), IDD)) {}

// The 3D control goes back through destroyInstance, while the grid belongs to the view and is
// deleted.
CRidarudView::~CRidarudView() {
  if (m_ctrl) vxGsCtrl::destroyInstance(m_ctrl);
  delete m_grid;
}

// Null whenever something other than a wall is current, so each caller has to check.
CRidarudProElement* CRidarudView::wall() const {
  CProElement* e = getCurrentElement();
  return e && e->GetType() == kTypVorwand ? dynamic_cast<CRidarudProElement*>(e) : nullptr;
}

// Fills the lists that do not depend on a wall before the first load. Those that do are filled in
// listenFuellen.
void CRidarudView::OnInitialUpdate() {
  CStringArray texts;
  CUIntArray numbers;
  getWandTypen(texts, numbers);
  fuelleListe(comboOf(this, idWandTyp), texts, &numbers);
  texts.RemoveAll();
  numbers.RemoveAll();
  for (int i = 0; i < 2; ++i) {
    // The item data 0 or 1 is the plate type that speichern hands back to the wall.
    texts.Add(getVerkleidungsplatteName(i));
    numbers.Add(static_cast<UINT>(i));
  }
  fuelleListe(comboOf(this, idBeplankung), texts, &numbers);
  if (CComboBox* c = comboOf(this, idRaumhoehe)) c->AddString(rdText(L"Geschoss"));
  if (CComboBox* c = comboOf(this, idFussboden)) c->AddString(L"100");
  texts.RemoveAll();
  getHoehenListe(texts);
  for (UINT id : {idHoehe1, idHoehe2, idHoehe3}) fuelleListe(comboOf(this, id), texts, nullptr);
  texts.RemoveAll();
  // Starts with the depths for position 1; a change of the position combo replaces them.
  getTiefenListe(1, texts);
  for (UINT id : {idTiefe1, idTiefe2}) fuelleListe(comboOf(this, id), texts, nullptr);
  m_grid = new CVxGridCtrl;
  // If the grid cannot be created, the view works on without it, which is why later uses test
  // m_grid.
  if (!m_grid->CreateOnPlaceholder(this, IDC_GRID)) {
    delete m_grid;
    m_grid = nullptr;
  }
  if (m_grid) {
    m_grid->SetLayoutName(L"Ridarud_page1");
    m_grid->ClearColumns();
    for (const DetailSpalte& s : kDetailSpalten)
      m_grid->AddColumn(VXGT_TEXT, s.uebersetzt ? rdText(s.titel) : CString(s.titel), nullptr, s.breite, VXGF_EDITABLE);
    m_grid->EndColumnSetup();
    // The empty row lets the user insert behind the last element; ridarudDetailInsert accepts the
    // row count as a row.
    m_grid->SetEmptyLastRow(TRUE);
    AddResizeControl(IDC_GRID, 14);
  }
  AddResizeControl(IDC_VIEW, 4);
  if (m_bildFenster.SubclassDlgItem(IDC_BILD, this)) {
    m_bildFenster.SetEraseMode(1);
    m_bildFenster.SetStretchMode(0);
  }
  if (auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) {
    // Both tabs exist from the start and their indexes are the face numbers 0 and 1. laden
    // replaces the captions and hides the control if there is one face.
    tab->InsertItem(0, L"0");
    tab->InsertItem(1, L"1");
    tab->SetCurSel(0);
  }
  CVxformView::OnInitialUpdate();
  ExchangeData(false);
  if (CWnd* b = GetDlgItem(kCmdReload)) b->ShowWindow(SW_HIDE);
  if (CWnd* b = GetDlgItem(kCmdSolvane)) b->ShowWindow(SW_HIDE);
  if (CWnd* b = GetDlgItem(kCmdZeichnen)) b->ShowWindow(isSolvaneLine ? SW_SHOW : SW_HIDE);
  // Timer messages come only after other pending messages, so the 3D control is made once the
  // form's setup is through.
  SetTimer(kTimerCtrl, 10, nullptr);
}

void CRidarudView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerCtrl) {
    CVxformView::OnTimer(nIDEvent);
    return;
  }
  // Makes the timer fire once; the check of m_ctrl rules out a second control.
  KillTimer(kTimerCtrl);
  if (m_ctrl) return;
  m_ctrl = ridarudMake3D(IDC_VIEW, this);
  // Earlier loads skipped the 3D picture because m_ctrl was null, so the form is loaded once more.
  ExchangeData(false);
}

void CRidarudView::zeige3D(CRidarudProElement* w) {
  if (CWnd* b = GetDlgItem(kCmdNeuBerechnen)) {
    CString caption;
    b->GetWindowText(caption);
    // The caption is read back from the button, so ridarudKnopfText only adds or strips the
    // asterisks and the translated text survives.
    b->SetWindowText(ridarudKnopfText(caption, w->isMarkedForRecalc()));
  }
  ridarudApp().BeginWaitCursor();
  ridarudShow3D(m_ctrl, w);
  CWnd* view = GetDlgItem(IDC_VIEW);
  // m_letzteWand still names the previously shown wall here, since laden updates it only after
  // this call.
  if (view && (w->GetId() != m_letzteWand || w->isMarkedForRecalc())) view->Invalidate();
  if (view && !view->IsWindowVisible()) view->ShowWindow(SW_SHOW);
  ridarudApp().EndWaitCursor();
}

void CRidarudView::setSeite(int seite) {
  // Any value but 1 becomes face 0, including the -1 of a tab control without selection.
  m_seite = seite == 1 ? 1 : 0;
  // SetCurSel sends no TCN_SELCHANGE, so this does not come back through OnNotify.
  if (auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) tab->SetCurSel(m_seite);
  ExchangeData(false);
}

// Refilling a combo drops its selection and text, so the caller has to set the values afterwards.
void CRidarudView::listenFuellen(CRidarudProElement* w) {
  CStringArray texts;
  CUIntArray numbers;
  w->getBreitenListe(texts);
  for (UINT id : {idBreite1, idBreite2, idBreite3}) fuelleListe(comboOf(this, id), texts, nullptr);
  texts.RemoveAll();
  w->getLagenListe(texts, numbers);
  fuelleListe(comboOf(this, idLage), texts, &numbers);
  // Both arrays are emptied together because fuelleListe pairs them by index.
  texts.RemoveAll();
  numbers.RemoveAll();
  w->getEndenListe(texts, numbers);
  fuelleListe(comboOf(this, idLinks), texts, &numbers);
  fuelleListe(comboOf(this, idRechts), texts, &numbers);
}

void CRidarudView::DoDataExchange(CDataExchange* pDX) {
  if (pDX->m_bSaveAndValidate)
    speichern(pDX);
  else
    laden();
}

void CRidarudView::laden() {
  CRidarudProElement* w = wall();
  if (!w) return;
  CString nr;
  nr.Format(L"%i", w->GetNumber());
  SetDlgItemText(30012, nr);
  SetDlgItemText(30011, w->GetName());
  CComboBox* breite = comboOf(this, idBreite1);
  // Comes before the values are set, as refilling would wipe them. The lists are kept while the
  // same wall is shown, so a change that alters them must call listenFuellen itself.
  if (w->GetId() != m_letzteWand || (breite && breite->GetCount() == 0)) listenFuellen(w);
  nr.Format(L"%i", w->getAnzahl());
  SetDlgItemText(idAnzahl, nr);
  waehleDaten(comboOf(this, idWandTyp), w->getWandTyp());
  waehleDaten(comboOf(this, idLage), w->getLage());
  waehleDaten(comboOf(this, idBeplankung), w->getVerkleidungsplatteTyp());
  waehleDaten(comboOf(this, idLinks), w->getLinks());
  waehleDaten(comboOf(this, idRechts), w->getRechts());
  const std::pair<UINT, vxUnitVarVal*> masse[] = {
      {idRaumhoehe, &w->getRaumhoehe()}, {idFussboden, &w->getFussbodenaufbau()},
      {idHoehe1, &w->getHoehe1()},       {idHoehe2, &w->getHoehe2()},
      {idHoehe3, &w->getHoehe3()},       {idBreite1, &w->getBreite1()},
      {idBreite2, &w->getBreite2()},     {idBreite3, &w->getBreite3()},
      {idTiefe1, &w->getTiefe1()},       {idTiefe2, &w->getTiefe2()}};
  // Shows the text and not the number, so a word such as "raumhoch" stays visible and is saved
  // again as a word.
  for (const auto& [id, v] : masse) SetDlgItemText(static_cast<int>(id), v->getText());
  // Which measures the shape uses; an unused one shows "0" where marked.
  struct Schalter {
    bool on, zero;
  };
  const int shape = w->getWandTyp();
  auto set = [&](UINT id, Schalter s) {
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) {
      c->EnableWindow(s.on ? TRUE : FALSE);
      // speichern reads disabled fields too, so a "0" shown here reaches the wall with the next
      // save.
      if (!s.on && s.zero) c->SetWindowText(L"0");
    }
  };
  // off keeps the text of a disabled field. Shapes 8 and 9 need this for the depth that OnCommand
  // copies from the other one.
  const Schalter on{true, false}, off0{false, true}, off{false, false};
  // The second height is used by shapes 1 to 3 and from 6 on; shapes 0, 4 and 5 show "0".
  const bool h2 = shape >= 1 && shape <= 3 ? true : shape >= 6;
  set(idHoehe2, h2 ? on : off0);
  set(idHoehe3, shape == 2 || shape == 3 ? on : off0);
  set(idBreite2, shape >= 2 ? on : off0);
  set(idBreite3, shape == 3 || shape == 4 || shape == 5 ? on : off0);
  set(idTiefe1, shape == 4 || shape == 5 ? off0 : shape == 8 ? off : on);
  set(idTiefe2, shape == 6 || shape == 7 || shape == 8 ? on : shape == 9 ? off : off0);

  CString t0, t1;
  ridarudDetailTabs(w, t0, t1);
  if (auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) {
    tab->SetItemText(0, t0);
    tab->SetItemText(1, t1);
    if (t1 == L"-") {
      // With one face left, m_seite must return to 0 before the picture name is built and the grid
      // redrawn; otherwise both would refer to a face without a tab.
      m_seite = 0;
      tab->SetCurSel(0);
    }
    tab->ShowWindow(t1 == L"-" ? SW_HIDE : SW_SHOW);
  }
  // Called for its effect on the shared height class; the result is not needed.
  ridarudHoehenklasse(w);
  m_bild = ridarudWandTypBild(w, m_seite);
  // Without a picture for this combination, the previous wall's picture must not stay.
  if (m_bildFenster.m_hWnd && !m_bildFenster.LoadImage(m_bild)) m_bildFenster.ClearImage();
  if (m_ctrl) zeige3D(w);
  CheckDlgButton(kCmdSolvane, isSolvaneLine ? BST_CHECKED : BST_UNCHECKED);
  // Set only after the comparisons above and in zeige3D, which need the old id.
  m_letzteWand = w->GetId();
  zeigeWandProtokoll(w);
  if (m_grid) m_grid->Redraw();
}

void CRidarudView::speichern(CDataExchange* pDX) {
  CRidarudProElement* w = wall();
  if (!w) return;
  // The calculation state is cleared next, so a mark found at the end comes from this save's
  // setters. The earlier mark is remembered here and put back on each way out where it would be
  // lost.
  const bool marked = w->isMarkedForRecalc();
  htClearCalc(w, kRidarudModul);
  CString text;
  GetDlgItemText(idAnzahl, text);
  wchar_t* end = nullptr;
  const long anzahl = std::wcstol(text, &end, 10);
  // "3.5" stops at the point and is refused. Empty text needs its own test, because it would parse
  // as 0 with nothing left over.
  if (text.IsEmpty() || !end || *end || !w->setAnzahl(static_cast<int>(anzahl))) {
    if (marked) w->markForRecalc();
    pDX->PrepareEditCtrl(idAnzahl);
    AfxMessageBox(rdText(L"Bitte geben Sie eine ganze Zahl ein."), MB_ICONEXCLAMATION);
    // Fail throws, so nothing below runs; the mark and the message have to come before it.
    pDX->Fail();
  }
  // Kept to tell a change of shape, and it is the fallback when nothing is selected.
  const int before = w->getWandTyp();
  w->setWandTyp(gewaehlteDaten(comboOf(this, idWandTyp), before));
  const bool shapeChanged = w->getWandTyp() != before;
  w->setLage(gewaehlteDaten(comboOf(this, idLage), w->getLage()));
  w->setVerkleidungsplatteTyp(gewaehlteDaten(comboOf(this, idBeplankung), w->getVerkleidungsplatteTyp()));
  w->setLinks(gewaehlteDaten(comboOf(this, idLinks), w->getLinks()));
  w->setRechts(gewaehlteDaten(comboOf(this, idRechts), w->getRechts()));
  using Setter = void (CRidarudProElement::*)(const vxUnitVarVal&);
  // One row for each measure: field, setter and upper limit. DBL_MAX means no limit and selects
  // the message without a range.
  struct Mass {
    UINT id;
    Setter set;
    double max;
  };
  const Mass masse[] = {{idRaumhoehe, &CRidarudProElement::setRaumhoehe, DBL_MAX},
                        {idFussboden, &CRidarudProElement::setFussbodenaufbau, isSolvaneLine ? 300.0 : 250.0},
                        {idHoehe1, &CRidarudProElement::setHoehe1, DBL_MAX},
                        {idHoehe2, &CRidarudProElement::setHoehe2, DBL_MAX},
                        {idHoehe3, &CRidarudProElement::setHoehe3, DBL_MAX},
                        {idBreite1, &CRidarudProElement::setBreite1, DBL_MAX},
                        {idBreite2, &CRidarudProElement::setBreite2, DBL_MAX},
                        {idBreite3, &CRidarudProElement::setBreite3, DBL_MAX},
                        {idTiefe1, &CRidarudProElement::setTiefe1, DBL_MAX},
                        {idTiefe2, &CRidarudProElement::setTiefe2, DBL_MAX}};
  for (const Mass& m : masse) {
    GetDlgItemText(static_cast<int>(m.id), text);
    vxUnitVarVal v(usRidarudMasse(), 0, w);
    // Written as !(value >= 0) so that NaN is refused along with negative numbers. The limit
    // itself is allowed: a floor of 300 passes in the Solvane line and 301 does not.
    if (!v.setText(text) || !(v.getValue() >= 0) || v.getValue() > m.max) {
      // Refused: nothing of this save is kept from here on, the focus returns.
      if (marked) w->markForRecalc();
      // Names the field to which Fail returns the focus.
      pDX->PrepareEditCtrl(static_cast<int>(m.id));
      CString message;
      message.Format(rdText(L"Bitte geben Sie einen Wert zwischen %g und %g ein."), 0.0, m.max);
      AfxMessageBox(m.max == DBL_MAX ? rdText(L"Bitte geben Sie einen gültigen Wert ein.") : message,
                    MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    (w->*m.set)(v);
  }
  // A mark now means that a setter changed something, so the views are refreshed. With only the
  // old mark to restore, they are left alone.
  if (w->isMarkedForRecalc())
    updateViews();
  else if (marked)
    w->markForRecalc();
  if (shapeChanged) htAddModuleData(w, kRidarudModul).Refresh();
}

// The detail view's notifications: the tab's page change, and the grid's edits into the row's element
// (a text of another kind refused).
BOOL CRidarudView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (!lParam) return CVxformView::OnNotify(wParam, lParam, pResult);
  if (wParam == IDC_TAB) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Only a completed page change matters; the tab's other notifications are answered without
    // action.
    if (hdr->code == static_cast<UINT>(TCN_SELCHANGE))
      if (auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))) setSeite(tab->GetCurSel());
    *pResult = 0;
    return TRUE;
  }
  // The cast below holds only for the grid's own notifications, so every other sender must be gone
  // by here.
  if (wParam != IDC_GRID) return CVxformView::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  CRidarudProElement* w = wall();
  // Built anew for each notification, so nRow is matched against the present tree. For the empty
  // last row e and x stay null, and the cases that need an element leave early.
  const std::vector<CProElement*> rows = ridarudDetailRows(w, m_seite);
  CProElement* e =
      nm.nRow >= 0 && nm.nRow < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(nm.nRow)] : nullptr;
  auto* x = e ? dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul)) : nullptr;
  switch (VxGridCodeOf(&nm.hdr)) {
    // Both requests share the column switch: one wants the cell's text, the other the entries of
    // its list.
    case VXGN_VALUE:
    case VXGN_CHOICES: {
      if (!x) return TRUE;
      CString text, choices;
      switch (nm.nCol) {
        case 0: text = x->getTypName(), choices = x->getTypListe(); break;
        case 1: text = x->getEinbauvariante(), choices = x->getVariantenListe(); break;
        case 2: text = x->getBezeichnung(); break;
        case 3: text = mmText(x->getAbstand().getValue()); break;
        case 4: text = mmText(x->getPosition().getValue()); break;
        case 5: text = mmText(x->getEinbauhoehe().getValue()); break;
        case 6: text = x->getBetaetigungName(), choices = x->getBetaetigungListe(); break;
        case 7: text = x->getBetaetigungFarbe(), choices = x->getFarbListe(); break;
        default: return TRUE;
      }
      if (VxGridCodeOf(&nm.hdr) == VXGN_CHOICES) {
        // The user sees only the second part of each pair.
        for (const auto& c : ridarud::auswahl(choices)) nm.pValue->AddChoice(c.second);
      } else {
        nm.pValue->SetText(text);
        // A column with entries is offered as a list. Column 2 is read-only and has no case among
        // the edits below.
        if (!choices.IsEmpty()) nm.nFlags |= static_cast<int32_t>(VXGF_CHOICE);
        if (nm.nCol == 2) nm.nFlags |= static_cast<int32_t>(VXGF_READONLY);
      }
      nm.bHandled = 1;
      return TRUE;
    }
    case VXGN_EDITEND: {
      if (!x || !nm.pValue) return TRUE;
      const CString text = nm.pValue->GetText();
      bool taken = false;
      switch (nm.nCol) {
        case 0: x->setSaniTypByName(text), taken = true; break;
        case 1: x->setEinbauvariante(text), taken = true; break;
        case 3:
        case 4: {
          vxUnitDblVal v(usRidarudMasse());
          // Text that is no measure leaves taken false, so the edit is refused.
          if (!v.setText(text)) break;
          if (nm.nCol == 3) {
            x->setAbstand(v);
            taken = true;
          } else {
            // A position can be turned down by the element, whereas the distance in column 3 is
            // accepted once the text parses.
            taken = x->setPosition(v);
          }
          break;
        }
        case 5: taken = x->setEinbauhoehe(text); break;
        case 6: x->setBetaetigungName(text), taken = true; break;
        case 7: x->setBetaetigungFarbe(text), taken = true; break;
        default: break;
      }
      // Zero tells the grid that the edit was refused. The redraw below happens in either case, so
      // a refused cell shows the stored value again.
      nm.bHandled = taken ? 1 : 0;
      if (taken && w) {
        // Marked before the refresh, so the views already see the wall as due for calculation.
        w->markForRecalc();
        updateViews();
      }
      if (m_grid) m_grid->Redraw();
      return TRUE;
    }
    case VXGN_INSERTROW:
      // Uses nRow directly and not e, because the empty last row has no element. The load
      // afterwards brings the counts in the tab captions up to date.
      nm.bHandled = ridarudDetailInsert(w, m_seite, nm.nRow) ? 1 : 0;
      ExchangeData(false);
      return TRUE;
    case VXGN_DELETEROWS:
      // e must not be used after a successful removal; the row list is rebuilt at the next
      // notification.
      if (e && w && w->RemoveChild(e)) {
        w->markForRecalc();
        updateViews();
        nm.bHandled = 1;
      }
      if (m_grid) m_grid->Redraw();
      return TRUE;
    case VXGN_COPYROW:
      if (!e || !nm.pValue) return TRUE;
      // The element travels as text in the cell value, and pasting reads that text into an element
      // that already exists.
      nm.pValue->SetText(htElementText(*e));
      nm.bHandled = 1;
      return TRUE;
    case VXGN_PASTEROW:
      // Into the row's element; a text of another kind is refused.
      if (!e || !nm.pValue || !htLoadElementText(*e, nm.pValue->GetText())) return TRUE;
      nm.bHandled = 1;
      if (w) w->markForRecalc();
      if (m_grid) m_grid->Redraw();
      updateViews();
      return TRUE;
    case VXGN_HEADERRCLICK:
      if (m_grid) m_grid->Redraw();
      return TRUE;
    default: nm.bHandled = 1; return TRUE;
  }
}

BOOL CRidarudView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CRidarudProElement* w = wall();
  // Without a wall nothing here can act, so the base class gets the message.
  if (!w) return CVxformView::OnCommand(wParam, lParam);
  switch (id) {
    case kCmdNeueWand:
    case kCmdNeuBerechnen:
    case kCmdReload:
    case kCmdZeichnen:
    case kCmdZusatzmaterial:
      if (code == BN_CLICKED) ridarudCommand(RidarudView::Detail, id, w);
      // Reloads so that the button's caption shows the new mark.
      if (id == kCmdNeuBerechnen) ExchangeData(false);
      return TRUE;
    case kCmdSolvane:
      if (code != BN_CLICKED) return TRUE;
      // Set before the save because the limit of the floor height in speichern depends on it, and
      // before the call that stores the choice.
      isSolvaneLine = IsDlgButtonChecked(kCmdSolvane) == BST_CHECKED;
      ExchangeData(true);
      ridarudProduktlinieGewechselt();
      return TRUE;
    case idWandTyp:
      if (code != CBN_SELCHANGE) return TRUE;
      // Only the shape is stored here; typed text not yet saved is replaced by the load below.
      w->setWandTyp(gewaehlteDaten(comboOf(this, idWandTyp), w->getWandTyp()));
      // Needed explicitly, since laden does not refill the lists while the wall stays the same.
      listenFuellen(w);
      // The detour over the parent makes the next call a real change of the current element.
      selectElement(w->GetParent());
      selectElement(w);
      ExchangeData(false);
      return TRUE;
    case idLage:
      if (code != CBN_SELCHANGE) return TRUE;
      {
        // Read from the combo, because the wall gets the new position only with the save below.
        const int lage = gewaehlteDaten(comboOf(this, idLage), w->getLage());
        CStringArray tiefen;
        getTiefenListe(lage, tiefen);
        const int proposal = ridarudTiefenVorschlag(lage, tiefen);
        for (UINT t : {idTiefe1, idTiefe2}) {
          fuelleListe(comboOf(this, t), tiefen, nullptr);
          // Refilling emptied the field, so the proposal is put in before the save reads it. An
          // empty list gives -1 and no proposal.
          if (proposal >= 0) SetDlgItemText(static_cast<int>(t), tiefen[proposal]);
        }
      }
      // Reloading after a refused save would overwrite the input the user is asked to correct.
      if (ExchangeData(true) == 1) ExchangeData(false);
      return TRUE;
    case idBeplankung:
      if (code != CBN_SELCHANGE) return TRUE;
      // The hint below must not follow a refused save, whose plate type may not have been stored.
      if (ExchangeData(true) != 1) return TRUE;
      updateViews();
      if (!isSolvaneLine && w->getVerkleidungsplatteTyp() == 1)
        AfxMessageBox(rdText(L"Zur Befestigung der Aqua-KS Verkleidungsplatten\nsind bauseitige Eternit "
                             L"Hydropanel-Schrauben\nerforderlich."),
                      MB_ICONINFORMATION | MB_OK);
      return TRUE;
    case idLinks:
    case idRechts:
    case idAnzahl:
    case idRaumhoehe:
    case idFussboden:
    case idHoehe1:
    case idHoehe2:
    case idHoehe3:
    case idBreite1:
    case idBreite2:
    case idBreite3:
    case idTiefe1:
    case idTiefe2: {
      const bool choice = code == CBN_SELCHANGE && id != idAnzahl;
      // Edit fields and combos report the loss of focus with different codes, so the count has a
      // test of its own.
      const bool leave = code == CBN_KILLFOCUS || (id == idAnzahl && code == EN_KILLFOCUS);
      if (!choice && !leave) return TRUE;
      // At CBN_SELCHANGE an editable combo still holds its old text, and speichern would read
      // that. The two end combos are read by item data and need no copy.
      if (choice && id != idLinks && id != idRechts) {
        // The chosen entry becomes the combo's text before the save.
        CComboBox* c = comboOf(this, id);
        CString text;
        if (c && c->GetCurSel() >= 0) c->GetLBText(c->GetCurSel(), text);
        SetDlgItemText(static_cast<int>(id), text);
        const int shape = w->getWandTyp();
        // Shapes 8 and 9 have one depth to enter; the disabled field gets the same text so that
        // both measures are saved alike.
        if (shape == 8 && id == idTiefe2) SetDlgItemText(idTiefe1, text);
        if (shape == 9 && id == idTiefe1) SetDlgItemText(idTiefe2, text);
      }
      if (ExchangeData(true) == 1) ExchangeData(false);
      return TRUE;
    }
    default: return CVxformView::OnCommand(wParam, lParam);
  }
}

LRESULT CRidarudView::OnFrameworkQuery(WPARAM, LPARAM lParam) {
  // The record names an element: one of the wall's sanitary elements gets
  // its row selected, on the face of tab 0 first, then tab 1.
  const auto* record = reinterpret_cast<const HistoryEntry*>(lParam);
  CRidarudProElement* w = wall();
  if (!record || !w || !m_grid) return 0;
  const auto* tab = dynamic_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  // A hidden tab means that only face 0 is offered.
  const int seiten = tab && tab->IsWindowVisible() ? 2 : 1;
  for (int seite = 0; seite < seiten; ++seite) {
    const std::vector<CProElement*> rows = ridarudDetailRows(w, seite);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->GetId() != record->elementId) continue;
      // The face must change first, because the row index counts within that face's list.
      if (seite != m_seite) setSeite(seite);
      m_grid->SelectRow(static_cast<int>(i));
      return 0;
    }
  }
  return 0;
}
