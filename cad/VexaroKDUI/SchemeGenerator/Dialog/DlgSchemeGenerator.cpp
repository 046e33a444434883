// The scheme generator window: its template, construction and lifetime,
// saving into a file or the drawing, the scroll bars, the riser buttons, the
// symbol palette, the commands and the messages of the host.
#include "DlgSchemeGenerator.h"
#include "DlgSgOptions.h"
#include "DlgSgSchemeOptions.h"

#include <memory>
#include <afx/ui/mouse.h>

#include <algorithm>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSymbolGroups.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/ui/commdlg.h"
#include "arx/arx.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Localizer.h"
#include "corebase/Logger.h"

using namespace SG;

namespace {

// Net type for the generator window, shared by the whole module. OnInitDialog derives the dialog
// number from it, OnLoad hands it to the reader, and OnNew falls back on it when the scheme has no
// net type, so it has to be set before the window is created.
ENetType g_generatorNet = NetNone;

// The static styles of the palette frame and the grid area.
constexpr DWORD kStaticBlackFrame = 0x7;
constexpr DWORD kStaticGrayRect = 0x8;

// Appended to the project's short name in SaveScheme to suggest a file name per trade; a net
// without an entry adds nothing.
const wchar_t* FileSuffix(ENetType net) {
  switch (net) {
    case NetSanitary: return L"_TW";
    case NetHeating: return L"_HZ";
    case NetGas: return L"_Gas";
    case NetSewerage: return L"_AW";
    default: return L"";
  }
}

// OnInitDialog shifts this number into the high word of the id it passes to DialogEx; a net
// without an entry gives 0.
UINT DialogNumber(ENetType net) {
  switch (net) {
    case NetSanitary: return 3099;
    case NetHeating: return 3145;
    case NetGas: return 3146;
    case NetSewerage: return 3144;
    default: return 0;
  }
}

// The path the planner picks in a file dialog of the editor's scheme files;
// empty when cancelled.
CString AskSchemeFile(CWnd* owner, BOOL open, const wchar_t* name, const wchar_t* title) {
  // The dialog class turns the bars into null characters, so the last bar and the string's own
  // terminator together form the double null that ends a filter list.
  CString filter;
  filter.Format(L"%s|*.scheme|", kdui::Tr(L"Schemadateien").GetString());
  CFileDialog dlg(open, L"scheme", name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING, filter, owner);
  const CString caption = kdui::Tr(title);
  // The structure keeps just the pointer, so the caption has to be a named local that lives until
  // DoModal returns.
  dlg.m_ofn.lpstrTitle = caption.GetString();
  return dlg.DoModal() == IDOK ? dlg.GetPathName() : CString();
}

// Both dialogs are laid out in code instead of a resource script, so their templates must be
// registered before either window can be created by its id.
void RegisterSchemeTemplates(HINSTANCE h) {
  AfxRegisterDialogTemplate(h, CDlgSchemeGenerator::Template());
  RegisterSgSymbolsTemplate(h);
}

}  // namespace

AFX_UI_RESOURCES(RegisterSchemeTemplates);

// Tests vertical and horizontal segments, with 2 units of tolerance across the line and both end
// points excluded. For a segment from (10,0) to (10,50) the point (12,25) hits, while (13,25) and
// (10,50) miss. Slanted segments and those of zero length give false.
bool tSgSegment::Hit(const CPoint& pt) const {
  if (x1 == x2 && y1 != y2) return std::abs(pt.x - x1) <= 2 && pt.y > std::min(y1, y2) && pt.y < std::max(y1, y2);
  if (y1 == y2 && x1 != x2) return std::abs(pt.y - y1) <= 2 && pt.x > std::min(x1, x2) && pt.x < std::max(x1, x2);
  return false;
}

IMPLEMENT_DYNAMIC(CDlgSchemeGenerator, CModelessDialog)

BEGIN_MESSAGE_MAP(CDlgSchemeGenerator, CModelessDialog)
ON_COMMAND(IDC_SG_SAVE, &CDlgSchemeGenerator::OnSaveCommand)
ON_MESSAGE(kSgMsgSaveScheme, &CDlgSchemeGenerator::OnSaveMessage)
ON_COMMAND(IDC_SG_OPTIONS, &CDlgSchemeGenerator::OnOptions)
ON_EN_KILLFOCUS(IDC_SG_STRANGNAME, &CDlgSchemeGenerator::OnStrangNameKillFocus)
ON_MESSAGE(CDlgSymbolToolbarBase::kPageMessage, &CDlgSchemeGenerator::OnPageChanged)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CONTEXTMENU()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_TIMER()
ON_COMMAND(IDC_SG_NEW, &CDlgSchemeGenerator::OnNew)
ON_COMMAND(IDC_SG_LOAD, &CDlgSchemeGenerator::OnLoad)
ON_COMMAND(IDC_SG_IMPORT, &CDlgSchemeGenerator::OnImport)
ON_COMMAND(IDC_SG_DRAW, &CDlgSchemeGenerator::OnDraw)
ON_COMMAND(IDC_SG_UNDO, &CDlgSchemeGenerator::OnHistory)
ON_COMMAND(IDC_SG_REDO, &CDlgSchemeGenerator::OnHistory)
ON_COMMAND(IDC_SG_NEWSTRANG_LEFT, &CDlgSchemeGenerator::OnNewStrang)
ON_COMMAND(IDC_SG_NEWSTRANG_RIGHT, &CDlgSchemeGenerator::OnNewStrang)
ON_MESSAGE(kMsgDropQuery, &CDlgSchemeGenerator::OnDropQuery)
ON_MESSAGE(kMsgHostDropCheck, &CDlgSchemeGenerator::OnHostDropCheck)
ON_MESSAGE(kSgMsgHighlightSection, &CDlgSchemeGenerator::OnHighlightSection)
ON_MESSAGE(kSgMsgEndHighlight, &CDlgSchemeGenerator::OnEndHighlight)
ON_MESSAGE(kMsgDropStrangCell, &CDlgSchemeGenerator::OnDropStrangCell)
ON_MESSAGE(kMsgDropSymbol, &CDlgSchemeGenerator::OnDropSymbol)
ON_MESSAGE(kMsgDropRadiator, &CDlgSchemeGenerator::OnDropRadiator)
ON_MESSAGE(kSgMsgSchemeReloaded, &CDlgSchemeGenerator::OnSchemeReloaded)
ON_MESSAGE(kSgMsgSchemeChanged, &CDlgSchemeGenerator::OnSchemeChanged)
ON_MESSAGE(kSgMsgSelectStorey, &CDlgSchemeGenerator::OnSelectStorey)
ON_MESSAGE(kSgMsgSelectSymbols, &CDlgSchemeGenerator::OnSelectSymbols)
ON_MESSAGE(kSgMsgShowDrawingProblem, &CDlgSchemeGenerator::OnShowDrawingProblem)
ON_MESSAGE(kSgMsgTakeOverScheme, &CDlgSchemeGenerator::OnTakeOverScheme)
END_MESSAGE_MAP()

CDialogTemplate CDlgSchemeGenerator::Template() {
  // WS_CHILD together with DS_CONTROL makes the window a page inside a parent window and not a
  // popup of its own.
  CDialogTemplate t(IDD_SCHEMEGENERATOR, L"", 621, 438, WS_CHILD | DS_CONTROL);
  t.Control(WC_STATIC, IDC_SG_PALETTE, L"", CRect(6, 5, 138, 389), kStaticBlackFrame);
  // Hides the palette frame just added, so this line has to follow it directly. The frame stays as
  // a placeholder whose rectangle PlaceSymbolPalette reads.
  t.items.back().style &= ~WS_VISIBLE;
  t.Control(WC_STATIC, IDC_SG_GRID, L"", CRect(142, 5, 600, 389), kStaticGrayRect, WS_EX_TRANSPARENT);
  t.Control(WC_SCROLLBAR, IDC_SG_VSCROLL, L"", CRect(602, 5, 615, 389), SBS_VERT);
  t.Control(WC_SCROLLBAR, IDC_SG_HSCROLL, L"", CRect(142, 391, 600, 403), SBS_HORZ);
  t.EditText(IDC_SG_STRANGNAME, CRect(283, 405, 459, 417), ES_CENTER | WS_BORDER | ES_AUTOHSCROLL);
  t.PushButton(IDC_SG_NEWSTRANG_LEFT, L"", CRect(346, 422, 362, 436));
  t.PushButton(IDC_SG_NEWSTRANG_RIGHT, L"", CRect(363, 422, 379, 436));
  return t;
}

void CDlgSchemeGenerator::SetGeneratorNetType(ENetType net) { g_generatorNet = net; }
ENetType CDlgSchemeGenerator::GetGeneratorNetType() { return g_generatorNet; }

// The window works on the caller's scheme through a plain pointer and does not delete it, so the
// scheme has to outlive the window. The history is bound to the same object.
CDlgSchemeGenerator::CDlgSchemeGenerator(CSgFiler* scheme, CWnd* parent)
    : CModelessDialog(IDD_SCHEMEGENERATOR, parent), m_pScheme(scheme), m_history(scheme) {
  SetTemplate(Template());
  AddTooltip(nullptr, nullptr);
  EnableResizing(TRUE);
  // A positive height asks for the cell height, a negative one for the character height, so 12
  // here and -9 below are not on the same scale.
  m_font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
  m_fontSmall.CreateFont(-9, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
}

// The palette is held by a raw pointer and belongs to this window. Its window goes before its
// object, because a window that still exists would send messages to a deleted object; if it went
// down with the parent, the handle is null and just the object is freed.
CDlgSchemeGenerator::~CDlgSchemeGenerator() {
  if (m_pSymbolsDlg) {
    if (m_pSymbolsDlg->GetSafeHwnd()) m_pSymbolsDlg->DestroyWindow();
    delete m_pSymbolsDlg;
    m_pSymbolsDlg = nullptr;
  }
  m_aStrangButtons.clear();
  m_aCells.clear();
}

// Loading writes the current riser's name into the field. Saving takes it back if the planner has
// typed something and the text really differs. Without a valid riser the method stops after
// attaching the controls, which is the state ResetView leaves for an empty scheme.
void CDlgSchemeGenerator::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  // UpdateData comes here again at each loss of focus, so a control is attached on the first pass
  // and skipped once it has a window.
  if (!m_btnNewStrangLeft.GetSafeHwnd()) DDX_Control(pDX, IDC_SG_NEWSTRANG_LEFT, m_btnNewStrangLeft);
  if (!m_btnNewStrangRight.GetSafeHwnd()) DDX_Control(pDX, IDC_SG_NEWSTRANG_RIGHT, m_btnNewStrangRight);
  if (!m_editName.GetSafeHwnd()) DDX_Control(pDX, IDC_SG_STRANGNAME, m_editName);
  if (!m_pScheme || !m_pScheme->IsValidStrang(m_nCurStrang)) return;
  tStrangData& data = m_pScheme->GetStrangData(m_nCurStrang);
  if (!pDX->m_bSaveAndValidate) {
    m_editName.SetWindowText(data.Name);
    m_editName.SetModify(FALSE);
    return;
  }
  // SetWindowText from code is followed by SetModify(FALSE), so a set flag means typing. Clearing
  // it below keeps a second loss of focus from handling the same text again.
  if (!m_editName.GetModify()) return;
  CString name;
  m_editName.GetWindowText(name);
  m_editName.SetModify(FALSE);
  if (name == data.Name) return;
  // BeginEdit stands before the first change and MarkModified after the last one; new edits should
  // keep this frame so that the history sees the scheme on both sides of the change.
  BeginEdit();
  data.Name = name;
  // The button row may not have been laid out for this riser yet, hence the size check.
  if (m_nCurStrang < int(m_aStrangButtons.size()))
    SetButtonTooltip(m_aStrangButtons[size_t(m_nCurStrang)].get(), GetStrangTooltip(m_nCurStrang));
  if (CSgFilerOr* host = m_pScheme->GetOrImplPtr()) host->SetStrangName(m_nCurStrang, name);
  MarkModified();
}

// Closes an edit: it sets the modified flag and lets the history record the scheme as it stands
// now. Call it after the last change, otherwise the recorded state lacks the rest.
void CDlgSchemeGenerator::MarkModified() {
  m_pScheme->SetModified(1);
  m_history.Record();
}

// Common end of edits that add, remove or move storeys or risers. Pass true for strangs when the
// risers are affected, since the button row is laid out again just in that case.
void CDlgSchemeGenerator::EndStructuralEdit(bool strangs) {
  RefreshGrid();
  if (strangs) LayoutStrangButtons();
  kdui::NotifyHost(*m_pScheme);
  MarkModified();
}

// ---- saving

void CDlgSchemeGenerator::OnSaveCommand() { SaveScheme(); }

// wParam 1 stores the scheme in the drawing without a dialog; other values ask for a file. The
// reply is 0 on both ways and does not carry the outcome.
LRESULT CDlgSchemeGenerator::OnSaveMessage(WPARAM wParam, LPARAM) {
  if (wParam == 1)
    StoreSchemeInDrawing();
  else
    SaveScheme();
  return 0;
}

// Suggests the host's project name plus the trade suffix; without a host module the project stays
// empty and the suffix remains. Unlike StoreSchemeInDrawing, this method does not reset the
// modified flag itself.
void CDlgSchemeGenerator::SaveScheme() {
  CString project;
  if (COrNetModuleExports* host = CKdUiModule::GetImplPtr()->GetHostModule(m_pScheme->GetNetType()))
    host->getProjectPath(project);
  const CString name = CFilePath(project).GetShortFileName() + FileSuffix(m_pScheme->GetNetType());
  const CString path = AskSchemeFile(this, FALSE, name, L"Schema speichern");
  if (path.IsEmpty()) return;
  m_pScheme->EditionName = CLocalizer::instance()->GetEditionName();
  if (!m_pScheme->WriteToFile(path))
    MessageBox(kdui::Tr(L"Datei konnte nicht gespeichert werden."), nullptr, MB_OK | MB_ICONERROR);
}

// Writes the scheme as text into the drawing's variables. The modified flag is cleared as the last
// step, so a scheme that could not be written or stored still counts as changed.
bool CDlgSchemeGenerator::StoreSchemeInDrawing() {
  m_pScheme->EditionName = CLocalizer::instance()->GetEditionName();
  CString text;
  if (!m_pScheme->WriteToString(text)) return false;
  VEXAROVARS* vars = KdUiVars();
  // The key depends on the net type, so the schemes of several trades can sit in one drawing.
  // OnImport relies on this to read the other trade's scheme.
  if (!vars || !vars->make_set(GetSchemeDefinitionKey(m_pScheme->GetNetType()), text.GetString(), 0)) return false;
  m_pScheme->SetModified(0);
  return true;
}

// ---- scroll bars

void CDlgSchemeGenerator::UpdateVScrollBar() {
  if (!m_sbVert.GetSafeHwnd()) return;
  const int R = CalcVisibleRows(), S = m_pScheme->GetStoreyCount();
  int lo = 0, hi = 0;
  m_sbVert.GetScrollRange(&lo, &hi);
  if (R < S + 1) {
    if (lo != 0 || hi != S || int(m_sbVert.GetPage()) != R) {
      m_sbVert.SetScrollRange(0, S);
      m_sbVert.SetPage(UINT(R));
    }
    // Removed storeys or a taller window can leave the old first storey out of range, so it is
    // limited before the position is derived from it. The upper limit is at least 1 here because R
    // is less than S + 1.
    m_nFirstStorey = std::clamp(m_nFirstStorey, 0, S + 1 - R);
    m_nVScrollPos = S - m_nFirstStorey - R + 1;
    m_sbVert.SetScrollPos(m_nVScrollPos);
  } else {
    // Everything fits. Page 0 is also the mark by which the bar is disabled at the end.
    m_sbVert.SetScrollRange(0, 0);
    m_sbVert.SetPage(0);
    m_sbVert.SetScrollPos(0);
    m_nVScrollPos = 0;
    m_nFirstStorey = 0;
  }
  m_sbVert.EnableWindow(m_sbVert.GetPage() != 0);
}

// Measures how many columns the current riser uses on its left (L) and right (Rr) across the
// storeys, and sets the range so that one free column stays reachable beyond the outermost symbol.
// Position 0 means that the riser stands in its home column; negative positions uncover the left
// side.
void CDlgSchemeGenerator::UpdateHScrollBar() {
  if (!m_sbHorz.GetSafeHwnd() || !m_pScheme->IsValidStrang(m_nCurStrang)) return;
  int L = 0, Rr = 0;
  for (int s = 0; s < m_pScheme->GetStoreyCount(); ++s) {
    const tStorey& storey = m_pScheme->GetStorey(s);
    // A storey can hold fewer risers than the scheme, so the index has to be checked per storey.
    if (m_nCurStrang >= storey.GetStrangCount()) continue;
    const tStrang& strang = storey.GetStrang(m_nCurStrang);
    for (int side = 0; side < 2; ++side) {
      const tSymbolList& list = strang.Sides[side].Symbols;
      if (list.GetSize() == 0) continue;
      int& v = side == 0 ? L : Rr;
      // Just the last entry is looked at, which relies on the list being ordered by Id. Ids count
      // from 0 outwards, so Id 6 means 7 columns.
      v = std::max(v, list[list.GetSize() - 1].Id + 1);
    }
  }
  const int cl = m_nHomeColumn, cr = m_nColumns - m_nHomeColumn - 1;
  int lo = 0, hi = 0;
  UINT page = 0;
  // Both sides still have a free column in view, so no scrolling is needed and page 0 disables the
  // bar below.
  if (L < cl && Rr < cr) {
    m_nHScrollPos = 0;
  } else {
    page = UINT(m_nColumns);
    // Example with 11 columns and home column 5, so cl and cr are 5. L = 7 and Rr = 2 give lo = -3
    // and hi = 10; with page 11 the positions run from -3 to 0. At -3 the riser moves to column 8,
    // which leaves 8 columns on its left, 7 used and 1 free.
    lo = L < cl ? 0 : cl - L - 1;
    if (Rr >= cr)
      hi = m_nColumns - cr + Rr;
    else
      hi = L >= cl ? m_nColumns - 1 : m_nColumns - cr + Rr;
  }
  int oldLo = 0, oldHi = 0;
  m_sbHorz.GetScrollRange(&oldLo, &oldHi);
  if (oldLo != lo || oldHi != hi || m_sbHorz.GetPage() != page) {
    m_sbHorz.SetScrollRange(lo, hi);
    m_sbHorz.SetPage(page);
  }
  m_sbHorz.SetScrollPos(m_nHScrollPos);
  m_sbHorz.EnableWindow(page != 0);
}

// Works out the new position for either bar without setting it; the callers store and apply it.
// The left and right codes of a horizontal bar have the same values as the up and down codes used
// here.
int CDlgSchemeGenerator::CalcScrollPos(UINT code, int thumb, CScrollBarCtrl* bar) {
  int lo = 0, hi = 0;
  bar->GetScrollRange(&lo, &hi);
  const int page = int(bar->GetPage());
  // The thumb covers a whole page, so the last position lies page - 1 before the end of the range:
  // range 0 to 6 with page 4 ends at 3.
  const int maxPos = std::max(lo, hi - page + 1);
  int pos = bar->GetScrollPos();
  switch (code) {
    case SB_LINEUP: pos = std::max(lo, pos - 1); break;
    case SB_LINEDOWN: pos = std::min(maxPos, pos + 1); break;
    // A page step moves by at least one, even if the page is 0.
    case SB_PAGEUP: pos = std::max(lo, pos - std::max(1, page)); break;
    case SB_PAGEDOWN: pos = std::min(maxPos, pos + std::max(1, page)); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = std::clamp(thumb, lo, maxPos); break;
    case SB_TOP: pos = lo; break;
    case SB_BOTTOM: pos = maxPos; break;
    default: break;
  }
  return pos;
}

void CDlgSchemeGenerator::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // SB_ENDSCROLL merely reports that the button was released and carries no new position.
  if (pScrollBar && pScrollBar->GetSafeHwnd() == m_sbHorz.GetSafeHwnd() && nSBCode != SB_ENDSCROLL) {
    const int p = CalcScrollPos(nSBCode, int(nPos), &m_sbHorz);
    if (p != m_nHScrollPos) {
      m_nHScrollPos = p;
      // While the thumb is being dragged the bar moves it by itself, so the position is set for
      // the other codes.
      if (nSBCode != SB_THUMBTRACK) m_sbHorz.SetScrollPos(p);
      // The column the riser leaves has to be reset while m_nStrangColumn still names it. The new
      // column runs against the position: with home column 5, position -3 puts the riser in column
      // 8 and position 3 in column 2.
      ResetColumn(m_nStrangColumn);
      m_nStrangColumn = m_nHomeColumn - p;
      RefreshGrid();
    }
  }
  CModelessDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CDlgSchemeGenerator::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar && pScrollBar->GetSafeHwnd() == m_sbVert.GetSafeHwnd() && nSBCode != SB_ENDSCROLL) {
    const int p = CalcScrollPos(nSBCode, int(nPos), &m_sbVert);
    if (p != m_nVScrollPos) {
      m_nVScrollPos = p;
      if (nSBCode != SB_THUMBTRACK) m_sbVert.SetScrollPos(p);
      int lo = 0, hi = 0;
      m_sbVert.GetScrollRange(&lo, &hi);
      // Reverses the formula of UpdateVScrollBar: with range end 6 and page 4, position 3 gives
      // storey 0 and position 0 gives storey 3. If one of the two formulas changes, the other must
      // follow.
      m_nFirstStorey = std::max(0, hi - p - int(m_sbVert.GetPage()) + 1);
      RefreshGrid();
    }
  }
  CModelessDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Puts the riser back into its home column. The old column is reset before its number is
// overwritten, and the bar comes last because its range depends on the current riser.
void CDlgSchemeGenerator::ResetHScroll() {
  ResetColumn(m_nStrangColumn);
  m_nHScrollPos = 0;
  m_nStrangColumn = m_nHomeColumn;
  RefreshGrid();
  UpdateHScrollBar();
}

// ---- riser buttons

int CDlgSchemeGenerator::FindStrangButton(int id) const {
  // Button i belongs to riser i, so the index found is also the riser's index; -1 means that the
  // id is not one of the riser buttons.
  for (size_t i = 0; i < m_aStrangButtons.size(); ++i)
    if (m_aStrangButtons[i]->GetSafeHwnd() && m_aStrangButtons[i]->GetDlgCtrlID() == id) return int(i);
  return -1;
}

// Keeps one numbered button per riser below the name field. Buttons are created when needed and
// kept afterwards; surplus ones are hidden and used again when risers return.
void CDlgSchemeGenerator::LayoutStrangButtons() {
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  if (!grid || !m_editName.GetSafeHwnd()) return;
  CRect G, E;
  grid->GetWindowRect(&G);
  ScreenToClient(&G);
  m_editName.GetWindowRect(&E);
  ScreenToClient(&E);
  const int N = m_pScheme->GetStrangCount();
  int pitch = 63, width = 60, offset = 3, start = 0;
  // Normal buttons are 60 wide with a gap of 3 and are centred under the name field; the last gap
  // is left out, so 4 risers take 249. If the row would be wider than the grid, the buttons share
  // its width: 12 risers on 630 get a pitch of 52 and a width of 50.
  if (N * 63 <= G.Width()) {
    start = (E.left + E.right) / 2 - (N * 63 - 3) / 2;
  } else {
    // An empty scheme can get here if the grid has no proper width, so the divisor is kept at 1 or
    // more.
    pitch = G.Width() / std::max(1, N);
    width = pitch - 2;
    offset = 2;
    start = G.left;
  }
  const int top = E.bottom + offset;
  for (int i = 0; i < N; ++i) {
    const CRect r(start + i * pitch, top, start + i * pitch + width, top + 20);
    if (size_t(i) >= m_aStrangButtons.size()) {
      // The id comes from a running counter, so each new button gets its own and FindStrangButton
      // can tell them apart. It is created invisible and shown below, once its place, number and
      // state are set.
      auto b = std::make_unique<CSgSymbolButton>();
      b->Create(L"", WS_CHILD | BS_PUSHBUTTON, r, this, UINT(m_nNextCtrlId++));
      b->SetFont(&m_font);
      b->SetDrawRoundCorners(0);
      b->SetActAsSwitch(TRUE);
      b->SetNoDrag(1);
      m_aStrangButtons.push_back(std::move(b));
    }
    CSgSymbolButton* b = m_aStrangButtons[size_t(i)].get();
    b->MoveWindow(&r);
    b->SetWindowText(kdui::IntText(i + 1));
    b->SetSwitchStatus(i == m_nCurStrang);
    b->ShowWindow(SW_SHOW);
    SetButtonTooltip(b, GetStrangTooltip(i));
  }
  for (size_t i = size_t(std::max(0, N)); i < m_aStrangButtons.size(); ++i) m_aStrangButtons[i]->ShowWindow(SW_HIDE);
  const int rowStart = N > 0 ? start : start;
  const int rowEnd = N > 0 ? start + (N - 1) * pitch + width : start;
  if (m_btnNewStrangLeft.GetSafeHwnd()) m_btnNewStrangLeft.MoveWindow(rowStart - offset - 20, top, 20, 20);
  if (m_btnNewStrangRight.GetSafeHwnd()) m_btnNewStrangRight.MoveWindow(rowEnd + offset, top, 20, 20);
}

// ---- the palette

void CDlgSchemeGenerator::PlaceSymbolPalette() {
  // The hidden frame of the template supplies the rectangle. The first successful call creates the
  // palette; later ones, such as those from OnSize, move it.
  CWnd* holder = GetDlgItem(IDC_SG_PALETTE);
  if (!holder) return;
  CRect r;
  holder->GetWindowRect(&r);
  ScreenToClient(&r);
  // Leaving here comes before the narrowing below, so that one-time step is not used up on an
  // empty frame.
  if (r.IsRectEmpty()) return;
  // Moves the border between palette and grid 77 pixels to the left. The missing palette object
  // marks the first pass; without that test each resize would narrow the palette again.
  if (m_pScheme->IsTessaplanSmart() && !m_pSymbolsDlg) {
    if (CWnd* grid = GetDlgItem(IDC_SG_GRID)) {
      CRect g;
      grid->GetWindowRect(&g);
      ScreenToClient(&g);
      g.left -= 77;
      grid->MoveWindow(&g);
    }
    r.right -= 77;
    holder->MoveWindow(&r);
  }
  if (!m_pSymbolsDlg || !m_pSymbolsDlg->GetSafeHwnd()) {
    // If Create fails, the object stays and the next call tries to create its window again,
    // without a second narrowing.
    if (!m_pSymbolsDlg) m_pSymbolsDlg = new CDlgSgSymbols(this);
    if (!m_pSymbolsDlg->Create(CDlgSgSymbols::IDD, this)) return;
    m_pSymbolsDlg->ShowWindow(SW_SHOW);
  }
  m_pSymbolsDlg->MoveWindow(&r);
}

void CDlgSchemeGenerator::SelectSymbolPage() {
  if (!m_pSymbolsDlg || !m_pSymbolsDlg->GetSafeHwnd()) return;
  const ENetType net = m_pScheme->GetNetType();
  // The trade and its symbol file are set first, because the page numbers and names used below
  // refer to that palette.
  m_pSymbolsDlg->SetTrade(CSgDrawing::PaletteTrade(net), CSgDrawing::PaletteFile(net));
  const int stored = m_pScheme->Settings.PageInd;
  // A stored page wins. Just the sanitary net replaces a negative, unset page with a default
  // chosen by name; the other nets pass the stored value on as it is.
  if (net != NetSanitary || stored >= 0) {
    m_pSymbolsDlg->SelectPage(stored);
    return;
  }
  const wchar_t* wanted = m_pScheme->IsTessaplanSmart() ? L"W3" : m_bEN806 ? L"806" : L"1988";
  m_pSymbolsDlg->SelectPage(m_pSymbolsDlg->FindPageIndex(wanted));
}

// Remembers the page in the scheme's settings so that SelectSymbolPage can return to it. Changing
// pages neither sets the modified flag nor records a history state.
LRESULT CDlgSchemeGenerator::OnPageChanged(WPARAM wParam, LPARAM) {
  m_pScheme->Settings.PageInd = int(wParam);
  return 0;
}

void CDlgSchemeGenerator::OnOptions() {
  if (SgShowSchemeOptions(*m_pScheme, this) != IDOK) return;
  if (m_pScheme->IsModified()) MarkModified();
  RefreshGrid();
}

void CDlgSchemeGenerator::ShowStrangOptions(int strang) {
  if (!m_pScheme->IsValidStrang(strang)) return;
  if (SgShowStrangOptions(*m_pScheme, strang, this) != IDOK) return;
  MarkModified();
  RefreshGrid();
}

// Runs the saving direction of DoDataExchange, which does nothing if the name was not edited.
void CDlgSchemeGenerator::OnStrangNameKillFocus() { UpdateData(TRUE); }

void CDlgSchemeGenerator::OnSize(UINT nType, int cx, int cy) {
  CModelessDialog::OnSize(nType, cx, cy);
  // WM_SIZE already arrives while the window is being created, before OnInitDialog has set up the
  // palette and the scroll bars.
  if (!m_pSymbolsDlg || !m_pSymbolsDlg->GetSafeHwnd()) return;
  const bool rows = m_nVisibleRows > 0;
  // Painting is held back while the parts move one after another. The condition is kept in a
  // variable because the steps between may change the row count, and switching painting off must
  // be matched by switching it on.
  if (rows) SetRedraw(FALSE);
  PlaceSymbolPalette();
  UpdateHScrollBar();
  // This may move the first visible storey, so it comes before the grid is refreshed.
  UpdateVScrollBar();
  RefreshGrid();
  LayoutStrangButtons();
  if (rows) {
    SetRedraw(TRUE);
    // Switching painting on again does not repaint what changed meanwhile, so the window is
    // invalidated explicitly.
    Invalidate();
  }
}

void CDlgSchemeGenerator::OnCancel() {
  // Escape ends a drag, never the window.
  if (CWnd* capture = CWnd::GetCapture())
    if (auto* button = dynamic_cast<CSgSymbolButton*>(capture)) button->CancelDrag();
}

BOOL CDlgSchemeGenerator::PreTranslateMessage(MSG* pMsg) {
  // Messages of child windows pass through here as well, so while symbols are selected the Delete
  // key belongs to the selection, wherever the focus is.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && !m_aSelection.empty()) {
    BeginEdit();
    for (auto it = m_aSelection.rbegin(); it != m_aSelection.rend(); ++it)
      if (tStrangSide* side = SideAt(*it, false)) side->Symbols.Remove(it->Id, false);
    // The positions now refer to removed symbols, so the selection is dropped before the grid is
    // drawn again.
    ClearSelection();
    UpdateHScrollBar();
    MarkModified();
    RefreshGrid();
    // The key counts as handled; passing it on would let a focused name field delete a character
    // too.
    return TRUE;
  }
  return CModelessDialog::PreTranslateMessage(pMsg);
}

void CDlgSchemeGenerator::InitRadiatorData(tSymbol& symbol) {
  if (symbol.TypeData) return;
  // The radiator defaults of the drawing come with the radiator tools; the
  // record starts empty.
  symbol.GetData<tRadiatorData>(true);
}

// Fills in starting values just for a record created here; a manifold that already has its data
// keeps it.
void CDlgSchemeGenerator::InitManifoldData(tSymbol& symbol) {
  if (symbol.TypeData) return;
  tFHManifoldData* data = symbol.GetData<tFHManifoldData>(true);
  data->Int6 = 1;
  data->Int13to15[0] = 8;
  data->Int13to15[1] = 0;
  data->Int13to15[2] = 16;
}

void CDlgSchemeGenerator::SyncStoreysFromDrawing() {
  // The scheme takes over the drawing's storey records first; the names of the storeys it reports
  // are then passed to the host. Without a host the scheme is still updated.
  for (int i : TakeStoreyRecords(*m_pScheme))
    if (CSgFilerOr* host = m_pScheme->GetOrImplPtr()) host->SetStoreyName(i, m_pScheme->GetStorey(i).Name);
}

// ---- initialisation and commands

BOOL CDlgSchemeGenerator::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgSchemeGenerator_WndPos");
  // The scroll bars of the template become the bars of the editor.
  for (UINT id : {UINT(IDC_SG_HSCROLL), UINT(IDC_SG_VSCROLL)})
    if (CWnd* placeholder = GetDlgItem(int(id))) {
      // Place and style have to be read before the placeholder is destroyed. The new bar takes
      // over its id, so the aligning calls below, which work by id, must come after this exchange.
      CRect r;
      placeholder->GetWindowRect(&r);
      ScreenToClient(&r);
      const DWORD style = placeholder->GetStyle();
      placeholder->DestroyWindow();
      (id == IDC_SG_HSCROLL ? m_sbHorz : m_sbVert).Create(style | WS_CHILD | WS_VISIBLE, r, this, id);
    }
  SetAligning(IDC_SG_PALETTE, 13);
  SetAligning(IDC_SG_HSCROLL, 11);
  SetAligning(IDC_SG_VSCROLL, 14);
  SetAligning(IDC_SG_GRID, 16);
  SetAligning(IDC_SG_STRANGNAME, 0);
  SetAligning(IDC_SG_NEWSTRANG_LEFT, 0);
  SetAligning(IDC_SG_NEWSTRANG_RIGHT, 0);
  CModelessDialog::OnInitDialog();
  DialogEx::OnInitDialog(this, DialogNumber(g_generatorNet) << 16, kdui::TranslationModule());
  // The template defines no undo or redo button, so the history gets null handles unless such
  // buttons exist in the window.
  m_history.SetButtons(GetDlgItem(IDC_SG_UNDO) ? GetDlgItem(IDC_SG_UNDO)->GetSafeHwnd() : nullptr,
                       GetDlgItem(IDC_SG_REDO) ? GetDlgItem(IDC_SG_REDO)->GetSafeHwnd() : nullptr);
  // The order matters: the view chooses the current riser, then the palette window is created, and
  // the page can be selected only once that window exists.
  ResetView();
  PlaceSymbolPalette();
  SelectSymbolPage();
  CSgSymbolButton::SetCtrlMeansCopy(true);
  SetTooltip(IDC_SG_NEWSTRANG_LEFT, kdui::Tr(L"neuen Strang links anlegen"));
  SetTooltip(IDC_SG_NEWSTRANG_RIGHT, kdui::Tr(L"neuen Strang rechts anlegen"));
  for (CDesktopButton* b : {&m_btnNewStrangLeft, &m_btnNewStrangRight}) {
    b->SetBitmapId(2012, AfxGetStaticModuleState()->m_hCurrentInstanceHandle, 0xF00);
    b->SetNoDefaultButton(TRUE);
  }
  CKdUiModule::GetImplPtr()->EnsureNetModuleReady(m_pScheme->GetNetType(), false);
  return TRUE;
}

// Rebuilds the whole view after the scheme was replaced. The riser remembered in the settings is
// chosen if it still exists, otherwise the first one.
void CDlgSchemeGenerator::ResetView() {
  SetSlideDir();
  if (m_pScheme->GetStrangCount() > 0) {
    const int stored = m_pScheme->Settings.ActualStrangInd;
    // Has to be set before the calls below, because the scroll range and the pressed button depend
    // on the current riser.
    m_nCurStrang = m_pScheme->IsValidStrang(stored) ? stored : 0;
    ResetHScroll();
    LayoutStrangButtons();
    UpdateVScrollBar();
    RefreshGrid();
    return;
  }
  // An empty scheme: -1 makes DoDataExchange and UpdateHScrollBar leave early, and the field, bars
  // and rows are switched off.
  m_nCurStrang = -1;
  if (m_editName.GetSafeHwnd()) {
    m_editName.SetWindowText(L"");
    m_editName.EnableWindow(FALSE);
  }
  if (m_sbHorz.GetSafeHwnd()) m_sbHorz.EnableWindow(FALSE);
  if (m_sbVert.GetSafeHwnd()) m_sbVert.EnableWindow(FALSE);
  for (int r = 0; r < m_nVisibleRows; ++r) {
    ShowRow(r, false);
    EnableRow(r, false);
  }
  ResetColumn(m_nStrangColumn);
  LayoutStrangButtons();
}

void CDlgSchemeGenerator::OnNew() {
  if (m_pScheme->IsModified() || m_pScheme->GetStoreyCount() > 0)
    if (MessageBox(kdui::Tr(L"Das aktuelle Schema verwerfen?"), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  BeginEdit();
  // Read before the scheme is emptied and set up anew, so a new scheme stays in its trade.
  const ENetType n = m_pScheme->GetNetType() != NetNone ? m_pScheme->GetNetType() : g_generatorNet;
  // The scheme discarded: its storeys and risers go too.
  ClearSelection();
  while (m_pScheme->GetStoreyCount() > 0) m_pScheme->RemoveStorey(m_pScheme->GetStoreyCount() - 1);
  while (m_pScheme->GetStrangCount() > 0) m_pScheme->RemoveStrang(m_pScheme->GetStrangCount() - 1);
  m_pScheme->New(n);
  m_pScheme->InsertStrang(0);
  m_pScheme->InsertStorey(0);
  m_pScheme->GetStorey(0).Height = 2800;
  MarkModified();
  ClearSelection();
  ResetView();
  // The drawing's storeys follow in OnTimer, after this command has ended and the scheme with its
  // single storey is in place.
  SetTimer(kSgTimerStoreys, 100);
}

void CDlgSchemeGenerator::OnLoad() {
  const CString path = AskSchemeFile(this, TRUE, nullptr, L"Schema laden");
  if (path.IsEmpty()) return;
  // Opened before reading, since the reader replaces the contents. If reading fails, the method
  // leaves without recording a state.
  BeginEdit();
  if (!m_pScheme->ReadFromFile(path, g_generatorNet)) {
    if (!SgFilerLastError().IsEmpty()) MessageBox(SgFilerLastError(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The selection holds positions in the old scheme and must go before the new one is shown.
  ClearSelection();
  ResetView();
  SelectSymbolPage();
  MarkModified();
}

// Heating imports a building from a project file, while sanitary and sewerage each take over the
// other's scheme from the drawing. Other nets do nothing.
void CDlgSchemeGenerator::OnImport() {
  switch (m_pScheme->GetNetType()) {
    case NetHeating: ImportBuilding(); break;
    case NetSanitary:
    case NetSewerage: {
      const bool water = m_pScheme->GetNetType() == NetSanitary;
      const CString question = water ? kdui::Tr(L"Soll das Schema aus dem Bereich Abwasser importiert werden?")
                                     : kdui::Tr(L"Soll das Schema aus dem Bereich Trinkwasser importiert werden?");
      if (MessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
      // The other trade's scheme as the drawing keeps it.
      const ENetType source = water ? NetSewerage : NetSanitary;
      CString text;
      VEXAROVARS* vars = KdUiVars();
      // This is the scheme as StoreSchemeInDrawing last wrote it; edits of the other trade not yet
      // stored are not included. Missing variables leave the text empty and lead to the same
      // message as a missing scheme.
      if (vars) vars->get(GetSchemeDefinitionKey(source), text, 0);
      if (text.IsEmpty()) {
        MessageBox(kdui::Tr(L"Die Zeichnung enthält kein Schema des anderen Bereichs."), nullptr,
                   MB_OK | MB_ICONEXCLAMATION);
        return;
      }
      if (!TakeOverScheme(int(source), text) && !SgFilerLastError().IsEmpty())
        MessageBox(SgFilerLastError(), nullptr, MB_OK | MB_ICONEXCLAMATION);
      break;
    }
    default: break;
  }
}

void CDlgSchemeGenerator::ImportBuilding() {
  // A heating project of the desktop's heating calculation into the scheme.
  CString filter;
  filter.Format(L"%s (*.pro)|*.pro;*.vtm|", kdui::Tr(L"Gebäudetechnik-Dateien").GetString());
  CFileDialog dlg(TRUE, L"pro", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING, filter, this);
  const CString caption = kdui::Tr(L"Gebäude importieren");
  dlg.m_ofn.lpstrTitle = caption.GetString();
  if (dlg.DoModal() != IDOK) return;
  if (!m_pScheme->ImportHeatingProjectFile(dlg.GetPathName())) {
    // The reader's own reason takes precedence; the general message appears if it left none.
    if (!SgFilerLastError().IsEmpty())
      MessageBox(SgFilerLastError(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    else
      MessageBox(kdui::Tr(L"Fehler beim Lesen der Datei."), nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  ResetView();
  SelectSymbolPage();
  m_pScheme->SetModified(1);
}

// Gives pointers to the scheme's own symbols, so changes through them change the scheme. Use them
// before symbols are added or removed, as TakeOverScheme does.
std::vector<tSymbol*> CollectSchemeSymbols(CSgFiler& scheme) {
  std::vector<tSymbol*> symbols;
  scheme.BuildDrawingLinks(symbols);
  return symbols;
}

// Replaces the scheme by one read from text and adapts it to this window's trade: foreign symbols
// are reset, pipe data cleared and a missing heater or sewer connection added. Returns 1 on
// success and 0 for empty or unreadable text.
int CDlgSchemeGenerator::TakeOverScheme(int sourceNet, const wchar_t* text) {
  const ENetType n = m_pScheme->GetNetType();
  // Copied before reading, because the text brings its own settings along.
  const tSchemeSettings kept = m_pScheme->Settings;
  BeginEdit();
  if (!text || !*text || !m_pScheme->ReadFromString(text, ENetType(sourceNet))) return 0;
  // The medium of this window's trade as one bit of MediaFlags; 0 for a net without an entry.
  const int medium = n == NetSanitary ? 8 : n == NetHeating ? 1 : n == NetGas ? 8192 : n == NetSewerage ? 128 : 0;
  for (tSymbol* s : CollectSchemeSymbols(*m_pScheme)) {
    // Swaps the connection symbols of the two trades. The else keeps a house connection that has
    // just become S_98 from being turned back by the second test. Both kinds skip the media test,
    // and so do tees.
    if (s->Is(SymHouseConnection)) {
      s->SetBlockName(L"S_98");
    } else if (s->Is(SymSewerConnection) && s->BlockName == L"S_98") {
      s->SetBlockName(L"EN806_HouseConnection");
    } else if (!s->Is(SymTee)) {
      // The properties are looked up under the source net, because the symbol still comes from
      // that trade.
      const int kinds = CSgDrawing::GetSymbolProps(ENetType(sourceNet), *s).MediaFlags;
      // A shared bit is enough: for medium 8, flags of 136 (128 + 8) keep the symbol and 128
      // resets it. The comparison matters for medium 0, where no bit can match and just symbols
      // with flags 0 stay.
      if (!(kinds == medium || (kinds & medium))) s->Reset();
    }
    for (tSection* section : {&s->Section0, &s->Section1}) {
      // Materials and dimensions chosen for the other trade do not carry over; the section goes
      // back to the default material with no dimension set.
      section->MatInd = -1;
      section->Dim[0] = 0;
      section->UseDefaultMat = 1;
    }
    s->ConsumUnitId = 0;
  }
  // From here on the scheme belongs to this window's trade again, before the trade's own additions
  // are made.
  m_pScheme->SetNetType(n);
  if (!m_pScheme->IsEmpty() && m_pScheme->IsValidStorey(0) && m_pScheme->IsValidStrang(0)) {
    tStorey& storey = m_pScheme->GetStorey(0);
    // A storey may hold fewer risers than the scheme, and the additions below need riser 0 in this
    // storey.
    if (storey.GetStrangCount() < 1) storey.SetStrangCount(1);
    if (n == NetSanitary) {
      for (int i = 0; i < m_pScheme->GetStrangCount(); ++i) m_pScheme->GetStrangData(i).MaxPipeType = 32;
      if (!m_pScheme->GetSymbolOfType(SymWaterHeater)) {
        tSymbol heater;
        // Side 1 is the right of the riser and side 0 the left, as in UpdateHScrollBar. The heater
        // goes to the right, the sewer connection below to the left.
        heater.SetBlockName(m_bEN806 ? L"EN806_WWB_Direkt" : L"WWB_Indirekt");
        storey.GetStrang(0).Sides[1].Symbols.Append(heater);
      }
    } else if (n == NetSewerage) {
      tSymbolPos found;
      if (!m_pScheme->FindSymbolOfType(SymSewerConnection, found)) {
        tSymbol s98;
        s98.SetBlockName(L"S_98");
        storey.GetStrang(0).Sides[0].Symbols.Append(s98);
      }
    }
  }
  // A scheme from another trade keeps this window's settings; one from the same trade brings its
  // own.
  if (sourceNet != int(n)) m_pScheme->Settings = kept;
  // The remembered riser may not exist in the new scheme, so the first is taken. This has to
  // happen before ResetView, which reads the index.
  if (m_pScheme->Settings.ActualStrangInd > 0) m_pScheme->Settings.ActualStrangInd = 0;
  ClearSelection();
  ResetView();
  SelectSymbolPage();
  MarkModified();
  return 1;
}

void CDlgSchemeGenerator::OnDraw() {
  // Drawing can start while the name field still has the focus, so a typed name is taken over
  // first.
  UpdateData(TRUE);
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  module->PlaceMetersBeforeConnections(m_pScheme);
  tSchemeDrawParams params;
  params.DrawLabels = m_pScheme->GetNetType() == NetHeating ? m_pScheme->Settings.DrawSymbolLabels != 0 : 0;
  if (module->DrawScheme(m_pScheme, params)) return;
  // The engine's reason and the symbol it stopped at.
  if (CSgDrawing* drawing = m_pScheme->GetDrawing()) {
    // Kept in a member so that the host can have the place shown again later through
    // OnShowDrawingProblem.
    m_posProblem = drawing->m_errorPos;
    if (!drawing->LastError().IsEmpty()) MessageBox(drawing->LastError(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
  ShowDrawingProblem();
}

void CDlgSchemeGenerator::ShowDrawingProblem() { ShowSymbolPos(m_posProblem, 5000); }

// Brings the riser of the position into view if another one is shown, then marks the cell for the
// given time. A position that names just a riser uses the first visible row. Storeys are not
// scrolled, so without a button for the row nothing is marked.
void CDlgSchemeGenerator::ShowSymbolPos(const tSymbolPos& pos, int ms) {
  if (pos.StrangInd >= 0 && pos.StrangInd != m_nCurStrang && m_pScheme->IsValidStrang(pos.StrangInd)) {
    m_nCurStrang = pos.StrangInd;
    ResetHScroll();
    LayoutStrangButtons();
  }
  CSgSymbolButton* cell = nullptr;
  if (pos.IsValid())
    cell = GetCellButton(pos.StoreyInd - m_nFirstStorey, GetPosColumn(pos));
  else if (pos.StrangInd >= 0)
    cell = GetCellButton(0, m_nStrangColumn);
  if (cell && cell->GetSafeHwnd()) cell->WaitForModalDialog(1, ms);
}

void CDlgSchemeGenerator::OnHistory() {
  // Undo and redo share this handler, and the command id tells them apart.
  const UINT id = GetLastCommandId();
  // Taken before the step, so that the scroll bar and the riser buttons are rebuilt just where the
  // step changed them.
  const int storeys = m_pScheme->GetStoreyCount(), strangs = m_pScheme->GetStrangCount();
  const int shown = m_nCurStrang;
  const bool done = id == IDC_SG_UNDO ? m_history.Undo(true) : id == IDC_SG_REDO ? m_history.Redo() : false;
  if (!done) return;
  m_nCurStrang = m_pScheme->IsValidStrang(m_pScheme->Settings.ActualStrangInd) ? m_pScheme->Settings.ActualStrangInd
                                                                               : (strangs > 0 ? 0 : -1);
  if (m_pScheme->GetStoreyCount() != storeys) UpdateVScrollBar();
  ClearSelection();
  if (m_pScheme->GetStrangCount() == 0)
    ResetView();
  else
    RefreshGrid();
  if (m_pScheme->GetStrangCount() != strangs || m_nCurStrang != shown) LayoutStrangButtons();
}

// ---- host messages

LRESULT CDlgSchemeGenerator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  // The host's message numbers are asked for at run time and so cannot stand in the message map.
  // Message 0 is excluded so that a host number of 0 would not match WM_NULL.
  if (message != WM_COMMAND && message) {
    if (message == UINT(module->HostMessage(1))) return lParam == 0 ? 1 : 0;
    if (message == UINT(module->HostMessage(3))) {
      OnHostProjectChanged(wParam, lParam);
      return 0;
    }
  }
  return CModelessDialog::WindowProc(message, wParam, lParam);
}

void CDlgSchemeGenerator::OnHostProjectChanged(WPARAM, LPARAM lParam) {
  // The host's heating project (the element in lParam) taken over into the
  // scheme; its radiators then are in use at the host.
  if (m_pScheme->GetNetType() != NetHeating) return;
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  // Gives null both when there is no host module and when it is of another type.
  auto* heating = dynamic_cast<COrNetHeizung*>(module->GetHostModule(NetHeating));
  if (!heating) return;
  CNode* given = nullptr;
  const int got = heating->getElementNode(reinterpret_cast<void*>(lParam), &given);
  // Takes ownership at once, so the tree is freed on each way out, including a failed call that
  // still returned a node.
  std::unique_ptr<CNode> tree(given);
  if (!got || !tree || !m_pScheme->ImportHeatingProject(tree.get())) return;
  CSymbolPtrArray radiators;
  module->CollectRadiatorSymbols(m_pScheme, radiators, -1);
  for (INT_PTR i = 0; i < radiators.GetSize(); ++i)
    if (radiators[i]->Pin > 0) heating->setElementBuilt(radiators[i]->Pin, 1);
  ResetView();
}

// The whole scheme was replaced, so the selection, view and palette page are set up again;
// OnSchemeChanged below merely refreshes the cells.
LRESULT CDlgSchemeGenerator::OnSchemeReloaded(WPARAM, LPARAM) {
  ClearSelection();
  ResetView();
  SelectSymbolPage();
  return 0;
}

LRESULT CDlgSchemeGenerator::OnSchemeChanged(WPARAM, LPARAM) {
  RefreshGrid();
  return 0;
}

// wParam is the storey index, and a negative one selects none. Storey and symbol selection exclude
// each other, so this handler clears the symbols and OnSelectSymbols clears the storey.
LRESULT CDlgSchemeGenerator::OnSelectStorey(WPARAM wParam, LPARAM) {
  ClearSelection();
  const int before = m_nSelStorey;
  // Set before the rows are shown again, so that the old row as well as the new one reflects the
  // new choice.
  m_nSelStorey = int(wParam);
  if (m_pScheme->IsValidStrang(m_nCurStrang)) {
    if (before >= 0) ShowRow(before - m_nFirstStorey, true);
    if (m_nSelStorey >= 0) ShowRow(m_nSelStorey - m_nFirstStorey, true);
  }
  return 0;
}

// lParam points to wParam positions, which are copied, so the array has to last just for the call.
// A null pointer or a count of 0 clears the selection.
LRESULT CDlgSchemeGenerator::OnSelectSymbols(WPARAM wParam, LPARAM lParam) {
  if (m_nSelStorey >= 0) {
    const int row = m_nSelStorey - m_nFirstStorey;
    m_nSelStorey = -1;
    ShowRow(row, true);
  }
  ClearSelection();
  const auto* positions = reinterpret_cast<const tSymbolPos*>(lParam);
  const int n = positions ? int(wParam) : 0;
  // Just the first position decides which riser is shown, so the positions are expected to lie on
  // the same riser.
  if (n > 0 && positions[0].StrangInd != m_nCurStrang) SelectStrang(positions[0].StrangInd);
  for (int i = 0; i < n; ++i) m_aSelection.push_back(positions[i]);
  ColourSelection(true);
  return 0;
}

LRESULT CDlgSchemeGenerator::OnShowDrawingProblem(WPARAM, LPARAM) {
  ShowDrawingProblem();
  return 0;
}

// The text is read during the call, so the message has to be sent and not posted. The reply is the
// 1 or 0 of TakeOverScheme.
LRESULT CDlgSchemeGenerator::OnTakeOverScheme(WPARAM wParam, LPARAM lParam) {
  return TakeOverScheme(int(wParam), reinterpret_cast<const wchar_t*>(lParam));
}

void CDlgSchemeGenerator::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSgTimerStoreys) {
    // Windows timers repeat, so it is stopped first to make this a single run.
    KillTimer(nIDEvent);
    BeginEdit();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const int count = db ? vxGeschossManager::instance()->getCount(db) : 0;
    // A new scheme already has one storey, so adding starts from a count of 2. With 4 storeys in
    // the drawing and 1 in the scheme, 3 are appended, as far as kSgMaxStoreys allows. The names
    // follow afterwards, when the storeys exist.
    if (count > 1)
      while (m_pScheme->GetStoreyCount() < std::min(count, kSgMaxStoreys))
        m_pScheme->InsertStorey(m_pScheme->GetStoreyCount());
    SyncStoreysFromDrawing();
    // The storeys taken from the drawing are a change of the scheme.
    if (count > 0) MarkModified();
    ResetView();
  } else if (nIDEvent == kSgTimerScrollLeft || nIDEvent == kSgTimerScrollRight) {
    KillTimer(nIDEvent);
    // Scrolls one column as a click on the bar's arrow would, so OnHScroll does the work. The
    // bar's handle goes along because OnHScroll ignores messages that do not come from m_sbHorz.
    SendMessage(WM_HSCROLL, MAKEWPARAM(nIDEvent == kSgTimerScrollLeft ? SB_LINEUP : SB_LINEDOWN, 0),
                reinterpret_cast<LPARAM>(m_sbHorz.GetSafeHwnd()));
    SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(m_sbHorz.GetSafeHwnd()));
  }
  CModelessDialog::OnTimer(nIDEvent);
}
