// The editor's grid: geometry and cells, rebuilding for the shown riser, the
// pipes and symbol links drawn between the rows, hover highlighting and hit
// testing, the selection rectangle and the colours of selected symbols.
#include <afx/ui/mouse.h>

#include <algorithm>

#include "DlgSchemeGenerator.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSymbolGroups.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "corebase/FilePath.h"

using namespace SG;

namespace {
// Space to the left of column 0. GetCellRect adds it and LayoutRow takes it off the width before
// counting columns, so the two must agree.
constexpr int kMargin = 3;
// Height of the strips above and below a row that DrawRow erases and draws pipes in. Neighbouring
// rows stay out of each other's strips as long as m_nRowGap is at least 40.
constexpr int kHalfGap = 20;
// The section being edited, kept at file level and so shared by all instances of the dialog.
// OnLButtonDown sets it and the highlight messages read it.
tSymbolPos g_sectionPos;
int g_sectionRun = 1;
}  // namespace

void CDlgSchemeGenerator::SetCurrentSection(const tSymbolPos& pos, int run) {
  g_sectionPos = pos;
  g_sectionRun = run;
}

tSymbolPos CDlgSchemeGenerator::GetCurrentSection(int* run) {
  if (run) *run = g_sectionRun;
  return g_sectionPos;
}

// ---- geometry

int CDlgSchemeGenerator::CalcVisibleRows() const {
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  if (!grid) return 0;
  CRect g;
  grid->GetWindowRect(&g);
  // Whole rows only: with cells 60 high and a gap of 40, a grid of 350 pixels has 3 rows.
  return std::max(0, g.Height()) / (m_nCellHeight + m_nRowGap);
}

// Row 0 is the lowest, as storeys count upwards. With the grid's bottom at 400, cells 60 high and
// a gap of 40, row 0 spans 300 to 360 and row 1 spans 200 to 260, so each row has its gap below
// it. The result is in client coordinates and empty without a grid control.
CRect CDlgSchemeGenerator::GetCellRect(int row, int column) const {
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  if (!grid) return CRect();
  CRect g;
  grid->GetWindowRect(&g);
  ScreenToClient(&g);
  const int left = g.left + kMargin + (m_nCellWidth + m_nColumnGap) * column;
  const int top = g.bottom - (m_nCellHeight + m_nRowGap) * (row + 1);
  return CRect(left, top, left + m_nCellWidth, top + m_nCellHeight);
}

// Row 0, or a row beyond the arrays, first recalculates rows and columns for the whole grid; other
// rows rely on that result. After a change of size row 0 therefore has to come first, as it does
// in RefreshGrid. The rest creates or moves the buttons of this one row.
void CDlgSchemeGenerator::LayoutRow(int r) {
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  if (!grid || r < 0) return;
  if (r == 0 || r >= int(m_aCellIds.size())) {
    CRect g;
    grid->GetWindowRect(&g);
    m_nVisibleRows = CalcVisibleRows();
    const int columns = std::max(1, (g.Width() - kMargin) / (m_nCellWidth + m_nColumnGap));
    const bool columnsChanged = columns != m_nColumns;
    const int oldHome = m_nHomeColumn;
    const bool hadRows = !m_aCells.empty();
    m_nColumns = columns;
    // The riser goes to the middle: 9 columns give column 4 with four on either side, 8 columns
    // also give 4, with four to the left and three to the right. A changed width also discards any
    // sideways scrolling.
    if (columnsChanged) m_nHomeColumn = m_nStrangColumn = m_nColumns / 2;
    // The former riser column now holds symbols and must lose its stripes and drag kind.
    if (m_nHomeColumn != oldHome && hadRows && oldHome >= 0 && oldHome < m_nColumns) ResetColumn(oldHome);
    // The row arrays only grow. Surplus rows are hidden below and keep their buttons and ids for
    // when the grid gets taller again.
    if (int(m_aCells.size()) < m_nVisibleRows) {
      m_aCells.resize(size_t(m_nVisibleRows));
      m_aCellIds.resize(size_t(m_nVisibleRows));
      for (int i = 0; i < m_nVisibleRows; ++i)
        if (m_aCells[size_t(i)].empty()) {
          m_aCells[size_t(i)].resize(size_t(m_nColumns));
          m_aCellIds[size_t(i)].assign(size_t(m_nColumns), 0);
        }
    }
    for (int i = m_nVisibleRows; i < int(m_aCells.size()); ++i)
      for (auto& cell : m_aCells[size_t(i)])
        if (cell && cell->GetSafeHwnd()) cell->ShowWindow(SW_HIDE);
    if (columnsChanged && hadRows)
      for (size_t i = 0; i < m_aCells.size(); ++i) {
        // Surplus windows are destroyed before the resize drops their objects. When the grid gets
        // wider, the new entries are null with id 0 until LayoutRow reaches their row.
        for (size_t c = size_t(m_nColumns); c < m_aCells[i].size(); ++c)
          if (m_aCells[i][c] && m_aCells[i][c]->GetSafeHwnd()) m_aCells[i][c]->DestroyWindow();
        m_aCells[i].resize(size_t(m_nColumns));
        m_aCellIds[i].resize(size_t(m_nColumns), 0);
      }
  }
  if (r >= m_nVisibleRows) return;
  bool created = false;
  for (int c = 0; c < m_nColumns; ++c) {
    const CRect rect = GetCellRect(r, c);
    auto& cell = m_aCells[size_t(r)][size_t(c)];
    if (!cell) {
      cell = std::make_unique<CSgSymbolButton>();
      // The id is recorded in m_aCellIds, which is how clicks and drops, knowing only a control
      // id, find their way back to row and column.
      const int id = m_nNextCtrlId++;
      cell->Create(L"", WS_CHILD | BS_PUSHBUTTON, rect, this, UINT(id));
      cell->SetNoDefaultButton(TRUE);
      cell->SetDrawRoundCorners(0);
      cell->SetFont(&m_font);
      m_aCellIds[size_t(r)][size_t(c)] = id;
      created = true;
    } else {
      cell->MoveWindow(&rect);
    }
  }
  // The grid area is the background of the cells: the mouse finds the cells.
  if (created) grid->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Looking at column 0 is enough, since LayoutRow creates the buttons of a row together.
bool CDlgSchemeGenerator::IsRowBuilt(int row) const {
  return row >= 0 && row < m_nVisibleRows && row < int(m_aCells.size()) && !m_aCells[size_t(row)].empty() &&
         m_aCells[size_t(row)][0] && m_aCells[size_t(row)][0]->GetSafeHwnd();
}

// The button stays owned by m_aCells. Null means outside the grid or not yet created, so callers
// have to test the result.
CSgSymbolButton* CDlgSchemeGenerator::GetCellButton(int row, int column) const {
  if (row < 0 || row >= int(m_aCells.size()) || column < 0 || column >= m_nColumns ||
      column >= int(m_aCells[size_t(row)].size()))
    return nullptr;
  return m_aCells[size_t(row)][size_t(column)].get();
}

// Side 0 counts leftwards from the riser, side 1 rightwards. With the riser in column 4, Id 0 is
// column 3 or 5 and Id 2 is column 1 or 7. A scrolled-out symbol gives a column outside the grid,
// which callers must check.
int CDlgSchemeGenerator::GetPosColumn(const tSymbolPos& pos) const {
  if (pos.Id < 0) return -1;
  return pos.Side == 0 ? m_nStrangColumn - (pos.Id + 1) : m_nStrangColumn + (pos.Id + 1);
}

bool CDlgSchemeGenerator::FindCell(int id, int& row, int& column) const {
  row = column = -1;
  // Id 0 marks a cell without a button and must not match.
  if (id == 0) return false;
  for (int r = 0; r < m_nVisibleRows && r < int(m_aCellIds.size()); ++r)
    for (int c = 0; c < int(m_aCellIds[size_t(r)].size()); ++c)
      if (m_aCellIds[size_t(r)][size_t(c)] == id) {
        row = r;
        column = c;
        return true;
      }
  return false;
}

// The inverse of GetPosColumn. With the riser in column 4, column 3 is side 0, Id 0 and column 6
// is side 1, Id 1; the riser column itself gives Id -1 and false. The storey is not checked, so a
// cell of the head row yields a position above the top storey.
bool CDlgSchemeGenerator::GetCellPos(int id, tSymbolPos& pos) const {
  pos = tSymbolPos();
  int r = -1, c = -1;
  if (!FindCell(id, r, c)) return false;
  pos.StoreyInd = m_nFirstStorey + r;
  pos.StrangInd = m_nCurStrang;
  pos.Side = c >= m_nStrangColumn ? 1 : 0;
  pos.Id = std::abs(c - m_nStrangColumn) - 1;
  return pos.Id >= 0;
}

CSgSymbolButton* CDlgSchemeGenerator::GetSymbolButton(const tSymbolPos& pos) const {
  if (!pos.IsValid()) return nullptr;
  return GetCellButton(pos.StoreyInd - m_nFirstStorey, GetPosColumn(pos));
}

int CDlgSchemeGenerator::GetColumnX(int side, int id, int row, bool* inside) const {
  tSymbolPos pos;
  pos.Side = side;
  pos.Id = id;
  // A negative id asks for the riser column.
  const int c = id < 0 ? m_nStrangColumn : GetPosColumn(pos);
  if (inside) *inside = c >= 0 && c < m_nColumns;
  // Positions outside the grid are pulled to its edge, so lines to a scrolled-out tee still lead
  // towards it. The inside flag tells callers that this happened.
  if (c >= m_nColumns) return GetCellRect(row, m_nColumns - 1).right;
  if (c < 0) return GetCellRect(row, 0).left;
  const CRect r = GetCellRect(row, c);
  return (r.left + r.right) / 2;
}

// ---- media and colours

int CDlgSchemeGenerator::GetNetMedium() const {
  // The medium in which the net's symbol links are drawn and hovered; 0 for other nets, which
  // GetMediumColour turns into black.
  switch (m_pScheme->GetNetType()) {
    case NetSanitary: return 8;
    case NetHeating: return 1;
    case NetGas: return 8192;
    case NetSewerage: return 128;
    default: return 0;
  }
}

COLORREF CDlgSchemeGenerator::GetMediumColour(int medium) const {
  switch (medium) {
    case 1:
    case 16: return RGB(255, 0, 0);
    case 2: return RGB(0, 0, 204);
    case 8: return RGB(0, 220, 0);
    case 32: return m_bEN806 ? RGB(127, 0, 255) : RGB(255, 191, 0);
    case 128: return RGB(153, 114, 76);
    case 8192: return RGB(236, 183, 0);
    default: return 0;
  }
}

COLORREF CDlgSchemeGenerator::GetUsageUnitColour(int unitId) {
  static const COLORREF colours[4] = {RGB(128, 255, 128), RGB(128, 255, 255), RGB(255, 192, 192), RGB(255, 192, 255)};
  // The colours repeat after four units. Adding 4 and taking the remainder again keeps negative
  // ids in range: 5 gives 1, and -1 gives 3.
  return colours[((unitId % 4) + 4) % 4];
}

bool CDlgSchemeGenerator::StrangHasMedium(int medium, const tStrangData& data) const {
  if (medium == 0) return false;
  // In a sanitary net MaxPipeType is the highest medium the riser carries: 16 admits 8 and 16 but
  // not 32. The other nets take each medium of their list.
  if (m_pScheme->GetNetType() == NetSanitary) return medium <= data.MaxPipeType;
  return true;
}

// The order of MediaList is kept. It fixes the order of the pipes from left to right and, through
// the first entry, the colour of the hovered riser line.
std::vector<int> CDlgSchemeGenerator::StrangMedia(const tStrangData& data) const {
  std::vector<int> media;
  for (int m : CSgDrawing::MediaList(m_pScheme->GetNetType()))
    if (StrangHasMedium(m, data)) media.push_back(m);
  return media;
}

// ---- row states

void CDlgSchemeGenerator::ShowRow(int r, bool show) {
  // Only showing lays the row out; hiding a row that was never built does nothing.
  if (show) LayoutRow(r);
  if (!IsRowBuilt(r)) return;
  const bool selected = m_nSelStorey >= 0 && m_nSelStorey - m_nFirstStorey == r;
  for (auto& cell : m_aCells[size_t(r)]) {
    if (!cell || !cell->GetSafeHwnd()) continue;
    cell->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // This overwrites the cell's colour, so usage unit and selection colours have to be set after
    // ShowRow.
    cell->SetColor(selected ? m_crSelStorey : CLR_INVALID);
    cell->Invalidate();
  }
}

void CDlgSchemeGenerator::EnableRow(int r, bool enable) {
  if (!IsRowBuilt(r)) return;
  for (int c = 0; c < int(m_aCells[size_t(r)].size()); ++c)
    if (auto& cell = m_aCells[size_t(r)][size_t(c)]; cell && cell->GetSafeHwnd())
      cell->EnableWindow(enable || c == m_nStrangColumn);
}

// Empties pictures, texts, tooltips and drag kinds so that nothing of the previously shown riser
// remains. The colours are left to ShowRow.
void CDlgSchemeGenerator::ClearRow(int r) {
  if (!IsRowBuilt(r)) return;
  for (int c = 0; c < int(m_aCells[size_t(r)].size()); ++c) {
    auto& cell = m_aCells[size_t(r)][size_t(c)];
    if (!cell || !cell->GetSafeHwnd()) continue;
    cell->SetSlideFile(L"");
    cell->SetBitmapFile(L"");
    cell->SetWindowText(L"");
    cell->SetDragKind(0);
    SetTooltip(UINT(cell->GetDlgCtrlID()), L"");
    if (c == m_nStrangColumn) cell->ClearStripeColours();
    cell->Invalidate();
  }
}

void CDlgSchemeGenerator::ResetColumn(int c) {
  const int rows = std::min(m_pScheme->GetStoreyCount(), m_nVisibleRows);
  for (int r = 0; r < rows; ++r)
    if (CSgSymbolButton* cell = GetCellButton(r, c); cell && cell->GetSafeHwnd()) {
      cell->ClearStripeColours();
      cell->SetDragKind(0);
      cell->Invalidate();
    }
}

// ---- rebuilding

void CDlgSchemeGenerator::RefreshGrid() {
  if (!m_pScheme->IsValidStrang(m_nCurStrang)) return;
  const int R = CalcVisibleRows(), S = m_pScheme->GetStoreyCount();
  for (int r = 0; r < R; ++r) {
    // With 3 storeys from storey 0 and 5 visible rows, rows 0 to 3 are shown but only 0 to 2
    // enabled. Row 3 is the head row for the vent, and row 4 is hidden.
    ShowRow(r, r <= S - m_nFirstStorey);
    EnableRow(r, r < S - m_nFirstStorey);
    ClearRow(r);
  }
  // Set before the rows are drawn, because DrawRow and DrawGroup paint with this colour.
  m_nCurMedium = GetNetMedium();
  m_crCurMedium = GetMediumColour(m_nCurMedium);
  COrNetHeizung* heating =
      dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(m_pScheme->GetNetType()));
  for (int r = 0; r < R; ++r) {
    // DrawRow rebuilds the stored segments, which the link test further down reads, so it must
    // precede the symbols. It also runs for the head row before the loop ends there.
    DrawRow(r);
    const int s = m_nFirstStorey + r;
    if (!m_pScheme->IsValidStorey(s)) break;
    tStorey& storey = m_pScheme->GetStorey(s);
    if (m_nCurStrang >= storey.GetStrangCount() || !IsRowBuilt(r)) continue;
    tStrang& strang = storey.GetStrang(m_nCurStrang);
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < strang.Sides[side].Symbols.GetSize(); ++i) {
        tSymbol& symbol = strang.Sides[side].Symbols[i];
        tSymbolPos pos;
        pos.StoreyInd = s;
        pos.StrangInd = m_nCurStrang;
        pos.Side = side;
        pos.Id = symbol.Id;
        const int c = GetPosColumn(pos);
        if (c < 0 || c >= m_nColumns || symbol.BlockName.IsEmpty()) continue;
        CSgSymbolButton* cell = GetCellButton(r, c);
        if (!cell || !cell->GetSafeHwnd()) continue;
        const CString slide = GetSlideFile(symbol.BlockName);
        if (CFilePath(slide).GetFileExt().CompareNoCase(L"bmp") == 0)
          cell->SetBitmapFile(slide, 0xF00);
        else
          cell->SetSlideFile(slide);
        CString tip = GetSymbolDisplayName(symbol.BlockName);
        tSgSegment a, b;
        // A symbol counts as linked only if DrawGroup stored a first segment with some length. A
        // radiator without one is shown in yellow with a message instead of its text.
        const bool linked = GetSymbolSegments(pos, a, b) && (a.x1 != a.x2 || a.y1 != a.y2);
        if (symbol.Is(SymRadiator)) {
          if (linked) {
            cell->SetWindowText(GetRadiatorText(symbol));
            tip = GetRadiatorTooltip(symbol);
          } else {
            cell->SetColor(RGB(255, 255, 0));
            tip = kdui::Tr(L"Falscher Anbindetyp");
          }
        } else if (symbol.Is(SymFHManifold) && symbol.Pin > 0 && heating) {
          heating->getElementDisplayName(symbol.Pin, tip);
        } else if (symbol.ConsumUnitId > 0) {
          cell->SetColor(GetUsageUnitColour(symbol.ConsumUnitId));
          const int u = m_pScheme->FindUsageUnitIndex(symbol.ConsumUnitId);
          if (u >= 0 && !m_pScheme->UsageUnits[u].Name.IsEmpty()) tip += L", " + m_pScheme->UsageUnits[u].Name;
        }
        if (symbol.HasFlag(64) && CSgDrawing::HasConnectionArmature(*m_pScheme, symbol, m_nCurMedium))
          tip += L" (" + kdui::Tr(L"@Gas@mit TAE") + L")";
        SetButtonTooltip(cell, tip);
      }
  }
  // Comes after the symbols so that the selection colour covers the usage unit colours.
  if (!m_aSelection.empty()) ColourSelection(true);
  const int h = S - m_nFirstStorey;
  if (h >= 0 && h < R) {
    ShowRow(h, true);
    EnableRow(h, false);
    const tStrangData& data = m_pScheme->GetStrangData(m_nCurStrang);
    if (!data.VentBlockName.IsEmpty())
      if (CSgSymbolButton* cell = GetCellButton(h, m_nStrangColumn))
        cell->SetSlideFile(GetSlideFile(data.VentBlockName));
  }
  RefreshStrangColumn();
  if (m_editName.GetSafeHwnd()) {
    m_editName.EnableWindow(TRUE);
    m_editName.SetWindowText(m_pScheme->GetStrangData(m_nCurStrang).Name);
    // Keeps the name loaded here from counting as a change typed by the user.
    m_editName.SetModify(FALSE);
    CSgSymbolButton* riser = GetCellButton(0, m_nStrangColumn);
    // The name field is centred below the riser only while the grid is not scrolled sideways. A
    // riser cell from 200 to 260 and a field 100 wide give x = 180.
    if (m_nHScrollPos == 0 && riser && riser->GetSafeHwnd() && m_sbHorz.GetSafeHwnd()) {
      CRect e, cell, bar;
      m_editName.GetWindowRect(&e);
      ScreenToClient(&e);
      riser->GetWindowRect(&cell);
      ScreenToClient(&cell);
      m_sbHorz.GetWindowRect(&bar);
      ScreenToClient(&bar);
      const int x = (cell.left + cell.right) / 2 - e.Width() / 2;
      m_editName.MoveWindow(x, bar.bottom + 3, e.Width(), e.Height());
    }
  }
  m_pScheme->Settings.ActualStrangInd = m_nCurStrang;
}

// Fills the riser column after ClearRow has emptied it: section text or coloured stripes in the
// storeys, vent symbol or number in the head row. Nothing is done while the riser is scrolled out
// of the grid.
void CDlgSchemeGenerator::RefreshStrangColumn() {
  if (m_nStrangColumn < 0 || m_nStrangColumn >= m_nColumns || !m_pScheme->IsValidStrang(m_nCurStrang)) return;
  const tStrangData& data = m_pScheme->GetStrangData(m_nCurStrang);
  std::vector<COLORREF> colours;
  for (int m : StrangMedia(data)) colours.push_back(GetMediumColour(m));
  const int S = m_pScheme->GetStoreyCount();
  const int rows = std::min(m_nVisibleRows, S - m_nFirstStorey);
  for (int r = 0; r < rows; ++r) {
    CSgSymbolButton* cell = GetCellButton(r, m_nStrangColumn);
    tStorey& storey = m_pScheme->GetStorey(m_nFirstStorey + r);
    if (!cell || !cell->GetSafeHwnd() || m_nCurStrang >= storey.GetStrangCount()) continue;
    const tStrang& strang = storey.GetStrang(m_nCurStrang);
    // A section with a length shows its data as text; otherwise the stripes show the riser's
    // media.
    if (strang.Section.Length > 0) {
      cell->SetFont(&m_fontSmall);
      cell->SetWindowText(FormatSection(strang.Section));
    } else {
      cell->SetStripeColours(colours);
    }
    cell->SetDragKind(1);
    cell->Invalidate();
  }
  const int h = S - m_nFirstStorey;
  if (CSgSymbolButton* head = h >= 0 && h < m_nVisibleRows ? GetCellButton(h, m_nStrangColumn) : nullptr) {
    head->ClearStripeColours();
    head->SetDragKind(1);
    // Picture and text exclude each other, so one is emptied when the other is set. Without a vent
    // symbol the riser's number appears, counted from 1: index 0 shows 1.
    if (!data.VentBlockName.IsEmpty()) {
      head->SetWindowText(L"");
      head->SetSlideFile(GetSlideFile(data.VentBlockName));
    } else {
      head->SetSlideFile(L"");
      head->SetWindowText(kdui::IntText(m_nCurStrang + 1));
    }
    SetButtonTooltip(head, data.VentBlockName.IsEmpty() ? CString() : GetSymbolDisplayName(data.VentBlockName));
  }
  // Row 0 is the lowest storey only while the grid is not scrolled up, hence the test of
  // m_nFirstStorey.
  if (m_pScheme->GetNetType() == NetHeating && m_nFirstStorey == 0 && S > 0)
    if (CSgSymbolButton* cell = GetCellButton(0, m_nStrangColumn)) {
      if (data.ValveType > 0) {
        cell->SetWindowText(L"");
        cell->ClearStripeColours();
      }
      SetButtonTooltip(cell, GetStrangTooltip(m_nCurStrang));
    }
}

// ---- drawing a row

void CDlgSchemeGenerator::DrawSegment(CDC& dc, const tSgSegment& s, COLORREF colour, bool dotted) {
  // The width stays 1 because Windows draws dotted pens only at that width.
  CPen pen(dotted ? PS_DOT : PS_SOLID, 1, colour);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(s.x1, s.y1);
  dc.LineTo(s.x2, s.y2);
  // The pen is a local object and must be out of the device context before it is destroyed.
  dc.SelectObject(old);
}

// Draws the symbols of a group as a horizontal run starting at p, then calls itself for the groups
// that hang on tees, each 4 pixels higher. On the way it stores the segments and last-in-group
// flags that hit testing and the hover use.
void CDlgSchemeGenerator::DrawGroup(CDC& dc, tStrangSide& side, const tSymbolGroup& group, const tSymbol* parent,
                                    CPoint p, int row) {
  if (parent && parent->ConnMode == 4) {
    tSymbolGroup lower, upper;
    const int tee = side.Symbols.FindIndex(parent->Id);
    // The branch group of a tee with mode 4 is split at the tee's index, and both parts start from
    // the same point. They are passed without a parent, which keeps them from being split again.
    group.Split(tee, lower, upper);
    if (lower.GetSize()) DrawGroup(dc, side, lower, nullptr, p, row);
    if (upper.GetSize()) DrawGroup(dc, side, upper, nullptr, p, row);
    return;
  }
  const int storey = m_nFirstStorey + row;
  // End of the run so far. From p.x = 300, symbols at 240 and 180 get the segments 300 to 240 and
  // 240 to 180. A skipped symbol leaves q alone, so the next segment bridges it.
  CPoint q = p;
  for (int i = 0; i < group.GetSize(); ++i) {
    const int index = group[i].SymbolInd;
    if (index < 0 || index >= side.Symbols.GetSize()) continue;
    tSymbol& symbol = side.Symbols[index];
    tSymbolPos pos;
    pos.StoreyInd = storey;
    pos.StrangInd = m_nCurStrang;
    pos.Side = side.Side;
    pos.Id = symbol.Id;
    const int c = GetPosColumn(pos);
    if (symbol.BlockName.IsEmpty() || c < 0 || c >= m_nColumns) continue;
    const CRect k = GetCellRect(row, c);
    const int x = (k.left + k.right) / 2;
    auto& segs = m_segments[{storey, side.Side, symbol.Id}];
    m_lastInGroup[{storey, side.Side, symbol.Id}] = i == group.GetSize() - 1;
    segs.first = {q.x, p.y, x, p.y};
    DrawSegment(dc, segs.first, m_crCurMedium, false);
    if (symbol.Section0.IsSet(0)) {
      const CString text = FormatSection(symbol.Section0);
      const CSize size = dc.GetTextExtent(text);
      // The text stands above the symbol's own piece of pipe: to the right of a symbol left of the
      // start, otherwise ending 3 pixels before it.
      const int tx = x < p.x ? x + 3 : x - 3 - size.cx;
      dc.TextOut(tx, p.y - size.cy, text);
    }
    if (!symbol.Is(SymTee)) {
      // LineTo leaves out the end point, so p.y + 1 is needed to meet the run. A tee gets no such
      // branch and keeps a zero second segment, which is why the hover tests IsZero.
      segs.second = {x, k.bottom, x, p.y + 1};
      if (m_pScheme->GetNetType() == NetSanitary && (symbol.LoopMode[0] == 1 || symbol.LoopMode[1] == 1)) {
        // A loop is drawn as two lines, one pixel either side of the centre. Only the left one is
        // stored for hit testing.
        segs.second.x1 = segs.second.x2 = x - 1;
        DrawSegment(dc, segs.second, m_crCurMedium, false);
        DrawSegment(dc, {x + 1, k.bottom, x + 1, p.y + 1}, m_crCurMedium, false);
      } else {
        DrawSegment(dc, segs.second, m_crCurMedium, false);
      }
    }
    if (symbol.Section1.IsSet(0)) dc.TextOut(k.left + 1, k.bottom, FormatSection(symbol.Section1));
    q = CPoint(x, p.y);
  }
  for (int i = 0; i < group.GetSize(); ++i) {
    if (!group[i].SubGroup) continue;
    const int index = group[i].SymbolInd;
    if (index < 0 || index >= side.Symbols.GetSize() || !side.Symbols[index].Is(SymTee)) continue;
    const tSymbol& tee = side.Symbols[index];
    // GetColumnX also answers for a tee outside the visible columns, so its branch starts at the
    // grid's edge and is not lost.
    const int x = GetColumnX(side.Side, tee.Id, row);
    DrawSegment(dc, {x, p.y, x, p.y - 4}, m_crCurMedium, false);
    DrawGroup(dc, side, *group[i].SubGroup, &tee, CPoint(x, p.y - 4), row);
  }
}

void CDlgSchemeGenerator::DrawLinkRect(CDC& dc, const CRect& r, const tSection* section, tSgSegment& line) {
  // Without a section there is no neighbour riser, and the line is reset so that no old one
  // remains stored.
  line = tSgSegment();
  if (!section) return;
  DrawSegment(dc, {r.left, r.top + 4, r.left, r.bottom - 2}, m_crCurMedium, false);
  DrawSegment(dc, {r.right - 1, r.top + 4, r.right - 1, r.bottom - 2}, m_crCurMedium, false);
  line = {r.left, r.bottom - 6, r.right, r.bottom - 6};
  DrawSegment(dc, line, m_crCurMedium, false);
  if (section->IsSet(0)) {
    const CString text = FormatSection(*section);
    const CSize size = dc.GetTextExtent(text);
    dc.TextOut((r.left + r.right - size.cx) / 2, r.bottom - 6 - size.cy, text);
  }
}

// Paints one row of the scheme grid: the symbol links, riser pipes and storey label, then the riser
// links beside the riser name.
void CDlgSchemeGenerator::DrawRow(int r) {
  if (!IsRowBuilt(r) || m_aCellIds[size_t(r)].empty() || !m_aCellIds[size_t(r)][0]) return;
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  CDC* dc = GetDC();
  if (!grid || !dc) return;
  CRect g;
  grid->GetWindowRect(&g);
  ScreenToClient(&g);
  const CRect c0 = GetCellRect(r, 0), cl = GetCellRect(r, m_nColumns - 1);
  const COLORREF back = ::GetSysColor(COLOR_3DFACE);
  // DrawRow also runs outside WM_PAINT, so it erases the strips and the label area itself. Texts
  // are drawn transparently and would otherwise pile up.
  dc->FillSolidRect(CRect(g.left + 1, c0.top - kHalfGap, g.right - 1, c0.top), back);
  dc->FillSolidRect(CRect(g.left + 1, c0.bottom, g.right - 1, c0.bottom + kHalfGap), back);
  dc->FillSolidRect(CRect(cl.right, c0.top, g.right - 1, c0.bottom), back);
  CFont* oldFont = dc->SelectObject(&m_fontSmall);
  dc->SetBkMode(TRANSPARENT);
  const int s = m_nFirstStorey + r;
  m_pipeXs.erase(r);
  if (m_pScheme->IsValidStorey(s) && m_pScheme->IsValidStrang(m_nCurStrang) &&
      m_nCurStrang < m_pScheme->GetStorey(s).GetStrangCount()) {
    tStorey& storey = m_pScheme->GetStorey(s);
    tStrang& strang = storey.GetStrang(m_nCurStrang);
    const tStrangData& data = m_pScheme->GetStrangData(m_nCurStrang);
    int n = 0;
    // Number of pipes side by side. A sanitary riser is judged by its highest medium, so 32 means
    // three pipes, 16 two and 8 one.
    if (m_pScheme->GetNetType() == NetSanitary)
      n = StrangHasMedium(32, data) ? 3 : StrangHasMedium(16, data) ? 2 : StrangHasMedium(8, data) ? 1 : 0;
    else
      n = int(CSgDrawing::MediaList(m_pScheme->GetNetType()).size());
    // If the riser is scrolled out, the nearest edge column stands in for it, so links still run
    // off towards its side.
    const int refColumn = std::clamp(m_nStrangColumn, 0, m_nColumns - 1);
    const CRect ref = GetCellRect(r, refColumn);
    // X of the leftmost pipe, with the pipes 4 pixels apart and centred in the cell: three pipes
    // lie at -4, 0 and +4 from the centre, two at -2 and +2, one at 0.
    const int xR = (ref.left + ref.right) / 2 - 2 * n + 2;
    const int yL = ref.bottom - 1 + kHalfGap;
    // Symbol links.
    for (int side = 0; side < 2; ++side) {
      tStrangSide& ss = strang.Sides[side];
      for (int i = 0; i < ss.Symbols.GetSize(); ++i) {
        // Old segments go first; a symbol that no longer belongs to a group must not keep a line
        // that can be hit.
        m_segments.erase({s, side, ss.Symbols[i].Id});
        m_lastInGroup.erase({s, side, ss.Symbols[i].Id});
      }
      if (ss.Symbols.GetSize() == 0 || n == 0) continue;
      // Groups are kept between paints and rebuilt only when empty or while the scheme is
      // modified, so an edit has to call MarkModified before RefreshGrid.
      if (ss.Groups.GetSize() == 0 || m_pScheme->IsModified()) BuildSymbolGroups(ss);
      CPoint p(xR, yL);
      bool first = true;
      // From the last group down to group 0, each starting 4 pixels higher and further out. On the
      // right the first step must also clear the other pipes: with n = 3, dir = 1 and xR = 100 the
      // pipes lie at 100, 104 and 108, and the next start is 112.
      for (int gi = int(ss.Groups.GetSize()) - 1; gi >= 0; --gi) {
        if (ss.Groups[gi].GetSize() == 0) continue;
        DrawGroup(*dc, ss, ss.Groups[gi], nullptr, p, r);
        if (gi == 0) break;
        const int dir = ss.Direction < 0 ? -1 : 1;
        CPoint next(p.x + 4 * dir + (side == 1 && first ? 4 * (n - 1) : 0), p.y - 4);
        DrawSegment(*dc, {next.x, p.y, next.x, next.y}, m_crCurMedium, false);
        p = next;
        first = false;
      }
    }
    // Riser pipes.
    m_storeyLines.erase(s);
    const bool highest = s == m_pScheme->GetStoreyCount() - 1 && m_pScheme->GetStoreyCount() > 1;
    // In the lowest storey pipes continue below the cell only if something there is connected: a
    // symbol group, a house connection or a gas water heater.
    bool connectedBelow = false;
    for (const tStrangSide& ss : strang.Sides)
      connectedBelow = connectedBelow || ss.Groups.GetSize() > 0 || ss.Symbols.FindByType(SymHouseConnection) >= 0 ||
                       ss.Symbols.FindByType(SymGasWaterHeater) >= 0;
    int k = 0;
    std::vector<int>& xs = m_pipeXs[r];
    for (int m : StrangMedia(data)) {
      const int x = xR + 4 * k;
      xs.push_back(x);
      const COLORREF colour = GetMediumColour(m);
      if (!highest) DrawSegment(*dc, {x, ref.top - kHalfGap, x, ref.top}, colour, false);
      if (s != 0 || connectedBelow) {
        // In storey 0 a horizontal line joins the pipes at end - 1, and the further pipes stop
        // just above it. With n = 3 it is drawn to xR + 9, and since the end point is left out its
        // last pixel is xR + 8, the third pipe.
        const int end = ref.bottom + kHalfGap - (s == 0 && k > 0 ? 1 : 0);
        DrawSegment(*dc, {x, ref.bottom, x, end}, colour, false);
        if (s == 0 && k == 0)
          DrawSegment(*dc, {x, end - 1, xR - 3 + 4 * n, end - 1}, GetMediumColour(GetNetMedium()), false);
      }
      if (k == 0) {
        // Only the first pipe is stored as the storey's riser line, so that is the one the mouse
        // can hit. Its ends follow the stubs left out above and below.
        tSgSegment line{x, ref.top - 19, x, ref.bottom + 19};
        if (highest) line.y1 = ref.top;
        if (s == 0 && !connectedBelow) line.y2 = ref.bottom;
        m_storeyLines[s] = line;
      }
      ++k;
    }
    // Storey label.
    const CSize size = dc->GetTextExtent(storey.Text3.IsEmpty() ? CString(L" ") : storey.Text3);
    dc->TextOut(cl.right + 4, c0.top + (m_nCellHeight - size.cy) / 2, storey.Text3);
  }
  // Riser links beside the riser name.
  if (r == 0 && m_editName.GetSafeHwnd() && m_pScheme->IsValidStrang(m_nCurStrang)) {
    CRect e;
    m_editName.GetWindowRect(&e);
    ScreenToClient(&e);
    const CRect left(e.left - 63, e.top, e.left - 3, e.bottom), right(e.right + 3, e.top, e.right + 63, e.bottom);
    dc->FillSolidRect(left, back);
    dc->FillSolidRect(right, back);
    const int count = m_pScheme->GetStrangCount();
    // A riser's Section describes the link to its right-hand neighbour. With riser 3 shown, the
    // left link is the section of riser 2 and the right one that of riser 3, the same choice as in
    // OnLButtonDown. The first and last riser pass null on their open side.
    DrawLinkRect(*dc, left, m_nCurStrang > 0 ? &m_pScheme->GetStrangData(m_nCurStrang - 1).Section : nullptr,
                 m_aLinkLine[0]);
    DrawLinkRect(*dc, right, m_nCurStrang < count - 1 ? &m_pScheme->GetStrangData(m_nCurStrang).Section : nullptr,
                 m_aLinkLine[1]);
  }
  dc->SelectObject(oldFont);
  ReleaseDC(dc);
}

// The segments exist only once DrawGroup has drawn the symbol. Their key has no riser, so they
// hold for the shown riser alone and any other is refused.
bool CDlgSchemeGenerator::GetSymbolSegments(const tSymbolPos& pos, tSgSegment& a, tSgSegment& b) const {
  auto it = m_segments.find({pos.StoreyInd, pos.Side, pos.Id});
  if (it == m_segments.end() || pos.StrangInd != m_nCurStrang) return false;
  a = it->second.first;
  b = it->second.second;
  return true;
}

bool CDlgSchemeGenerator::IsLastInGroup(const tSymbolPos& pos) const {
  auto it = m_lastInGroup.find({pos.StoreyInd, pos.Side, pos.Id});
  return it != m_lastInGroup.end() && pos.StrangInd == m_nCurStrang && it->second;
}

// A storey that has not been drawn gives a default segment, not an error.
tSgSegment CDlgSchemeGenerator::GetStoreyLine(int storey) const {
  auto it = m_storeyLines.find(storey);
  return it == m_storeyLines.end() ? tSgSegment() : it->second;
}

std::vector<int> CDlgSchemeGenerator::PipeXs(int row) const {
  auto it = m_pipeXs.find(row);
  return it == m_pipeXs.end() ? std::vector<int>() : it->second;
}

void CDlgSchemeGenerator::OnPaint() {
  // Its construction validates the window; without it Windows would keep sending WM_PAINT. DrawRow
  // paints through a device context of its own.
  CPaintDC paint(this);
  for (int r = 0; r < m_nVisibleRows; ++r) DrawRow(r);
}

// ---- hover and hit testing

bool CDlgSchemeGenerator::HitSegments(const CPoint& pt, tSymbolPos& pos, int& part, int& link, int& storey) {
  // On success just one target is filled in: pos with part, link, or storey. Symbol pipes are
  // tried before links and riser lines, so they win where lines overlap.
  pos = tSymbolPos();
  part = link = storey = -1;
  if (!m_pScheme->IsValidStrang(m_nCurStrang)) return false;
  for (int s = 0; s < m_pScheme->GetStoreyCount(); ++s) {
    const tStorey& st = m_pScheme->GetStorey(s);
    if (m_nCurStrang >= st.GetStrangCount()) continue;
    for (int side = 0; side < 2; ++side) {
      const tSymbolList& list = st.GetStrang(m_nCurStrang).Sides[side].Symbols;
      for (int i = 0; i < list.GetSize(); ++i) {
        auto it = m_segments.find({s, side, list[i].Id});
        if (it == m_segments.end()) continue;
        const int hit = it->second.first.Hit(pt) ? 0 : it->second.second.Hit(pt) ? 1 : -1;
        if (hit < 0) continue;
        pos.StoreyInd = s;
        pos.StrangInd = m_nCurStrang;
        pos.Side = side;
        pos.Id = list[i].Id;
        part = hit;
        return true;
      }
    }
  }
  for (int i = 0; i < 2; ++i)
    if (m_aLinkLine[i].Hit(pt)) {
      link = i;
      return true;
    }
  for (int s = 0; s < m_pScheme->GetStoreyCount(); ++s)
    if (GetStoreyLine(s).Hit(pt)) {
      storey = s;
      return true;
    }
  return false;
}

void CDlgSchemeGenerator::OnMouseMove(UINT nFlags, CPoint point) {
  CModelessDialog::OnMouseMove(nFlags, point);
  if (m_bRubberBand) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Restoring the saved picture removes the rectangle of the previous move before the next is
    // drawn.
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_dcBack, 0, 0, SRCCOPY);
    const CRect band = kdui::NormalizedRect(CRect(m_ptRubberStart, point));
    dc.DrawFocusRect(&band);
    return;
  }
  tSymbolPos pos;
  int part = -1, link = -1, storey = -1;
  HitSegments(point, pos, part, link, storey);
  CDC* dc = GetDC();
  if (!dc) return;
  const COLORREF net = GetMediumColour(GetNetMedium());
  tSgSegment a, b;
  if (pos.IsValid() && GetSymbolSegments(pos, a, b)) {
    tSgSegment oa, ob;
    // The formerly hovered symbol is put back to solid lines before the new segment is dotted.
    // This also covers moving from the run to the branch of the same symbol.
    if (m_posHot.IsValid() && GetSymbolSegments(m_posHot, oa, ob)) {
      DrawSegment(*dc, oa, m_crCurMedium, false);
      if (!ob.IsZero()) DrawSegment(*dc, ob, m_crCurMedium, false);
    }
    DrawSegment(*dc, part == 0 ? a : b, net, true);
    m_posHot = pos;
  } else if (link >= 0) {
    DrawSegment(*dc, m_aLinkLine[link], net, true);
    m_nHotLink = link;
  } else if (storey >= 0 && m_pScheme->IsValidStrang(m_nCurStrang)) {
    const std::vector<int> media = StrangMedia(m_pScheme->GetStrangData(m_nCurStrang));
    DrawSegment(*dc, GetStoreyLine(storey), media.empty() ? net : GetMediumColour(media.front()), true);
    m_nHotStorey = storey;
  }
  // This second chain restores what the mouse has left. It handles one kind of mark per move, in
  // the order symbol, link, riser line.
  if (!pos.IsValid() && m_posHot.IsValid()) {
    if (GetSymbolSegments(m_posHot, a, b)) {
      DrawSegment(*dc, a, m_crCurMedium, false);
      if (!b.IsZero()) DrawSegment(*dc, b, m_crCurMedium, false);
    }
    m_posHot = tSymbolPos();
  } else if (link < 0 && m_nHotLink >= 0) {
    DrawSegment(*dc, m_aLinkLine[m_nHotLink], m_crCurMedium, false);
    m_nHotLink = -1;
  } else if (storey < 0 && m_nHotStorey >= 0) {
    const int s = m_nHotStorey;
    m_nHotStorey = -1;
    if (m_pScheme->IsValidStrang(m_nCurStrang)) {
      const std::vector<int> media = StrangMedia(m_pScheme->GetStrangData(m_nCurStrang));
      DrawSegment(*dc, GetStoreyLine(s), media.empty() ? net : GetMediumColour(media.front()), false);
    }
    // The riser line runs from above the cell to below it, so the cell is repainted as well.
    if (CSgSymbolButton* cell = GetCellButton(s - m_nFirstStorey, m_nStrangColumn)) cell->Invalidate();
  }
  ReleaseDC(dc);
}

// Ends the selection rectangle: wipes it, frees the saved picture and adds the symbols it touched
// to the selection. Without a running rectangle only the base class acts.
void CDlgSchemeGenerator::OnLButtonUp(UINT nFlags, CPoint point) {
  CModelessDialog::OnLButtonUp(nFlags, point);
  if (!m_bRubberBand) return;
  {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_dcBack, 0, 0, SRCCOPY);
  }
  m_bmpBack.DeleteObject();
  m_dcBack.DeleteDC();
  m_bRubberBand = 0;
  ::ReleaseCapture();
  // Ctrl keeps the selection and adds to it. This stands before the test for an empty rectangle,
  // so a plain click on the grid's background deselects.
  if (!m_aSelection.empty() && !(nFlags & MK_CONTROL)) ClearSelection();
  const CRect band = kdui::NormalizedRect(CRect(m_ptRubberStart, point));
  if (band.IsRectEmpty() || !m_pScheme->IsValidStrang(m_nCurStrang)) return;
  // Leaves out the head row, which belongs to no storey.
  const int rows = std::min(m_nVisibleRows, m_pScheme->GetStoreyCount() - m_nFirstStorey);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < m_nColumns; ++c) {
      CRect cell = GetCellRect(r, c), common;
      if (!::IntersectRect(&common, &cell, &band)) continue;
      tSymbolPos pos;
      // Skips the riser column, for which GetCellPos returns false.
      if (!GetCellPos(m_aCellIds[size_t(r)][size_t(c)], pos)) continue;
      if (std::find(m_aSelection.begin(), m_aSelection.end(), pos) != m_aSelection.end()) continue;
      if (CellHasSymbol(pos)) m_aSelection.push_back(pos);
    }
  ColourSelection(true);
  SetFocus();
}

// ---- selection

bool CDlgSchemeGenerator::CellHasSymbol(const tSymbolPos& pos) const {
  // Storey, riser and side are checked before indexing, as a position may point to the head row or
  // to a riser this storey lacks.
  if (!m_pScheme->IsValidStorey(pos.StoreyInd)) return false;
  const tStorey& storey = m_pScheme->GetStorey(pos.StoreyInd);
  if (pos.StrangInd < 0 || pos.StrangInd >= storey.GetStrangCount() || pos.Side < 0 || pos.Side > 1) return false;
  return storey.GetStrang(pos.StrangInd).Sides[pos.Side].Symbols.FindIndex(pos.Id) >= 0;
}

// Colours the selected cells or gives them back their normal colour; the list itself is not
// changed. Positions on other risers, without a symbol or outside the grid are passed over.
void CDlgSchemeGenerator::ColourSelection(bool on) {
  for (const tSymbolPos& pos : m_aSelection) {
    if (pos.StrangInd != m_nCurStrang || !CellHasSymbol(pos)) continue;
    CSgSymbolButton* cell = GetSymbolButton(pos);
    if (!cell || !cell->GetSafeHwnd()) continue;
    const tSymbol& symbol = m_pScheme->GetStorey(pos.StoreyInd)
                                .GetStrang(pos.StrangInd)
                                .Sides[pos.Side]
                                .Symbols[m_pScheme->GetStorey(pos.StoreyInd)
                                             .GetStrang(pos.StrangInd)
                                             .Sides[pos.Side]
                                             .Symbols.FindIndex(pos.Id)];
    if (on) {
      tSgSegment a, b;
      // A radiator whose first segment has no length keeps its yellow warning even when selected.
      const bool unlinked = symbol.Is(SymRadiator) && GetSymbolSegments(pos, a, b) && a.x1 == a.x2 && a.y1 == a.y2;
      cell->SetColor(unlinked ? RGB(255, 255, 0) : m_crSelection);
    } else {
      cell->SetColor(symbol.ConsumUnitId > 0 ? GetUsageUnitColour(symbol.ConsumUnitId) : CLR_INVALID);
    }
    cell->Invalidate();
  }
}

void CDlgSchemeGenerator::ClearSelection() {
  // Must come before the list is emptied, since it walks the list to find the cells to restore.
  ColourSelection(false);
  m_aSelection.clear();
}

// ---- messages of the drag and the section dialogs

LRESULT CDlgSchemeGenerator::OnDropQuery(WPARAM, LPARAM) {
  if (!IsRowBuilt(0)) return 0;
  // The answer depends on where the cursor is now; the message's parameters are not used.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  const int S = m_pScheme->GetStoreyCount();
  const CRect first = GetCellRect(0, 0), last = GetCellRect(0, m_nColumns - 1);
  const CRect top = GetCellRect(std::min(m_nVisibleRows - 1, S), 0);
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  CRect g;
  grid->GetWindowRect(&g);
  ScreenToClient(&g);
  return pt.x >= first.left && pt.x < last.right && pt.y >= top.bottom && pt.y < g.bottom;
}

// Accepts a radiator of the host only over a symbol cell, only if it is not yet built, and only in
// the storey it belongs to.
LRESULT CDlgSchemeGenerator::OnHostDropCheck(WPARAM wParam, LPARAM lParam) {
  auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating));
  if (!heating) return 0;
  void* element = reinterpret_cast<void*>(lParam);
  if (heating->isElementBuilt(element)) return 0;
  tSymbolPos pos;
  int storey = -1;
  return GetCellPos(int(HIWORD(wParam)), pos) && element && heating->getElementStoreyIndex(element, &storey) &&
         storey == pos.StoreyInd;
}

LRESULT CDlgSchemeGenerator::OnHighlightSection(WPARAM, LPARAM) {
  tSgSegment a, b;
  if (GetSymbolSegments(g_sectionPos, a, b))
    if (CDC* dc = GetDC()) {
      // A non-zero run selects the horizontal segment, zero the branch, matching what
      // OnLButtonDown hands to SetCurrentSection.
      DrawSegment(*dc, g_sectionRun ? a : b, GetMediumColour(GetNetMedium()), true);
      ReleaseDC(dc);
    }
  return 1;
}

LRESULT CDlgSchemeGenerator::OnEndHighlight(WPARAM, LPARAM) {
  // Redrawing the whole row turns the dotted line solid again. For a storey outside the visible
  // rows DrawRow returns at once.
  DrawRow(g_sectionPos.StoreyInd - m_nFirstStorey);
  return 1;
}
