// The insulation catalogue editor on the module's live catalogue: the four
// choice lists, the article grid with the user's values, new articles
// between their neighbours' bounds, the user's nodes added, renamed and
// deleted, and the product link.
#include "netframework/IsoTabDlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

#include <afxwin.h>
#include <corebase/RegUtil.h>
#include <corebase/Units.h>
#include <matdb/matdb.h>

#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

namespace {

constexpr int kMax = 2147483647;  // outer-diameter bound "max"
const wchar_t kUser[] = L"USER";
// Where the maker's web address is kept (empty by default: no link then).
const wchar_t kLinkValue[] = L"HerstellerWebseite";

CString Tr(const wchar_t* text) { return ModuleTranslate(text); }

// Taking a double lets callers pass the integer diameter bound too: it is converted at the call,
// which the %.0f format needs.
CString Num(const wchar_t* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}

bool IsWebAddress(const CString& address) {
  CString lower = address;
  lower.MakeLower();
  return lower.Find(L"http://") == 0 || lower.Find(L"https://") == 0;
}

}  // namespace

// ---------------------------------------------------------------- CIsoEditBoxDlg

IMPLEMENT_DYNAMIC(CIsoEditBoxDlg, CDialogExt)

CIsoEditBoxDlg::CIsoEditBoxDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // The dialog has no resource; its layout is built here, and SetTemplate has to be called before
  // DoModal creates the window.
  CDialogTemplate t(IDD, L"", 200, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.EditText(IDC_TEXT, CRect(7, 7, 193, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(89, 39, 139, 53))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(143, 39, 193, 53));
  SetTemplate(t);
}

BOOL CIsoEditBoxDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(m_caption);
  // The text has to be in the edit box before it is selected, so that typing replaces the whole
  // old name.
  UpdateData(FALSE);
  auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_TEXT));
  GotoDlgCtrl(edit);
  edit->SetSel(0, -1);
  // FALSE tells the framework that the focus was set here. TRUE would let it move the focus to the
  // first control of the tab order.
  return FALSE;
}

void CIsoEditBoxDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_TEXT, m_text); }

// ---------------------------------------------------------------- IsoTabDlg

IMPLEMENT_DYNAMIC(IsoTabDlg, CDialogExt)

BEGIN_MESSAGE_MAP(IsoTabDlg, CDialogExt)
ON_CBN_SELCHANGE(IsoTabDlg::IDC_HERSTELLER, &IsoTabDlg::OnHerstellerChanged)
ON_CBN_SELCHANGE(IsoTabDlg::IDC_GRUPPE, &IsoTabDlg::OnGruppeChanged)
ON_CBN_SELCHANGE(IsoTabDlg::IDC_PRODUKT, &IsoTabDlg::OnProduktChanged)
ON_CBN_SELCHANGE(IsoTabDlg::IDC_REIHE, &IsoTabDlg::OnReiheChanged)
ON_BN_CLICKED(IsoTabDlg::IDC_GRUPPE_ADD, &IsoTabDlg::OnGruppeAdd)
ON_BN_CLICKED(IsoTabDlg::IDC_GRUPPE_DEL, &IsoTabDlg::OnGruppeDel)
ON_BN_CLICKED(IsoTabDlg::IDC_GRUPPE_REN, &IsoTabDlg::OnGruppeRen)
ON_BN_CLICKED(IsoTabDlg::IDC_PRODUKT_ADD, &IsoTabDlg::OnProduktAdd)
ON_BN_CLICKED(IsoTabDlg::IDC_PRODUKT_DEL, &IsoTabDlg::OnProduktDel)
ON_BN_CLICKED(IsoTabDlg::IDC_PRODUKT_REN, &IsoTabDlg::OnProduktRen)
ON_BN_CLICKED(IsoTabDlg::IDC_REIHE_ADD, &IsoTabDlg::OnReiheAdd)
ON_BN_CLICKED(IsoTabDlg::IDC_REIHE_DEL, &IsoTabDlg::OnReiheDel)
ON_BN_CLICKED(IsoTabDlg::IDC_REIHE_REN, &IsoTabDlg::OnReiheRen)
ON_BN_CLICKED(IsoTabDlg::IDC_LINK, &IsoTabDlg::OnLink)
ON_BN_CLICKED(IsoTabDlg::IDC_DETAILS, &IsoTabDlg::OnDetails)
ON_MESSAGE(0x10E5, &IsoTabDlg::OnRebuild)
END_MESSAGE_MAP()

IsoTabDlg::IsoTabDlg(IsoManager2K* root, CWnd* parent) : CDialogExt(IDD, parent), m_root(root) {
  // The grid's place is held by a plain static control with the grid's id, which OnInitDialog
  // replaces with the real grid.
  CDialogTemplate t(IDD, L"Dämmstofftabellen", 300, 280, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  const DWORD combo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  t.LText(2013, L"Hersteller", CRect(7, 7, 293, 16))
      .ComboBox(IDC_HERSTELLER, CRect(7, 18, 293, 120), combo | CBS_SORT)
      .LText(2002, L"Produktauswahl", CRect(7, 34, 293, 43))
      .ComboBox(IDC_GRUPPE, CRect(7, 45, 230, 140), combo | CBS_SORT)
      .PushButton(IDC_GRUPPE_ADD, L"+", CRect(234, 45, 252, 57))
      .PushButton(IDC_GRUPPE_DEL, L"-", CRect(255, 45, 273, 57))
      .PushButton(IDC_GRUPPE_REN, L"...", CRect(276, 45, 293, 57))
      .ComboBox(IDC_PRODUKT, CRect(7, 61, 230, 160), combo | CBS_SORT)
      .PushButton(IDC_PRODUKT_ADD, L"+", CRect(234, 61, 252, 73))
      .PushButton(IDC_PRODUKT_DEL, L"-", CRect(255, 61, 273, 73))
      .PushButton(IDC_PRODUKT_REN, L"...", CRect(276, 61, 293, 73))
      .ComboBox(IDC_REIHE, CRect(7, 77, 230, 180), combo | CBS_SORT)
      .PushButton(IDC_REIHE_ADD, L"+", CRect(234, 77, 252, 89))
      .PushButton(IDC_REIHE_DEL, L"-", CRect(255, 77, 273, 89))
      .PushButton(IDC_REIHE_REN, L"...", CRect(276, 77, 293, 89))
      .PushButton(IDC_LINK, L"", CRect(7, 93, 293, 103), BS_FLAT)
      .LText(IDC_CAPTION, L"Artikel der Daemmreihe", CRect(7, 107, 293, 116))
      .LText(IDC_GRID, L"", CRect(7, 118, 293, 250), WS_BORDER)
      .PushButton(IDC_DETAILS, L"<< Details", CRect(7, 259, 57, 273))
      .DefPushButton(IDOK, L"OK", CRect(189, 259, 239, 273))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 259, 293, 273));
  SetTemplate(t);
}

// The user's maker is recognised by its key. Editing, adding and deleting depend on this test, and
// so does whether save() writes the user file.
bool IsoTabDlg::isUser() const { return m_hersteller && m_hersteller->m_key == kUser; }

// Any edit makes the catalogue modified, but the user file is marked for writing only while the
// user's maker is selected. Edits to other makers end up in the drawing's activity store.
void IsoTabDlg::changed() {
  m_root->m_modified = true;
  if (isUser()) m_root->m_userDataChanged = true;
}

BOOL IsoTabDlg::OnInitDialog() {
  // The null check waits until the base class has run, because the message box and EndDialog need
  // an existing window.
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (!m_root) {
    MessageBeep(MB_ICONWARNING);
    MessageBox(Tr(L"Es wurden keine Daten geladen."), nullptr, MB_OK);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The lists of group, product and series keep the tree's order.
  for (int id : {IDC_GRUPPE, IDC_PRODUKT, IDC_REIHE}) GetDlgItem(id)->ModifyStyle(CBS_SORT, 0);
  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  // The selection is settled first, since the fill functions keep a node that still fits its
  // parent and choose a default otherwise. The columns come after that because they depend on the
  // chosen maker.
  resolveInitialSelection();
  fillHersteller();
  setupColumns();
  refreshControls();
  return TRUE;
}

// Looks up the nodes for the keys of the incoming choice from the maker downwards. An empty or
// unknown maker leads to NESY. Each level needs the one above it, so a miss leaves the lower ones
// null, and the fill functions then choose defaults.
void IsoTabDlg::resolveInitialSelection() {
  m_hersteller = m_root->findChild(m_choice.m_hersteller, true);
  if (!m_hersteller || m_choice.m_hersteller.IsEmpty()) m_hersteller = m_root->findChild(L"NESY", true);
  m_gruppe = m_hersteller ? m_hersteller->findChildOrFilledDefault(m_choice.m_gruppe, true) : nullptr;
  m_produkt = m_gruppe ? m_gruppe->findChildByKey(m_choice.m_produkt) : nullptr;
  m_reihe = m_produkt ? m_produkt->findChildOrDefault(m_choice.m_reihe) : nullptr;
  // Where a group has no valid remembered product, the current or the default one is recorded. The
  // next block does the same for the series of a product.
  if (auto* g = dynamic_cast<IsoProduktGruppe*>(m_gruppe); g && g->findRememberedChildPosition() < 0) {
    IsoBaseObject* p = m_produkt ? m_produkt : g->getDefaultTradeChild();
    if (p) {
      g->m_rememberedProduct = p->m_key;
      m_root->m_modified = true;
    }
  }
  if (auto* p = dynamic_cast<IsoProdukt*>(m_produkt); p && p->findRememberedSeriesIndex() < 0) {
    IsoBaseObject* s = m_reihe ? m_reihe : p->getDefaultChild();
    if (s) {
      p->m_rememberedSeries = s->m_key;
      m_root->m_modified = true;
    }
  }
}

// Fills the maker list and then calls fillGruppen, which goes on to products and series. A call at
// any level therefore refreshes everything below it.
void IsoTabDlg::fillHersteller() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_HERSTELLER));
  combo->ResetContent();
  if (!m_hersteller) m_hersteller = m_root->getDefaultChild();
  for (int i = 0; i < m_root->getChildCount(); ++i) {
    const int item = combo->AddString(m_root->getChild(i)->getDataText());
    // This list is sorted by the control, so an item's position says nothing about the tree. The
    // child index travels as item data, and each lookup goes through it.
    combo->SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  for (int item = 0; item < combo->GetCount(); ++item)
    if (m_root->getChild(static_cast<int>(combo->GetItemData(item))) == m_hersteller) combo->SetCurSel(item);
  fillGruppen();
}

void IsoTabDlg::fillGruppen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_GRUPPE));
  combo->ResetContent();
  if (m_hersteller) {
    for (int i = 0; i < m_hersteller->getChildCount(); ++i) {
      IsoBaseObject* g = m_hersteller->getChild(i);
      // A maker's group without products for the current trade would lead to an empty list. The
      // user's groups are shown regardless, because they have to be selectable before a product
      // can be added.
      if (!isUser() && g->countTradeChildren() == 0) continue;
      const int item = combo->AddString(g->getDataText());
      combo->SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    // The old selection is kept if it belongs to this maker. The check reads the node's parent, so
    // a deleted node must have been set to null before this point, as deleteNode does.
    if (!m_gruppe || m_gruppe->m_parent != m_hersteller) m_gruppe = m_hersteller->findChildOrFilledDefault(L"", true);
    if (!m_gruppe && isUser()) m_gruppe = m_hersteller->getChild(0);
  }
  // Without a maker the list is empty, so the loop body, which uses the maker, does not run.
  for (int item = 0; item < combo->GetCount(); ++item)
    if (m_hersteller->getChild(static_cast<int>(combo->GetItemData(item))) == m_gruppe) combo->SetCurSel(item);
  fillProdukte();
}

void IsoTabDlg::fillProdukte() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PRODUKT));
  combo->ResetContent();
  if (m_gruppe) {
    for (int n = 0; n < m_gruppe->countTradeChildren(); ++n) {
      const int item = combo->AddString(m_gruppe->getNthTradeChild(n)->getDataText());
      // Here the item data is the position among the products of the current trade, not the child
      // index. OnProduktChanged has to read it back with getNthTradeChild: if the first child
      // belongs to another trade, the second child has position 0.
      combo->SetItemData(item, static_cast<DWORD_PTR>(n));
    }
    // A product from another group is replaced. The user's group takes its first product for the
    // trade, a maker's group takes its default one.
    if (!m_produkt || m_produkt->m_parent != m_gruppe)
      m_produkt = isUser() ? m_gruppe->getNthTradeChild(0) : m_gruppe->getDefaultTradeChild();
  } else {
    m_produkt = nullptr;
  }
  for (int item = 0; item < combo->GetCount(); ++item)
    if (m_gruppe->getNthTradeChild(static_cast<int>(combo->GetItemData(item))) == m_produkt) combo->SetCurSel(item);
  updateLink();
  fillReihen();
}

void IsoTabDlg::fillReihen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REIHE));
  combo->ResetContent();
  if (m_produkt) {
    for (int i = 0; i < m_produkt->getChildCount(); ++i) {
      const int item = combo->AddString(m_produkt->getChild(i)->getDataText());
      combo->SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    // The same rule as for products, but a series has no trade of its own, so plain child indexes
    // are used.
    if (!m_reihe || m_reihe->m_parent != m_produkt)
      m_reihe = isUser() ? m_produkt->getChild(0) : m_produkt->getDefaultChild();
  } else {
    m_reihe = nullptr;
  }
  for (int item = 0; item < combo->GetCount(); ++item)
    if (m_produkt->getChild(static_cast<int>(combo->GetItemData(item))) == m_reihe) combo->SetCurSel(item);
}

// Records the choice by key inside the tree, so the group comes back with this product and the
// product with this series. Pointers would not survive a reload.
void IsoTabDlg::rememberChoice() {
  if (auto* g = dynamic_cast<IsoProduktGruppe*>(m_gruppe); g && m_produkt) g->m_rememberedProduct = m_produkt->m_key;
  if (auto* p = dynamic_cast<IsoProdukt*>(m_produkt); p && m_reihe) p->m_rememberedSeries = m_reihe->m_key;
  m_root->m_modified = true;
}

// The product's own link comes first, then the address kept in the user's settings. The result is
// empty if neither is set, and OnLink then does nothing.
CString IsoTabDlg::linkAddress() const {
  const auto* p = dynamic_cast<const IsoProdukt*>(m_produkt);
  if (p && !p->m_link.IsEmpty()) return p->m_link;
  CString maker;
  CRegUtil::GetProfileStringCurUser(CRegUtil::getSettingsKey() + L"Daemmstoffe", kLinkValue, maker);
  return maker;
}

void IsoTabDlg::updateLink() {
  const auto* p = dynamic_cast<const IsoProdukt*>(m_produkt);
  SetDlgItemText(IDC_LINK, linkAddress());
  SetTooltip(IDC_LINK, p && !p->m_link.IsEmpty()
                           ? p->m_link
                           : Tr(L"Für dieses Produkt ist kein Link hinterlegt. Der Link führt zur Webseite des "
                                L"Herstellers."));
  AdjustControlWidths({IDC_LINK});
}

void IsoTabDlg::OnLink() {
  // Only web addresses, and never in a batch run: the address comes from catalogue data.
  const CString address = linkAddress();
  if (!IsWebAddress(address) || dynamic_cast<CBatchDriver*>(AfxGetUserInteractionDriver())) return;
  AfxGetUserInteractionDriver()->OpenWrittenFile(address, CString());
}

// ---------------------------------------------------------------- grid

void IsoTabDlg::setupColumns() {
  auto unitLabel = [](vxUnitSetting* u, const wchar_t* plain) { return u ? vxUnits::getUnitLabel(u) : CString(plain); };
  const bool user = isUser();
  const bool neutral = m_hersteller && m_hersteller->m_key == L"NESY";
  // Values can be typed in the user's series and are read-only in all others.
  const DWORD ro = user ? 0 : DWORD(VXGF_READONLY);
  // In ventilation mode a series has a single article without a diameter limit, so the activity
  // and diameter columns have nothing to offer and are hidden.
  const DWORD vent = m_ventilation ? DWORD(VXGF_HIDDEN) : 0;
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_CHECK, Tr(L"Aktiv"), nullptr, 4, vent);
  m_grid.AddColumn(VXGT_TEXT, Tr(L"@maximaler Außendurchmesser@max dA") + L"\n" + unitLabel(m_unitDa, L"mm"), nullptr,
                   10, vent | ro);
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Dämmstärke") + L"\n" + unitLabel(m_unitThickness, L"mm"), nullptr, 10, ro);
  m_grid.AddColumn(VXGT_TEXT, CString(L"\u03BB\n") + unitLabel(m_unitLambda, L"W/(mK)"), nullptr, 10, ro);
  // The type is never typed freely. For the user's rows cellValue adds the choice flag, and the
  // two allowed words are then offered.
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Materialtyp"), nullptr, 10, DWORD(VXGF_READONLY));
  m_grid.AddColumn(VXGT_TEXT, Tr(L"Artikel-Nr."), nullptr, 10,
                   user || neutral ? DWORD(VXGF_HIDDEN) : DWORD(VXGF_READONLY));
  m_grid.AddColumn(VXGT_REAL, L"Dbg: Faktor", L"%.3f", 10, VXGF_HIDDEN);
  m_grid.AddColumn(VXGT_TEXT, L"Dbg: Bez", nullptr, 10, VXGF_HIDDEN);
  m_grid.AddColumn(VXGT_TEXT, L"Dbg: KzBez", nullptr, 10, VXGF_HIDDEN);
  m_grid.EndColumnSetup();
  m_grid.Redraw();
}

// The grid asks for each cell through this call and the values stay in the tree, so a redraw is
// enough to show a change. A request outside the current series is left unhandled.
void IsoTabDlg::cellValue(VXGRIDNOTIFY& nm) const {
  if (!m_reihe || nm.nRow < 0 || nm.nRow >= m_reihe->getChildCount()) return;
  const IsoDim* d = series()->getDim(nm.nRow);
  CVxGridValue& v = *nm.pValue;
  switch (nm.nCol) {
    case kAktiv: v.SetCheck(d->m_active != 0); break;
    case kDaMax:
      // The open upper bound is shown as a word instead of its large number, and setCellText turns
      // the same translated word back into kMax. Without a unit setting the plain number is shown,
      // so 35 appears as "35".
      v.SetText(d->m_daMax == kMax ? Tr(L"max")
                : m_unitDa         ? vxUnits::base2TargetString(d->m_daMax, m_unitDa)
                                   : Num(L"%.0f", d->m_daMax));
      break;
    case kThickness:
      v.SetText(m_unitThickness ? vxUnits::base2TargetString(d->m_thickness, m_unitThickness)
                                : Num(L"%.0f", d->m_thickness));
      break;
    case kLambda:
      // Lambda needs three decimals: 0.04 is shown as "0.040", while the whole-number format of
      // the lengths would give 0.
      v.SetText(m_unitLambda ? vxUnits::base2TargetString(d->m_lambda, m_unitLambda) : Num(L"%.3f", d->m_lambda));
      break;
    case kKind:
      v.SetText(d->getKindText());
      if (isUser() && !m_ventilation) nm.nFlags |= static_cast<int32_t>(VXGF_CHOICE);
      break;
    case kArticle: v.SetText(d->m_articleNumber); break;
    case kFactor: v.SetReal(d->m_factor); break;
    case kName: v.SetText(d->getDataText()); break;
    case kKey: v.SetText(d->m_key); break;
    default: return;
  }
  nm.bHandled = 1;
}

// Takes a finished edit into the tree. A value that cannot be read or is out of range returns
// before bHandled is set, so the tree keeps its old value. Each accepted edit goes through
// changed().
void IsoTabDlg::setCellText(VXGRIDNOTIFY& nm) {
  if (!m_reihe || nm.nRow < 0 || nm.nRow >= m_reihe->getChildCount()) return;
  if (isWriteProtected(false)) return;
  IsoDim* d = series()->getDim(nm.nRow);
  const CString text = nm.pValue->GetText();
  double v = 0;
  // With a unit the text is converted to the base unit, otherwise it is read as a plain number.
  // Both ways fill v and report failure, so the cases below can test the range at once.
  auto read = [&](vxUnitSetting* unit) {
    return unit ? vxUnits::targetString2Base(text, unit, v) : AfxParseReal(text, v, TRUE);
  };
  switch (nm.nCol) {
    case kAktiv: d->m_active = nm.pValue->GetCheck() ? 1 : 0; break;
    case kDaMax: {
      int bound = kMax;
      if (text != Tr(L"max")) {
        // The range is checked before rounding, because a larger value would not fit the integer
        // bound. A text of 34.6 becomes 35.
        if (!read(m_unitDa) || v < 0 || v > kMax) return;
        bound = static_cast<int>(std::lround(v));
      }
      if (bound != d->m_daMax) {
        d->m_daMax = bound;
        // A new bound can move the row, so the series is sorted and the row is found again by its
        // object, not by the old row number. Selecting the next column lets the user go on with
        // the thickness. This case finishes by itself because nm.nRow may now mean another
        // article.
        m_reihe->sortChildren();
        changed();
        nm.bHandled = 1;
        m_grid.Redraw();
        m_grid.SelectCell(m_reihe->indexOf(d), kDaMax + 1);
        return;
      }
      break;
    }
    case kThickness:
      if (!read(m_unitThickness) || v < 0) return;
      d->m_thickness = v;
      break;
    case kLambda: {
      if (!read(m_unitLambda) || v <= 0) return;
      // The comparison must come before the assignment. The question is asked only after a real
      // change, and differences up to 0.00001 from formatting and reading back do not count. If
      // the user says no, the value still holds for this one row.
      const bool asked = std::fabs(v - d->m_lambda) > 0.00001;
      d->m_lambda = v;
      if (asked && MessageBox(Tr(L"Soll dieser Lambda-Wert auf die gesamte Dämmreihe angewandt werden?"), nullptr,
                              MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (int i = 0; i < m_reihe->getChildCount(); ++i) series()->getDim(i)->m_lambda = v;
      break;
    }
    // Any text other than the word for plate means hose. The comparison uses the same translation
    // as the offered choices, so it works in each language.
    case kKind: d->m_kind = text == Tr(L"Platte") ? 1 : 0; break;
    case kArticle: d->m_articleNumber = text; break;
    default: return;
  }
  changed();
  nm.bHandled = 1;
  m_grid.Redraw();
}

void IsoTabDlg::headerClick(int col) {
  if (!m_reihe) return;
  if (col == kAktiv && m_reihe->getChildCount() > 0) {
    // The first row decides for all: if it is active, everything is switched off, otherwise
    // everything is switched on. A mixed series becomes uniform with one click.
    const int flag = series()->getDim(0)->m_active ? 0 : 1;
    for (int i = 0; i < m_reihe->getChildCount(); ++i) series()->getDim(i)->m_active = flag;
  } else {
    vxUnitSetting* unit = col == kDaMax       ? m_unitDa
                          : col == kThickness ? m_unitThickness
                          : col == kLambda    ? m_unitLambda
                                              : nullptr;
    // Columns without a unit have no header action, and a column whose unit was not passed in has
    // none either.
    if (!unit) return;
    CRect rc;
    m_grid.GetWindowRect(&rc);
    vxUnits::doVxUnitContextMenu(unit, this, rc.TopLeft(), 0);
    // The unit is part of the header text, so the columns are built again after the menu.
    setupColumns();
  }
  // Units and flags do not belong in the user file, so only the general mark is set here and not
  // changed().
  m_root->m_modified = true;
  m_grid.Redraw();
}

// Adds an article after the given row, or at the end for -1 or a row out of range. The new bound
// is chosen to fall between its neighbours, so sorting puts the article where the user asked for
// it.
void IsoTabDlg::addArticle(int row) {
  if (!isUser() || !m_reihe || isWriteProtected(false)) return;
  const int before = m_reihe->getChildCount();
  // A ventilation series is a single thickness and takes one article.
  if (m_ventilation && before > 0) return;
  const int groupNo = m_hersteller->indexOf(m_gruppe) + 1;
  const int products = m_gruppe->getChildCount();
  int n = before + 1;
  CString key;
  auto keyTaken = [&](const CString& k) { return m_reihe->findChildIndex(k) >= 0; };
  do {
    // The key joins group position, product count and article number: group 1 with 2 products and
    // article 3 gives ART_USER_123. If the series already has that key, as can happen after a
    // deletion, the number is raised until it is free, and the name uses the same number.
    key.Format(L"ART_USER_%d%d%d", groupNo, products, n);
  } while (keyTaken(key) && ++n);
  auto* d = static_cast<IsoDim*>(m_reihe->addChild());
  d->m_key = key;
  d->m_name.Format(Tr(L"Artikel %d"), n);
  d->m_thickness = 10;
  d->m_lambda = 0.04;
  d->m_kind = m_ventilation ? 1 : 0;
  // Start values for an empty series. For ventilation the bound is open, since the diameter plays
  // no part there.
  d->m_daMax = m_ventilation ? kMax : 10;
  if (before > 0) {
    const int last = before - 1;
    const int base = row < 0 || row > last ? last : row;
    int ref = base;
    // An open bound is no base to count from, so the row before it is used. With rows 50 and max,
    // and max selected, the new bound is 60 and sorts in before max.
    if (series()->getDim(ref)->m_daMax == kMax && ref > 0) --ref;
    const IsoDim* reference = series()->getDim(ref);
    // The sum is formed in 64 bits because the reference may be kMax, and adding 10 to that would
    // overflow an int.
    long long bound = static_cast<long long>(reference->m_daMax) + 10;
    if (base != last) {
      const long long diff = static_cast<long long>(series()->getDim(base + 1)->m_daMax) - reference->m_daMax;
      // Each step is smaller than the gap it is used for, so the new bound stays below the next
      // one. Between 20 and 35 the gap is 15, the step is 5 and the bound becomes 25. A gap of 1
      // or 0 leaves no room, and the bound of the reference is repeated.
      const int step = diff >= 16 ? 10 : diff >= 9 ? 5 : diff >= 4 ? 2 : diff >= 2 ? 1 : 0;
      bound = static_cast<long long>(reference->m_daMax) + step;
    }
    // This is reached when the sole row is open-ended. The new article then starts at 10, below
    // it.
    if (reference->m_daMax == kMax) bound = 10;
    d->m_daMax = static_cast<int>(std::min<long long>(bound, kMax));
    // An article added at the end is 4 thicker than its reference, while one put in between takes
    // over the thickness.
    d->m_thickness = reference->m_thickness + (row < 0 || row >= last ? 4 : 0);
  }
  // Sorting has to wait until here, because the indexes used above refer to the old order with the
  // new article at the end.
  m_reihe->sortChildren();
  changed();
  m_grid.Redraw();
  m_grid.SelectRow(m_reihe->indexOf(d));
  refreshControls();
}

void IsoTabDlg::deleteArticle(int row) {
  if (!isUser() || !m_reihe || row < 0 || row >= m_reihe->getChildCount()) return;
  m_reihe->removeChild(row);
  changed();
  m_grid.Redraw();
  // The row that moved up is selected, or the new last one if the last was deleted. In an emptied
  // series this gives -1, and refreshControls then disables OK.
  m_grid.SelectRow(std::min(row, m_reihe->getChildCount() - 1));
  refreshControls();
}

BOOL IsoTabDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Messages of other controls go to the base class. Those of the grid are all answered here, and
  // the structure behind lParam carries the reply back to the grid.
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: cellValue(nm); break;
    case VXGN_EDITEND: setCellText(nm); break;
    // These words are stored by setCellText through a text comparison, so a new type has to be
    // added there as well.
    case VXGN_CHOICES:
      nm.pValue->AddChoice(Tr(L"Schlauch"));
      nm.pValue->AddChoice(Tr(L"Platte"));
      nm.bHandled = 1;
      break;
    case VXGN_HEADERCLICK: headerClick(nm.nCol); break;
    case VXGN_INSERTROW: addArticle(m_grid.GetCurrentRow()); break;
    case VXGN_DELETEROWS: deleteArticle(nm.nRow); break;
    case VXGN_ENTERCELL:
    case VXGN_ROWEDITABLE: nm.bHandled = 1; break;
    default: break;
  }
  return TRUE;
}

// ---------------------------------------------------------------- controls

void IsoTabDlg::refreshControls() {
  // OK needs a complete path down to a series with at least one article. A user's node that is
  // still empty can therefore not be returned as the choice.
  const bool ok = m_hersteller && m_gruppe && m_produkt && m_reihe && m_reihe->getChildCount() > 0;
  GetDlgItem(IDOK)->EnableWindow(ok);
  CString caption = Tr(L"Artikel der Dämmreihe");
  if (m_produkt && m_reihe) {
    // The marks are replaced as text instead of being formatted, so a translation may put product
    // and series in the other order, and a percent sign in a name does no harm.
    caption = Tr(L"Artikel der Dämmreihe \"1!%s\" in Produkt \"2!%s\"");
    caption.Replace(L"1!%s", m_reihe->getDataText());
    caption.Replace(L"2!%s", m_produkt->getDataText());
  }
  SetDlgItemText(IDC_CAPTION, caption);
  const bool user = isUser();
  // The loop relies on the nine button ids being consecutive, from adding a group to renaming a
  // series. An id placed between them would be shown and hidden too.
  for (int id = IDC_GRUPPE_ADD; id <= IDC_REIHE_REN; ++id) GetDlgItem(id)->ShowWindow(user ? SW_SHOW : SW_HIDE);
  if (user) {
    // The quiet form is used because this runs after nearly each action and a message box here
    // would come up again and again.
    const bool writable = !isWriteProtected(true);
    GetDlgItem(IDC_GRUPPE_ADD)->EnableWindow(m_hersteller != nullptr);
    // Adding needs the parent to exist, while deleting and renaming need the node itself, which is
    // why each add button shares a line with the level above.
    EnableWindows({IDC_GRUPPE_DEL, IDC_GRUPPE_REN, IDC_PRODUKT_ADD}, m_gruppe && writable);
    EnableWindows({IDC_PRODUKT_DEL, IDC_PRODUKT_REN, IDC_REIHE_ADD}, m_produkt && writable);
    EnableWindows({IDC_REIHE_DEL, IDC_REIHE_REN}, m_reihe && writable);
  }
  GetDlgItem(IDC_HERSTELLER)->EnableWindow(m_hersteller != nullptr);
  GetDlgItem(IDC_GRUPPE)->EnableWindow(m_hersteller && m_hersteller->getChildCount() > 0);
  GetDlgItem(IDC_PRODUKT)->EnableWindow(m_gruppe && m_gruppe->countTradeChildren() > 0);
  GetDlgItem(IDC_REIHE)->EnableWindow(m_produkt && m_produkt->getChildCount() > 0);
  m_grid.Redraw();
}

// The maker's key is also its file name. The file is opened first so that the read-only test that
// follows refers to it, and a file that does not open counts as protected. Unless quiet is set,
// the user is told.
bool IsoTabDlg::isWriteProtected(bool quiet) {
  if (!m_hersteller) return false;
  const bool prot = matdbOpenFile(m_hersteller->m_key) <= 0 || matdbIsReadOnly();
  if (prot && !quiet) MessageBox(Tr(L"MMD ist schreibgeschützt."), nullptr, MB_OK);
  return prot;
}

void IsoTabDlg::OnHerstellerChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_HERSTELLER));
  const int sel = combo->GetCurSel();
  if (sel < 0) return;
  m_hersteller = m_root->getChild(static_cast<int>(combo->GetItemData(sel)));
  // The lower levels are cleared so that the fill functions choose defaults of the new maker.
  m_gruppe = m_produkt = m_reihe = nullptr;
  fillGruppen();
  rememberChoice();
  // Read-only and hidden columns differ between makers, so this handler rebuilds the columns,
  // which the ones for the lower levels need not do.
  setupColumns();
  refreshControls();
}

void IsoTabDlg::OnGruppeChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_GRUPPE));
  const int sel = combo->GetCurSel();
  if (sel < 0 || !m_hersteller) return;
  m_gruppe = m_hersteller->getChild(static_cast<int>(combo->GetItemData(sel)));
  m_produkt = m_reihe = nullptr;
  fillProdukte();
  rememberChoice();
  refreshControls();
}

void IsoTabDlg::OnProduktChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PRODUKT));
  const int sel = combo->GetCurSel();
  if (sel < 0 || !m_gruppe) return;
  m_produkt = m_gruppe->getNthTradeChild(static_cast<int>(combo->GetItemData(sel)));
  m_reihe = nullptr;
  // fillReihen does not touch the link, unlike fillProdukte, so it is updated here.
  updateLink();
  fillReihen();
  if (auto* p = dynamic_cast<IsoProdukt*>(m_produkt); p && m_reihe) p->m_rememberedSeries = m_reihe->m_key;
  m_root->m_modified = true;
  refreshControls();
}

void IsoTabDlg::OnReiheChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REIHE));
  const int sel = combo->GetCurSel();
  if (sel < 0 || !m_produkt) return;
  m_reihe = m_produkt->getChild(static_cast<int>(combo->GetItemData(sel)));
  m_root->m_modified = true;
  refreshControls();
}

// ---------------------------------------------------------------- the user's nodes

void IsoTabDlg::OnGruppeAdd() {
  if (!m_hersteller || isWriteProtected(false)) return;
  IsoBaseObject* g = m_hersteller->addChild();
  g->m_key = MakeUserGroupKey(m_hersteller);
  // The count already includes the new node, so a second group is called "Produktgruppe 2". After
  // deletions a name can occur twice; the key identifies the node, not the name.
  g->m_name.Format(Tr(L"Produktgruppe %d"), m_hersteller->getChildCount());
  // The new node is set before the list is filled, because fillGruppen keeps a selection that fits
  // the maker and would choose another group otherwise.
  m_gruppe = g;
  m_produkt = m_reihe = nullptr;
  changed();
  fillGruppen();
  OnProduktAdd();
}

void IsoTabDlg::OnProduktAdd() {
  if (!m_gruppe || isWriteProtected(false)) return;
  auto* p = static_cast<IsoProdukt*>(m_gruppe->addChild());
  p->m_key = MakeUserProductKey(m_gruppe);
  p->m_name.Format(Tr(L"Produkt %d"), m_gruppe->getChildCount());
  // The mask makes the product belong to the mode in which it was created: bit 16 alone for
  // ventilation, all other bits elsewhere. Without the fitting bit the product list, which shows
  // products of the current trade, would not contain it.
  p->m_tradeMask = m_ventilation ? 16 : ~16;
  if (auto* g = dynamic_cast<IsoProduktGruppe*>(m_gruppe)) g->m_rememberedProduct = p->m_key;
  m_produkt = p;
  m_reihe = nullptr;
  changed();
  fillProdukte();
  OnReiheAdd();
}

void IsoTabDlg::OnReiheAdd() {
  if (!m_produkt || isWriteProtected(false)) return;
  IsoBaseObject* s = m_produkt->addChild();
  s->m_key = MakeUserSeriesKey(m_produkt);
  s->m_name.Format(Tr(m_ventilation ? L"Dämmstärke (Nr. %d)" : L"Variante/Dämmreihe %d"), m_produkt->getChildCount());
  if (auto* p = dynamic_cast<IsoProdukt*>(m_produkt)) p->m_rememberedSeries = s->m_key;
  m_reihe = s;
  changed();
  fillReihen();
  // The first article gets the start values, as the series is still empty. The refresh after it is
  // needed for the case where addArticle returns early.
  addArticle(-1);
  refreshControls();
}

// Deletes a node with everything below it and asks first if it has children. The parameter is a
// reference to one of the selection members, so clearing that member also clears node. Parent and
// index have to be taken before that.
void IsoTabDlg::deleteNode(IsoBaseObject*& node, const wchar_t* question) {
  if (!node) return;
  if (node->getChildCount() > 0 && MessageBox(Tr(question), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  IsoBaseObject* parent = node->m_parent;
  const int index = parent->indexOf(node);
  if (node == m_gruppe) m_gruppe = nullptr;
  // When the group was cleared above, the product goes too, since it lies below it. Deleting a
  // series keeps group and product, so the user stays in the same place.
  if (node == m_gruppe || !m_gruppe || node == m_produkt) m_produkt = nullptr;
  m_reihe = nullptr;
  // The selection no longer points into the branch at this point, so removing it leaves no
  // dangling member behind for fillGruppen.
  parent->removeChild(index);
  changed();
  fillGruppen();
  refreshControls();
}

void IsoTabDlg::OnGruppeDel() {
  deleteNode(m_gruppe, L"Soll diese Produktgruppe mit allen enthaltenen Produkten und Artikeln gelöscht werden?");
}
void IsoTabDlg::OnProduktDel() {
  deleteNode(m_produkt, L"Soll dieses Produkt mit allen enthaltenen Artikeln gelöscht werden?");
}
void IsoTabDlg::OnReiheDel() {
  deleteNode(m_reihe, m_ventilation ? L"Soll diese Dämmstärke mit dem enthaltenen Artikel gelöscht werden?"
                                    : L"Soll diese Dämmreihe mit allen enthaltenen Artikeln gelöscht werden?");
}

// Changes the visible name and leaves the key alone, so stored choices and the activity entries in
// the drawing still find the node. The result tells the caller whether its list has to be filled
// again.
bool IsoTabDlg::rename(IsoBaseObject* node, const wchar_t* caption) {
  if (!node) return false;
  CIsoEditBoxDlg dlg(this);
  dlg.m_caption = Tr(caption);
  dlg.m_text = node->getDataText();
  if (dlg.DoModal() != IDOK) return false;
  node->m_name = dlg.m_text;
  changed();
  return true;
}

void IsoTabDlg::OnGruppeRen() {
  if (rename(m_gruppe, L"Produktgruppe umbenennen")) fillGruppen();
}
void IsoTabDlg::OnProduktRen() {
  if (rename(m_produkt, L"Produkt umbenennen")) fillProdukte();
}
void IsoTabDlg::OnReiheRen() {
  if (rename(m_reihe, m_ventilation ? L"Dämmstärkenbezeichnung ändern" : L"Dämmreihe umbenennen")) fillReihen();
  // The caption above the grid contains the series name, so it has to be written again.
  refreshControls();
}

void IsoTabDlg::OnDetails() {
  m_details = !m_details;
  m_grid.ShowWindow(m_details ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_CAPTION)->ShowWindow(m_details ? SW_SHOW : SW_HIDE);
  SetDlgItemText(IDC_DETAILS, Tr(m_details ? L"<< Details" : L"Details >>"));
}

LRESULT IsoTabDlg::OnRebuild(WPARAM, LPARAM) {
  setupColumns();
  refreshControls();
  return 0;
}

// The choice is handed out as keys, not pointers, so it stays usable after the tree is rebuilt. It
// is written here and nowhere else in the dialog, so cancelling leaves the old choice.
void IsoTabDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_choice.m_hersteller = m_hersteller ? m_hersteller->m_key : CString();
  m_choice.m_gruppe = m_gruppe ? m_gruppe->m_key : CString();
  m_choice.m_produkt = m_produkt ? m_produkt->m_key : CString();
  m_choice.m_reihe = m_reihe ? m_reihe->m_key : CString();
  CDialogExt::OnOK();
}

void IsoTabDlg::OnCancel() {
  // The dialog works on the live tree, so nothing is undone here. Closing leads to the reload in
  // editInDialog. The question can also come up after a mere change of selection, because that
  // sets m_modified too.
  if (m_root && m_root->m_modified &&
      MessageBox(Tr(L"Änderungen verwerfen und Dialog schließen?"), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CDialogExt::OnCancel();
}

// ---------------------------------------------------------------- the catalogue's entry

int IsoManager2K::editInDialog(CWnd* parent, IsoSelection* choice, vxUnitSetting* diameter, vxUnitSetting* thickness,
                               vxUnitSetting* lambda) {
  // Runs the editor on this catalogue itself, not on a copy. OK saves the tree, and any other
  // result rebuilds it from the files and the drawing. After such a result node pointers held by
  // the caller are no longer valid and must be looked up again by key.
  IsoTabDlg dlg(this, parent);
  if (choice) dlg.m_choice = *choice;
  // The unit settings may be null, in which case the editor shows and reads plain numbers in mm
  // and W/(mK).
  dlg.m_unitDa = diameter;
  dlg.m_unitThickness = thickness;
  dlg.m_unitLambda = lambda;
  dlg.m_ventilation = getTradeCode() == 5;
  const int result = static_cast<int>(dlg.DoModal());
  if (result == IDOK) {
    if (choice) *choice = dlg.m_choice;
    save();
  } else {
    reload();
  }
  return result;
}
