// What the multiple gas meter and the multiple water meter share: a row of
// meters, one per storey part served, kept as sockets (storey, riser, index).
#pragma once

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "afx/exception.h"
#include "cadcommon/Curves.h"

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

// The run from a storey part to its meter: the meter's pipe shortened by
// 70 u per meter before it, a line from its end to the riser (70 u further on
// per earlier meter of that riser), the meter drawn (meter), the riser part
// from there up to the storey's side lines. The water meters stand beside
// the riser's pipe by its offset (offset set). FALSE without the socket.
template <class Row, class Meter>
BOOL JoinRiser(Row& row, const SG::tSymbolChain* chain, const SG::tSymbol* symbol, const SG::tSymbolEntity* element,
               bool offset, Meter meter) {
  CSgDrawing& drawing = *row.m_pDrawing;
  const int t = row.m_pipeType;
  const double u = drawing.m_drawingUnit;
  CSgFiler& scheme = *drawing.Filer();
  const SG::tStrangPos pos = element->GetPos();
  auto* socket = row.FindSocket(pos.StoreyInd, pos.StrangInd);
  if (!socket) return FALSE;
  socket->m_line.end.y -= socket->m_index * 70 * u;
  SG::tStrangData& d = scheme.GetStrangData(socket->m_riser);
  std::vector<tLineSeg>& parts = d.Draw.RiserLines[SG::DrawRecordSlot(t)];
  if (parts.empty()) AfxThrowInvalidArgException();
  const double riserX = d.Draw.PipeX[0] + (offset ? drawing.GetRiserPipeOffset(socket->m_riser, t) : 0.0);
  tLineSeg L(socket->m_line.end, AcGePoint3d(riserX, socket->m_line.end.y, 0));
  const AcGeVector3d along = L.IsValid() ? (L.end - L.start).normal() : AcGeVector3d(1, 0, 0);
  for (int i = 0; i < socket->m_index; ++i)
    if (row.m_sockets[size_t(i)]->m_riser == socket->m_riser) L.end += along * 70 * u;
  L.Draw(drawing.m_chainLayerId);
  drawing.RegisterPipeLine(t, d.ManifoldSection, L.id, symbol->Draw.Pos.StoreyInd);
  meter(*socket);
  double top = DBL_MIN;
  SG::tStrang& part = scheme.GetStorey(socket->m_storey).GetStrang(socket->m_riser);
  for (SG::tStrangSide& side : part.Sides) {
    tLineSeg own;
    const AcDbObjectId id = side.Draw.LineIds[SG::DrawRecordSlot(t)][0];
    if (id.isNull() || !own.Read(id)) continue;
    AcGePoint3d& e = own.GetNearestEdge(AcGePoint3d(L.end.x, own.start.y, 0)) == LineUtils::eEnd ? own.end : own.start;
    e = AcGePoint3d(L.end.x, own.start.y, 0);
    own.Write();
    top = std::max(top, own.start.y);
  }
  if (top == DBL_MIN)
    top = drawing.GetPipeLevel(socket->m_storey, socket->m_riser, drawing.GetPipesPos(*chain, *element), t) -
          (offset ? drawing.GetPipeOffset(socket->m_riser, t) : 0.0);
  tLineSeg& rise = parts.front();
  rise = tLineSeg(L.end, AcGePoint3d(L.end.x, top, 0));
  rise.Draw(drawing.m_chainLayerId);
  rise.id = AcDbObjectId();
  drawing.RegisterPipeLine(t, symbol->Section1, socket->m_line.id, symbol->Draw.Pos.StoreyInd);
  drawing.AddSectionFrom(t, symbol->Section0, L.id);
  return TRUE;
}

}  // namespace SgMeterRow
