// What the multiple gas meter and the multiple water meter share: a row of
// meters, one per storey part served, kept as sockets (storey, riser, index).
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"

namespace SgMeterRow {

template <class Socket>
Socket* AddAt(std::vector<std::unique_ptr<Socket>>& sockets, CSgDrawing* drawing, int storey, int riser) {
  sockets.push_back(std::make_unique<Socket>(drawing));
  sockets.back()->m_storey = storey;
  sockets.back()->m_riser = riser;
  return sockets.back().get();
}

// Numbers the sockets up to the one of the storey part, which it returns.
template <class Socket>
Socket* Find(std::vector<std::unique_ptr<Socket>>& sockets, int storey, int riser) {
  for (size_t i = 0; i < sockets.size(); ++i) {
    sockets[i]->m_index = int(i);
    if (storey >= 0 && riser >= 0 && sockets[i]->m_storey == storey && sockets[i]->m_riser == riser)
      return sockets[i].get();
  }
  return nullptr;
}

// By riser, then by descending storey.
template <class Socket>
void Sort(std::vector<std::unique_ptr<Socket>>& sockets) {
  std::stable_sort(sockets.begin(), sockets.end(), [](const auto& a, const auto& b) {
    if (a->m_riser != b->m_riser) return a->m_riser < b->m_riser;
    return a->m_storey > b->m_storey;
  });
}

// The row's riser range; with collect a socket for every storey part of a
// used riser that has a side with symbols and without the excluded type,
// else one at the first distribution symbol of the pipe type.
template <class Row>
BOOL Build(Row& row, CSgDrawing* drawing, const SG::tSymbol* symbol, BOOL collect, int excluded) {
  if (row.IsBuilt()) return TRUE;
  row.m_pDrawing = drawing;
  const auto [first, last] = drawing->GetStrangRange(symbol->Draw.Pos.StrangInd, row.m_pipeType);
  row.m_range = SG::tRange();
  row.m_range.Extend(first);
  row.m_range.Extend(last);
  if (!collect) return TRUE;
  CSgFiler& scheme = *drawing->Filer();
  for (int r : drawing->m_usedStrangs) {
    const SG::tStrangData& data = scheme.GetStrangData(r);
    for (int s = 0; s < drawing->m_storeyCount && s < int(data.Draw.StoreyParts.GetSize()); ++s) {
      const SG::tStrang* part = data.Draw.StoreyParts[s];
      if (!part) continue;
      for (const SG::tStrangSide& side : part->Sides)
        if (side.GetSymbolCount() > 0 && side.Symbols.FindByType(excluded) < 0) {
          row.AddSocketAt(s, r);
          break;
        }
    }
  }
  if (!row.IsBuilt()) {
    const auto& split = drawing->GetSplitSymbols(row.m_pipeType);
    if (!split.empty() && split.front())
      row.AddSocketAt(split.front()->Draw.Pos.StoreyInd, split.front()->Draw.Pos.StrangInd);
  }
  return row.IsBuilt();
}

}  // namespace SgMeterRow
