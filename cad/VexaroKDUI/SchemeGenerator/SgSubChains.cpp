// The sub-chains hanging at devices: the consumers of a connection type
// joined singly, in series, as a ring or off one main line; the outlets of
// a water-meter manifold and of a pipe-run manifold; loop chains, the line
// of a secondary riser.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"

using namespace SG;

namespace {

// The sign for offsets towards a symbol's side: -1 for side 0, 1 for side 1, and 0 for another
// side or no symbol, which cancels the offset.
double SideSign(const tSymbol* s) {
  if (!s) return 0.0;
  return s->Draw.Pos.Side == 0 ? -1.0 : s->Draw.Pos.Side == 1 ? 1.0 : 0.0;
}

ConnTypes::tAttrData AttrDataOf(const tAttrConn& c) {
  ConnTypes::tAttrData d;
  d.type = c.PipeType;
  d.id = c.AttrId;
  d.position = c.Pos;
  d.tag = c.Tag;
  return d;
}

// The end point of a drawn line or polyline.
bool ReadEndPoint(const AcDbObjectId& id, AcGePoint3d& end) {
  // The last point depends on the direction in which the line was drawn. On failure end keeps its
  // old value.
  tCurve curve;
  if (!curve.Read(id) || curve.points.empty()) return false;
  end = curve.points.back();
  return true;
}

}  // namespace

AcDbObjectId CSgDrawing::ConnectEntries(tSymbolChain& chain, int a, int b, double y, double cornerX,
                                        double cornerHeight) {
  if (a < 0 || b < 0 || a >= chain.GetCount() || b >= chain.GetCount()) AfxThrowInvalidArgException();
  return ConnectElements(chain.PipeType, chain.Entities[a], chain.Entities[b], y, cornerX, cornerHeight);
}

// Looks up, on each symbol, the connection record nearest to the other symbol, draws a line
// between the two and marks both ends as taken. A null id means no line; the callers then try
// another partner or another route. The entries need not belong to the same chain, so a manifold's
// line can start at an entry of the chain that reached it.
AcDbObjectId CSgDrawing::ConnectElements(int t, const tSymbolEntity& A, const tSymbolEntity& B, double y,
                                         double cornerX, double cornerHeight) {
  if (!A.IsActive() || !B.IsActive() || !A.Symbol || !B.Symbol || !m_pMediaKeys) return AcDbObjectId();
  tSymbol* sa = const_cast<tSymbol*>(A.Symbol);
  tSymbol* sb = const_cast<tSymbol*>(B.Symbol);
  tAttrConnList& la = GetConnList(sa, t);
  tAttrConnList& lb = GetConnList(sb, t);
  tAttrConn* ra = la.FindNearest(m_symbolPipeType, AllowsAnyPipeConn(sa, la), sb->Draw.InsertPoint, 1);
  tAttrConn* rb = lb.FindNearest(m_symbolPipeType, AllowsAnyPipeConn(sb, lb), sa->Draw.InsertPoint, 1);
  if (!ra || !rb) return AcDbObjectId();
  tAttrConn* pa = ra->GetLine(sb->Draw.InsertPoint, 1);
  tAttrConn* pb = rb->GetLine(sa->Draw.InsertPoint, 1);
  if (!pa || !pb) return AcDbObjectId();
  AcDbObjectId line;
  m_pMediaKeys->ConnectPoints(line, AttrDataOf(*pa), AttrDataOf(*pb), y, m_chainLayerId, cornerX, cornerHeight);
  // The ends are marked only once a line exists. A failed attempt must not set Connected, because
  // the branch searches pass over records marked that way.
  if (line.isNull()) return line;
  for (tAttrConn* c : {pa, pb}) {
    c->Connected = 1;
    c->Line.id = line;
  }
  // A line that meets a symbol's point itself leaves its stub a dead spur.
  if (m_pFiler && m_pFiler->GetNetType() != NetHeating)
    for (auto [record, used] : {std::make_pair(ra, pa), std::make_pair(rb, pb)})
      if (record == used) DropUnusedStub(*record);
  return line;
}

void CSgDrawing::GetConnTypeHeights(const tSymbol* connType, int pipeType, double& y0, double& y1) const {
  const double u = m_drawingUnit;
  const tSymbolPos& pos = connType->Draw.Pos;
  // The storey index is used without a check, so callers test it first. With unit 1, Levels[1] 0,
  // no Bodenaufbau and a pipe offset of 40, y0 is 0 + 150 - 40 - 25 = 85; Levels[2] 2500 gives y1
  // = 2350.
  const tStorey& storey = m_pFiler->GetStorey(pos.StoreyInd);
  y0 = storey.Draw.Levels[1];
  if (storey.Bodenaufbau == 0) y0 += 150 * u;
  y0 -= GetPipeOffset(pos.StrangInd, pipeType) + 25 * u;
  y1 = storey.Draw.Levels[2] - 150 * u;
}

BOOL CSgDrawing::IsTemperatureOptimised(const tSymbol* connType, int pipeType) const {
  // Types other than 16 and 32 are refused before any position is looked at. A position outside
  // the storeys or risers also gives FALSE, so callers need no check of their own.
  if (!connType || (pipeType != 16 && pipeType != 32)) return FALSE;
  const tSymbolPos& pos = connType->Draw.Pos;
  if (pos.StoreyInd < 0 || pos.StoreyInd >= m_pFiler->GetStoreyCount()) return FALSE;
  const tStorey& storey = m_pFiler->GetStorey(pos.StoreyInd);
  return pos.StrangInd >= 0 && pos.StrangInd < storey.GetStrangCount() &&
         storey.GetStrang(pos.StrangInd).PipesPos[0] == 2;
}

void CSgDrawing::DrawArmatureSubChain(const tSymbol* device, int pipeType) {
  SgDraw::tArmature* a = GetArmatureOf(const_cast<tSymbol*>(device)->Draw);
  SgDraw::tArmature::tMedium* m = a ? a->GetMedium(pipeType, TRUE) : nullptr;
  if (!m || !m->pSubChain) return;
  tSymbolChain& sub = *m->pSubChain;
  if (device->Is(SymConnType)) {
    // The flag is off for kind 3 alone. The symbols are connected before the chain is drawn, and
    // the start index -1 makes DrawConnTypeChain look for an active connection type itself.
    ConnectChainSymbols(sub, GetConnTypeKind(device->BlockName) != 3);
    DrawConnTypeChain(&sub, -1);
  } else if (device->Is(SymManifold)) {
    ConnectChainSymbols(sub, 1);
    DrawWaterMeterManifold(&sub);
  } else {
    DrawSymbolChain(sub);
  }
}

// The tee fitting where the circulation meets the hot-water line under the
// ceiling; the circulation line drawn from it.
AcDbObjectId CSgDrawing::JoinCirculationAtTee(tSymbolChain& chain, int from, int to, double y, tRoutingState& state,
                                              int storey) {
  // Uses the tee point, last hot-water line and corner that a type 16 call left in the same
  // routing state, so type 16 has to be drawn before type 32. A null result makes the caller fall
  // back to a plain connection, even if the tee has been inserted by then.
  const double u = m_drawingUnit;
  const tSymbol* target = chain.Entities[to].Symbol;
  const tSymbol* origin = chain.Entities[from].Symbol;
  if (!target || !origin) return AcDbObjectId();
  const AcDbObjectId def = LoadBlockFrom(m_fittingFolder, L"FIT_TF", 0);
  if (def.isNull()) return AcDbObjectId();
  AcDbObjectId layer;
  GetMediumLayerId(layer, 16, storey, true);
  AcDbObjectId tee;
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return AcDbObjectId();
  VexaroInsert(tee, def, layer, state.teePoint, 0.0, AcGeScale3d(20 * u), AcGeVector3d::kZAxis, ms);
  ms->close();
  if (tee.isNull() || !m_pMediaKeys) return AcDbObjectId();
  AcDbObjectId part;
  // The piece cut off is part of the hot-water line, so it is registered as type 16 and not with
  // the type of the circulation chain.
  if (!state.lastHotLine.isNull() && m_pMediaKeys->SplitLineAtBlock(tee, state.lastHotLine, part))
    RegisterPipeLine(16, target->Section1, part, storey);
  tAttrConn* hot = GetConnList(const_cast<tSymbol*>(target), 16).GetRecord(16, FALSE);
  if (!hot || !hot->Sub[0] || !hot->Sub[1]) return AcDbObjectId();
  tAttrConn* free = hot->GetLine(origin->Draw.InsertPoint, 1);
  ConnTypes::tAttrData p2;
  if (!free || !m_pMediaKeys->GetNamedConnection(tee, L"P2", p2)) return AcDbObjectId();
  // The free connection is moved onto the tee's P2 before ConnectEntries looks for its end points,
  // so a line that takes this connection meets the tee and not the symbol.
  free->Pos = p2.position;
  free->AttrId = p2.id;
  return ConnectEntries(chain, from, to, y, state.cornerX, state.cornerHeight);
}

// Draws a connection-type sub-chain (single, ring, row or tee connection) of a riser part's
// consumers from the connection-type symbol at startIndex on.
void CSgDrawing::DrawConnTypeChain(tSymbolChain* chain, int startIndex) {
  if (!chain) return;
  const double u = m_drawingUnit;
  const int t = chain->PipeType;
  // With a start index an inactive connection type is accepted too, since it then serves just for
  // the kind, storey and heights; without one it is also the start of the lines and must be
  // active.
  int c = -1;
  for (int i = 0; i < chain->GetCount() && c < 0; ++i) {
    const tSymbolEntity& e = chain->Entities[i];
    if (e.Kind == tSymbolEntity::KindSymbol && e.Symbol && e.Symbol->Is(SymConnType) &&
        (startIndex >= 0 || e.IsActive()))
      c = i;
  }
  if (c < 0) return;
  const tSymbol* C = chain->Entities[c].Symbol;
  const int storey = C->Draw.Pos.StoreyInd;
  if (storey < 0 || storey >= m_pFiler->GetStoreyCount()) return;
  double y0 = 0.0, y1 = 0.0;
  GetConnTypeHeights(C, t, y0, y1);
  AcGePoint3d at;
  // For a tall symbol the height follows the drawn block, 250 units below its position. A
  // FixedHeight on the chain overrides both this and the storey height; DBL_MAX stands for "not
  // set".
  if (const_cast<tSymbol*>(C)->GetProps().Height > 1500 &&
      GetBlockRefPos(GetDrawnIdForPipe(const_cast<tSymbol*>(C), t), at))
    y0 = at.y - 250 * u;
  if (chain->FixedHeight != DBL_MAX) y0 = chain->FixedHeight;
  int start = c;
  if (startIndex >= 0) {
    if (startIndex >= chain->GetCount()) AfxThrowInvalidArgException();
    start = startIndex;
  }
  const BOOL optimised = IsTemperatureOptimised(C, t);
  int kind = GetConnTypeKind(C->BlockName);
  // Kinds 1, 2 and 4 are drawn as the main line with tees when optimised, because the routing
  // under the ceiling exists only for kinds 0 and 3.
  if (optimised && (kind == 1 || kind == 2 || kind == 4)) kind = 3;
  const tStrang& riser = m_pFiler->GetStorey(storey).GetStrang(C->Draw.Pos.StrangInd);
  const int loopSetting = m_pFiler->Settings.LoopConnection;
  auto symbolAt = [&](int i) { return chain->Entities[i].Symbol; };
  auto active = [&](int i) {
    const tSymbolEntity& e = chain->Entities[i];
    return e.Kind == tSymbolEntity::KindSymbol && e.IsActive();
  };
  // Hot water up under the ceiling: the corner, the last hot-water line and
  // the tee point of the circulation, remembered from the hot-water call.
  auto hotCorner = [&](tRoutingState& state, const AcDbObjectId& line, const tSymbol* side) {
    // The corner moves 33 units against the side's sign: with unit 1, a corner at 500 goes to 533
    // for side 0 and to 467 for side 1. Successive hot-water lines thus get separate corners.
    state.cornerX -= SideSign(side) * 33 * u;
    state.lastHotLine = line;
    AcGePoint3d E;
    if (!line.isNull() && ReadEndPoint(line, E)) {
      // The tee point lies 150 units from the line's end towards the corner. With the end at 1000
      // and the corner at 600, d is -1 and the tee sits at 850, at the corner height.
      const double d = state.cornerX >= E.x ? 1.0 : -1.0;
      state.teePoint = AcGePoint3d(E.x + d * 150 * u, state.cornerHeight, 0);
    }
  };
  if (kind == 0) {
    // The state belongs to the drawing, not to this call, so what type 16 leaves here is still
    // there when type 32 is drawn. Kind 3 has a separate state.
    tRoutingState& state = m_routing[0];
    // One pass runs forwards from the start, the second backwards. A riser with PipesPos[0] equal
    // to 2 gets the forward pass alone, so entries before the start receive no line.
    const int passes = riser.PipesPos[0] == 2 ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
      double y = y0;
      int loop = -1;
      bool firstHot = false;
      const int step = pass == 0 ? 1 : -1;
      for (int i = start + step; i >= 0 && i < chain->GetCount(); i += step) {
        if (!active(i)) continue;
        // After a looped-through consumer the next line starts at that consumer; otherwise it
        // starts at the common start again.
        const int j = loop >= 0 ? loop : start;
        const bool looped = IsLoopedThrough(symbolAt(i), t, loopSetting) != 0;
        loop = looped ? i : -1;
        AcDbObjectId line;
        if (optimised) {
          if (t == 16) {
            // Set at the first consumer of a pass: the ceiling height, and a corner halfway
            // between the two symbols. Later consumers go on from the shifted values, so their
            // lines do not lie on top of each other.
            if (!firstHot) {
              state.cornerHeight = y1;
              firstHot = true;
              const tSymbol* from = symbolAt(j);
              state.cornerX = ((from ? from->Draw.InsertPoint.x : 0.0) + symbolAt(i)->Draw.InsertPoint.x) / 2;
            }
            line = ConnectEntries(*chain, j, i, y, state.cornerX, state.cornerHeight);
            hotCorner(state, line, symbolAt(i));
          } else {
            line = JoinCirculationAtTee(*chain, j, i, y, state, storey);
          }
          if (!looped) state.cornerHeight += 33 * u;
        }
        // Serves the plain case and also catches an optimised route that could not be drawn.
        if (line.isNull()) line = ConnectEntries(*chain, j, i, y);
        if (line.isNull()) continue;
        // Registered from start even if the line was drawn from a looped consumer. The 0 makes the
        // consumer's own Section0 count in place of a chain sum.
        RegisterChainPipeLine(*chain, start, i, line, 0);
        // Each line that ends at its consumer lowers the next one: from y 100 with unit 1 the
        // lines run at 100, 67 and 34. After a looped consumer the height stays, as the next line
        // continues the same run.
        if (!looped) y -= 33 * u;
      }
    }
    return;
  }
  if (kind == 1 || kind == 2 || kind == 4) {
    // Joins each active symbol to the next one that accepts a line. If the direct neighbour fails,
    // the inner loop tries later ones, and the break keeps it to one line per symbol.
    for (int a = chain->FirstActiveSymbol(); a >= 0; a = chain->NextActiveSymbol(a))
      for (int b = chain->NextActiveSymbol(a); b >= 0; b = chain->NextActiveSymbol(b)) {
        // A step against the Id order, such as Id 7 to Id 4, runs 33 units higher than one that
        // follows it.
        const double h = y0 + (symbolAt(b)->Draw.Pos.Id < symbolAt(a)->Draw.Pos.Id ? 33 * u : 0.0);
        const AcDbObjectId line = ConnectEntries(*chain, a, b, h);
        if (line.isNull()) continue;
        RegisterChainPipeLine(*chain, a, b, line, kind);
        break;
      }
    if (t == 32) {
      // Type 32 gets one more line, from the start to the last active symbol that can be joined;
      // the search runs backwards and stops before the start.
      for (int b = chain->PrevActiveSymbol(chain->GetCount()); b > start; b = chain->PrevActiveSymbol(b)) {
        const AcDbObjectId line = ConnectEntries(*chain, start, b, y0);
        if (line.isNull()) continue;
        RegisterChainPipeLine(*chain, start, b, line, kind);
        break;
      }
      return;
    }
    const bool ring = (kind == 2 && t == 8) || (kind == 4 && (t == 8 || t == 16));
    if (!ring) return;
    // The closing line of the ring goes on the layer of type 4. This changes m_chainLayerId
    // itself, so lines drawn later with that member use the same layer until it is set again.
    GetMediumLayerId(m_chainLayerId, 4, storey, true);
    // The ring closes at the far end of the chain. In a chain of five, start 4 tries 0, 1, 2 and
    // so on, and any other start tries 4, 3, 2. The line runs 33 units below y0, clear of the
    // series lines.
    const bool forwards = start == chain->GetCount() - 1;
    for (int b = forwards ? chain->FirstActiveSymbol() : chain->PrevActiveSymbol(chain->GetCount());
         b >= 0 && b != start; b = forwards ? chain->NextActiveSymbol(b) : chain->PrevActiveSymbol(b)) {
      const AcDbObjectId line = ConnectEntries(*chain, start, b, y0 - 33 * u);
      if (line.isNull()) continue;
      RegisterChainPipeLine(*chain, start, b, line, kind);
      break;
    }
    return;
  }
  // T-piece: one main line from the first to the last, a branch with a tee
  // for each one between.
  tRoutingState& state = m_routing[1];
  AcDbObjectId main;
  int first = -1, last = -1;
  // Tries the widest pair first, then moves the end inwards, then the beginning: for 0 to 3 the
  // order is 0-3, 0-2, 0-1, 1-3. Both loops stop at the first line drawn, and consumers outside
  // that pair get no branch.
  for (int a = chain->FirstActiveSymbol(); a >= 0 && main.isNull(); a = chain->NextActiveSymbol(a))
    for (int b = chain->PrevActiveSymbol(chain->GetCount()); b > a && main.isNull(); b = chain->PrevActiveSymbol(b)) {
      AcDbObjectId line;
      if (optimised && t == 16) {
        state.cornerHeight = y1;
        const double ax = symbolAt(a)->Draw.InsertPoint.x, bx = symbolAt(b)->Draw.InsertPoint.x;
        state.cornerX = ax + (ax < bx ? 200 * u : -200 * u);
        line = ConnectEntries(*chain, a, b, y0, state.cornerX, state.cornerHeight);
        hotCorner(state, line, symbolAt(a));
        // Raised only after hotCorner has placed the tee point. With y1 at 2350 and unit 1 the tee
        // lies at 2350, while the circulation drawn later turns at 2383 and so clears the
        // hot-water line.
        state.cornerHeight += 33 * u;
      } else if (optimised && t == 32) {
        line = JoinCirculationAtTee(*chain, a, b, y0, state, storey);
      }
      if (line.isNull()) line = ConnectEntries(*chain, a, b, y0);
      if (line.isNull()) continue;
      RegisterChainPipeLine(*chain, a, b, line, 3);
      main = line;
      first = a;
      last = b;
    }
  // Type 32 keeps its single line; branches with tees are made for the other types.
  if (main.isNull() || t == 32 || !m_pMediaKeys) return;
  const double branchY = optimised && t == 16 ? y1 : y0;
  int prev = first;
  for (int m = chain->NextActiveSymbol(first); m >= 0 && m < last; m = chain->NextActiveSymbol(m)) {
    tSymbol* M = const_cast<tSymbol*>(symbolAt(m));
    tAttrConnList& list = GetConnList(M, t);
    const bool anyOk = AllowsAnyPipeConn(M, list);
    tAttrConn* record = nullptr;
    double best = DBL_MAX;
    // Takes the free record nearest to the symbol. A record of another type is accepted only if
    // the list allows any connection and the record is a port.
    for (const auto& r : list.Records) {
      if (r->Connected) continue;
      const bool match = (r->PipeType & m_symbolPipeType) != 0 || (anyOk && (r->PipeType & ConnTypes::kPort));
      if (!match) continue;
      const double d = r->Pos.distanceTo(M->Draw.InsertPoint);
      if (d < best) {
        best = d;
        record = r.get();
      }
    }
    tAttrConn* cp = record ? record->GetLine(AcGePoint3d(M->Draw.InsertPoint.x, branchY, 0), 1) : nullptr;
    if (!cp) continue;
    AcDbObjectId branch;
    m_pMediaKeys->InsertBranchTee(branch, AttrDataOf(*cp), main, &m_chainLayerId);
    if (branch.isNull()) continue;
    AcDbObjectId rest;
    // LastBranchTeeId has no argument to say which branch is meant, so it is read before another
    // branch is inserted. Without a tee or a cut, rest is null and the main line stays in one
    // piece.
    const AcDbObjectId tee = LastBranchTeeId();
    if (tee.isNull() || !m_pMediaKeys->SplitLineAtBlock(tee, main, rest)) rest = AcDbObjectId();
    // After the cut, main covers prev to m and rest covers m to last, so each gets its own sum.
    // Section1 of the first symbol belongs to the first piece alone.
    tSection a, b;
    SumChainSections(*chain, prev, m, a, nullptr);
    if (prev == first && symbolAt(first)) a.Add(symbolAt(first)->Section1);
    SumChainSections(*chain, m, last, b, nullptr);
    if (optimised && t == 16)
      state.lastHotLine = rest;
    else if (chain->NextActiveSymbol(m) == last && symbolAt(last))
      b.Add(symbolAt(last)->Section1);
    if (a.Length == 0) WriteMarkerComponentValue(t, main);
    // The entry made for the uncut line gives up its MainLine before the shorter section is
    // registered. Otherwise two entries would name the same line there, and a search by line could
    // return the old sum.
    if (tSection* registered = FindSectionByLine(main)) registered->MainLine = AcDbObjectId();
    RegisterChainLine(*chain, a, main, -1);
    RegisterChainLine(*chain, M->Section1, branch, -1);
    if (!rest.isNull()) RegisterChainLine(*chain, b, rest, -1);
    tCurve drawn;
    if (drawn.Read(branch) && drawn.points.size() >= 2)
      cp->Line = tLineSeg(drawn.points.front(), drawn.points.back(), branch);
    cp->Connected = 1;
    // A main line that cannot be cut (a route with bends) takes the next
    // branch as it is.
    if (!rest.isNull()) main = rest;
    // The next piece begins at this consumer. With consumers 0 to 3, the first cut gives 0-1 and
    // 1-3, and the second cuts 1-3 into 1-2 and 2-3.
    prev = m;
  }
}

void CSgDrawing::DrawWaterMeterManifold(tSymbolChain* subChain) {
  if (!subChain) return;
  const double u = m_drawingUnit;
  const int t = subChain->PipeType;
  // The manifold has to be active in this sub-chain; without one, or with a storey out of range,
  // nothing is drawn.
  int m = -1;
  for (int i = 0; i < subChain->GetCount() && m < 0; ++i) {
    const tSymbolEntity& e = subChain->Entities[i];
    if (e.Kind == tSymbolEntity::KindSymbol && e.IsActive() && e.Symbol && e.Symbol->Is(SymManifold)) m = i;
  }
  if (m < 0) return;
  tSymbol* M = const_cast<tSymbol*>(subChain->Entities[m].Symbol);
  const int storey = M->Draw.Pos.StoreyInd;
  if (storey < 0 || storey >= m_pFiler->GetStoreyCount()) return;
  SgDraw::tArmature* armature = GetArmature(M->Draw, TRUE);
  SgDraw::tArmature::tMedium* medium = armature ? armature->GetMedium(t, TRUE) : nullptr;
  if (!medium) return;
  // The manifold is drawn first, because the connection points added below are read from the
  // object this call leaves in mainObjectId.
  DrawStoreyManifold(medium->mainObjectId, M, t);
  std::vector<ConnTypes::tAttrData> points;
  if (!medium->mainObjectId.isNull() && m_pMediaKeys) m_pMediaKeys->GetConnAttrs(medium->mainObjectId, t, 1, points);
  for (const ConnTypes::tAttrData& p : points) medium->attrConns.Add(p);
  tAttrConn* own = M->Draw.GetConnList().GetRecord(t, TRUE);
  // The inlet connector from the manifold up to the symbol's connection.
  tAttrConn* inlet = nullptr;
  {
    double best = DBL_MAX;
    for (const auto& r : medium->attrConns.Records)
      if (!r->Connected && (r->PipeType & ConnTypes::kPort)) {
        const double d = r->Pos.distanceTo(M->Draw.InsertPoint);
        if (d < best) {
          best = d;
          inlet = r.get();
        }
      }
  }
  tLineSeg connector;
  if (inlet)
    if (tAttrConn* cp = own->GetLine(inlet->Pos, 0)) {
      // The connector runs level at the inlet's height to the x of the symbol's connection. The
      // inlet is marked and the material registered only if the line could be drawn.
      connector = tLineSeg(inlet->Pos, AcGePoint3d(cp->Pos.x, inlet->Pos.y, inlet->Pos.z));
      if (connector.Draw(m_chainLayerId)) {
        inlet->Connected = 1;
        AddSectionFrom(m_symbolPipeType, M->Section1, connector.id);
      }
    }
  if (tAttrConn* cp2 = own->GetLine(M->Draw.InsertPoint, 0)) {
    const bool w3 = M->BlockName.Left(3) == L"W3_";
    // Without a connector the height is taken 100 units below the symbol's own connection, so the
    // fittings can still be placed.
    const double h = !connector.id.isNull() ? connector.start.y : own->Pos.y - 100 * u;
    tLineSeg attached;
    attached.Read(cp2->Line.id);
    // With h at 1000 and unit 1 the first place is at 850 for a W3_ block and at 900 for others.
    // The valve then goes 150 lower, to 700 or 750, whether or not a meter was placed.
    AcGePoint3d P(attached.id.isNull() ? cp2->Pos.x : attached.start.x, h - (w3 ? 150 : 100) * u, 0);
    AcDbObjectId layer;
    GetSymbolLayerId(layer, m_chainPipeType, 1, storey, nullptr);
    AcDbObjectId line = cp2->Line.id;
    const double factor = w3 ? 0.25 : 0.5;
    const AcGeScale3d scale(m_halfSymbolScale.sx * factor, m_halfSymbolScale.sy * factor,
                            m_halfSymbolScale.sz * factor);
    auto place = [&](const wchar_t* name, double rotation) {
      const AcDbObjectId def = LoadSymbolBlock(name, 0);
      AcDbBlockTableRecord* ms = nullptr;
      if (def.isNull() || GetSpaceRecord(ms) != Acad::eOk) return;
      AcDbObjectId ref;
      VexaroInsert(ref, def, layer, P, rotation, scale, AcGeVector3d::kZAxis, ms);
      ms->close();
      AcDbObjectId part;
      // The line is cut at the inserted symbol, and SplitLine passes the material and pipe run of
      // the attached line on to the new part. The next symbol then cuts that new part.
      if (!ref.isNull() && !line.isNull() && SplitLineAtBlock(ref, line, part)) {
        SplitLine(cp2->Line.id, part);
        line = part;
      }
    };
    const CString& name = M->BlockName;
    // The longest name is tested first, because Manifold_WZ_K is contained in Manifold_WZ_K_W. In
    // the other order a K_W block would get no meter for type 16.
    const bool meter = name.Find(L"Manifold_WZ_K_W") >= 0 ? (t == 8 || t == 16)
                       : name.Find(L"Manifold_WZ_K") >= 0 ? t == 8
                       : name.Find(L"Manifold_WZ_W") >= 0 ? t == 16
                                                          : false;
    if (meter) place(w3 ? L"EN806_6_10_8" : L"S_Wasserzaehler_CHE", 0.0);
    P.y -= 150 * u;
    place(L"S_VALVE", M_PI / 2);
  }
  // The outlets, 33 apart downwards from the storey's base.
  double y = m_pFiler->GetStorey(storey).Draw.Levels[0] + 90 * u + 3 * 33 * u;
  if (t == 16) y += m_pFiler->Settings.PipeSpacingTW * u;
  const int loopSetting = m_pFiler->Settings.LoopConnection;
  for (int pass = 0; pass < 2; ++pass) {
    // Each side of the manifold starts at the same height again, since the lines of the two passes
    // leave in opposite chain directions.
    double h = y;
    int loop = -1;
    const int step = pass == 0 ? 1 : -1;
    for (int i = m + step; i >= 0 && i < subChain->GetCount(); i += step) {
      const tSymbolEntity& e = subChain->Entities[i];
      if (e.Kind != tSymbolEntity::KindSymbol || !e.IsActive()) continue;
      const int from = loop >= 0 ? loop : m;
      const bool looped = IsLoopedThrough(e.Symbol, t, loopSetting) != 0;
      loop = looped ? i : -1;
      const AcDbObjectId line = ConnectEntries(*subChain, from, i, h);
      if (line.isNull()) continue;
      // Counted from the manifold even if the line starts at a looped consumer, with the
      // consumer's own Section0 and not a chain sum.
      RegisterChainPipeLine(*subChain, m, i, line, 0);
      if (!looped) h -= 33 * u;
    }
  }
}

void CSgDrawing::DrawPipeRunManifoldChain(tSymbolChain* subChain, const tSymbolEntity* start) {
  if (!subChain || !start || !start->Symbol) return;
  const double u = m_drawingUnit;
  const int t = subChain->PipeType;
  // The lines start at the manifold's element of the chain that reached it;
  // a side chain of its consumers may hold the manifold too (inactive).
  const int startIndex = subChain->IndexOfSymbol(start->Symbol);
  const int startStorey = start->Symbol->Draw.Pos.StoreyInd;
  tSidePos remembered;
  int loop = -1;
  double y = 0.0;
  tSection riserSections;
  int rememberedRiser = -1;
  const tStrangData* data = nullptr;
  for (int i = 0; i < subChain->GetCount(); ++i) {
    const tSymbolEntity& e = subChain->Entities[i];
    if (i == startIndex || e.Kind != tSymbolEntity::KindSymbol || !e.IsActive() || !e.Symbol) continue;
    const tSymbol* S = e.Symbol;
    const tSymbolPos& pos = S->Draw.Pos;
    // A consumer in the same storey, riser and side as the last one drawn gets the next line, 33
    // units lower unless that last one was looped through. Any other place starts at its own pipe
    // level and ends the loop, so a loop does not cross from one group to another.
    if (pos.StoreyInd == remembered.StoreyInd && pos.StrangInd == remembered.StrangInd && pos.Side == remembered.Side) {
      if (loop < 0) y -= 33 * u;
    } else {
      const bool own = pos.StoreyInd == startStorey;
      const int pipesPos[2] = {own ? 1 : 0, own ? 1 : 0};
      y = GetPipeLevel(pos.StoreyInd, pos.StrangInd, pipesPos, t) - GetPipeOffset(pos.StrangInd, t);
      if (own) y += 175 * u;
      loop = -1;
    }
    if (pos.StrangInd != rememberedRiser) {
      data = &m_pFiler->GetStrangData(pos.StrangInd);
      riserSections = tSection();
    }
    // Riser sections build up storey by storey above the start. With the manifold in storey 1 and
    // consumers drawn in 2 and 3 of one riser, the first line adds the riser section of storey 1
    // and the second those of 1 and 2. A change of riser begins the sum anew.
    if (pos.StoreyInd != remembered.StoreyInd && pos.StoreyInd > startStorey && pos.StoreyInd > 0) {
      const tStorey& below = m_pFiler->GetStorey(pos.StoreyInd - 1);
      if (pos.StrangInd < below.GetStrangCount()) riserSections.Add(below.GetStrang(pos.StrangInd).Section);
    }
    (void)data;
    // start may be an entry of another chain, so the line is drawn between elements and not by
    // indices of this chain.
    const tSymbolEntity& from = loop >= 0 ? subChain->Entities[loop] : *start;
    loop = IsLoopedThrough(S, t, m_pFiler->Settings.LoopConnection) ? i : -1;
    const AcDbObjectId line = ConnectElements(t, from, e, y);
    if (line.isNull()) continue;
    tSection section = S->Section0;
    section.Add(S->Section1);
    section.Add(riserSections);
    RegisterChainLine(*subChain, section, line, -1);
    // Remembered only after a line was drawn, so a consumer that could not be connected does not
    // lower the next line.
    remembered = tSidePos(pos.StoreyInd, pos.StrangInd, pos.Side);
    rememberedRiser = pos.StrangInd;
  }
}

// Draws a loop (ring) chain: the consumers looped through from the connection type and back.
void CSgDrawing::DrawLoopChain(tSymbolChain& chain) {
  const double u = m_drawingUnit;
  const int t = chain.PipeType;
  int s = -1;
  for (int i = 0; i < chain.GetCount() && s < 0; ++i) {
    const tSymbolEntity& e = chain.Entities[i];
    if (e.Kind == tSymbolEntity::KindSymbol && e.Symbol && e.Symbol->Is(SymConnType)) s = i;
  }
  // This chain may come without a connection type; its first entry then supplies storey, kind and
  // heights.
  const bool lastSymbol = chain.Name == L"LoopLastSymbol";
  if (s < 0) {
    if (!lastSymbol) return;
    s = 0;
  }
  if (chain.GetCount() == 0 || !chain.Entities[s].Symbol) return;
  const tSymbol* C = chain.Entities[s].Symbol;
  if (C->Draw.Pos.StoreyInd < 0 || C->Draw.Pos.StoreyInd >= m_pFiler->GetStoreyCount()) return;
  double y0 = 0.0, y1 = 0.0;
  GetConnTypeHeights(C, t, y0, y1);
  if (lastSymbol && chain.GetCount() == 2) {
    const AcDbObjectId line = ConnectEntries(chain, 0, 1, y0);
    // The order 1, 0 does not change the sum, since SumChainSections swaps the indices.
    if (!line.isNull()) RegisterChainPipeLine(chain, 1, 0, line, 1);
    return;
  }
  AcGePoint3d at;
  if (const_cast<tSymbol*>(C)->GetProps().Height > 1500 &&
      GetBlockRefPos(GetDrawnIdForPipe(const_cast<tSymbol*>(C), t), at))
    y0 = at.y - 150 * u;
  int kind = GetConnTypeKind(C->BlockName);
  // Kind 0 has a loop for type 16 alone, drawn in series like kind 1.
  if (kind == 0) {
    if (t != 16) return;
    kind = 1;
  }
  auto symbolAt = [&](int i) { return chain.Entities[i].Symbol; };
  // Every kind but 3 is drawn in series, each symbol joined to the next that accepts a line. For
  // kind 1 and type 16 on a riser with PipesPos[0] equal to 2 the line runs at y1, below the
  // ceiling.
  if (kind != 3) {
    const tStorey& storey = m_pFiler->GetStorey(C->Draw.Pos.StoreyInd);
    if (C->Draw.Pos.StrangInd >= 0 && C->Draw.Pos.StrangInd < storey.GetStrangCount() &&
        storey.GetStrang(C->Draw.Pos.StrangInd).PipesPos[0] == 2 && t == 16 && kind == 1)
      y0 = y1;
    for (int a = chain.FirstActiveSymbol(); a >= 0; a = chain.NextActiveSymbol(a))
      for (int b = chain.NextActiveSymbol(a); b >= 0; b = chain.NextActiveSymbol(b)) {
        const double h = y0 + (symbolAt(b)->Draw.Pos.Id < symbolAt(a)->Draw.Pos.Id ? 33 * u : 0.0);
        const AcDbObjectId line = ConnectEntries(chain, a, b, h);
        if (line.isNull()) continue;
        RegisterChainPipeLine(chain, a, b, line, kind);
        break;
      }
    return;
  }
  // This main line is a guide for the tees. It is replaced further down by pieces from tee to tee
  // and deleted at the end; for type 32 the return below leaves it standing as the final line.
  AcDbObjectId main;
  int first = -1, last = -1;
  for (int a = chain.FirstActiveSymbol(); a >= 0 && main.isNull(); a = chain.NextActiveSymbol(a))
    for (int b = chain.PrevActiveSymbol(chain.GetCount()); b > a && main.isNull(); b = chain.PrevActiveSymbol(b)) {
      main = ConnectEntries(chain, a, b, y0);
      if (main.isNull()) continue;
      RegisterChainPipeLine(chain, a, b, main, 3);
      first = a;
      last = b;
    }
  if (main.isNull() || t == 32 || !m_pMediaKeys) return;
  // The first piece starts at the drawn object of the first symbol, and each later one at the tee
  // inserted before it.
  AcDbObjectId tee = GetDrawnIdForPipe(const_cast<tSymbol*>(symbolAt(first)), t);
  int prev = first;
  for (int m = chain.NextActiveSymbol(first); m >= 0 && m < last; m = chain.NextActiveSymbol(m)) {
    tSymbol* M = const_cast<tSymbol*>(symbolAt(m));
    tAttrConnList& list = GetConnList(M, t);
    tAttrConn* record = nullptr;
    double best = DBL_MAX;
    for (const auto& r : list.Records)
      if (!r->Connected && (r->PipeType & m_symbolPipeType & ~ConnTypes::kPort)) {
        const double d = r->Pos.distanceTo(M->Draw.InsertPoint);
        if (d < best) {
          best = d;
          record = r.get();
        }
      }
    tAttrConn* cp = record ? record->GetLine(M->Draw.InsertPoint, 1) : nullptr;
    if (!cp) continue;
    AcDbObjectId branch;
    m_pMediaKeys->InsertBranchTee(branch, AttrDataOf(*cp), main, &m_chainLayerId);
    if (branch.isNull()) continue;
    const AcDbObjectId newTee = LastBranchTeeId();
    AcDbObjectId piece;
    // Joins the previous tee to the new one. Each piece gets the sum from prev to m, and Section1
    // of the first symbol counts in the first piece only.
    m_pMediaKeys->ConnectComponents(piece, tee, newTee, t, y0, m_chainLayerId);
    tSection a;
    SumChainSections(chain, prev, m, a, nullptr);
    if (prev == first && symbolAt(first)) a.Add(symbolAt(first)->Section1);
    if (!piece.isNull()) RegisterChainLine(chain, a, piece, -1);
    RegisterChainLine(chain, M->Section1, branch, -1);
    tCurve drawn;
    if (drawn.Read(branch) && drawn.points.size() >= 2)
      cp->Line = tLineSeg(drawn.points.front(), drawn.points.back(), branch);
    cp->Connected = 1;
    tee = newTee;
    prev = m;
  }
  AcDbObjectId piece;
  // The last piece leads from the last tee to the last symbol. With no consumer between, it runs
  // directly from the first symbol to the last.
  m_pMediaKeys->ConnectComponents(piece, tee, GetDrawnIdForPipe(const_cast<tSymbol*>(symbolAt(last)), t), t, y0,
                                  m_chainLayerId);
  if (!piece.isNull()) {
    tSection b;
    SumChainSections(chain, prev, last, b, nullptr);
    if (symbolAt(last)) b.Add(symbolAt(last)->Section1);
    RegisterChainLine(chain, b, piece, -1);
  }
  // Deleted only now, because each InsertBranchTee above needs the main line to place its tee on.
  ElementLoeschen(main);
}

void CSgDrawing::DrawSecondaryRiserChain(tSymbolChain& chain) {
  const double u = m_drawingUnit;
  const int t = chain.PipeType;
  const tSymbol* start = chain.GetSymbolOfType(SymPipeRunStart, 1);
  const tSymbol* end = chain.GetSymbolOfType(SymPipeRunEnd, 1);
  if (!start || !end) return;
  tAttrConn* a = GetConnList(const_cast<tSymbol*>(start), t).GetRecord(t, TRUE);
  tAttrConn* b = GetConnList(const_cast<tSymbol*>(end), t).GetRecord(t, TRUE);
  // A connection still at the coordinate origin counts as having no position, and then nothing is
  // drawn.
  const AcGePoint3d origin;
  if (a->Pos.isEqualTo(origin) || b->Pos.isEqualTo(origin)) return;
  // Ends no more than 40 units apart sideways are joined by a single line. Both connections share
  // it, and the sections of start and end are both registered for it.
  if (std::fabs(a->Pos.x - b->Pos.x) <= 40 * u) {
    tLineSeg line(a->Pos, b->Pos);
    if (!line.Draw(m_chainLayerId)) return;
    a->Line = b->Line = line;
    RegisterChainLine(chain, start->Section1, line.id, -1);
    RegisterChainLine(chain, end->Section1, line.id, -1);
    return;
  }
  // The cross piece lies two thirds of the way from start to end: with the start at 0 and the end
  // at 300, h is 200. This also holds if the end lies lower than the start.
  const double h = a->Pos.y + 2 * (b->Pos.y - a->Pos.y) / 3;
  tLineSeg across(AcGePoint3d(a->Pos.x, h, 0), AcGePoint3d(b->Pos.x, h, 0));
  across.Draw(m_chainLayerId);
  a->Line = tLineSeg(a->Pos, AcGePoint3d(a->Pos.x, h, 0));
  b->Line = tLineSeg(AcGePoint3d(b->Pos.x, h, 0), b->Pos);
  // Each leg is registered with the section of its own end, and only if it could be drawn, since a
  // line without an id has no place in the registry.
  if (a->Line.Draw(m_chainLayerId)) RegisterChainLine(chain, start->Section1, a->Line.id, -1);
  if (b->Line.Draw(m_chainLayerId)) RegisterChainLine(chain, end->Section1, b->Line.id, -1);
}
