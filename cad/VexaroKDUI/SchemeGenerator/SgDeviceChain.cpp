// Device chains: the meters, connection types and valves at the start of a
// riser side's supply, placed, inserted and joined from the riser, then the
// sub-chains hanging at them.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "SgDrawingSanitary.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "cadcommon/Entities.h"

using namespace SG;

namespace {

// The meter flag alone decides and null is allowed. Connection types, valves and shut-offs reach
// the device branches below only if they carry this flag as well.
bool IsDevice(const tSymbol* s) { return s && s->HasFlag(FlagMeter); }

// The medium record of the device for the pipe type (made on request).
SgDraw::tArmature::tMedium* MediumOf(const tSymbol* s, int pipeType) {
  // The cast is needed because GetMedium may add a record to the symbol. Null comes back for a
  // symbol without armature data, so callers must test it.
  SgDraw::tArmature* a = GetArmatureOf(const_cast<tSymbol*>(s)->Draw);
  return a ? a->GetMedium(pipeType, TRUE) : nullptr;
}

}  // namespace

// Draws a device chain: from the riser along the side's devices (meter, valves, connection type,
// manifold) to the consumers behind them, each device cut into the line at its ports.
void CSgDrawing::DrawDeviceChain(tSymbolChain& chain) {
  const double u = m_drawingUnit;
  const int t = chain.PipeType;
  int e0 = -1;
  for (int i = 0; i < chain.GetCount() && e0 < 0; ++i)
    if (chain.Entities[i].IsActive()) e0 = i;
  if (e0 < 0) return;
  const tStrangPos pos0 = chain.Entities[e0].GetPos();
  if (!pos0.IsValid()) return;
  const int* pipesPos = GetPipesPos(chain, chain.Entities[e0]);
  // Vertical direction in which a meter's drop leaves: up for position 0, down for 1. Any other
  // position gives 0, which leaves the probe point at the meter itself.
  const double d = pipesPos[0] == 0 ? 1.0 : pipesPos[0] == 1 ? -1.0 : 0.0;
  const double o = GetPipeOffset(pos0.StrangInd, t);
  const tSymbol* connType = chain.GetSymbolOfType(SymConnType, 1);
  const BOOL L = connType ? UsesRigidPiece(connType, t) : FALSE;
  auto* sanitary = dynamic_cast<CSgDrawingSanitary*>(this);
  // The processing order: the devices that carry sub-chains first.
  std::vector<tSymbol*> list;
  // Front devices are inserted at the head one by one and so end up in reverse chain order, while
  // the rest keep theirs. A chain of valve, meter, connection type is processed as connection
  // type, meter, valve. The placement below relies on this: a symbol placed beside its successor
  // finds that one already drawn.
  for (const tSymbolEntity& e : chain.Entities) {
    if (!e.IsActive() || !e.Symbol) continue;
    tSymbol* s = const_cast<tSymbol*>(e.Symbol);
    const auto* a = dynamic_cast<const SgDraw::tArmature*>(s->Draw.DrawData.get());
    const SgDraw::tArmature::tMedium* m = a ? a->FindMedium(t) : nullptr;
    const bool front = s->Is(SymConnType) || s->Is(SymWaterMeter) || s->Is(SymHeatMeter) || s->Is(SymMainShutOff) ||
                       s->Is(SymGasMeter) || (IsDevice(s) && m && m->pSubChain && !(s->HasFlag(FlagValve) && connType));
    if (front)
      list.insert(list.begin(), s);
    else
      list.push_back(s);
  }
  const tSymbol* meter = chain.GetSymbolOfType(SymWaterMeter, 1);
  // A gas meter leads the chain unless a main shut-off device does.
  const bool gasMain = chain.GetSymbolOfType(SymMainShutOff, 1) != nullptr;
  // This mode lines the meter up with the connection type, widens the valve gap and leaves out the
  // meter's vertical drop. It needs both symbols in the chain.
  const bool smart = m_pFiler->IsTessaplanSmart() && connType && meter && meter->BlockName != L"S_WWZ";
  // DBL_MAX means that no device has fixed the common height yet. Test y against it before use.
  AcGePoint3d deviceLine(DBL_MAX, DBL_MAX, 0);
  // True only if b is the next active entity after a; inactive ones in between don't count.
  auto follows = [&](const tSymbol* a, const tSymbol* b) {
    const int i = chain.IndexOfSymbol(a), j = chain.IndexOfSymbol(b);
    return i >= 0 && j >= 0 && chain.NextActiveSymbol(i) == j;
  };
  // 5. Devices placed, inserted and connected.
  for (tSymbol* S : list) {
    if (IsDevice(S)) {
      // A return in this branch ends the whole routine, so neither the connecting lines nor the
      // sub-chains get drawn.
      SgDraw::tArmature::tMedium* m = MediumOf(S, t);
      if (!m) return;
      // A device that already has its block for this pipe type is not inserted again; only its
      // connections are loaded.
      if (m->mainObjectId.isNull()) {
        if (S->Is(SymWaterMeter)) {
          if (smart) {
            // This moves the symbol's own insert point, which the valve placement and the
            // connecting lines read later. Other devices shift only the local copy p.
            S->Draw.InsertPoint.y -= o;
            if (deviceLine.y != DBL_MAX) S->Draw.InsertPoint.y = deviceLine.y;
            AcDbExtents c;
            if (follows(S, connType) && GetBlockRefExtents(GetDrawnIdForPipe(const_cast<tSymbol*>(connType), t), c)) {
              // The meter goes 135 u outside the connection type's box. With u = 1 and a box from
              // x 1000 to 1200, a meter at 900 moves to 865 and one at 1100 to 1335, since
              // anything not left of the box goes right.
              const bool left = S->Draw.InsertPoint.x < c.minPoint().x;
              S->Draw.InsertPoint.x = left ? c.minPoint().x - 135 * u : c.maxPoint().x + 135 * u;
              if (t == 16) S->Draw.InsertPoint.x -= 200 * u * (S->Draw.Pos.Side == 0 ? -1 : 1);
            }
          }
          if (sanitary) {
            if (t == 32) {
              // Type 32 shares the block of type 16 instead of inserting a second one. That block
              // must exist by now, or the id stays null and the check below ends the routine.
              if (SgDraw::tArmature::tMedium* hot = MediumOf(S, 16)) m->mainObjectId = hot->mainObjectId;
            } else {
              m->mainObjectId = sanitary->InsertWaterMeterBlock(S, t, TRUE);
            }
          }
        } else if (S->Is(SymConnType)) {
          DrawMediumFitting(m->mainObjectId, S, t, 0.0, smart && t == 16 ? -160 * u : 0.0);
        } else {
          AcGePoint3d p(S->Draw.InsertPoint.x, S->Draw.InsertPoint.y - o, S->Draw.InsertPoint.z);
          if (deviceLine.y != DBL_MAX) p.y = deviceLine.y;
          if (S->Is(SymFreeFlowValve) || S->Is(SymValve) || S->Is(SymControlValve)) {
            if (meter && follows(S, meter)) {
              // With u = 1 and the meter at x 1000, a valve on its left lands at 860, or at 790 in
              // smart mode. A valve at the same x goes to the right.
              const double gap = (smart ? 210 : 140) * u;
              p.x = meter->Draw.InsertPoint.x + (S->Draw.InsertPoint.x < meter->Draw.InsertPoint.x ? -gap : gap);
            } else if (!meter && connType) {
              AcDbExtents c;
              const AcDbObjectId cid = GetDrawnIdForPipe(const_cast<tSymbol*>(connType), t);
              // Without a meter, the connection type sets the place: a valve directly before it
              // sits 120 u outside its box, and one anywhere behind it is shifted by the pipe
              // offset if the rigid piece is used.
              if (follows(S, connType) && GetBlockRefExtents(cid, c)) {
                p.x = S->Draw.InsertPoint.x < c.minPoint().x ? c.minPoint().x - 120 * u : c.maxPoint().x + 120 * u;
                p.y = connType->Draw.InsertPoint.y;
              } else if (chain.IndexOfSymbol(connType) < chain.IndexOfSymbol(S) && L) {
                p.x += S->Draw.Pos.Side == 0 ? o : -o;
                p.y = connType->Draw.InsertPoint.y;
              }
            }
          }
          CString block = S->BlockName;
          if (S->Is(SymControlValve))
            block = m_pFiler->Settings.StoreyCircValveType == 0   ? L"S_CONTROLVALVE_THST"
                    : m_pFiler->Settings.StoreyCircValveType == 1 ? L"S_CONTROLVALVE_STAT"
                                                                  : S->BlockName;
          // Plain valves shrink to 0.4 only in a heating net, the other two kinds in every net.
          const bool small = S->Is(SymFreeFlowValve) || S->Is(SymControlValve) ||
                             (S->Is(SymValve) && m_pFiler->GetNetType() == NetHeating);
          InsertBlock(m->mainObjectId, p, 0.0, t, block, S->Draw.Pos.StoreyInd, small ? 0.4 : 1.0);
          if (t == 8192) S->Draw.ObjectId = m->mainObjectId;
        }
      }
      // Connections of the drawn block.
      if (m->mainObjectId.isNull() || LoadConnAttrs(m->mainObjectId, t, 1, m->attrConns) == 0) return;
      if (S->Is(SymWaterMeter) && !smart) {
        // The far probe, 500 u along d, makes the nearest search pick the port facing the drop's
        // direction.
        const AcGePoint3d probe(S->Draw.InsertPoint.x, S->Draw.InsertPoint.y + 500 * d * u, 0);
        if (tAttrConn* c = m->attrConns.FindNearest(t, TRUE, probe, -1)) {
          // The end is rounded away from the meter to a multiple of 50 u. With u = 1, o = 20 and a
          // port at y 1010, going up gives 1190 and then 1200; going down gives 830 and then 800.
          double end = (200 * u - o) * d + c->Pos.y;
          const double step = 50 * u;
          end = d > 0 ? std::ceil(end / step) * step : std::floor(end / step) * step;
          AcGePoint3d from = c->Pos;
          if (t == 32)
            if (SgDraw::tArmature::tMedium* hot = MediumOf(S, 16))
              if (tAttrConn* h = hot->attrConns.FindNearest(16, TRUE, probe, -1)) from.y = h->Pos.y;
          tLineSeg drop(from, AcGePoint3d(from.x, end, 0));
          if (drop.Draw(m_chainLayerId)) {
            if (S->Section1.Length > 0) WriteMinimalComponentValue(t, drop.id);
            // The connection moves to the end of the drop, so that later searches and chain lines
            // join there and not at the block.
            c->Pos = drop.end;
            c->Line = drop;
            c->Connected = 1;
            deviceLine = drop.end;
          }
        }
      } else if (S->Is(SymGasMeter)) {
        // The called method reads the first two records unchecked, so shorter lists must not get
        // through.
        if (m->attrConns.Records.size() < 2 || gasMain) continue;
        DrawGasMeterConnections(S, m->attrConns, m->pCurrentConn, deviceLine);
      } else if (S->Is(SymConnType) || S->Is(SymHeatMeter) || S->Is(SymMainShutOff)) {
        AcGePoint3d at;
        if (GetBlockRefPos(m->mainObjectId, at)) deviceLine = at;
      }
      WriteSymbolXData(S, m->mainObjectId);
    } else if (S->HasFlag(FlagSupply)) {
      // A water heater or house connection meets the device line's height.
      if (SgDraw::tHeaterConn* h = GetHeaterConn(S->Draw, FALSE); h && deviceLine.y != DBL_MAX) {
        // Only the end nearer to the device line changes height; its x and the other end stay.
        tLineSeg line;
        if (line.Read(h->ConnLineId(t))) {
          (line.GetNearestEdge(deviceLine) == LineUtils::eEnd ? line.end : line.start).y = deviceLine.y;
          line.Write();
        }
      }
    } else if (S->Is(SymWaterHeaterValve) || S->Is(SymFreshWaterStation) || S->Is(SymStation)) {
      ConnectChainSymbols(chain, 0);
    }
  }
  // 6. Connecting lines from the riser over the devices.
  const tStrangData& data = m_pFiler->GetStrangData(pos0.StrangInd);
  const std::vector<tLineSeg>& riser = data.Draw.RiserLines[DrawRecordSlot(t)];
  // Running x of the chain: it starts at the riser and moves to the reached point after each
  // connecting line.
  double x = riser.empty() ? data.Draw.PipeX[0] + GetRiserPipeOffset(pos0.StrangInd, t) : riser.front().start.x;
  // The connection point of an element towards a reference point.
  auto pointOf = [&](const tSymbolEntity& e, const AcGePoint3d& ref, AcGePoint3d& out, tAttrConn*& used) {
    used = nullptr;
    const tSymbol* s = e.Symbol;
    // An entity without symbol is met at the running x, level with the reference. A false result
    // from this lambda stops the line loop.
    if (!s) {
      out = AcGePoint3d(x, ref.y, 0);
      return true;
    }
    if (IsDevice(s)) {
      SgDraw::tArmature::tMedium* m = MediumOf(s, t);
      AcGePoint3d probe = ref;
      // These meters had their connection moved to the device line, so the search has to start at
      // that height to find it.
      if (((s->Is(SymWaterMeter) && !smart) || (s->Is(SymGasMeter) && !gasMain)) && deviceLine.y != DBL_MAX)
        probe = AcGePoint3d(s->Draw.InsertPoint.x, deviceLine.y, 0);
      used = m ? m->attrConns.FindNearest(t, TRUE, probe, -1) : nullptr;
      if (!used) return false;
      out = used->Pos;
      return true;
    }
    if (s->HasFlag(FlagSupply)) {
      const SgDraw::tHeaterConn* h = GetHeaterConn(const_cast<tSymbol*>(s)->Draw, FALSE);
      const int slot = SgDraw::HeaterConnSlot(t);
      if (!h || slot < 0) return false;
      out = h->connPoints[slot];
      return true;
    }
    return false;
  };
  const int entry = chain.Distribution ? 1 : 0;
  tLineSeg last;
  for (int a = e0, b = chain.NextActiveSymbol(e0); b >= 0; a = b, b = chain.NextActiveSymbol(b)) {
    const tSymbolEntity& A = chain.Entities[a];
    const tSymbolEntity& B = chain.Entities[b];
    AcGePoint3d P1, P2;
    tAttrConn *atA = nullptr, *atB = nullptr;
    const AcGePoint3d ref(x, B.Symbol ? B.Symbol->Draw.InsertPoint.y : 0.0, 0);
    // B is resolved first because A's port is then searched towards P2.
    if (!pointOf(B, ref, P2, atB)) break;
    if (!pointOf(A, AcGePoint3d(P2.x, A.Symbol ? A.Symbol->Draw.InsertPoint.y : P2.y, 0), P1, atA)) break;
    if (!A.Symbol) P1.y = P2.y;
    // Larger height differences get a vertical piece first. With u = 1, going from y 1000 to 1050
    // draws two lines, while 1000 to 1008 stays one slightly sloping line.
    if (std::fabs(P1.y - P2.y) > 10 * u) {
      tLineSeg up(P1, AcGePoint3d(P1.x, P2.y, 0));
      if (up.Draw(m_chainLayerId)) P1 = up.end;
    }
    tLineSeg line(P1, P2);
    if (!line.Draw(m_chainLayerId)) break;
    last = line;
    SetObjectIndex2Entry(line.id, B.GetPos().StoreyInd);
    for (tAttrConn* c : {atA, atB})
      if (c) {
        c->Line = line;
        c->Connected = 1;
        if (m_pMediaKeys) m_pMediaKeys->IndexConnLine(line.start, line.end, line.id);
      }
    tSection section;
    SumChainSections(chain, a, b, section, nullptr);
    RegisterChainLine(chain, section, line.id, B.GetPos().StoreyInd);
    if (A.Kind == tSymbolEntity::KindRiser && A.Riser) {
      const int slot = DrawRecordSlot(t);
      // The first line off a riser is stored with the side it serves; a target without symbol
      // counts as side 1.
      const tStrangSide& side = A.Riser->Sides[B.Symbol ? B.Symbol->Draw.Pos.Side : 1];
      if (slot >= 0) const_cast<tStrangSide&>(side).Draw.LineIds[slot][entry] = line.id;
      AddRiserLevel(A.Riser, t, P1.y);
      AddFittingId(line.id);
    }
    x = P2.x;
  }
  // 7. A closing valve without loop: a stub beyond it.
  if (const int lastSymbol = chain.PrevActiveSymbol(chain.GetCount()); lastSymbol >= 0 && !L && last.IsValid()) {
    const tSymbol* V = chain.Entities[lastSymbol].Symbol;
    if (V && V->HasFlag(FlagValve))
      if (SgDraw::tArmature::tMedium* m = MediumOf(V, t)) {
        // Probing 100 u past the last line's end finds the port on the valve's far side. With u =
        // 1 and o = 20 the stub is 180 long, and the port moves to its end.
        const AcGeVector3d along = (last.end - last.start).normal();
        if (tAttrConn* c = m->attrConns.FindNearest(t, TRUE, last.end + along * 100 * u, 1)) {
          tLineSeg stub(c->Pos, c->Pos + along * (200 * u - o));
          if (stub.Draw(m_chainLayerId)) {
            c->Pos = stub.end;
            m->pCurrentConn = c;
          }
        }
      }
  }
  // 8. The sub-chains at the devices.
  for (const tSymbol* S : list) {
    const auto* a = dynamic_cast<const SgDraw::tArmature*>(S->Draw.DrawData.get());
    const SgDraw::tArmature::tMedium* m = a ? a->FindMedium(t) : nullptr;
    if (m && m->pSubChain) DrawArmatureSubChain(S, t);
  }
}

// Expects the inlet as record 0 and the outlet as record 1. Both points are moved to the ends of
// the lines drawn, and the inlet's height is handed back through deviceLine.
void CSgDrawing::DrawGasMeterConnections(tSymbol* S, tAttrConnList& conns, tAttrConn*& current,
                                         AcGePoint3d& deviceLine) {
  const double u = m_drawingUnit;
  tAttrConn* first = conns.Records[0].get();
  tAttrConn* second = conns.Records[1].get();
  const tStrangSide& side =
      m_pFiler->GetStorey(S->Draw.Pos.StoreyInd).GetStrang(S->Draw.Pos.StrangInd).Sides[S->Draw.Pos.Side];
  const tGasMeterData* g = S->GetData<tGasMeterData>();
  // A lone symbol on its side needs no rise unless its value at index 2 is 1; missing data counts
  // as not 1.
  if (side.GetSymbolCount() == 1 && (!g || g->Values[2] != 1)) {
    deviceLine = first->Pos;
  } else {
    // Up from the inlet to the next 200 u above 75 u over it.
    const double top = std::ceil((first->Pos.y + 75 * u) / (200 * u)) * 200 * u;
    // With u = 1, an inlet at y 1000 gives 1075 and rises to 1200, while one at 1130 gives 1205
    // and rises to 1400. The rise is therefore at least 75 u and less than 275 u.
    tLineSeg up(first->Pos, AcGePoint3d(first->Pos.x, top, 0));
    if (up.Draw(m_chainLayerId)) {
      if (S->Section1.Length > 0) WriteMinimalComponentValue(8192, up.id);
      first->Pos = up.end;
      first->Line = up;
      first->Connected = 1;
      deviceLine = up.end;
    }
  }
  // The outlet leads on 100 u away from the inlet.
  const double away = second->Pos.x < first->Pos.x ? -1.0 : 1.0;
  tLineSeg out(second->Pos, second->Pos + AcGeVector3d(away * 100 * u, 0, 0));
  if (out.Draw(m_chainLayerId)) {
    if (m_pMediaKeys) m_pMediaKeys->IndexConnLine(out.start, out.end, out.id);
    second->Pos = out.end;
    // Points at a record held by conns, so it must not be used after that list is cleared or
    // reloaded.
    current = second;
    // The run from the meter on to its consumers starts there: the meter
    // block's own points are ports, not points of the gas pipe.
    tAttrConn* own = S->Draw.GetConnList().AddNew(8192);
    own->Pos = out.end;
    own->HasStub = 1;
  }
}
