// The editor's menus: risers (their buttons), storeys (the riser cell of a
// row) and symbols, with the edits they carry out.
#include <algorithm>
#include <cmath>

#include "DlgSchemeGenerator.h"
#include "DlgSgComponents.h"
#include "DlgSgCopy.h"
#include "DlgSgOptions.h"
#include "DlgSgSection.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "corebase/InputBox.h"
#include "corebase/Translation.h"

using namespace SG;

namespace {

// Suffix for a loop entry's caption. A negative mode means the symbol has no setting of its own
// and gives an empty text; 1 gives " (aktiviert)" and 0 gives " (deaktiviert)".
CString StateText(int mode) {
  if (mode < 0) return CString();
  CString s;
  s.Format(L" (%s)", kdui::Tr(mode == 1 ? L"aktiviert" : L"deaktiviert").GetString());
  return s;
}

// Bit test of a symbol's media flags against one pipe kind: kinds 24 match both pipe 8 and pipe
// 16. The equality only matters when both are 0, where the bit test alone would say no.
bool KindsMatch(int kinds, int pipe) { return kinds == pipe || (kinds & pipe) != 0; }

// The loop mode toggled between its effective states; -1 where the new
// state is the scheme's default.
int ToggleLoopMode(int mode, bool defaultOn) {
  // With the default on, -1 goes to 0 and 0 back to -1; with it off, -1 goes to 1 and 1 back to
  // -1. An explicit value that equals the default flips too: 1 with the default on becomes 0. Each
  // step therefore changes the effective state, and -1 is stored where possible so that the symbol
  // keeps following the scheme's setting.
  if (mode == -1) return defaultOn ? 0 : 1;
  if (mode == 1) return defaultOn ? 0 : -1;
  if (mode == 0) return defaultOn ? -1 : 1;
  return -1;
}

}  // namespace

// Resolves a position to one side of a riser within a storey, or nullptr where the storey, riser
// or side (0 or 1) is out of range. The pointer leads into the scheme's own data, so callers look
// it up again after anything that may have changed the scheme.
tStrangSide* CDlgSchemeGenerator::SideAt(const tSidePos& pos, bool create) {
  if (!m_pScheme->IsValidStorey(pos.StoreyInd) || !m_pScheme->IsValidStrang(pos.StrangInd) || pos.Side < 0 ||
      pos.Side > 1)
    return nullptr;
  tStorey& storey = m_pScheme->GetStorey(pos.StoreyInd);
  // A storey's riser list may be shorter than the scheme's. Without `create` such a riser counts
  // as absent; with it the list grows to the scheme's full count, so the index is valid
  // afterwards.
  if (pos.StrangInd >= storey.GetStrangCount()) {
    if (!create) return nullptr;
    storey.SetStrangCount(m_pScheme->GetStrangCount());
  }
  return &storey.GetStrang(pos.StrangInd).Sides[pos.Side];
}

// Sends the click to one of three menus by the control's id: riser buttons first, then grid cells.
// A missing window becomes id 0, and an id that is neither button nor cell shows nothing.
void CDlgSchemeGenerator::OnContextMenu(CWnd* pWnd, CPoint) {
  const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  const int strang = FindStrangButton(id);
  if (strang >= 0) {
    ShowStrangMenu(strang);
    return;
  }
  int row = -1, column = -1;
  if (!FindCell(id, row, column)) return;
  // Rows above the last storey get the storey menu in every column, as inserting a storey is all
  // they can offer.
  if (column == m_nStrangColumn || m_nFirstStorey + row >= m_pScheme->GetStoreyCount())
    ShowStoreyMenu(row);
  else if (GetCellButton(row, column))
    ShowSymbolMenu(row, column);
}

// Tells both menus whether to offer the removal of a riser. Outside heating any valid riser may
// go; in heating it must have no manifold nodes in the host project and no symbol tied to a host
// element by its Pin.
bool CDlgSchemeGenerator::CanRemoveStrang(int strang) {
  if (!m_pScheme->IsValidStrang(strang)) return false;
  if (m_pScheme->GetNetType() != NetHeating) return true;
  // Without a heating host the cast yields null and only the Pin test below decides.
  if (auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating))) {
    CArray<CNode*, CNode*> nodes;
    const int count = heating->getRiserManifoldNodes(strang, nodes);
    // The nodes handed back belong to this method, so they are deleted before the count can end
    // it; only the count is of interest.
    for (int i = 0; i < nodes.GetSize(); ++i) delete nodes[i];
    if (count > 0) return false;
  }
  for (int s = 0; s < m_pScheme->GetStoreyCount(); ++s) {
    const tStorey& storey = m_pScheme->GetStorey(s);
    // This storey's list ends before the riser, so it holds no symbols for it.
    if (strang >= storey.GetStrangCount()) continue;
    for (const tStrangSide& side : storey.GetStrang(strang).Sides)
      for (int i = 0; i < side.Symbols.GetSize(); ++i)
        if (side.Symbols[i].Pin != 0) return false;
  }
  return true;
}

// Makes a riser the current one and moves the pressed state from the old button to the new. The
// index is stored before the scroll reset, and both button accesses are bounds-checked because
// there may be fewer buttons than risers.
void CDlgSchemeGenerator::SelectStrang(int strang) {
  if (!m_pScheme->IsValidStrang(strang)) return;
  if (m_nCurStrang >= 0 && m_nCurStrang < int(m_aStrangButtons.size()))
    m_aStrangButtons[size_t(m_nCurStrang)]->SetSwitchStatus(FALSE);
  m_nCurStrang = strang;
  if (strang < int(m_aStrangButtons.size())) m_aStrangButtons[size_t(strang)]->SetSwitchStatus(TRUE);
  ResetHScroll();
}

// Serves both "new riser" buttons, told apart by the command id. The new riser becomes the current
// one and takes over settings from the riser that was current before.
void CDlgSchemeGenerator::OnNewStrang() {
  const UINT id = GetLastCommandId();
  const int before = m_nCurStrang;
  BeginEdit();
  if (id == IDC_SG_NEWSTRANG_LEFT) {
    m_pScheme->InsertStrang(0);
    m_nCurStrang = 0;
  } else if (id == IDC_SG_NEWSTRANG_RIGHT) {
    m_pScheme->InsertStrang(m_pScheme->GetStrangCount());
    m_nCurStrang = m_pScheme->GetStrangCount() - 1;
  } else {
    return;
  }
  // The riser shown before moved one index up when the new one went left.
  const int previous = id == IDC_SG_NEWSTRANG_LEFT && before >= 0 ? before + 1 : before;
  // A new sanitary riser starts with the same pipes as the one shown before. With riser 2 current,
  // inserting on the left makes the new riser 0 and the old one 3, so the value is read from 3.
  // With no earlier riser the index is -1 and nothing is copied.
  if (m_pScheme->GetNetType() == NetSanitary && m_pScheme->IsValidStrang(previous) && previous != m_nCurStrang)
    m_pScheme->GetStrangData(m_nCurStrang).MaxPipeType = m_pScheme->GetStrangData(previous).MaxPipeType;
  if (m_pScheme->IsTessaplanSmart() && m_pScheme->IsValidStorey(0)) {
    tStorey& storey = m_pScheme->GetStorey(0);
    // The storey's riser list may not reach the new index yet, and GetStrang below needs it to.
    if (m_nCurStrang >= storey.GetStrangCount()) storey.SetStrangCount(m_pScheme->GetStrangCount());
    storey.GetStrang(m_nCurStrang).SetPipesPos(1);
  }
  ClearSelection();
  ResetHScroll();
  LayoutStrangButtons();
  MarkModified();
}

// Removes a riser after a confirmation. It doesn't repeat the CanRemoveStrang test; both menus
// make that test when they build the entry.
void CDlgSchemeGenerator::RemoveStrangAsked(int strang) {
  if (MessageBox(kdui::Tr(L"Wollen Sie den Strang wirklich löschen?"), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Selected positions hold riser indices, which the removal shifts, so the selection goes first.
  ClearSelection();
  m_pScheme->RemoveStrang(strang);
  // Keeps the current index in range: with three risers and the last one (2) current, a removal
  // leaves two and the index becomes 1. Removing the only riser gives -1, and the view is then
  // reset as a whole.
  if (m_pScheme->GetStrangCount() <= m_nCurStrang) m_nCurStrang = m_pScheme->GetStrangCount() - 1;
  if (m_pScheme->GetStrangCount() > 0)
    ResetHScroll();
  else
    ResetView();
  LayoutStrangButtons();
  kdui::NotifyHost(*m_pScheme);
  MarkModified();
}

// Lets the user pick where the riser is copied to, with `strang` preset as the source. Both
// callers have already called BeginEdit; the structural edit is closed only on OK, so a cancelled
// dialog leaves the view alone.
void CDlgSchemeGenerator::CopyStrangByDialog(int strang) {
  CDlgSgCopyStrang dlg(m_pScheme, this);
  dlg.SetSource(strang);
  if (dlg.DoModal() == IDOK) EndStructuralEdit(true);
}

// Menu of a riser button. The entry's key comes back from ShowContextMenu and selects the branch
// below, so a key must be spelled the same in both places.
void CDlgSchemeGenerator::ShowStrangMenu(int strang) {
  if (!m_pScheme->IsValidStrang(strang)) return;
  CSgMenu menu;
  menu.Add(L"StrangOptions", kdui::Tr(L"Strangoptionen..."));
  menu.Add(L"CopyStrang", kdui::Tr(L"Strang kopieren..."));
  menu.Add(L"InsertStrang", kdui::Tr(L"Strang einfügen"));
  menu.Add(L"RemoveStrang", kdui::Tr(L"Strang entfernen"), CanRemoveStrang(strang));
  const CString key = ShowContextMenu(menu);
  BeginEdit();
  if (key == L"CopyStrang") {
    CopyStrangByDialog(strang);
  } else if (key == L"InsertStrang") {
    // The new riser takes the clicked one's index and that one moves up by one, so it appears to
    // the left. The selection is dropped as its riser indices no longer fit.
    m_pScheme->InsertStrang(strang);
    ClearSelection();
    ResetHScroll();
    LayoutStrangButtons();
    kdui::NotifyHost(*m_pScheme);
    MarkModified();
  } else if (key == L"RemoveStrang") {
    RemoveStrangAsked(strang);
  } else if (key == L"StrangOptions") {
    ShowStrangOptions(strang);
  } else if (key == L"MoveLeft" || key == L"MoveRight") {
    const int step = key == L"MoveLeft" ? -1 : 1;
    if (m_pScheme->IsValidStrang(strang + step) && m_pScheme->SwapStrangs(strang, strang + step)) {
      m_nCurStrang += step;
      EndStructuralEdit(true);
    }
  }
}

// The context menu of a riser cell: insert, copy or remove storeys, the riser part's options.
void CDlgSchemeGenerator::ShowStoreyMenu(int row) {
  if (!m_pScheme->IsValidStrang(m_nCurStrang)) return;
  // The grid shows a window of storeys: with first storey 3, row 2 stands for storey 5.
  const int s = m_nFirstStorey + row;
  const int r = m_nCurStrang;
  const ENetType net = m_pScheme->GetNetType();
  CSgMenu menu;
  // The row lies above the top storey, so there is no storey data to read and the menu has a
  // single entry.
  if (s >= m_pScheme->GetStoreyCount()) {
    menu.Add(L"InsertStorey", kdui::Tr(L"Geschoss einfügen"));
    if (ShowContextMenu(menu) != L"InsertStorey") return;
    BeginEdit();
    m_pScheme->InsertStorey(s);
    UpdateVScrollBar();
    RefreshGrid();
    kdui::NotifyHost(*m_pScheme);
    MarkModified();
    return;
  }
  if (s < 0) return;
  tStorey& storey = m_pScheme->GetStorey(s);
  // The menu reads this riser's entry below, so a storey with a shorter list is extended first.
  if (r >= storey.GetStrangCount()) storey.SetStrangCount(m_pScheme->GetStrangCount());
  tStrangData& data = m_pScheme->GetStrangData(r);
  if (net == NetSanitary) {
    menu.Add(L"8", kdui::Tr(L"@Strang@Kaltwasser"));
    menu.Add(L"16", kdui::Tr(L"@Strang@Warmwasser"));
    menu.Add(L"32", kdui::Tr(L"@Strang@Zirkulation"));
    // MaxPipeType is the highest pipe kind present and includes the lower ones: at 16 the entries
    // 8 and 16 are checked and 32 is not.
    for (int k : {8, 16, 32}) menu.SetCheck(kdui::IntText(k), k <= data.MaxPipeType);
  }
  menu.AddSeparator();
  menu.Add(L"InsertStorey", kdui::Tr(L"Geschoss einfügen"));
  menu.Add(L"RemoveStorey", kdui::Tr(L"Geschoss entfernen"));
  menu.Add(L"CopyStorey", kdui::Tr(L"Geschossinhalt kopieren..."));
  menu.Add(L"RemoveSymbols", kdui::Tr(L"Geschossinhalt löschen"));
  const tStrang& entry = storey.GetStrang(r);
  // A side can be mirrored only if it has symbols, and not at all in heating.
  if (net != NetHeating && entry.Sides[0].GetSymbolCount() > 0)
    menu.Add(L"MirrorLeftSide", kdui::Tr(L"Linke Geschossseite spiegeln"));
  if (net != NetHeating && entry.Sides[1].GetSymbolCount() > 0)
    menu.Add(L"MirrorRightSide", kdui::Tr(L"Rechte Geschossseite spiegeln"));
  if (net != NetSewerage) menu.Add(L"StoreyOptions", kdui::Tr(L"Geschossoptionen..."));
  menu.AddSeparator();
  menu.Add(L"StrangOptions", kdui::Tr(L"Strangoptionen..."));
  menu.Add(L"StrangMaterial", kdui::Tr(L"Strangmaterial..."));
  menu.Add(L"CopyStrang", kdui::Tr(L"Strang kopieren..."));
  menu.Add(L"RemoveStrang", kdui::Tr(L"Strang entfernen"), CanRemoveStrang(r));
  const CString key = ShowContextMenu(menu);
  if (key.IsEmpty() || key == L"CloseMenu") return;
  // Called only once an entry was really chosen, and before any branch changes the scheme.
  BeginEdit();
  if (key == L"InsertStorey") {
    // The new storey takes index s, and the clicked one and those above it move up.
    m_pScheme->InsertStorey(s);
    UpdateVScrollBar();
    RefreshGrid();
    kdui::NotifyHost(*m_pScheme);
    MarkModified();
  } else if (key == L"CopyStorey") {
    CDlgSgCopyStorey dlg(m_pScheme, this);
    dlg.SetSource(s, r);
    if (dlg.DoModal() == IDOK) {
      UpdateVScrollBar();
      RefreshGrid();
      kdui::NotifyHost(*m_pScheme);
      MarkModified();
    }
  } else if (key == L"RemoveStorey") {
    if (MessageBox(kdui::Tr(L"Wollen Sie das Geschoss wirklich löschen?\nEventuell vorhandene Daten aus anderen "
                            L"Gewerken\nwerden dabei auch gelöscht."),
                   nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    // Selected positions carry storey indices, so they must go before the storeys shift.
    ClearSelection();
    m_pScheme->RemoveStorey(s);
    UpdateVScrollBar();
    RefreshGrid();
    MarkModified();
  } else if (key == L"RemoveSymbols") {
    ClearSelection();
    m_pScheme->ClearStrangEntry(s, r);
    RefreshGrid();
    MarkModified();
  } else if (key == L"MirrorLeftSide" || key == L"MirrorRightSide") {
    ClearSelection();
    // Side 0 is the left one and 1 the right one, as in the Sides array tested for the menu
    // entries above.
    m_pScheme->MirrorSide(s, r, key == L"MirrorLeftSide" ? 0 : 1);
    MarkModified();
    RefreshGrid();
  } else if (key == L"CopyStrang") {
    CopyStrangByDialog(r);
  } else if (key == L"RemoveStrang") {
    RemoveStrangAsked(r);
  } else if (key == L"StrangOptions") {
    ShowStrangOptions(r);
  } else if (key == L"StoreyOptions") {
    CDlgSgStoreyOptions dlg(m_pScheme, this);
    dlg.SetPosition(s, r);
    // OK alone isn't enough: a dialog confirmed without a change must not redraw the grid or mark
    // the scheme again.
    if (dlg.DoModal() == IDOK && m_pScheme->IsModified()) {
      MarkModified();
      RefreshGrid();
    }
  } else if (key == L"StrangMaterial") {
    CDlgSgSection dlg(m_pScheme, this);
    dlg.m_nStorey = s;
    dlg.m_nStrang = r;
    if (dlg.DoModal() == IDOK && dlg.m_changed) {
      MarkModified();
      RefreshGrid();
    }
  } else if (key.GetLength() < 4) {
    // Only the pipe entries "8", "16" and "32" have keys this short. Anything else that gets here
    // is dropped by the next test.
    const int k = int(std::wcstol(key.GetString(), nullptr, 10));
    if (k != 8 && k != 16 && k != 32) return;
    // Choosing a kind above the maximum raises it, which brings in the kinds between: from 8,
    // choosing 32 also turns 16 on. Choosing one already present removes it and those above: 32
    // falls back to 16, while 16 or 8 leaves 8. Kind 8 therefore can't be switched off.
    if (data.MaxPipeType < k)
      data.MaxPipeType = k;
    else
      data.MaxPipeType = k == 32 ? 16 : 8;
    RefreshGrid();
    MarkModified();
  }
}

// ---- the symbol menu

// The context menu of a symbol cell, built from the symbol's kind, the net type, the edition and the
// selection; shown again after a choice that asks for it.
void CDlgSchemeGenerator::ShowSymbolMenu(int row, int column) {
  if (column == m_nStrangColumn) {
    ShowStoreyMenu(row);
    return;
  }
  if (row < 0 || row >= int(m_aCellIds.size()) || column < 0 || column >= int(m_aCellIds[size_t(row)].size())) return;
  tSymbolPos pos;
  if (!GetCellPos(m_aCellIds[size_t(row)][size_t(column)], pos)) return;
  // Creates the storey's riser entry if needed, so that an empty cell also has a side to work on.
  tStrangSide* side = SideAt(pos, true);
  if (!side) return;
  bool again = true;
  while (again) {
    again = false;
    int index = side->Symbols.FindIndex(pos.Id);
    const ENetType net = m_pScheme->GetNetType();
    CKdUiModule* module = CKdUiModule::GetImplPtr();
    // The host is told of the radiator first; the symbol is then looked up
    // again, as the host may have changed the scheme meanwhile.
    if (index >= 0 && side->Symbols[index].Is(SymRadiator)) {
      // Copied before the host call, because the symbol may be moved or removed during it. The
      // name then shows whether the same radiator is still at this Id.
      const CString radiator = side->Symbols[index].BlockName;
      if (COrNetModuleExports* host = module->GetHostModule(net)) host->selectProjectElement(side->Symbols[index].Pin);
      side = SideAt(pos, false);
      index = side ? side->Symbols.FindIndex(pos.Id) : -1;
      if (index < 0 || side->Symbols[index].BlockName != radiator) {
        MessageBox(kdui::Tr(L"Das Symbol ist nicht mehr vorhanden."), nullptr, MB_OK | MB_ICONEXCLAMATION);
        RefreshGrid();
        return;
      }
    }
    tSymbol local;
    // An empty cell works on a throwaway symbol. It lets the menu be built in the same way, and
    // `temporary` keeps its changes from marking the scheme as modified.
    const bool temporary = index < 0;
    tSymbol& symbol = temporary ? local : side->Symbols[index];
    const CString block = symbol.BlockName;
    symbol.Draw.Pos = pos;
    const int n = int(m_aSelection.size());
    // Entries that act on one symbol are left out once two or more are selected.
    const bool single = n < 2;
    const bool smart = m_pScheme->IsTessaplanSmart();
    CSgMenu menu;
    CString heightText;
    // The height is shown in the caption only when the symbol has properties of its own; otherwise
    // the kind's values apply.
    if (symbol.Props)
      heightText.Format(L"%s (%i) ...", kdui::Tr(L"Einbauhöhe").GetString(), symbol.Props->Height);
    else
      heightText.Format(L"%s...", kdui::Tr(L"Einbauhöhe").GetString());
    // A: component data.
    if (single && symbol.IsValid() && !symbol.Is(SymRadiator) && !symbol.Is(SymTee) && !symbol.Is(SymMainManifold) &&
        !symbol.Is(SymOutsideBuilding) && !(symbol.Is(SymHouseConnection) && smart))
      menu.Add(L"NetCalcProps", kdui::Tr(L"Bauteildaten..."));
    // B: loop modes.
    const int consumerFlag = net == NetHeating ? 32 : net == NetGas ? 64 : 16;
    // Looping through is offered for sanitary consumers only, with one entry for each of the two
    // media the symbol is connected to. Media flags of 24 give both entries, 8 just the cold water
    // one.
    if (single && net == NetSanitary && symbol.IsValid() && symbol.HasFlag(consumerFlag) && !symbol.Is(SymManifold) &&
        !symbol.Is(SymStation)) {
      menu.AddSeparator();
      const int kinds = CSgDrawing::GetSymbolProps(net, symbol).MediaFlags;
      CString text;
      if (KindsMatch(kinds, 8)) {
        text.Format(L"%s %s%s", kdui::Tr(L"Durchschleifen").GetString(), kdui::Tr(L"@Kaltwasser@KW").GetString(),
                    StateText(symbol.LoopMode[0]).GetString());
        menu.Add(L"LoopModeKw", text);
      }
      if (KindsMatch(kinds, 16)) {
        text.Format(L"%s %s%s", kdui::Tr(L"Durchschleifen").GetString(), kdui::Tr(L"@Warmwasser@WW").GetString(),
                    StateText(symbol.LoopMode[1]).GetString());
        menu.Add(L"LoopModeWw", text);
      }
    }
    // C: usage units.
    if (net == NetSanitary) {
      if (n > 0 || symbol.ConsumUnitId > 0) menu.AddSeparator();
      // A new unit is made from the selection, so it needs at least one selected symbol. Renaming
      // and deleting need a symbol that already belongs to a unit.
      if (n > 0) menu.Add(L"CreateUsageUnit", kdui::Tr(L"Nutzungseinheit anlegen..."));
      if (symbol.ConsumUnitId > 0) {
        menu.Add(L"RenameUsageUnit", kdui::Tr(L"Nutzungseinheit umbenennen..."));
        menu.Add(L"RemoveUsageUnit", kdui::Tr(L"Nutzungseinheit löschen"));
      }
    }
    // D: entries of the kind.
    if (single) {
      switch (symbol.Type) {
        case SymTee:
          menu.AddSeparator();
          menu.Add(L"ConnMode3", kdui::Tr(L"Abzweig (links)"));
          menu.Add(L"ConnMode4", kdui::Tr(L"Abzweig (gegenstrom)"));
          menu.Add(L"ConnMode5", kdui::Tr(L"Abzweig (rechts)"));
          break;
        case SymConnType:
          if (net == NetSanitary) {
            menu.Add(L"Height", heightText);
            menu.AddSeparator();
            // These keys are block names as well: HandleSymbolChoice passes the chosen key
            // straight to SetBlockName, and the check mark is set by the current block name.
            for (const wchar_t* type : {L"ConnType_Einzel", L"ConnType_Ring", L"ConnType_Reihe", L"ConnType_TStueck"}) {
              if (smart && CString(type) == L"ConnType_Ring") continue;
              menu.Add(type, GetSymbolDisplayName(type));
            }
            menu.SetCheck(symbol.BlockName, true);
          }
          break;
        case SymRadiator:
          menu.Add(L"RadiatorProps", kdui::Tr(L"Heizkörperdaten..."));
          menu.AddSeparator();
          menu.Add(L"ConnMode0", kdui::Tr(L"Letzter Heizkörper (links)"));
          menu.Add(L"ConnMode1", kdui::Tr(L"Heizkörper in Reihe"));
          menu.Add(L"ConnMode2", kdui::Tr(L"Letzter Heizkörper (rechts)"));
          break;
        case SymFHManifold: menu.Add(L"Height", heightText); break;
        case SymWaterHeater: menu.Add(L"WaterHeaterProps", kdui::Tr(L"Beschriftung") + L"..."); break;
        case SymHotWaterTank: menu.Add(L"HotWaterTankProps", kdui::Tr(L"Warmwasserspeicher") + L"..."); break;
        case SymHouseConnection:
          if (smart) {
            menu.Add(L"HouseConnProps", kdui::Tr(L"Versorgungsdruck") + L"...");
            // The record may be missing, which counts as a softener that is switched off. The
            // entry shown is then the one that activates it.
            const tHouseConnectionData* record = symbol.GetData<tHouseConnectionData>();
            if (record && record->SvgwEh) {
              menu.Add(L"WaterSoftenerProps", kdui::Tr(L"Wasserenthärter") + L"...");
              menu.SetCheck(L"WaterSoftenerProps", true);
            } else {
              menu.Add(L"WaterSoftenerActivate", kdui::Tr(L"Wasserenthärter aktivieren"));
            }
          }
          break;
        case SymGasMeter:
        case SymMultiGasMeter:
          if (symbol.BlockName.Find(L"GasMeter") >= 0) menu.Add(L"GasMeterProps", kdui::Tr(L"Gaszähler") + L"...");
          break;
        case SymMainManifold:
          menu.AddSeparator();
          if (net == NetHeating)
            for (int i = 0; i < m_pScheme->GetStrangCount(); ++i) {
              CString outlet, text, key;
              outlet.Format(kdui::Tr(L"%i. Abgang am Verteiler").GetString(), i + 1);
              text.Format(L"%s: %s...", outlet.GetString(), m_pScheme->GetStrangData(i).Name.GetString());
              // The key carries the zero-based riser index and the caption counts from 1: riser 0
              // appears as outlet 1 with key "ManifoldSection_0". HandleSymbolChoice reads the
              // index back from character 16 on.
              key.Format(L"ManifoldSection_%i", i);
              menu.Add(key, text);
              menu.SetCheck(key, m_pScheme->GetStrangData(i).ManifoldSection.IsSet(0));
            }
          break;
        default: break;
      }
      // Heating consumers with valves of their own.
      if (net == NetHeating && (symbol.Is(SymFHManifold) || symbol.Type == 32 || symbol.Type == 33 ||
                                symbol.Type == 37 || symbol.Type == 21))
        menu.Add(L"ConsumerArmatures", kdui::Tr(L"Armaturen") + L"...");
      // E: entries of every symbol.
      if (symbol.BlockName == L"G_DS" || symbol.Is(SymPotableConsumer)) menu.Add(L"Height", heightText);
      // Radiators are left out because they already received entries with the same ConnMode keys
      // above.
      if (CSgDrawing::IsConsumerForPipe(symbol, m_nCurMedium) && !symbol.Is(SymRadiator)) {
        menu.AddSeparator();
        menu.Add(L"ConnMode0", kdui::Tr(L"Letzter Verbraucher (links)"));
        menu.Add(L"ConnMode1", kdui::Tr(L"Verbraucher in Reihe"));
        menu.Add(L"ConnMode2", kdui::Tr(L"Letzter Verbraucher (rechts)"));
      }
    }
    if (menu.HasKeywordPart(L"ConnMode")) {
      CString k;
      // A symbol without a connection mode (negative) is shown as mode 1, in series.
      k.Format(L"ConnMode%i", symbol.ConnMode < 0 ? 1 : symbol.ConnMode);
      menu.SetCheck(k, true);
    }
    if (menu.HasKeywordPart(L"LoopMode")) {
      // Shows the effective state: -1 follows the scheme's setting, while 0 and 1 override it.
      const bool on = m_pScheme->Settings.LoopConnection != 0;
      menu.SetCheck(L"LoopModeKw", symbol.LoopMode[0] == 1 || (symbol.LoopMode[0] == -1 && on));
      menu.SetCheck(L"LoopModeWw", symbol.LoopMode[1] == 1 || (symbol.LoopMode[1] == -1 && on));
    }
    const CString key = ShowContextMenu(menu);
    if (key.IsEmpty()) break;
    // The symbol may have gone while the menu was open (a host message).
    tStrangSide* now = SideAt(pos, false);
    const int nowIndex = now ? now->Symbols.FindIndex(pos.Id) : -1;
    // The order of the tests matters: `side` and the index are used only after the fresh lookup
    // has confirmed them. The block name catches another symbol that now has the same Id. A
    // temporary symbol isn't stored in the scheme, so there is nothing to check.
    if (!temporary && (now != side || nowIndex < 0 || side->Symbols[nowIndex].BlockName != block)) {
      MessageBox(kdui::Tr(L"Das Symbol ist nicht mehr vorhanden."), nullptr, MB_OK | MB_ICONEXCLAMATION);
      RefreshGrid();
      return;
    }
    BeginEdit();
    // Uses the index just looked up, not the reference taken before the menu opened, since the
    // symbols may have been rearranged meanwhile. If `again` comes back true, the loop rebuilds
    // the menu from the changed symbol.
    HandleSymbolChoice(key, temporary ? symbol : side->Symbols[nowIndex], pos, temporary, again);
  }
  RefreshGrid();
}

// Carries out the entry `key` chosen in a symbol's menu: connection and loop modes, height, copy and
// remove, usage units, softener, and the component dialogs of the kinds; `again` shows the menu again.
void CDlgSchemeGenerator::HandleSymbolChoice(const CString& key, tSymbol& symbol, const tSymbolPos& pos, bool temporary,
                                             bool& again) {
  tStrangSide* side = SideAt(pos, true);
  CSgSymbolButton* cell = GetSymbolButton(pos);
  if (key.Left(8) == L"ConnMode") {
    // The digit after the prefix is the mode: 0 and 2 mark the last consumer on the left or right,
    // 1 one in series, and 3 to 5 the branch directions of a tee.
    const int mode = int(std::wcstol(key.Mid(8).GetString(), nullptr, 10));
    symbol.SetConnMode(mode);
    SetButtonTooltip(cell, symbol.DisplayName());
    if (!temporary) MarkModified();
    // Two symbols on one side can't both be the last in the same direction unless a tee splits the
    // line. The mode stays set all the same; the user is only told that a tee is needed.
    if ((mode == 0 || mode == 2) && side && side->Symbols.CountOfType(SymTee) == 0 &&
        side->Symbols.CountWithConnMode(mode) > 1) {
      MessageBox(kdui::Tr(L"Für die Option 'Letzter' ist zusätzlich ein Abzweig-Symbol notwendig."), nullptr,
                 MB_OK | MB_ICONINFORMATION);
      ShowSymbolPos(pos, 2000);
    }
  } else if (key.Left(9) == L"ConnType_") {
    symbol.SetBlockName(key);
    SetButtonTooltip(cell, symbol.DisplayName());
    if (!temporary) MarkModified();
  } else if (key == L"LoopModeKw" || key == L"LoopModeWw") {
    int& mode = symbol.LoopMode[key == L"LoopModeKw" ? 0 : 1];
    mode = ToggleLoopMode(mode, m_pScheme->Settings.LoopConnection != 0);
    if (!temporary) MarkModified();
  } else if (key == L"RadiatorProps") {
    if (auto* heating = dynamic_cast<COrNetHeizung*>(CKdUiModule::GetImplPtr()->GetHostModule(NetHeating)))
      heating->queryElement(symbol.Pin);
  } else if (key == L"NetCalcProps") {
    NetCalcProps(symbol, pos);
  } else if (key == L"WaterSoftenerActivate") {
    // The menu again at once, now with the softener's entry.
    symbol.GetData<tHouseConnectionData>(true)->SvgwEh = 1;
    if (!temporary) MarkModified();
    again = true;
  } else if (key == L"WaterSoftenerProps") {
    // The entry has two uses: a click on its check mark switches the softener off and shows the
    // menu again, a click on the text opens the component data.
    if (ChoseInCheckColumn()) {
      symbol.GetData<tHouseConnectionData>(true)->SvgwEh = 0;
      if (!temporary) MarkModified();
      again = true;
    } else {
      NetCalcProps(symbol, pos);
    }
  } else if (key == L"CreateUsageUnit") {
    int next = 1;
    // One above the highest Id, so units 1 and 3 suggest number 4 and an empty list suggests 1. It
    // serves only for the suggested name; the real Id comes from AddUsageUnit.
    for (int i = 0; i < m_pScheme->UsageUnits.GetSize(); ++i) next = std::max(next, m_pScheme->UsageUnits[i].Id + 1);
    CString name;
    name.Format(L"%s %i", kdui::Tr(L"Nutzungseinheit").GetString(), next);
    if (!advInputBox(this, kdui::Tr(L"Bezeichnung"), kdui::Tr(L"Nutzungseinheit"), name)) return;
    const int id = m_pScheme->AddUsageUnit(name);
    if (!temporary) symbol.ConsumUnitId = id;
    // Every selected symbol joins the new unit, along with the clicked one. Selected positions
    // that hold no symbol are skipped.
    for (const tSymbolPos& p : m_aSelection)
      if (tSymbol* s = m_pScheme->GetSymbolPtr(p)) s->ConsumUnitId = id;
    ClearSelection();
    // Marked even for a temporary symbol, as the scheme itself has gained a unit.
    MarkModified();
  } else if (key == L"RenameUsageUnit") {
    const int u = m_pScheme->FindUsageUnitIndex(symbol.ConsumUnitId);
    if (u < 0) return;
    CString name = m_pScheme->UsageUnits[u].Name;
    if (!advInputBox(this, kdui::Tr(L"Bezeichnung"), kdui::Tr(L"Nutzungseinheit"), name)) return;
    m_pScheme->UsageUnits[u].Name = name;
    MarkModified();
  } else if (key == L"RemoveUsageUnit") {
    m_pScheme->DeleteUsageUnit(symbol.ConsumUnitId);
    MarkModified();
  } else if (key == L"Height") {
    EditHeight(symbol);
  } else if (key == L"CopySymbol") {
    m_aSymbolClipboard = m_aSelection;
    m_pClipSymbol = std::make_unique<tSymbol>(symbol);
  } else if (key == L"RemoveSymbol") {
    if (!side) return;
    // Without a selection the clicked symbol goes; with one, exactly the selected symbols go,
    // whether or not the clicked one is among them.
    if (m_aSelection.empty()) {
      side->Symbols.Remove(pos.Id, true);
    } else {
      for (auto it = m_aSelection.rbegin(); it != m_aSelection.rend(); ++it)
        if (tStrangSide* s = SideAt(*it, false)) s->Symbols.Remove(it->Id, true);
      ClearSelection();
    }
    MarkModified();
  } else if (key == L"HouseConnProps") {
    CDlgSgHouseConnection dlg(*symbol.GetData<tHouseConnectionData>(true), this);
    if (dlg.DoModal() == IDOK) MarkModified();
    RefreshGrid();
  } else if (key == L"HotWaterTankProps") {
    CDlgSgHotWaterTank dlg(*symbol.GetData<tHotWaterTankData>(true), this);
    if (dlg.DoModal() == IDOK) MarkModified();
    RefreshGrid();
  } else if (key == L"WaterHeaterProps") {
    CDlgSgWaterHeater dlg(symbol.GetData<tTextData>(true)->Text, this);
    if (dlg.DoModal() == IDOK) MarkModified();
    RefreshGrid();
  } else if (key == L"GasMeterProps") {
    CDlgSgGasMeterOptions dlg(*symbol.GetData<tGasMeterData>(true), symbol.Is(SymMultiGasMeter), this);
    if (dlg.DoModal() == IDOK) MarkModified();
    RefreshGrid();
  } else if (key == L"ConsumerArmatures") {
    CDlgConsumerArmaturesHeating dlg(symbol.ValveType, this);
    if (dlg.DoModal() == IDOK && dlg.m_changed) MarkModified();
    RefreshGrid();
  } else if (key.Left(16) == L"ManifoldSection_") {
    CDlgSgSection dlg(m_pScheme, this);
    dlg.m_nStrang = _wtoi(key.Mid(16));
    // Asks for the riser's section at the manifold; the storey menu opens the same dialog for a
    // storey and leaves this flag alone.
    dlg.m_manifold = 1;
    if (dlg.DoModal() == IDOK && dlg.m_changed) MarkModified();
    RefreshGrid();
  } else {
    // The component dialogs of the kinds come with their own windows.
    kdui::LogFailure("Symbolmenü", CString(key) + L": nicht verfügbar (Dialog nicht geladen)");
  }
}

// Asks for the mounting height in millimetres and stores it as the symbol's own value. Zero or
// less drops the symbol's own properties, so that the values of its kind apply again.
void CDlgSchemeGenerator::EditHeight(tSymbol& symbol) {
  const tSymbolProps& record =
      symbol.Props ? *symbol.Props : CSgDrawing::GetSymbolProps(m_pScheme->GetNetType(), symbol);
  const int before = record.Height;
  CString text = kdui::IntText(before);
  const CString label =
      symbol.Is(SymPotableConsumer) ? kdui::Tr(L"Höhe des Anschlusses über Fußboden") : kdui::Tr(L"Höhe über Fußboden");
  if (!advInputBox(this, label + L" [mm]", kdui::Tr(L"Einbauhöhe"), text)) return;
  // Accepts the decimal comma, which wcstod may not: "1200,6" is read as 1200.6 and rounded to
  // 1201.
  text.Replace(L',', L'.');
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  // The whole text must be a number: an empty input fails, and so does "120 mm", where parsing
  // stops before the end.
  if (!end || *end || text.IsEmpty()) {
    MessageBox(kdui::Tr(L"Bitte geben Sie eine Zahl ein."), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int mm = int(std::lround(value));
  // Nothing to do if the symbol's own height stays the same. If the value only equals the kind's
  // height, it is still stored, which fixes it for this symbol.
  if (value > 0 && mm == before && symbol.Props) return;
  if (value <= 0 && !symbol.Props) return;
  if (value > 0)
    symbol.GetProps().Height = mm;
  else
    symbol.Props.reset();
  MarkModified();
}

// Edits the calculation data of a symbol, or of a part of it, through the network module. That
// module needs objects in a drawing, so the symbol is drawn for the duration of the edit and
// erased afterwards.
void CDlgSchemeGenerator::NetCalcProps(tSymbol& symbol, const tSymbolPos& pos) {
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  if (!module->GetNetModule(m_pScheme->GetNetType())) return;
  CSgDrawing::DrawSingleSymbol(symbol, pos);
  // May yield no component; the edit is then skipped, but the erase below still runs so that
  // nothing stays in the drawing.
  tSymbol* component = ChooseSubElement(symbol);
  int changed = 0;
  // The network module edits drawn objects only.
  if (component && !component->Draw.ObjectId.isNull())
    changed = module->EditSymbolComponent(m_pScheme, *component, this);
  CSgDrawing::EraseDrawnSymbol(symbol);
  if (changed) MarkModified();
}
