// The drawing of the run's chains: one horizontal pipe line per chain
// through its active elements, symbol to symbol and to and from the risers;
// the vertical riser lines over the heights the chains noted on them.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "KdUiLibrary.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "cadcommon/Entities.h"

using namespace SG;

namespace {

bool IsRiser(const tSymbolEntity& e) { return e.Kind == tSymbolEntity::KindRiser && e.Riser; }

// The next active element after index (symbol or riser); -1 at the end.
int NextActive(const tSymbolChain& chain, int index) {
  // Passing -1 finds the first active element. The drawing goes from one active element to the
  // next, so inactive ones in between get no pipe end.
  for (int i = index + 1; i < chain.GetCount(); ++i)
    if (chain.Entities[i].IsActive()) return i;
  return -1;
}

// The side of the riser part on which the symbol stands, when the symbol
// belongs to that riser part.
tStrangSide* SideOfSymbolAt(CSgFiler& scheme, const tStrang* riser, const tSymbol* symbol) {
  // The symbol's stored position must match both the riser and the storey. The side is fetched
  // from the scheme because line ids are written into it.
  if (!riser || !symbol || !riser->Draw.Data) return nullptr;
  const tSymbolPos& p = symbol->Draw.Pos;
  if (p.StrangInd != riser->Draw.Data->Draw.Index) return nullptr;
  if (!riser->Draw.Storey || p.StoreyInd != riser->Draw.Storey->Draw.Index) return nullptr;
  if (p.Side < 0 || p.Side > 1) return nullptr;
  return &scheme.GetStorey(p.StoreyInd).GetStrang(p.StrangInd).Sides[p.Side];
}

}  // namespace

// The lists by pipe type come first, then the run's general list. Each call catches its own
// exceptions, so a failure in one list does not stop the next.
void CSgDrawing::DrawAllChains() {
  for (auto& list : m_chainsByPipeType) DrawChains(list);
  DrawChains(m_chains);
}

void CSgDrawing::DrawChains(std::vector<std::unique_ptr<tSymbolChain>>& list) {
  try {
    for (auto& chain : list)
      if (chain) DrawSymbolChain(*chain);
  } catch (CException* e) {
    // The rest of this list is not drawn; the other lists are.
    wchar_t text[256] = {};
    e->GetErrorMessage(text, 256);
    e->Delete();
    CString message;
    message.Format(L"SchemeGenerator\\SgDrawing(%d): %s", __LINE__, text[0] ? text : L"invalid argument");
    Problem(message);
  }
}

// Sets the pipe type and layer for the chain and chooses its drawing. DrawTPeaceBranch calls this
// again for the branches of a tee while the parent is still being drawn; branches made by
// CreateBranchChain carry the parent's pipe type.
void CSgDrawing::DrawSymbolChain(tSymbolChain& chain) {
  m_chainPipeType = m_symbolPipeType = chain.PipeType;
  const int first = NextActive(chain, -1);
  // The layer is taken from the storey of the first active element. An empty chain or an invalid
  // position falls back to storey 0.
  const int storey = first >= 0 ? chain.Entities[first].GetPos().StoreyInd : 0;
  GetMediumLayerId(m_chainLayerId, chain.PipeType, std::max(storey, 0), false);
  static const int kTakesHotWater[] = {15, 21, 45, 2, 3, 1};
  // A type 32 chain with an active symbol of one of these types connects to its symbols as type
  // 16, while the chain itself keeps type 32.
  if (m_pFiler->GetNetType() == NetSanitary && chain.PipeType == 32)
    for (int type : kTakesHotWater)
      if (chain.GetSymbolOfType(type, 1)) {
        m_symbolPipeType = 16;
        break;
      }
  // The mask admits the type bits from 1 to 64. A type 128 chain gives 128 & 127 = 0 and is not
  // looped, whatever the setting.
  const BOOL loop =
      m_pFiler->Settings.LoopConnection && chain.Name != L"Temperaturoptimiert" && (chain.PipeType & 127) != 0;
  // Device chains, two-element runs and secondary-riser chains have their
  // own drawings; a plain chain is connected and drawn here.
  if (chain.DeviceChain) {
    // This test comes first, so a device chain is drawn as one even if its name or loop mode would
    // match a later case.
    DrawDeviceChain(chain);
    return;
  }
  if (chain.PairRun || chain.Name == L"Gartenventile_Hausanschluss") {
    DrawSpecialChain(chain);
    return;
  }
  if (chain.Name == L"Nebenstrang") {
    DrawSecondaryRiserChain(chain);
  } else if (chain.LoopMode == 0) {
    ConnectChainSymbols(chain, loop);
    DrawPlainChain(chain);
  } else if (chain.LoopMode == 1) {
    ConnectChainSymbols(chain, 1);
    DrawLoopChain(chain);
  }
}

// Finds one height for the chain, then draws from active element to active element at that height.
// The adjustments below run in order, and a fixed height overrides them all. Without an active
// element or a valid position nothing is drawn.
void CSgDrawing::DrawPlainChain(tSymbolChain& chain) {
  const double u = m_drawingUnit;
  const int e0 = NextActive(chain, -1);
  if (e0 < 0) return;
  const tSymbolEntity& first = chain.Entities[e0];
  const tStrangPos pos = first.GetPos();
  if (!pos.IsValid()) return;
  const int t = chain.PipeType;
  const int* pipesPos = GetPipesPos(chain, first);
  const int p = pipesPos[0];
  // The sign for moving a line away from its base level: up for pipe position 0, down for 1, and
  // no movement for other positions.
  const double d = p == 0 ? 1.0 : p == 1 ? -1.0 : 0.0;
  const double o = GetPipeOffset(pos.StrangInd, t);
  double y = GetPipeLevel(pos.StoreyInd, pos.StrangInd, pipesPos, t) - o;
  AcGePoint3d start;
  GetEntityPipePoint(start, first, y, t);
  // A sub-chain at exactly a level already noted on the riser would lie on top of another line, so
  // it moves one step: with position 0, level 1000 and unit 1 it goes to 1035. The shifted level
  // is not tested again.
  if (chain.SubChain && pos.StrangInd < m_pFiler->GetStrangCount()) {
    const CArray<double>& levels = m_pFiler->GetStrangData(pos.StrangInd).Draw.Media[DrawRecordSlot(t)].Levels;
    for (int k = 0; k < int(levels.GetSize()); ++k)
      if (levels[k] == y) {
        y += 35 * d * u;
        break;
      }
  }
  const tSymbol* loopSymbol = nullptr;
  if (chain.Depth > 0) {
    if (first.Symbol && first.Symbol->Is(SymTee)) {
      loopSymbol = first.Symbol;
      // A branch starts at the point DrawTPeaceBranch stored in the tee's record, so the tee's own
      // line has to be drawn before its branches.
      if (const tAttrConnList* list = first.Symbol->Draw.Conn.get())
        for (const auto& r : list->Records)
          if (r->PipeType & t) {
            start = r->Pos;
            y = r->Pos.y;
            break;
          }
    } else if (chain.Name == L"LoopLastSymbol") {
      y += 40 * d * u;
    } else if (chain.Name == L"FHManifoldAtWoSt") {
      // Deeper chains move further away: depth 2 with a distance of 50 moves the line by 100 in
      // the direction of the sign.
      y += d * m_pFiler->Settings.HorTraceDist * chain.Depth;
    }
  }
  if (chain.Distribution && p == 1 && !m_pFiler->IsTessaplanSmart()) y -= 325 * u;
  // A riser's line to the pipe-run manifold of the lowest storey runs right
  // under the ceiling, where the manifold hangs.
  if (!chain.Distribution && p == 1 && pos.StoreyInd == 0 && chain.GetSymbolOfType(SymPipeRunManifold, 1))
    y = m_pFiler->GetStorey(0).Draw.Levels[2] - 25 * u - o;
  // DBL_MAX stands for no fixed height. This comes last so that a height set earlier, for example
  // for a secondary riser group, wins over the computed one.
  if (chain.FixedHeight != DBL_MAX) y = chain.FixedHeight;
  tLineSeg segment(AcGePoint3d(start.x, y, 0), AcGePoint3d(start.x, y, 0));
  const int entry = chain.Distribution ? 1 : 0;
  // With active elements 0, 2 and 5 the steps are 0 to 2 and 2 to 5. Each step gets a fresh
  // segment starting at the x the last one reached, so it has no entity id yet and returns to the
  // chain's height.
  for (int a = e0, b = NextActive(chain, e0); b >= 0; a = b, b = NextActive(chain, b)) {
    const tSymbolEntity& A = chain.Entities[a];
    const tSymbolEntity& B = chain.Entities[b];
    segment = tLineSeg(AcGePoint3d(segment.end.x, y, 0), AcGePoint3d(segment.end.x, y, 0));
    // A step that cannot be connected ends the chain here; the pipes already drawn remain.
    if (!DrawChainStep(chain, a, b, p, segment, o)) return;
    tSection section;
    if (IsRiser(A) && IsRiser(B))
      CollectChainSection(chain.Entities, a, b, section);
    else
      SumChainSections(chain, a, b, section, loopSymbol);
    RegisterChainLine(chain, section, segment.id, pos.StoreyInd);
    // The line is recorded on the riser side it touches: side 0 of the riser it ends at, or the
    // side of the symbol it leads to from a riser, with side 1 as the fallback. Between two risers
    // it is recorded on both facing sides. Distribution lines use entry 1 and others entry 0, so
    // they do not overwrite each other.
    if (IsRiser(A) || IsRiser(B)) {
      const int slot = DrawRecordSlot(t);
      tStrangSide* side = nullptr;
      if (IsRiser(B))
        side = const_cast<tStrangSide*>(&B.Riser->Sides[0]);
      else
        side = SideOfSymbolAt(*m_pFiler, A.Riser, B.Symbol);
      if (!side && IsRiser(A)) side = const_cast<tStrangSide*>(&A.Riser->Sides[1]);
      if (side && slot >= 0) side->Draw.LineIds[slot][entry] = segment.id;
      if (IsRiser(A) && IsRiser(B) && slot >= 0)
        const_cast<tStrangSide&>(A.Riser->Sides[1]).Draw.LineIds[slot][entry] = segment.id;
      // The levels are taken from the drawn segment and not from y, because the step may have
      // moved it to a manifold's height. The riser lines get their ends from them.
      if (IsRiser(A)) AddRiserLevel(A.Riser, t, segment.start.y);
      if (IsRiser(B)) AddRiserLevel(B.Riser, t, segment.end.y);
      AddFittingId(segment.id);
      // The distribution of the lowest storey keeps the height it reached.
      if (chain.Distribution && pos.StoreyInd == 0) chain.FixedHeight = y = segment.end.y;
    }
    m_extents.extents.addPoint(segment.start);
  }
}

// Draws the pipe between the chain entries a and b (riser or symbol), meeting the symbols at their
// free connection points; the result tells the chain drawing how to go on.
int CSgDrawing::DrawChainStep(tSymbolChain& chain, int a, int b, int, tLineSeg& segment, double o) {
  const tSymbolEntity& A = chain.Entities[a];
  const tSymbolEntity& B = chain.Entities[b];
  const int t = chain.PipeType;
  const double u = m_drawingUnit;
  GetEntityPipePoint(segment.end, B, segment.start.y, t);
  // Evaluated at each call, so it reflects ends that were moved earlier in the step.
  auto midpoint = [&]() { return segment.start + (segment.end - segment.start) * 0.5; };
  auto nearestFree = [&](tSymbol* s, const AcGePoint3d& to) -> tAttrConn* {
    return GetConnList(s, t).FindNearest(t, FALSE, to, 1);
  };
  // A meter or valve that was drawn as a symbol of its own: the line meets
  // its connection for the pipe type.
  auto meetArmature = [&](tSymbol* s, const AcGePoint3d& at, AcGePoint3d& end) {
    // DrawHeaterConnLine gets the first try. If it declines, only the three types below can be met
    // directly; another meter type ends the step. Marking the connection matters because a symbol
    // inside the chain is the end of one step and the start of the next, and each should use its
    // own connection.
    double x = end.x;
    if (DrawHeaterConnLine(s, at, x)) {
      end.x = x;
      return true;
    }
    if (!s->Is(SymFreeFlowValve) && !s->Is(SymValve) && !s->Is(SymWaterMeter)) return false;
    tAttrConn* conn = nearestFree(s, at);
    if (!conn) return false;
    end.x = conn->Pos.x;
    conn->Connected = 1;
    return true;
  };
  // Between two risers of a cold-water chain from a main manifold the line
  // runs at the height of the manifold's outlet.
  if (IsRiser(A) && IsRiser(B) && t == 8)
    if (const tSymbol* m = chain.GetSymbolOfType(SymMainManifold, 1); m && m->Draw.DrawData) {
      const auto* manifold = dynamic_cast<const CSgManifoldSanitary*>(m->Draw.DrawData.get());
      if (manifold && manifold->SetChainLevel(&chain, &A, segment.start.y))
        segment.start.y = segment.end.y = chain.FixedHeight;
    }
  // A pipe-run manifold with its drawing data: the line at the main manifold's
  // level for the manifold's riser when the chain has one, then joined to it.
  auto pipeRunManifold = [&](const tSymbolEntity& at, LineUtils::ELineEdge edge) {
    // Without drawing data the answer is false, and the caller's later cases treat the manifold
    // like an ordinary symbol. At the end edge the main manifold's height is used only if the line
    // comes from a riser, since a symbol at the start has already been joined at the present
    // height.
    CSgPipeRunManifold* data = CSgDrawingSanitary::GetPipeRunManifold(at.Symbol, FALSE);
    if (!data) return false;
    if (const tSymbol* m = chain.GetSymbolOfType(SymMainManifold, 1); m && m->Draw.DrawData)
      if (const auto* main = dynamic_cast<const CSgManifoldSanitary*>(m->Draw.DrawData.get());
          main && (edge == LineUtils::eStart || IsRiser(A)) && main->SetChainLevel(&chain, &at, segment.start.y))
        segment.start.y = segment.end.y = chain.FixedHeight;
    data->DrawConnection(&chain, &at, &segment, edge);
    return true;
  };
  bool skipEnd = false;
  // The empty body is intended: the condition itself draws the connection, and the later cases
  // apply only if it returned false. The start is settled before the end because it can change the
  // height that the end then has to meet.
  if (tSymbol* s = const_cast<tSymbol*>(A.Symbol);
      s && s->Is(SymPipeRunManifold) && pipeRunManifold(A, LineUtils::eStart)) {
  } else if (tSymbol* s = const_cast<tSymbol*>(A.Symbol); s && s->Is(SymTee)) {
    DrawTPeaceBranch(s, t, segment, LineUtils::eStart);
  } else if (tSymbol* s = const_cast<tSymbol*>(A.Symbol); s && s->Is(SymMainManifold)) {
    if (!ConnectAtMainManifold(&chain, s, &B, &segment, LineUtils::eStart)) return 0;
    // When a house connection follows a main manifold, the call above settles the line, and the
    // handling of the second symbol is left out.
    skipEnd = B.Symbol && B.Symbol->Is(SymHouseConnection);
  } else if (s) {
    if (s->HasFlag(FlagMeter) && chain.Name == L"Temperaturoptimiert") {
      AcDbObjectId id;
      if (DrawChainArmature(id, s, t, 0.0, segment, 0).isNull()) return 0;
    } else if (s->HasFlag(FlagMeter)) {
      if (!meetArmature(s, segment.end, segment.start)) return 0;
    } else if (s->Is(SymPipeRunEnd) && chain.Name == L"Gartenventilverteiler") {
      segment.start.x = s->Draw.InsertPoint.x;
    } else if (s->Is(SymPipeRunStart) || s->Is(SymPipeRunEnd)) {
      // Pipe-run starts and ends are met at their insertion point plus the riser offset of the
      // pipe type, so pipes of different types with different offsets do not coincide. The point
      // is also kept in the symbol's record.
      tAttrConn* conn = GetConnList(s, t).GetRecord(t, TRUE);
      conn->Pos = AcGePoint3d(s->Draw.InsertPoint.x + o, segment.start.y, 0);
      segment.start.x = conn->Pos.x;
    } else if (s->Is(SymSewerConnection)) {
      segment.start.x = s->Draw.InsertPoint.x;
      // The sewer connection dictates the height, so both ends move to it and the line stays
      // horizontal.
      segment.start.y = segment.end.y = s->Draw.InsertPoint.y;
    } else if (s->Is(SymGasLA)) {
      if (!PlaceChainEndSymbol(s, &chain, segment.start.y)) return 0;
      double x = segment.start.x;
      // A connection is needed only if the symbol was not placed exactly on the line.
      if (s->Draw.InsertPoint.y != segment.start.y && !DrawSymbolConnection(s, midpoint(), x, FALSE)) return 0;
    } else {
      double x = segment.start.x;
      if (!DrawSymbolConnection(s, midpoint(), x, FALSE)) return 0;
      segment.start.x = x;
    }
  }
  if (tSymbol* s = const_cast<tSymbol*>(B.Symbol);
      s && !skipEnd && s->Is(SymPipeRunManifold) && pipeRunManifold(B, LineUtils::eEnd)) {
  } else if (tSymbol* s = const_cast<tSymbol*>(B.Symbol); s && !skipEnd && s->Is(SymTee)) {
    DrawTPeaceBranch(s, t, segment, LineUtils::eEnd);
  } else if (tSymbol* s = const_cast<tSymbol*>(B.Symbol); s && !skipEnd && s->Is(SymMainManifold)) {
    if (!ConnectAtMainManifold(&chain, s, &A, &segment, LineUtils::eEnd)) return 0;
  } else if (s && !skipEnd) {
    if (s->HasFlag(FlagMeter) && chain.Name == L"Temperaturoptimiert") {
      AcDbObjectId id;
      if (DrawChainArmature(id, s, t, 0.0, segment, 1).isNull()) return 0;
    } else if (s->HasFlag(FlagMeter)) {
      if (!meetArmature(s, segment.start, segment.end)) return 0;
    } else if (s->Is(SymPipeRunEnd) && chain.Name == L"Gartenventilverteiler") {
      segment.end.x = s->Draw.InsertPoint.x;
    } else if (s->Is(SymPipeRunStart) || s->Is(SymPipeRunEnd)) {
      tAttrConn* conn = GetConnList(s, t).GetRecord(t, TRUE);
      conn->Pos = AcGePoint3d(s->Draw.InsertPoint.x + o, segment.end.y, 0);
      segment.end.x = conn->Pos.x;
    } else if (s->Is(SymSewerConnection)) {
      segment.end.x = s->Draw.InsertPoint.x;
      segment.start.y = segment.end.y = s->Draw.InsertPoint.y;
    } else if (s->Is(SymGasLA)) {
      if (!PlaceChainEndSymbol(s, &chain, segment.start.y)) return 0;
      double x = segment.end.x;
      if (s->Draw.InsertPoint.y != segment.start.y && !DrawSymbolConnection(s, midpoint(), x, FALSE)) return 0;
    } else if (s->Is(SymSewerBV)) {
      // The ventilation valve sits on the vent line's layer.
      const AcDbObjectId own = m_chainLayerId;
      GetMediumLayerId(m_chainLayerId, 4096, s->Draw.Pos.StoreyInd, false);
      double x = segment.end.x;
      const BOOL ok = DrawSymbolConnection(s, midpoint(), x, FALSE);
      // The layer is restored if the chain goes on. If the valve is the last element, the vent
      // layer stays set and the pipe drawn at the end of this step lands on it too.
      if (b != chain.GetCount() - 1) m_chainLayerId = own;
      if (!ok) return 0;
      segment.end.x = x;
    } else {
      double x = segment.end.x;
      if (!DrawSymbolConnection(s, midpoint(), x, FALSE)) return 0;
      segment.end.x = x;
      if (t == 32 && chain.Name == L"Temperaturoptimiert") {
        const AcGeVector3d along =
            segment.Length() > 0 ? (segment.end - segment.start).normal() : AcGeVector3d(1, 0, 0);
        // The pipe stops 120 units short of the symbol and ends in a vertical piece of 50 units,
        // upwards if 16 is the first pipe type of the run and downwards otherwise.
        segment.end -= along * (120 * u);
        const double rise = (!m_pipeTypes.empty() && m_pipeTypes[0] == 16 ? 1.0 : -1.0) * 50 * u;
        tLineSeg up(segment.end, segment.end + AcGeVector3d(0, rise, 0));
        up.Draw(m_chainLayerId);
      }
    }
  }
  // Some connectors can draw the line themselves and leave its id in the segment; it is drawn here
  // only if none did.
  if (segment.id.isNull() && !segment.Draw(m_chainLayerId)) return 0;
  if (IsRiser(A) || IsRiser(B)) SetObjectIndex2Entry(segment.id, A.GetPos().StoreyInd);
  return 1;
}

// --- the plain pipes of a run

void CSgDrawing::BuildRunChains() {
  for (int s = 0; s < m_storeyCount; ++s) {
    tStorey& storey = m_pFiler->GetStorey(s);
    for (int j : m_usedStrangs) {
      if (j >= storey.GetStrangCount()) continue;
      const tStrang& part = storey.GetStrang(j);
      // BuildRiserChain returns a chain even for two empty sides, so empty riser parts have to be
      // left out here.
      if (part.Sides[0].GetSymbolCount() + part.Sides[1].GetSymbolCount() == 0) continue;
      const tStrangDataDrawState& data = m_pFiler->GetStrangData(j).Draw;
      for (int t : m_pipeTypes) {
        const int slot = DrawRecordSlot(t);
        // Pipe types share slots. The comparison makes sure that the riser really carries this
        // type and not another one in the same slot.
        if (slot < 0 || data.PipeType[slot] != t) continue;
        tSymbolChain* chain = BuildRiserChain(tStrangPos(s, j), t, nullptr, nullptr);
        // The symbols of both sides meet at their riser.
        if (chain) chain->SetRiserActive(true);
        AddCheckedChain(chain, 0, nullptr, TRUE);
      }
    }
  }
}

// Prepares a finished chain for drawing. FALSE means it is unusable: it may then have been deleted
// and the pointer set to null, so callers must test the pointer as well as the result.
BOOL CSgDrawing::CheckRunEndCommon(tSymbolChain*& chain) {
  if (!chain) return FALSE;
  TrimChain(*chain, FALSE);
  if (chain->GetCount() == 0) return FALSE;
  if (chain->GetCount() == 2 &&
      (chain->GetSymbolOfType(SymMultiWaterMeter, 1) || chain->GetSymbolOfType(SymMultiGasMeter, 1))) {
    // A pair with an active multi meter is accepted without the companion and tee steps, and the
    // mark sends it to DrawSpecialChain.
    chain->PairRun = TRUE;
    return TRUE;
  }
  if (!HasCompanionSymbols(*chain, SymConnType)) {
    delete chain;
    chain = nullptr;
    return FALSE;
  }
  // Tees are split last, because splitting removes elements from the chain and the companion check
  // must see the whole run.
  SplitTPeaces(chain);
  return TRUE;
}

// Draws the tee's short line for one pipe type and then the branches that start at its upper end.
void CSgDrawing::DrawTPeaceBranch(const tSymbol* tee, int pipeType, tLineSeg& line, LineUtils::ELineEdge edge) {
  tSymbol* s = const_cast<tSymbol*>(tee);
  tAttrConn* conn = s ? GetConnList(s, pipeType).GetRecord(pipeType, TRUE) : nullptr;
  // A tee inside a chain is visited twice, as the end of one step and the start of the next. The
  // second visit finds the line already drawn and leaves.
  if (!conn || !conn->Line.id.isNull()) return;
  const double L = (pipeType == 128 ? 100 : 70) * m_drawingUnit;
  const AcGeVector3d d = line.Length() > 0 ? (line.end - line.start).normal() : AcGeVector3d(1, 0, 0);
  // The tee's point at the edge, moved along the line by the pipe type's slot.
  AcGePoint3d& P = edge == LineUtils::eStart ? line.start : line.end;
  // P refers to the end of the chain's own line, so the pipe is moved together with the tee point.
  // Slot 2 on a line to the right with unit 1 and length 70 moves it by 140; slot 0 stays put.
  P.x += DrawRecordSlot(pipeType) * d.x * L;
  conn->Line.start = conn->Line.end = P;
  conn->Line.end.y = P.y + L;
  // Type 128 leaves the tee at a slant: on a horizontal line with length 100, mode 3 ends 100 to
  // the left and 100 up. Mode 4 follows the line's direction, and modes without a sign go straight
  // up.
  if (pipeType == 128) {
    const int mode = tee->ConnMode;
    const double sign = mode == 0 || mode == 3 ? -1.0 : mode == 2 || mode == 5 ? 1.0 : 0.0;
    conn->Line.end.x += mode == 4 ? L * d.x : L * sign * std::fabs(d.x);
  }
  if (!conn->Line.Draw(m_chainLayerId)) return;
  // The branches start at the line's upper end.
  conn->Pos = conn->Line.end;
  conn->Connected = 1;
  // The branches come after the record has its position, since a branch reads its start point and
  // height from there.
  if (SgDraw::tTPeace* data = GetTPeace(s->Draw, FALSE))
    if (SgDraw::tTPeace::tMedium* medium = data->GetMedium(pipeType, FALSE)) {
      if (medium->pFirstBranch) DrawSymbolChain(*medium->pFirstBranch);
      if (medium->pSecondBranch) DrawSymbolChain(*medium->pSecondBranch);
    }
}

void CSgDrawing::StartRiserLines() {
  for (int j : m_usedStrangs) {
    tStrangDataDrawState& data = m_pFiler->GetStrangData(j).Draw;
    for (int slot = 0; slot < 3; ++slot) {
      // Emptied first, so that a repeated run again holds exactly one line per slot, as
      // DrawRiserLines expects.
      data.RiserLines[slot].clear();
      if (!data.PipeType[slot]) continue;
      // No height yet: the chains' connections give the run its ends.
      const double x = data.PipeX[0] + GetRiserPipeOffset(j, data.PipeType[slot]);
      data.RiserLines[slot].emplace_back(AcGePoint3d(x, DBL_MAX, 0), AcGePoint3d(x, -DBL_MAX, 0));
    }
  }
}

void CSgDrawing::DrawRiserLines() {
  for (int j : m_usedStrangs) {
    tStrangDataDrawState& data = m_pFiler->GetStrangData(j).Draw;
    for (int slot = 0; slot < 3; ++slot) {
      std::vector<tLineSeg>& lines = data.RiserLines[slot];
      // Slots without a pipe have no line, and a line that already has an id was drawn elsewhere.
      if (lines.size() != 1 || !lines[0].id.isNull()) continue;
      tLineSeg& line = lines[0];
      // An untouched line still has its start at DBL_MAX and its end at -DBL_MAX, and a single
      // height gives equal ends; both fail the first comparison.
      if (!(line.end.y > line.start.y) || line.start.y == DBL_MAX) {
        // A riser reached by no chain, or at one height only, has no run.
        lines.clear();
        continue;
      }
      // A line that could not be drawn is not registered as a pipe run or fitting and does not
      // widen the extents.
      if (!line.Draw(data.PipeLayer[slot])) continue;
      AddPipeRun(AcDbObjectIdArray{line.id});
      AddFittingId(line.id);
      m_extents.extents.addPoint(line.start);
      m_extents.extents.addPoint(line.end);
    }
  }
}

// The order is fixed: the riser lines are set up empty, the chains are built and then drawn, which
// notes their heights on the risers, and only then can the vertical lines be drawn.
BOOL CSgDrawing::DrawPlainPipes() {
  if (!BeginDrawPipes()) return FALSE;
  StartRiserLines();
  BuildRunChains();
  DrawAllChains();
  DrawRiserLines();
  // Heating places its riser valves in its own pipe drawing.
  if (m_pFiler->GetNetType() == NetGas) DrawRiserValves(GetChainsOfPipeType(8192));
  DrawStrangHeaders();
  return TRUE;
}
