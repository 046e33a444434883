// Placing symbols: clicks on cells and riser buttons, drops of palette
// symbols, grid symbols, riser cells and the host's radiators, the selection
// moved as a group, and clicks on the grid picture.
#include <afx/ui/mouse.h>

#include <algorithm>
#include <cwctype>

#include "DlgSchemeGenerator.h"
#include "DlgSgComponents.h"
#include "DlgSgSection.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "afx/exception.h"
#include "corebase/DataTree.h"

using namespace SG;

namespace {

// A copied symbol still carries the Pin and Hdl2d of its source. Both are cleared so that two
// symbols do not stand for one element of the heating project; otherwise dragging the copy off the
// grid would call setElementBuilt for the original's element.
void Unlink(tSymbol& s) {
  s.Pin = 0;
  s.Hdl2d.Empty();
}

// The high bit of GetKeyState is set while the key is down. The low bit is the toggle state and is
// masked off.
bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// True means that the side is full and the user has already been told, so callers simply return.
// The test looks at the present count, so false promises room for one more symbol.
bool CDlgSchemeGenerator::CopyLimitReached(const tStrangSide& side) {
  if (side.GetSymbolCount() < kSgMaxSideSymbols) return false;
  CString text;
  text.Format(kdui::Tr(L"Eine Geschossseite kann höchstens %d Symbole aufnehmen.").GetString(), kSgMaxSideSymbols);
  MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
  return true;
}

BOOL CDlgSchemeGenerator::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Cell and riser buttons get their ids at run time and have no message map entries, so their
  // clicks are picked out here. A non-null pHandlerInfo only asks whether a handler exists and
  // must not trigger the click.
  if (nCode == CN_COMMAND && !pHandlerInfo && nID >= 6000) {
    const int strang = FindStrangButton(int(nID));
    if (strang >= 0) {
      SelectStrang(strang);
      return TRUE;
    }
    int row = -1, column = -1;
    if (FindCell(int(nID), row, column)) {
      const bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT);
      // Clicks with Ctrl or Shift only change the selection, so they leave m_nLastCommandId at the
      // last plain click.
      if (ctrl || shift) {
        CellClick(int(nID));
        return TRUE;
      }
      // Stored before CellClick, so that it already names this cell while ShowSymbolMenu runs.
      m_nLastCommandId = nID;
      CellClick(int(nID));
      return TRUE;
    }
  }
  return CModelessDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Ctrl toggles one cell in the selection, Shift extends it, and a plain click drops it and opens
// the cell's menu. Ctrl is tested first and wins when both keys are down.
void CDlgSchemeGenerator::CellClick(int id) {
  int row = -1, column = -1;
  FindCell(id, row, column);
  tSymbolPos pos;
  // False for the riser column, where GetCellPos yields Id -1. Such a cell cannot be selected, but
  // a plain click still opens its menu.
  const bool symbolCell = GetCellPos(id, pos);
  CSgSymbolButton* cell = GetCellButton(row, column);
  if (Held(VK_CONTROL)) {
    if (!symbolCell) return;
    auto it = std::find(m_aSelection.begin(), m_aSelection.end(), pos);
    if (it == m_aSelection.end()) {
      m_aSelection.push_back(pos);
      if (cell) cell->SetColor(m_crSelection);
    } else {
      m_aSelection.erase(it);
      if (cell) cell->SetColor(CLR_INVALID);
    }
    if (cell) cell->Invalidate();
    return;
  }
  if (Held(VK_SHIFT)) {
    if (!symbolCell) return;
    if (m_aSelection.empty()) {
      m_aSelection.push_back(pos);
    } else {
      // The first selected position is the anchor, and the range is filled only within its storey,
      // riser and side. With the anchor at Id 4, a Shift click on Id 1 adds 1, 2 and 3 and skips
      // the 4 already listed. The anchor stays in front, so the next Shift click again counts from
      // 4.
      const tSymbolPos f = m_aSelection.front();
      if (static_cast<const tSidePos&>(f) == static_cast<const tSidePos&>(pos) && f.Id != pos.Id)
        for (int i = std::min(f.Id, pos.Id); i <= std::max(f.Id, pos.Id); ++i) {
          tSymbolPos p = pos;
          p.Id = i;
          if (std::find(m_aSelection.begin(), m_aSelection.end(), p) == m_aSelection.end()) m_aSelection.push_back(p);
        }
    }
    ColourSelection(true);
    return;
  }
  if (!m_aSelection.empty()) ClearSelection();
  if (cell) ShowSymbolMenu(row, column);
}

// ---- drops

LRESULT CDlgSchemeGenerator::OnDropStrangCell(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the control id of the dragged cell, the high word that of the
  // target; a non-zero lParam asks for a copy. The edit works on the whole content of the shown
  // riser in one storey.
  int ra = -1, ca = -1, rb = -1, cb = -1;
  const bool fromCell = FindCell(int(LOWORD(wParam)), ra, ca);
  const bool toCell = FindCell(int(HIWORD(wParam)), rb, cb);
  // Rows become storeys by adding the first visible storey: row 1 with m_nFirstStorey 2 is storey
  // 3. A target that is no cell leaves b at -1.
  const int a = fromCell ? m_nFirstStorey + ra : -1;
  const int b = toCell ? m_nFirstStorey + rb : -1;
  const int r = m_nCurStrang;
  if (a < 0 || !m_pScheme->IsValidStorey(a) || !m_pScheme->IsValidStrang(r)) return 1;
  const bool copy = lParam != 0;
  if (b == a) return 1;
  BeginEdit();
  if (b >= 0) {
    // The head row above the top storey is a valid target. With 4 storeys it gives b = 4, and
    // appending a storey at index 4 makes that index exist before CopyStoreyStrang uses it.
    if (b >= m_pScheme->GetStoreyCount()) {
      if (m_pScheme->GetStoreyCount() >= kSgMaxStoreys) {
        CString text;
        text.Format(kdui::Tr(L"Ein Schema kann höchstens %d Geschosse aufnehmen.").GetString(), kSgMaxStoreys);
        MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 1;
      }
      m_pScheme->InsertStorey(m_pScheme->GetStoreyCount());
      UpdateVScrollBar();
    }
    // The copy has to come first, because clearing storey a would leave nothing to take over.
    m_pScheme->CopyStoreyStrang(a, b, r);
    if (!copy) m_pScheme->ClearStrangEntry(a, r);
  } else if (!copy) {
    // Dragged off the grid: a move takes the content away; a copy leaves it.
    m_pScheme->ClearStrangEntry(a, r);
  } else {
    return 1;
  }
  MarkModified();
  ClearSelection();
  kdui::NotifyHost(*m_pScheme);
  RefreshGrid();
  return 1;
}

// A symbol dropped on a cell: moved or copied from another cell, or new from the tool bar; the
// component dialog of a dropped radiator or gas meter opens.
LRESULT CDlgSchemeGenerator::OnDropSymbol(WPARAM wParam, LPARAM lParam) {
  try {
    bool copy = lParam != 0;
    const int sourceId = int(LOWORD(wParam)), targetId = int(HIWORD(wParam));
    tSymbolPos s, t;
    int rs = -1, cs = -1;
    // The source id decides the case: an id found among the cells is a symbol already placed, any
    // other is taken as a palette button.
    const bool fromGrid = FindCell(sourceId, rs, cs);
    const bool toCell = GetCellPos(targetId, t);
    int rt = -1, ct = -1;
    const bool targetIsCell = FindCell(targetId, rt, ct);
    const int headerStrang = FindStrangButton(targetId);
    // Tested with FindCell rather than GetCellPos, so the riser cell of the head row is refused
    // too and does not reach the branch that removes the symbol.
    if (targetIsCell && m_nFirstStorey + rt >= m_pScheme->GetStoreyCount()) {
      MessageBox(kdui::Tr(L"Über dem obersten Geschoss können keine Symbole abgelegt werden."), nullptr,
                 MB_OK | MB_ICONEXCLAMATION);
      return 1;
    }
    BeginEdit();
    if (fromGrid) {
      GetCellPos(sourceId, s);
      // Dragging one symbol of the selection moves the whole group. MoveSelection does its own
      // refresh, so nothing below runs.
      if (std::find(m_aSelection.begin(), m_aSelection.end(), s) != m_aSelection.end())
        return MoveSelection(wParam, copy);
      tStrangSide* from = SideAt(s, false);
      const int si = from ? from->Symbols.FindIndex(s.Id) : -1;
      if (si < 0) return 1;
      // Taken by value, since the insertions and removals below change the list it comes from.
      tSymbol S = from->Symbols[si];
      // A Pin ties the symbol to one element of the host, so copying a linked symbol becomes a
      // move.
      if (copy && S.Pin != 0) copy = false;
      if (toCell) {
        // A radiator may change riser or side but not its storey.
        if (!S.IsValid() || (t.StoreyInd != s.StoreyInd && S.Is(SymRadiator))) return 1;
        tStrangSide* to = SideAt(t, true);
        const int ti = to->Symbols.FindIndex(t.Id);
        tSymbol* placed = nullptr;
        if (ti < 0 || !to->Symbols[ti].IsValid()) {
          // Only a missing entry makes the side grow; an invalid one at this Id is reused and
          // needs no room.
          if (copy && ti < 0 && CopyLimitReached(*to)) return 1;
          placed = &to->Symbols.GetById(t.Id);
          placed->AssignKeepId(S);
        } else if (!copy && static_cast<const tSidePos&>(s) == static_cast<const tSidePos&>(t) &&
                   std::abs(s.Id - t.Id) == 1) {
          // Moving onto a direct neighbour on the same side swaps the two contents while both
          // entries keep their Ids. Inserting would just push the neighbour aside.
          tSymbol other = to->Symbols[ti];
          to->Symbols[ti].AssignKeepId(S);
          from->Symbols[from->Symbols.FindIndex(s.Id)].AssignKeepId(other);
          MarkModified();
          ClearSelection();
          UpdateHScrollBar();
          RefreshGrid();
          return 1;
        } else {
          if (copy && CopyLimitReached(*to)) return 1;
          placed = &to->Symbols.InsertAt(t.Id);
          placed->AssignKeepId(S);
          // InsertAt moves the occupant and those behind it up by one. Moving Id 5 to an occupied
          // Id 2 leaves the source at 6, so Remove must be given 6; a move from 2 to 5 leaves the
          // source at 2.
          if (static_cast<const tSidePos&>(s) == static_cast<const tSidePos&>(t) && t.Id < s.Id) ++s.Id;
        }
        // Has to happen before the source is removed, because placed points into a list that
        // Remove may shift.
        if (s.Side != t.Side) placed->SetConnMode(OppositeConnMode(placed->ConnMode));
        if (copy) {
          Unlink(*placed);
        } else if (tStrangSide* src = SideAt(s, false)) {
          src->Symbols.Remove(s.Id, false);
        }
      } else if (headerStrang >= 0) {
        tSidePos dest = s;
        dest.StrangInd = headerStrang;
        tStrangSide* to = SideAt(dest, true);
        if (!S.IsValid() || !to) return 1;
        if (copy && CopyLimitReached(*to)) return 1;
        tSymbol placedCopy = S;
        // One past the last Id: a side ending with Id 3 gets 4, an empty one 0. This relies on the
        // entries being in order of Id.
        placedCopy.Id = to->Symbols.GetSize() ? to->Symbols[to->Symbols.GetSize() - 1].Id + 1 : 0;
        placedCopy.SetConnMode(1);
        if (copy) Unlink(placedCopy);
        to->Symbols.Append(placedCopy);
        if (!copy) {
          if (tStrangSide* src = SideAt(s, false)) src->Symbols.Remove(s.Id, false);
          // The cast gives null when the host module of this net is not the heating one; the
          // symbol then moves without the host being told.
          auto* heating =
              dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(m_pScheme->GetNetType()));
          if (S.Pin > 0 && headerStrang != s.StrangInd && heating) {
            if (S.Is(SymRadiator)) heating->setElementRiserLink(S.Pin, headerStrang);
            if (S.Is(SymFHManifold)) heating->setElementRiser(S.Pin, headerStrang);
            if (S.Is(SymRadiator)) kdui::RadiatorWarning(this, *m_pScheme, s.StrangInd, headerStrang);
          }
        }
      } else {
        // Dropped outside the grid: the symbol goes.
        if (S.Is(SymRadiator) && S.Pin > 0)
          if (auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating)))
            heating->setElementBuilt(S.Pin, 0);
        from->Symbols.Remove(s.Id, true);
        if (CSgSymbolButton* cell = GetCellButton(rs, cs)) cell->WaitForModalDialog(0, 100);
      }
    } else if (m_pSymbolsDlg && m_pSymbolsDlg->GetSafeHwnd()) {
      const int index = sourceId - CDlgSgSymbols::kFirstButtonId;
      CSgSymbolButton* button = m_pSymbolsDlg->GetButton(index);
      CNode* node = button ? button->GetNode() : nullptr;
      if (!node || !toCell) return 1;
      const CString block = Symbols::GetSymbolValue(node, L"BlockName");
      // An empty name must stop here also because the last character of block is read further
      // down.
      if (block.IsEmpty()) {
        MessageBox(kdui::Tr(L"Das Symbol der Palette hat keinen Blocknamen."), nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 1;
      }
      tStrangSide* to = SideAt(t, true);
      if (!to) return 1;
      if (CopyLimitReached(*to)) return 1;
      // FindIndex is asked first, since GetById supplies an entry even where there is none. An
      // occupied place gets a new entry in front of it, a free or invalid one is filled directly.
      tSymbol* placed = to->Symbols.FindIndex(t.Id) >= 0 && to->Symbols.GetById(t.Id).IsValid()
                            ? &to->Symbols.InsertAt(t.Id)
                            : &to->Symbols.GetById(t.Id);
      placed->SetBlockName(block);
      placed->Props.reset();
      // A palette symbol's connection variant: its own value, else the digit
      // that a tee's or radiator's block name ends with.
      if (const CLeaf* mode = node->FindLeaf(L"ConnMode"))
        placed->ConnMode = mode->GetIntLeafValue(-1);
      else if ((placed->Is(SymTee) || placed->Is(SymRadiator)) && std::iswdigit(block[block.GetLength() - 1]))
        placed->ConnMode = block[block.GetLength() - 1] - L'0';
      int placedId = t.Id;
      // A second "last consumer" of a side without a tee gets one.
      const int mode = placed->ConnMode;
      if (((mode == 0 && t.Side == 0) || (mode == 2 && t.Side == 1)) && to->Symbols.CountOfType(SymTee) == 0 &&
          to->Symbols.CountWithConnMode(mode) > 1) {
        // The tee goes to Id 0. If that Id was taken, the insertion moves the new symbol as well,
        // for instance from 1 to 2, and placedId has to follow.
        const bool hadZero = to->Symbols.FindIndex(0) >= 0;
        // From here on placed may point to the wrong entry, so the symbol is fetched again by
        // placedId below.
        tSymbol& tee = to->Symbols.InsertAt(0);
        tee.SetBlockName(L"TPeace");
        tee.SetConnMode(t.Side == 0 ? 3 : 5);
        if (hadZero) ++placedId;
      }
      tSymbolPos at = t;
      at.Id = placedId;
      // False means that the user cancelled the component dialog, so the symbol just placed is
      // taken out again.
      if (!ApplyPaletteSymbol(to->Symbols.GetById(placedId), at)) to->Symbols.Remove(placedId, false);
      if (ct == 0) SetTimer(kSgTimerScrollLeft, 500);
      if (ct == m_nColumns - 1) SetTimer(kSgTimerScrollRight, 500);
    } else {
      return 1;
    }
    MarkModified();
    ClearSelection();
    UpdateHScrollBar();
    RefreshGrid();
  } catch (CException* e) {
    e->Delete();
    kdui::LogFailure("OnDropSymbol", L"SchemeGenerator\\DlgSchemeGenerator");
  }
  return 1;
}

// Gives a new palette symbol the data of its type, asking the user where a dialog exists. False is
// returned only when such a dialog is cancelled; the caller then removes the symbol.
bool CDlgSchemeGenerator::ApplyPaletteSymbol(tSymbol& placed, const tSymbolPos& t) {
  switch (placed.Type) {
    case SymRadiator: {
      // The radiator's data for the riser's temperatures; the heating project gets its element.
      CDlgRadiatorOr dlg(this);
      // ModuleRadiator is the exchange buffer with the dialog: filled here from the symbol's own
      // data, if there is any, and read back after OK.
      if (const tRadiatorData* own = placed.GetData<tRadiatorData>()) CDlgRadiatorOr::ModuleRadiator() = *own;
      const tStrangData& riser = m_pScheme->GetStrangData(t.StrangInd);
      dlg.m_supply = riser.VLTemp;
      dlg.m_return = riser.RLTemp;
      if (dlg.DoModal() != IDOK) return false;
      const tRadiatorData& r = CDlgRadiatorOr::ModuleRadiator();
      *placed.GetData<tRadiatorData>(true) = r;
      if (auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating))) {
        const int id =
            heating->createDefaultRadiator(t.StoreyInd, t.StrangInd, r.Int8, r.Int9, r.Int10, r.Int4, r.Dbl12);
        if (id > 0) {
          // The Pin is set only for a positive id. Without a heating module or a created element
          // the symbol keeps its data but stays unlinked.
          placed.Pin = id;
          heating->setElementBuilt(id, 1);
        }
      }
      break;
    }
    case SymFHManifold: {
      auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating));
      CArray<CNode*, CNode*> nodes;
      if (heating) heating->getRiserManifoldNodes(t.StrangInd, nodes);
      // Only a single manifold on the riser is a clear match. With none, several or no heating
      // module the symbol starts with default data.
      if (nodes.GetSize() == 1) {
        CKdUiModule::GetImplPtr()->SetManifoldDataFromNode(placed, nodes[0]);
      } else {
        InitManifoldData(placed);
      }
      // The nodes belong to this function in both cases, so nothing may hold on to them after the
      // loop.
      for (int i = 0; i < nodes.GetSize(); ++i) delete nodes[i];
      break;
    }
    case SymHotWaterTank: placed.GetData<tHotWaterTankData>(true); break;
    case SymSewerBV: {
      const int values[4] = {8, 0, 1, 10};
      std::copy(values, values + 4, placed.Section0.Sewerage);
      break;
    }
    case SymGasMeter:
    case SymMultiGasMeter:
      if (placed.BlockName.Find(L"GasMeter") >= 0) {
        CDlgSgGasMeterOptions dlg(*placed.GetData<tGasMeterData>(true), placed.Is(SymMultiGasMeter), this);
        if (dlg.DoModal() != IDOK) return false;
      } else if (placed.BlockName == L"X_GZZ_AEHDRGGS") {
        tGasMeterData* d = placed.GetData<tGasMeterData>(true);
        d->Values[0] = 1;
        d->Values[1] = 1;
        d->Values[2] = 0;
        d->Values[3] = 0;
      }
      break;
    case SymHouseConnection:
    case SymWaterHeater:
    case SymHeatGenerator:
      if (m_pScheme->IsTessaplanSmart() && !(placed.Is(SymHeatGenerator) && m_pScheme->GetNetType() == NetGas)) {
        // The pipe position is switched for all risers of the storey, not just for the one that
        // received the symbol.
        tStorey& storey = m_pScheme->GetStorey(t.StoreyInd);
        for (int i = 0; i < storey.GetStrangCount(); ++i) storey.GetStrang(i).SetPipesPos(1);
      }
      break;
    default: break;
  }
  return true;
}

LRESULT CDlgSchemeGenerator::MoveSelection(WPARAM wParam, bool copy) {
  if (m_pScheme->GetNetType() == NetHeating) copy = false;
  const int targetId = int(HIWORD(wParam));
  std::vector<tSymbolPos> selection = m_aSelection;
  // The selection is in the order of clicking; sorting by Id makes the symbols arrive in the order
  // they had along the pipe.
  std::stable_sort(selection.begin(), selection.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
  tSymbolPos t;
  const bool toCell = GetCellPos(targetId, t);
  const int headerStrang = FindStrangButton(targetId);
  auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(m_pScheme->GetNetType()));
  // The contents are saved before any list changes, as the positions stop being valid once symbols
  // are removed or inserted.
  std::vector<tSymbol> copies;
  for (const tSymbolPos& p : selection)
    if (tSymbol* s = m_pScheme->GetSymbolPtr(p)) copies.push_back(*s);
  if (toCell) {
    if (selection.empty() || (m_pScheme->GetNetType() == NetHeating && t.StoreyInd != selection.front().StoreyInd))
      return 1;
    tStrangSide* to = SideAt(t, true);
    if (copy && to->GetSymbolCount() + int(copies.size()) > kSgMaxSideSymbols && CopyLimitReached(*to)) return 1;
    // Going backwards removes the higher Ids first, so a removal cannot shift an Id that is still
    // to be removed.
    if (!copy)
      for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        if (tStrangSide* side = SideAt(*it, false)) side->Symbols.Remove(it->Id, false);
    std::vector<tSymbolPos> placed;
    // All places are opened before the first is filled. Three symbols dropped on an occupied Id 2
    // take 2, 3 and 4, and the former occupant ends at 5.
    for (size_t i = 0; i < copies.size(); ++i) to->Symbols.InsertAt(t.Id + int(i));
    for (size_t i = 0; i < copies.size(); ++i) {
      tSymbol& target = to->Symbols.GetById(t.Id + int(i));
      target.AssignKeepId(copies[i]);
      if (selection[i].Side != t.Side) target.SetConnMode(OppositeConnMode(target.ConnMode));
      if (copy)
        Unlink(target);
      else if (target.Is(SymRadiator) && target.Pin > 0 && selection[i].StrangInd != t.StrangInd && heating)
        heating->setElementRiserLink(target.Pin, t.StrangInd);
      tSymbolPos p = t;
      p.Id = t.Id + int(i);
      placed.push_back(p);
    }
    // The selection follows the symbols to their new places, so RefreshGrid marks them again.
    m_aSelection = placed;
  } else if (headerStrang >= 0) {
    for (size_t i = 0; i < copies.size(); ++i) {
      // On a riser button each symbol keeps its storey and side; only the riser changes.
      tSidePos dest = selection[i];
      dest.StrangInd = headerStrang;
      tStrangSide* to = SideAt(dest, true);
      if (!to || !copies[i].IsValid()) continue;
      if (copy && CopyLimitReached(*to)) break;
      tSymbol c = copies[i];
      c.Id = to->Symbols.GetSize() ? to->Symbols[to->Symbols.GetSize() - 1].Id + 1 : 0;
      if (copy)
        Unlink(c);
      else if (c.Is(SymRadiator) && c.Pin > 0 && heating)
        heating->setElementRiserLink(c.Pin, headerStrang);
      to->Symbols.Append(c);
    }
    if (!copy)
      for (auto it = selection.rbegin(); it != selection.rend(); ++it)
        if (tStrangSide* side = SideAt(*it, false)) side->Symbols.Remove(it->Id, false);
    ClearSelection();
  } else {
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
      tStrangSide* side = SideAt(*it, false);
      if (!side) continue;
      // The host is told before the removal, because s points into the list. Once released, a
      // radiator passes the isElementBuilt test and can be dropped again.
      if (tSymbol* s = m_pScheme->GetSymbolPtr(*it); s && s->Is(SymRadiator) && s->Pin > 0 && heating)
        heating->setElementBuilt(s->Pin, 0);
      side->Symbols.Remove(it->Id, true);
    }
    ClearSelection();
  }
  MarkModified();
  UpdateHScrollBar();
  RefreshGrid();
  return 1;
}

// Places a radiator dragged in from the host: lParam is its element, the high word of wParam the
// target cell. 0 refuses the drop when there is no heating module or the element is already built
// or on a manifold.
LRESULT CDlgSchemeGenerator::OnDropRadiator(WPARAM wParam, LPARAM lParam) {
  auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating));
  void* element = reinterpret_cast<void*>(lParam);
  if (!heating) return 0;
  if (heating->isElementBuilt(element)) {
    MessageBox(kdui::Tr(L"Dieser Heizkörper ist schon angebunden."), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (heating->isElementOnManifold(element)) {
    MessageBox(kdui::Tr(L"Dieser Heizkörper ist mit einem Verteiler verbunden."), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  tSymbolPos t;
  BeginEdit();
  if (GetCellPos(int(HIWORD(wParam)), t))
    if (tStrangSide* to = SideAt(t, true)) {
      // An occupied place is opened by an insertion, so GetById below finds an entry free to fill.
      if (to->Symbols.FindIndex(t.Id) >= 0 && to->Symbols.GetById(t.Id).IsValid()) to->Symbols.InsertAt(t.Id);
      if (CNode* tree = heating->getRadiatorNode(element)) {
        tSymbol& symbol = to->Symbols.GetById(t.Id);
        symbol.SetBlockName(L"Radiator");
        symbol.SetConnMode(1);
        // Must run before setElementBuilt, which uses the Pin that the radiator's node data brings
        // in.
        CKdUiModule::GetImplPtr()->SetRadiatorDataFromNode(symbol, tree);
        heating->setElementBuilt(symbol.Pin, 1);
        MarkModified();
        delete tree;
      }
    }
  ClearSelection();
  UpdateHScrollBar();
  RefreshGrid();
  return 1;
}

void CDlgSchemeGenerator::OnLButtonDown(UINT nFlags, CPoint point) {
  CModelessDialog::OnLButtonDown(nFlags, point);
  tSymbolPos pos;
  int part = -1, link = -1, storey = -1;
  if (HitSegments(point, pos, part, link, storey)) {
    // The pipe run clicked: a symbol's run (segment A) or branch (B), a link to a neighbour riser,
    // or the riser line of a storey.
    CDlgSgSection dlg(m_pScheme, this);
    if (pos.IsValid()) {
      // The numbering turns round here: HitSegments reports the run as part 0, while the section
      // dialog's run flag is 1 for it. It is set before DoModal, since OnHighlightSection reads
      // it.
      SetCurrentSection(pos, part == 0 ? 1 : 0);
    } else if (link >= 0) {
      dlg.m_nStrang = link == 0 ? m_nCurStrang - 1 : m_nCurStrang;
      if (!m_pScheme->IsValidStrang(dlg.m_nStrang)) return;
    } else {
      dlg.m_nStorey = storey;
      dlg.m_nStrang = m_nCurStrang;
    }
    if (dlg.DoModal() == IDOK || dlg.m_changed) {
      // The hover marks are dropped because the refresh draws the lines anew and may change their
      // positions.
      m_posHot = tSymbolPos();
      m_nHotLink = -1;
      m_nHotStorey = -1;
      MarkModified();
      RefreshGrid();
    }
    return;
  }
  CWnd* grid = GetDlgItem(IDC_SG_GRID);
  if (m_bRubberBand || !grid) return;
  CRect g;
  grid->GetWindowRect(&g);
  ScreenToClient(&g);
  if (!g.PtInRect(point)) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  m_dcBack.CreateCompatibleDC(&dc);
  m_bmpBack.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
  m_dcBack.SelectObject(&m_bmpBack);
  // This picture of the client area is what OnMouseMove and OnLButtonUp copy back to wipe the
  // selection rectangle, so it has to be taken before the first one is drawn.
  m_dcBack.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
  m_ptRubberStart = point;
  m_bRubberBand = 1;
  // With the capture the button release arrives even outside the window; without it the rectangle
  // would stay active.
  SetCapture();
}
