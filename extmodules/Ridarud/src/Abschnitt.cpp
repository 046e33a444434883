// The quick-entry view: the grid of a section's walls and their sanitary
// elements over the cells and edits of the quick entry.
#include <utility>
#include <vector>

#include "Ridarud/RidarudViews.h"
#include "RidarudIntern.h"
#include "calcbase/ModuleNavigation.h"
#include "gridlib/VxGridCtrl.h"

namespace {

// The position in kSpalten is the column number the grid reports as nCol, and keyed() and OnNotify
// test fixed numbers (2 to 4, 5). Inserting or reordering columns means adjusting those tests too.
struct Spalte {
  const wchar_t* titel;
  int breite;
};
// One grid serves two kinds of rows, so each title has two lines: the first for a wall row, the
// second for a sanitary element.
const Spalte kSpalten[] = {{L"Anz\n ", 5},
                           {L"IW: Typ\nSan: Element", 20},
                           {L"IW: Lage\nSan: Typ", 25},
                           {L"IW: Linke Seite\nSan: Betätigung", 20},
                           {L"IW: Rechte Seite\nSan: Material", 15},
                           {L"IW: Höhe\nSan: X1", 8},
                           {L"IW: Breite\nSan: X2", 8},
                           {L"IW: Tiefe\nSan: h", 8}};

}  // namespace

// Splits a choice list into pairs of key and shown text. The keyed form "<1|Links|x><2|Rechts>"
// gives ("1", "Links") and ("2", "Rechts"); the plain form "a|b" uses each text as its own key.
std::vector<std::pair<CString, CString>> ridarud::auswahl(const CString& choices) {
  std::vector<std::pair<CString, CString>> out;
  auto add = [&out](const CString& key, const CString& text) {
    if (text.IsEmpty()) return;
    // A repeated text keeps its first key, because an edit finds the key again by the text alone.
    for (const auto& e : out)
      if (e.second == text) return;
    out.emplace_back(key, text);
  };
  if (choices.Left(1) == L"<") {
    int pos = 0;
    while ((pos = choices.Find(L'<', pos)) >= 0) {
      const int end = choices.Find(L'>', pos);
      // An entry without its closing bracket ends the parsing; the entries before it are kept.
      if (end < 0) break;
      const CString item = choices.Mid(pos + 1, end - pos - 1);
      const int bar = item.Find(L'|');
      const int bar2 = bar >= 0 ? item.Find(L'|', bar + 1) : -1;
      // An entry needs a non-empty key before the first bar, otherwise it is skipped. For
      // "1|Links|x" the bars are at 1 and 7, so the text is the 5 characters from 2.
      if (bar > 0) add(item.Left(bar), bar2 > bar ? item.Mid(bar + 1, bar2 - bar - 1) : item.Mid(bar + 1));
      pos = end + 1;
    }
  } else {
    int pos = 0;
    for (CString t = choices.Tokenize(L"|", pos); !t.IsEmpty() || pos >= 0; t = choices.Tokenize(L"|", pos)) {
      // Tokenize sets pos to -1 when no token is left; its empty result is not an entry.
      if (pos < 0) break;
      add(t, t);
    }
  }
  return out;
}

namespace {

using ridarud::auswahl;

// Only wall rows carry keyed choices (columns 2 to 4).
bool keyed(const CProElement* section, int row, int column) {
  const std::vector<CProElement*> rows = ridarudGridRows(section);
  // The range test must precede the access: the empty last row has an index equal to the number of
  // elements.
  return column >= 2 && column <= 4 && row >= 0 && row < static_cast<int>(rows.size()) &&
         rows[static_cast<size_t>(row)]->GetType() == kTypVorwand;
}

}  // namespace

IMPLEMENT_DYNCREATE(CAbschnittView, CVxformView)

BEGIN_MESSAGE_MAP(CAbschnittView, CVxformView)
ON_MESSAGE(0x05A2, &CAbschnittView::OnFrameworkQuery)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CAbschnittView::CAbschnittView() : CVxformView((ridarudRegisterViewTemplates(), IDD)) {}

CAbschnittView::~CAbschnittView() { delete m_grid; }

CProElement* CAbschnittView::section() {
  CProElement* e = getCurrentElement();
  if (!e) return nullptr;
  if (e->GetType() == kTypVorwand) return e->GetParent();
  if (e->GetType() == kTypProjekt) return htGlobalData.getProjekt() ? htGlobalData.getProjekt() : e;
  return e;
}

// When the grid cannot be created, m_grid goes back to null and the form works without it, which
// is why the other methods test the pointer.
void CAbschnittView::OnInitialUpdate() {
  m_grid = new CVxGridCtrl;  // the window owns it once on the placeholder
  if (!m_grid->CreateOnPlaceholder(this, IDC_GRID)) {
    delete m_grid;
    m_grid = nullptr;
  }
  if (m_grid) {
    m_grid->SetLayoutName(L"Abschnitt_page1");
    m_grid->ClearColumns();
    // Every column is editable here; single cells are locked later, in the answer to VXGN_VALUE.
    for (const Spalte& s : kSpalten) m_grid->AddColumn(VXGT_TEXT, rdText(s.titel), nullptr, s.breite, VXGF_EDITABLE);
    m_grid->EndColumnSetup();
    m_grid->SetLayoutName(L"IwSchnellV02");
    m_grid->SetEmptyLastRow(TRUE);
    AddResizeControl(IDC_GRID, 14);
  }
  CVxformView::OnInitialUpdate();
  ExchangeData(false);
}

// Only loads. Cell edits go to the elements directly through VXGN_EDITEND, so there is nothing to
// do when saving.
void CAbschnittView::DoDataExchange(CDataExchange* pDX) {
  if (pDX->m_bSaveAndValidate) return;
  CProElement* s = section();
  const bool project = s && s->GetType() == kTypProjekt;
  for (int id : {30012, 30011})
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(project ? TRUE : FALSE);
  if (s) {
    CString nr;
    nr.Format(L"%i", s->GetNumber());
    SetDlgItemText(30012, nr);
    SetDlgItemText(30011, s->GetName());
  }
  if (m_grid) m_grid->Redraw();
  CProElement* current = getCurrentElement();
  auto* wall = current && current->GetType() == kTypVorwand ? dynamic_cast<CRidarudProElement*>(current) : nullptr;
  // Without a current wall the protocol shows the totals of the section instead of one wall's
  // messages.
  if (!wall) {
    if (s) zeigeSummenProtokoll(s);
    return;
  }
  zeigeWandProtokoll(wall);
  if (navigatingFromGrid || !m_grid) return;
  const std::vector<CProElement*> rows = ridarudGridRows(s);
  const int row = m_grid->GetCurrentRow();
  CProElement* rowElement = row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
  // A sanitary row counts as its wall, so the cursor may stay on it. With rows wall A, element of
  // A, wall B and the cursor on row 1, a current wall A moves nothing, while B selects row 2.
  CProElement* rowWall = rowElement && rowElement->GetType() != kTypVorwand ? rowElement->GetParent() : rowElement;
  if (rowWall == wall) return;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == wall) {
      const int column = m_grid->GetCurrentColumn();
      m_grid->SelectCell(static_cast<int>(i), column >= 0 ? column : 0);
      // Remembering the row keeps a later cursor notification for it from navigating again.
      m_lastRow = static_cast<int>(i);
      break;
    }
}

BOOL CAbschnittView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID || !lParam) return CVxformView::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  // Looked up for each notification, since the current element can change between two of them.
  CProElement* s = section();
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: {
      RidarudZelle cell;
      if (!s || !ridarudGridZelle(s, nm.nRow, nm.nCol, cell)) return TRUE;
      CString text = cell.text;
      // A keyed cell holds the key, so it is replaced by its label for display; a key that is not
      // in the list is shown as it is.
      if (keyed(s, nm.nRow, nm.nCol))
        for (const auto& [key, label] : auswahl(cell.choices))
          if (key == cell.text) text = label;
      nm.pValue->SetText(text);
      if (cell.disabled) nm.nFlags |= static_cast<int32_t>(VXGF_DISABLED);
      // Heights take typed texts as well: only the lists are choice cells.
      if (!cell.disabled && !cell.choices.IsEmpty() && nm.nCol != 5) nm.nFlags |= static_cast<int32_t>(VXGF_CHOICE);
      nm.nRowColor = 0;
      nm.bHandled = 1;
      return TRUE;
    }
    case VXGN_CHOICES: {
      RidarudZelle cell;
      if (!s || !ridarudGridZelle(s, nm.nRow, nm.nCol, cell)) return TRUE;
      // The grid receives only the labels, so VXGN_EDITEND has to translate the chosen one back
      // into its key.
      for (const auto& e : auswahl(cell.choices)) nm.pValue->AddChoice(e.second);
      nm.bHandled = 1;
      return TRUE;
    }
    case VXGN_EDITEND: {
      if (!s || !nm.pValue) return TRUE;
      CString text = nm.pValue->GetText();
      if (keyed(s, nm.nRow, nm.nCol)) {
        RidarudZelle cell;
        ridarudGridZelle(s, nm.nRow, nm.nCol, cell);
        // The reverse of VXGN_VALUE: "Links" becomes "1" again. A text that matches no label is
        // passed on unchanged, and ridarudGridEdit decides about it.
        for (const auto& [key, label] : auswahl(cell.choices))
          if (label == text) text = key;
      }
      nm.bHandled = ridarudGridEdit(s, nm.nRow, nm.nCol, text) ? 1 : 0;
      if (m_grid) m_grid->Redraw();
      return TRUE;
    }
    case VXGN_COPYROW: nm.bHandled = 0; return TRUE;   // refused
    case VXGN_PASTEROW: nm.bHandled = 1; return TRUE;  // taken and ignored
    case VXGN_INSERTROW:
      nm.bHandled = s && ridarudGridInsert(s, nm.nRow) ? 1 : 0;
      if (m_grid) m_grid->Redraw();
      return TRUE;
    case VXGN_DELETEROWS:
      nm.bHandled = s && ridarudGridDelete(s, nm.nRow) ? 1 : 0;
      if (m_grid) m_grid->Redraw();
      return TRUE;
    case VXGN_ROWSELECTED:
    case VXGN_CURSORMOVE:
      // Moving between columns of the same row does not navigate. The row is stored before the
      // selection, so a notification arriving during it for the same row does nothing.
      if (s && nm.nRow != m_lastRow) {
        m_lastRow = nm.nRow;
        ridarudGridSelect(s, nm.nRow);
      }
      nm.bHandled = 1;
      return TRUE;
    case VXGN_ROWEDITABLE:
    case VXGN_ENTERCELL:
    case VXGN_DBLCLICK:
    case VXGN_VALIDATEROW: nm.bHandled = 1; return TRUE;
    case VXGN_HEADERRCLICK:
      if (m_grid) m_grid->Redraw();
      return TRUE;
    default: return TRUE;
  }
}

BOOL CAbschnittView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const unsigned id = LOWORD(wParam);
  if (id == kCmdNeueWand || id == kCmdBerechnen || id == kCmdNeuBerechnen) {
    if (CProElement* s = section()) ridarudCommand(RidarudView::Schnelleingabe, id, s);
    // Reloads the form even when the command was not answered, as a new wall or a calculation
    // changes rows and protocol.
    ExchangeData(false);
    return TRUE;
  }
  return CVxformView::OnCommand(wParam, lParam);
}

LRESULT CAbschnittView::OnFrameworkQuery(WPARAM, LPARAM) { return 1; }

// Passes the keyboard focus on to the grid, so typing goes to the cells and not to the form.
void CAbschnittView::OnSetFocus(CWnd*) {
  if (m_grid) m_grid->SetFocus();
}
