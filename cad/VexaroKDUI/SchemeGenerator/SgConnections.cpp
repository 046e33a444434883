// Connections of drawn symbols: their connection points recorded for a
// chain with stubs, the connection line down or up to the pipe with the
// shapes some symbols need, the valve a connection needs cut into its line,
// component pairs, reducers between joined lines and the bends of risers.
#include <algorithm>
#include <cmath>

#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"

using namespace SG;

namespace {

bool IsVertical(const tLineSeg& line, const AcGeTol& tol) {
  // The length test keeps a line shrunk to a point from counting as vertical.
  return std::fabs(line.start.x - line.end.x) <= tol.equalPoint() && line.Length() > tol.equalPoint();
}

// A station's point towards its floor-heating manifold: the attribute's text (or its tag) is
// "HSW_FM" or "HRW_FM"; its tag gives it the flow or return medium.
bool IsFloorManifoldPoint(const ConnTypes::tAttrData& a) {
  // The tag is tested first, so the attribute is opened only when the tag does not decide; one
  // that cannot be opened counts as no manifold point.
  if (a.tag == L"HSW_FM" || a.tag == L"HRW_FM") return true;
  AcDbAttribute* attribute = nullptr;
  if (acdbOpenObject(attribute, a.id, AcDb::kForRead) != Acad::eOk || !attribute) return false;
  const std::wstring text = attribute->textString();
  attribute->close();
  return text == L"HSW_FM" || text == L"HRW_FM";
}

}  // namespace

// --- connection points

void CSgDrawing::WriteMinimalComponentValue(int pipeType, const AcDbObjectId& line) {
  WriteComponentValueData(pipeType, 0.1 * m_metresPerUnit, line);
}

void CSgDrawing::WriteMarkerComponentValue(int pipeType, const AcDbObjectId& line) {
  if (pipeType != 8192) WriteComponentValueData(pipeType, 0.11335, line);
}

int CSgDrawing::LoadConnAttrs(const AcDbObjectId& object, int pipeType, int flag, tAttrConnList& list) {
  // The object is read only while the list is empty. A later call with another pipe type reads
  // nothing and returns the count of the records already there, whatever their type.
  if (list.Records.empty()) {
    std::vector<ConnTypes::tAttrData> points;
    if (m_pMediaKeys) m_pMediaKeys->GetConnAttrs(object, pipeType, flag, points);
    for (const ConnTypes::tAttrData& p : points) list.Add(p);
  }
  return int(list.Records.size());
}

int CSgDrawing::GetSymbolConnAttrs(const tSymbolEntity& entity, int pipeType, int flag,
                                   std::vector<ConnTypes::tAttrData>& attrs) {
  attrs.clear();
  tSymbol* symbol = const_cast<tSymbol*>(entity.Symbol);
  if (!symbol) return 0;
  // A heater's stored connection points take precedence over the attributes of the drawn symbol.
  // The second pass exists for sanitary symbols asked for type 32 that have no such point: it
  // repeats both lookups with 16, so the caller can get points of type 16 back.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (const SgDraw::tHeaterConn* heater = GetHeaterConn(symbol->Draw, FALSE))
      if (AddAttrConnPoint(*heater, pipeType, attrs)) return int(attrs.size());
    if (m_pMediaKeys) m_pMediaKeys->GetConnAttrs(symbol->Draw.ObjectId, pipeType, flag, attrs);
    if (!attrs.empty() || pipeType != 32 || !symbol->HasFlag(FlagSanitary)) break;
    pipeType = 16;
  }
  return int(attrs.size());
}

// Records the connection points of the chain's active symbols in their connection lists and draws
// a stub where one is needed. DrawSymbolConnection later looks its points up in such records, so
// the stub's two ends have to be stored here as halves.
void CSgDrawing::ConnectChainSymbols(const tSymbolChain& chain, BOOL defaultVertical) {
  const int t = chain.PipeType;
  const bool sewer = t == 128;
  for (const tSymbolEntity& entity : chain.Entities) {
    if (!entity.IsActive() || !entity.Symbol) continue;
    tSymbol* symbol = const_cast<tSymbol*>(entity.Symbol);
    tAttrConnList& list = symbol->Draw.GetConnList();
    std::vector<ConnTypes::tAttrData> attrs;
    GetSymbolConnAttrs(entity, t, sewer, attrs);
    int handled = 0;
    for (const ConnTypes::tAttrData& a : attrs) {
      const bool needsLine = !a.isSocketPoint;
      // handled collects the pipe types as bits. After a point of type 32, a second one of type 32
      // that needs a line is skipped, while a socket point is still recorded; in a sewer chain,
      // points of type 1024 are exempt.
      if ((handled & a.type) && !(sewer && a.type == 1024) && needsLine) continue;
      if (symbol->Is(SymStation)) {
        // The manifold point is left out only when the station shows exactly three points and the
        // chain is not the one named for the manifold at the station.
        if (attrs.size() == 3 && chain.Name != L"FHManifoldAtWoSt" && IsFloorManifoldPoint(a)) continue;
        const AcDbObjectIdArray* own = DrawnEntities(symbol->Draw);
        // The mask covers types 1, 2, 65536 and 131072. If the station's own drawing already has a
        // line at such a point, the point is passed over and gets neither record nor stub.
        if ((a.type & 0x30003) && own &&
            !FilterSingleObjectAtPoint(*own, AcDbLine::desc(), a.position, m_drawingUnit).isNull())
          continue;
      }
      tAttrConn* record = list.Add(a);
      // Marked only after the skips above, so a point passed over there does not block a later one
      // of the same type.
      handled |= a.type;
      if (!record->NeedsLine) continue;
      if (sewer) {
        if (m_pMediaKeys) m_pMediaKeys->DrawSewerConnection(a.position, m_baseStep, m_chainLayerId);
        continue;
      }
      // Add may hand back an existing record, and Fill leaves HasStub alone, so this keeps a
      // second stub from being drawn on it.
      if (record->HasStub) continue;
      // A radiator's, a boiler's or a floor-heating manifold's connection is met by its line
      // itself: a stub would leave an open end.
      if (symbol->Is(SymRadiator) || symbol->Is(SymHeatGenerator) || symbol->Is(SymFHManifold)) continue;
      if (m_pFiler && m_pFiler->GetNetType() == NetHeating &&
          (symbol->Is(SymStation) || symbol->Is(SymFreshWaterStation)))
        continue;
      bool vertical = IsLoopedThrough(symbol, t, defaultVertical) != 0;
      if (symbol->Is(SymManifold)) vertical = false;
      // Comes after the manifold rule and can overrule it: a manifold in a chain of type 16 is
      // first set to not vertical, then turned vertical if bit 0x8000 is claimed.
      if (!vertical && (t == 16 || t == 32) && (list.Claimed & 0x8000)) vertical = true;
      // Stored before the check of m_pMediaKeys, so the record carries the stub's direction even
      // when no stub can be drawn.
      record->HasStub = 1;
      record->StubVertical = vertical;
      if (!m_pMediaKeys) continue;
      record->StubLine = m_pMediaKeys->DrawStub(a, vertical ? 0.0 : M_PI / 2, m_chainLayerId);
      std::vector<ConnTypes::tAttrData> ends;
      // Only a stub with exactly two points is split into halves. GetLine then chooses between
      // them by distance; without halves it answers with the record itself.
      if (m_pMediaKeys->GetConnAttrs(record->StubLine, m_symbolPipeType, 0, ends) == 2)
        for (int i = 0; i < 2; ++i) {
          record->Sub[i] = std::make_unique<tAttrConn>();
          record->Sub[i]->Fill(ends[size_t(i)]);
        }
    }
  }
}

// --- the connection line of a symbol

BOOL CSgDrawing::DrawSymbolConnection(tSymbol* symbol, const AcGePoint3d& P, double& x, BOOL noDraw) {
  // Runs a line from the symbol's connection point to the height of P and returns in x where it
  // arrives, which differs from the point's own x when a shape shifts the line. FALSE means that
  // no usable point was found or the main line could not be drawn.
  const double u = m_drawingUnit;
  const int t = m_chainPipeType;
  tAttrConnList& list = GetConnList(symbol, t);
  int dir = symbol->Is(SymStation) && (t & 0x30003) ? 1 : -1;
  tAttrConn* record = list.FindNearest(t, FALSE, P, dir);
  // With no record for the chain's type, the nearest one for m_symbolPipeType is taken in its
  // place, whatever state was asked for above.
  if (!record) record = list.FindNearest(m_symbolPipeType, FALSE, P, -1);
  if (!record) return FALSE;
  // The state is worked out anew here, because choosing a half of the stub follows other rules
  // than choosing the record.
  dir = (t == 32 && record->NeedsLine) || (t == 8 && (list.Claimed & 0x7000)) ? 1 : -1;
  tAttrConn* conn = record->GetLine(P, dir);
  if (!conn || !conn->PipeType) return FALSE;
  tLineSeg& line = conn->Line;
  // A vertical line from an earlier call is kept and counts as success, so repeated calls do not
  // draw it twice. For type 128, x is left as the caller passed it on this path.
  if (!line.id.isNull()) {
    if (t != 128) x = conn->Pos.x;
    if (IsVertical(line, m_tol)) return TRUE;
  }
  line.start = conn->Pos;
  line.end = AcGePoint3d(conn->Pos.x, P.y, 0);
  x = conn->Pos.x;
  const bool above = P.y > conn->Pos.y;
  bool shaped = false;
  if (symbol->Is(SymGasWaterHeater) && above) {
    // Moves the two heating media apart: with the point at x 1000 and a unit of 1, type 1 goes up
    // at 850 and type 2 at 1150, each after a horizontal piece; other types go straight up.
    x += t == 1 ? -150 * u : t == 2 ? 150 * u : 0.0;
    tLineSeg across(conn->Pos, AcGePoint3d(x, conn->Pos.y, 0));
    across.Draw(m_chainLayerId);
    line = tLineSeg(across.end, AcGePoint3d(x, P.y, 0));
    line.Draw(m_chainLayerId);
    shaped = true;
  } else if (symbol->Is(SymFreshWaterStation) && t == 32 && above) {
    // Leads the line around the symbol's point: with a unit of 1, a point at (1000, 500) and P at
    // height 900, it runs down to (1000, 450), across to (750, 450) and up to (750, 900).
    x -= 250 * u;
    const AcGePoint3d down(conn->Pos.x, conn->Pos.y - 50 * u, 0);
    tLineSeg first(conn->Pos, down), across(down, AcGePoint3d(x, down.y, 0));
    first.Draw(m_chainLayerId);
    across.Draw(m_chainLayerId);
    line = tLineSeg(across.end, AcGePoint3d(x, P.y, 0));
    line.Draw(m_chainLayerId);
    shaped = true;
  } else if (symbol->IsOneOf({10, 25, 30, 50, 21})) {
    SgDraw::tHeaterConn* heater = GetHeaterConn(symbol->Draw, FALSE);
    const int slot = SgDraw::HeaterConnSlot(t);
    tLineSeg own;
    // These symbols can already have a line of their own for the medium. It is stretched instead
    // of drawing a second one; without it, shaped stays false and the general case below applies.
    if (heater && slot >= 0 && own.Read(heater->connLineIds[slot])) {
      const AcGePoint3d stored = heater->connPoints[slot];
      // A stored point at the origin counts as not set, and the line's end is then the edge that
      // moves. Otherwise the edge nearer to the stored point is moved to the new end.
      const AcGePoint3d towards = stored == AcGePoint3d() ? own.end : stored;
      if (own.GetNearestEdge(towards) == LineUtils::eEnd)
        own.end = line.end;
      else
        own.start = line.end;
      own.Write();
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, own.id, AcDb::kForWrite) == Acad::eOk) {
        e->setLayer(m_chainLayerId);
        e->close();
      }
      // The stub now is the connection pipe: its drawn length is written at the end.
      m_stubPipes.emplace_back(t, own.id);
      // The connection takes over the stretched line with its id, so the indexing and registration
      // at the end refer to the existing entity.
      line = own;
      shaped = true;
    }
  }
  if (!shaped) {
    if (symbol->Is(SymHotWaterTank)) {
      const double o = GetPipeOffset(symbol->Draw.Pos.StrangInd, t);
      const double s = symbol->Draw.InsertPoint.x <= conn->Pos.x ? 1.0 : -1.0;
      // The line leaves on the side facing away from the insertion point, and the pipe offset
      // spreads the media. With an offset of 30, a unit of 1 and a point at x 500 to the right of
      // it, a line going up stands at 580 and one going down at 570.
      x = conn->Pos.x + s * (above ? 50 * u + o : 100 * u - o);
      line.start.x = line.end.x = x;
      tLineSeg across(conn->Pos, line.start);
      across.Draw(m_chainLayerId);
    }
    if (t == 128) {
      double d = m_baseStep;
      // The slanted piece takes at most half of the line: with a length of 100 and a base step of
      // 80, d becomes 50. A line of length zero gives d 0, and the fixed direction below avoids
      // normalizing a zero vector.
      if (2 * d > line.Length()) d = line.Length() / 2;
      const AcGeVector3d along = line.Length() > 0 ? (line.end - line.start).normal() : AcGeVector3d(0, -1, 0);
      const AcGePoint3d from = line.end - along * d;
      const AcGeVector3d side = P == line.end ? AcGeVector3d() : (P - line.end).normal();
      // Replaces the last stretch by a slant towards P. For a line from (0, 200) to (0, 0), P at
      // (300, 0) and d 50, the line ends at (0, 50), the slant runs to (50, 0) and x becomes 50.
      // If P is the line's end, side is zero and the piece stays straight.
      tLineSeg slant(from, line.end + side * d);
      slant.Draw(m_chainLayerId);
      line.end = from;
      x = slant.end.x;
      if (symbol->Section1.Length > 0 || symbol->Section0.Length > 0) WriteMinimalComponentValue(t, slant.id);
    }
    // The caller gets x and the line's ends, but no main line, valve or registration, and
    // Connected stays unset. Side pieces of the shapes above have been drawn by then.
    if (noDraw) return TRUE;
    if (!line.Draw(m_chainLayerId)) return FALSE;
    // Must come before the indexing and registration below: cutting in a valve replaces the
    // connection's line by the new part, and they use its ends and id.
    if (HasConnectionArmature(symbol, t)) InsertConnectionValve(symbol, *conn, t);
  } else if (noDraw) {
    return TRUE;
  }
  conn->Connected = 1;
  // GetLine returns the record itself only when it has no halves, which is when a stub can be left
  // over.
  if (conn == record && m_pFiler && m_pFiler->GetNetType() != NetHeating) DropUnusedStub(*record);
  if (m_pMediaKeys) m_pMediaKeys->IndexConnLine(line.start, line.end, line.id);
  RegisterPipeLine(t, symbol->Section1, line.id, symbol->Draw.Pos.StoreyInd);
  return TRUE;
}

void CSgDrawing::DropUnusedStub(tAttrConn& record) {
  // A stub without end records leads nowhere once the connection line meets
  // the symbol's point itself: left, it would be a dead spur there.
  if (record.StubLine.isNull() || record.Sub[0] || record.Sub[1]) return;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, record.StubLine, AcDb::kForWrite) == Acad::eOk && e) {
    e->erase();
    e->close();
  }
  // Cleared even if the line could not be opened. HasStub stays set, so ConnectChainSymbols does
  // not draw the stub again on this record.
  record.StubLine = AcDbObjectId();
}

void CSgDrawing::InsertConnectionValve(tSymbol* symbol, tAttrConn& conn, int t) {
  const double u = m_drawingUnit;
  tLineSeg& line = conn.Line;
  const int storey = symbol->Draw.Pos.StoreyInd;
  AcDbObjectId valve;
  if (t == 8 || t == 16) {
    const double length = line.Length();
    const AcGeVector3d dir = (line.end - line.start).normal();
    // The valve sits 178 units from the start, or in the middle of a line of at most 356 units: a
    // length of 400 gives 178, one of 300 gives 150. Both rules meet at 356, so the place does not
    // jump.
    const AcGePoint3d at = length > 356 * u ? line.start + dir * (178 * u) : line.start + (line.end - line.start) * 0.5;
    InsertBlock(valve, at, M_PI / 2, t, L"S_VALVE", storey, 1.0);
  } else if (t == 1 || t == 2) {
    const bool supply = t == 1;
    const wchar_t* block = nullptr;
    const double dy = line.Length() > 0 ? (line.end - line.start).normal().y : 0.0;
    // The shut-off and balancing valves sit in the one connection line: inline blocks with
    // their ports along the line (the palette's shut-off valve spans a flow-and-return pair).
    const double along = line.Length() > 0 ? std::atan2(line.end.y - line.start.y, line.end.x - line.start.x) : 0.0;
    double rotation = along;
    switch (symbol->ValveType) {
      case 1: block = supply ? L"H_701_Inline" : L"H_STRV"; break;
      case 2:
        block = supply ? L"H_DIFFREG_A" : L"H_DIFFREG_B";
        // Type 2 ignores the line's angle: its blocks are turned by fixed angles, 270 degrees for
        // the supply and 90 for the return.
        rotation = supply ? 4.71238898038469 : M_PI / 2;
        break;
      case 3: block = L"H_701_Inline"; break;
      default: return;
    }
    // dy is the vertical part of the line's direction, 1 going up and -1 going down, so the
    // distance of 70 or 250 units is measured from the start towards the end.
    AcGePoint3d at(line.start.x, line.start.y + dy * (symbol->IsOneOf({37, 33}) ? 70 : 250) * u, 0);
    SgDraw::tArmature* armature = GetArmature(symbol->Draw, TRUE);
    AcDbObjectId supplyValve;
    // The return valve looks for the supply valve recorded in the armature, so type 1 has to be
    // connected before type 2 for the pair to be aligned and linked.
    if (!supply && armature)
      if (const SgDraw::tArmature::tMedium* m = armature->FindMedium(1)) supplyValve = m->mainObjectId;
    if (!supplyValve.isNull()) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, supplyValve, AcDb::kForRead) == Acad::eOk && ref) {
        const double y = ref->position().y;
        ref->close();
        // The return valve takes the supply valve's height only if its own line covers that
        // height; otherwise it would lie beside the line and could not cut it.
        if (y >= std::min(line.start.y, line.end.y) - 1e-10 && y <= std::max(line.start.y, line.end.y) + 1e-10)
          at.y = y;
      }
    }
    InsertBlock(valve, at, rotation, t, block, storey, 0.4);
    if (!valve.isNull() && armature) {
      armature->GetMedium(t, TRUE)->mainObjectId = valve;
      armature->drawnIds.push_back(valve);
    }
    if (!supply && !valve.isNull() && !supplyValve.isNull() && (symbol->ValveType == 1 || symbol->ValveType == 2))
      LinkComponentPair(supplyValve, valve, nullptr, 0, symbol->ValveType == 2);
  }
  // Gas shut-off valves come with the gas drawing.
  if (valve.isNull()) return;
  AcDbObjectId second;
  if (SplitLineAtBlock(valve, line.id, second)) {
    // line.id still names the part that kept the old id, so the value goes there. Reading second
    // afterwards makes the new part the connection's line; the other way round, the value would
    // land on the wrong part.
    if (symbol->Section1.Length > 0) WriteMinimalComponentValue(t, line.id);
    line.Read(second);
  }
}

BOOL CSgDrawing::SplitLineAtBlock(const AcDbObjectId& block, const AcDbObjectId& line, AcDbObjectId& newLine) {
  if (!m_pMediaKeys || !m_pMediaKeys->SplitLineAtBlock(block, line, newLine)) return FALSE;
  // The new part inherits the index entry of the line it was cut from; a line without an entry
  // gives it none.
  const auto at = m_objectIndex2.find(line);
  if (at != m_objectIndex2.end()) m_objectIndex2[newLine] = at->second;
  return TRUE;
}

BOOL CSgDrawing::DrawHeaterConnLine(tSymbol* symbol, const AcGePoint3d& point, double& x) {
  // Uses the list the symbol already has and does not create one, so a symbol without connection
  // records gives FALSE.
  tAttrConnList* list = symbol->Draw.Conn.get();
  if (!list) return FALSE;
  tAttrConn* record = list->GetRecord(m_chainPipeType, FALSE);
  if (!record) record = list->FindNearest(m_chainPipeType, FALSE, point, -1);
  if (!record) return FALSE;
  tLineSeg& line = record->Line;
  // A vertical line already drawn is success, but x is then left as the caller passed it.
  if (!line.id.isNull() && IsVertical(line, m_tol)) return TRUE;
  line.start = record->Pos;
  line.end = AcGePoint3d(line.start.x, point.y, 0);
  x = line.start.x;
  if (!line.Draw(m_chainLayerId)) return FALSE;
  record->Connected = 1;
  RegisterPipeLine(m_chainPipeType, symbol->Section1, line.id, -1);
  return TRUE;
}

void CSgDrawing::WriteSymbolLineValues(const tSymbol* symbol, SgDraw::tHeaterConn* record) {
  if (const AcDbObjectIdArray* ids = DrawnEntities(symbol->Draw)) {
    AcDbObjectIdArray lines;
    FilterObjectsOfClass(*ids, AcDbLine::desc(), lines);
    for (const AcDbObjectId& id : lines) WriteMinimalComponentValue(0, id);
  }
  if (!record) return;
  for (int t : m_pipeTypes)
    if (const AcDbObjectId& id = record->ConnLineId(t); !id.isNull()) WriteMinimalComponentValue(0, id);
}

// --- reducers

void CSgDrawing::InsertReducer(AcDbObjectId& reducer, const AcDbObjectId& lineA, const AcDbObjectId& lineB) {
  // Cleared first, so a null id tells the caller that no reducer was placed, whichever of the
  // exits below was taken.
  reducer = AcDbObjectId();
  const tSection* sA = FindSectionByLine(lineA);
  const tSection* sB = FindSectionByLine(lineB);
  if (!sA && !sB) return;
  const tSection empty;
  // A line without a section is compared as a default section, so a joint with one known side can
  // still get a reducer; only two unknown sides end the work.
  const tSection& a = sA ? *sA : empty;
  const tSection& b = sB ? *sB : empty;
  const int t = sA ? sA->PipeType : sB->PipeType;
  auto material = [&](const tSection& s) { return s.UseDefaultMat ? m_pFiler->Settings.MatIndStarr : s.MatInd; };
  const int slot = t == 16 ? 1 : t == 32 ? 2 : 0;
  // Only the dimension of the medium at hand counts. For type 32 with equal materials, Dim[2] of
  // 20 against 25 gives a reducer, while differences in Dim[0] and Dim[1] are ignored.
  if (material(a) == material(b) && a.Dim[slot] == b.Dim[slot]) return;
  const wchar_t* block = nullptr;
  switch (m_pFiler->GetNetType()) {
    case NetSanitary:
    case NetHeating:
    case NetSewerage: block = L"H_426"; break;
    case NetGas: block = L"G_NWW"; break;
    default: return;
  }
  tLineSeg la, lb;
  if (!la.Read(lineA) || !lb.Read(lineB)) return;
  // The joint is taken to be the end of lineB nearer to the middle of lineA, so the two lines need
  // not share an exact point.
  const LineUtils::ELineEdge edge = lb.GetNearestEdge(la.start + (la.end - la.start) * 0.5);
  const AcGeVector3d dir = (lb.end - lb.start).normal();
  const double sign = edge == LineUtils::eStart ? 1.0 : -1.0;
  // Places the block 50 units from the joint into lineB: on a line from 0 to 400 with the joint at
  // its end, at 350. Below a length of 100 the middle is used, so that the block keeps to the
  // line.
  AcGePoint3d p = lb.GetEdgePoint(edge) + dir * (50 * m_drawingUnit * sign);
  if (lb.Length() < 100 * m_drawingUnit) p = lb.start + (lb.end - lb.start) * 0.5;
  if (t == 32 && !sB && lb.Length() < 150 * m_drawingUnit) return;
  const AcDbObjectId def = LoadSymbolBlock(block, 0);
  if (def.isNull()) return;
  AcDbObjectId layer;
  GetSymbolLayerId(layer, t, TRUE, 0, nullptr);
  const AcGeScale3d scale(m_halfSymbolScale.sx * 0.5, m_halfSymbolScale.sy * 0.5, m_halfSymbolScale.sz * 0.5);
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return;
  m_lineIndexCurrent = false;
  VexaroInsert(reducer, def, layer, p, std::atan2(dir.y, dir.x), scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  AcDbObjectId cut;
  if (reducer.isNull() || !m_pMediaKeys || !m_pMediaKeys->SplitLineAtBlock(reducer, lineB, cut)) return;
  if (edge == LineUtils::eStart) {
    // The joint lies at lineB's start: the part there keeps lineB's id.
    tLineSeg first, second;
    if (first.Read(lineB) && second.Read(cut)) {
      // Exchanging start and end trades the places of the two parts, while each entity keeps its
      // id.
      std::swap(first.start, second.start);
      std::swap(first.end, second.end);
      first.Write();
      second.Write();
    }
  }
}
namespace {

BOOL WriteComponentPairXData(const AcDbObjectId& object, const AcDbObjectId& other, const void* data, int length) {
  const CString handle = handleStringFromObjId(other);
  // The partner is stored under group code 1005 as a handle, not as an object id, because handles
  // stay the same when the drawing is saved and reopened, while object ids hold for one session.
  resbuf* chain = acutBuildList(1001, L"VEXARO", 1002, L"{", 1000, L"", 1000, L"Standard Bauteile", 1000, L"", 1002,
                                L"}", 1005, handle.GetString(), 0);
  if (data && length > 0) SetBinaryXData(chain, length, data);
  const bool ok = XData::SetXData(object, chain);
  // The list is released here whether or not SetXData succeeded.
  acutRelRb(chain);
  return ok;
}

}  // namespace

BOOL CSgDrawing::LinkComponentPair(const AcDbObjectId& a, const AcDbObjectId& b, const void* data, int length,
                                   BOOL drawLine) {
  // Neither object is written unless both can take the data.
  for (const AcDbObjectId& id : {a, b}) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    o->close();
  }
  // The link goes both ways, each object naming the other, so the partner can be found from either
  // one.
  if (!WriteComponentPairXData(a, b, data, length) || !WriteComponentPairXData(b, a, data, length)) return FALSE;
  if (drawLine) {
    std::vector<ConnTypes::tAttrData> pa, pb;
    // The line joins the first connection point of each object. If one has no points, the line is
    // left out and the link still counts as made.
    if (m_pMediaKeys && m_pMediaKeys->GetConnAttrs(a, 0, 0, pa) > 0 && m_pMediaKeys->GetConnAttrs(b, 0, 0, pb) > 0) {
      const wchar_t* letter = m_pFiler->GetNetType() == NetSewerage ? L"S" : m_pFiler->GetNetLetter();
      tLineSeg line(pa.front().position, pb.front().position);
      line.Draw(FrameworkHelpers::GetLayerId(letter, L"ZEICHNEN", L"OB", true));
    }
  }
  return TRUE;
}

// --- riser bends

void CSgDrawing::DrawBends90() {
  const wchar_t* block = nullptr;
  switch (m_pFiler->GetNetType()) {
    case NetSanitary:
    case NetSewerage: block = L"S_R90"; break;
    case NetHeating: block = L"H_R90"; break;
    case NetGas: block = L"G_R90"; break;
    default: return;
  }
  const double u = m_drawingUnit, d = 175 * u;
  for (int r : m_usedStrangs) {
    tStrangData& data = m_pFiler->GetStrangData(r);
    // The top storey never gets a bend.
    for (int s = 0; s + 1 < m_storeyCount && s < int(data.Draw.StoreyParts.GetSize()); ++s) {
      const tStrang* part = data.Draw.StoreyParts[s];
      if (!part || !part->DrawR90) continue;
      const tStorey& storey = m_pFiler->GetStorey(s);
      // Puts the centre of the bend half its size below the top of the storey: with the level at
      // 0, a height of 2800 and a unit of 1, at 2800 - 87.5 = 2712.5.
      const double y = storey.Draw.Levels[0] + storey.Height * u - d / 2;
      for (int i = 0; i < 3; ++i) {
        std::vector<tLineSeg>& lines = data.Draw.RiserLines[i];
        if (!data.Draw.PipeType[i] || lines.empty() || lines.front().id.isNull()) continue;
        const tLineSeg& first = lines.front();
        AcGePoint3d p(first.start.x, y, 0);
        // A riser whose first line does not reach this height gets no bend for this storey.
        if (!IsBetween(std::min(first.start.y, first.end.y), std::max(first.start.y, first.end.y), y, u)) continue;
        double factor = 17.5 * u / m_halfSymbolScale.sx;
        PlaceOnRiser(data, i, p, d, factor);
        AcDbObjectId bend;
        InsertBlock(bend, p, M_PI / 2, data.Draw.PipeType[i], block, s, factor);
        // The riser's line at the bend is cut there; the new part shares its data.
        const auto run = m_pipeRunIndex.find(first.id);
        if (bend.isNull() || run == m_pipeRunIndex.end() || !m_pipeRuns[size_t(run->second)]) continue;
        // Cuts made for lower storeys have already divided the riser, so the line to cut is looked
        // up in the run by position and not taken to be the first one.
        const AcDbObjectId at =
            FilterSingleObjectAtPoint(*m_pipeRuns[size_t(run->second)], AcDbLine::desc(), p, m_tol.equalPoint());
        AcDbObjectId part;
        if (!at.isNull() && m_pMediaKeys && m_pMediaKeys->SplitLineAtBlock(bend, at, part)) SplitLine(at, part);
      }
    }
  }
}

// --- fitting blocks of armature symbols

namespace {

AcDbObjectId InsertUnitBlock(const AcDbObjectId& block, const AcDbObjectId& layer, const AcGePoint3d& p,
                             double rotation, const AcGeScale3d& scale) {
  AcDbObjectId id;
  // A block that was not loaded gives a null id, which callers can test, and leaves the drawing
  // alone.
  if (block.isNull()) return id;
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return id;
  VexaroInsert(id, block, layer, p, rotation, scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  return id;
}

}  // namespace

void CSgDrawing::DrawConnTypeFittings(tSymbol* symbol) {
  const tSymbolPos& pos = symbol->Draw.Pos;
  if (pos.StrangInd < 0 || pos.StrangInd >= m_pFiler->GetStrangCount()) return;
  const wchar_t letter = pos.Side == 0 ? L'R' : L'L';
  // d points away from the side: on side 0 it is -1, so subtracting d times an offset moves to the
  // right. With offset 40, a unit of 1, slot 1, no rigid piece and a heating net, the fitting lies
  // 70 right of and 70 below the insertion point.
  const double d = pos.Side == 0 ? -1.0 : 1.0, u = m_drawingUnit;
  CString valveName;
  valveName.Format(L"VV_%c01", letter);
  const AcDbObjectId valve = LoadBlockFrom(m_fittingFolder, valveName, 0);
  const AcDbObjectId rigid = LoadBlockFrom(m_fittingFolder, L"pex_starr", 0);
  SgDraw::tArmature* armature = GetArmature(symbol->Draw, TRUE);
  const tStrangData& data = m_pFiler->GetStrangData(pos.StrangInd);
  for (int i = 0; i < 3; ++i) {
    const int type = data.Draw.PipeType[i];
    if (!(type == 8 || type == 16 || type == 32 || type == 1 || type == 2)) continue;
    const bool useRigid = UsesRigidPiece(symbol, type) != 0;
    const double o = GetPipeOffset(pos.StrangInd, type);
    AcGePoint3d p = symbol->Draw.InsertPoint;
    p.x -= d * o;
    p.y -= o;
    if (!useRigid && i % 2 == 1) p.x -= d * 30 * u;
    if (m_pFiler->GetNetType() == NetHeating && i > 0) p.y -= 30 * u;
    AcDbObjectId layer;
    GetSymbolLayerId(layer, type, FALSE, pos.StoreyInd, nullptr);
    const AcDbObjectId id = InsertUnitBlock(useRigid ? rigid : valve, layer, p, 0.0, m_unitScale);
    if (armature) armature->GetMedium(type, TRUE)->mainObjectId = id;
  }
}

int CSgDrawing::CountManifoldOutlets(tSymbol* symbol, int pipeType) const {
  const auto* armature = dynamic_cast<const SgDraw::tArmature*>(symbol->Draw.DrawData.get());
  const SgDraw::tArmature::tMedium* medium = armature ? armature->FindMedium(pipeType) : nullptr;
  const tSymbolChain* sub = medium ? medium->pSubChain.get() : nullptr;
  // Without a sub-chain the fitting serves one consumer.
  if (!sub) return 1;
  const int loop = m_pFiler->Settings.LoopConnection;
  int outlets = 0;
  const int at = sub->IndexOfSymbol(symbol);
  // A sub-chain without the symbol (the consumers of a pipe-run manifold):
  // its first entry is an outlet too.
  if (at < 0) {
    // An entry opens a new outlet unless the one before it is looped through. For A, B, C with
    // only A looped through, A and C count and B hangs on A, which makes 2. The clamp turns an
    // empty chain into 1.
    for (int j = 0; j < sub->GetCount(); ++j)
      if (j == 0 || !IsLoopedThrough(sub->Entities[j - 1].Symbol, pipeType, loop)) ++outlets;
    return std::clamp(outlets, 1, 16);
  }
  // Walks away from the symbol in both directions and counts an entry when the one nearer to the
  // symbol is not looped through. In A, S, B, C with S as the symbol and only B looped through, A
  // and B count and C does not, so the result is 2.
  for (int step : {-1, 1})
    for (int j = at + step; j >= 0 && j < sub->GetCount(); j += step) {
      const tSymbolEntity& before = sub->Entities[j - step];
      if (!IsLoopedThrough(before.Symbol, pipeType, loop)) ++outlets;
    }
  return std::clamp(outlets, 1, 16);
}

AcDbObjectId& CSgDrawing::DrawMediumFitting(AcDbObjectId& out, tSymbol* symbol, int pipeType, double rotation,
                                            double drop) {
  out = AcDbObjectId();
  const tSymbolPos& pos = symbol->Draw.Pos;
  const double d = pos.Side == 0 ? -1.0 : 1.0, u = m_drawingUnit;
  const bool rigid = UsesRigidPiece(symbol, pipeType) != 0;
  AcDbObjectId block;
  if (rigid) {
    block = LoadBlockFrom(m_fittingFolder, L"pex_starr", 0);
  } else {
    const int kind = GetConnTypeKind(symbol->BlockName);
    // Kinds 2 and 4 have a fixed two outlets; the others are counted from the sub-chain. Three
    // outlets on side 0 give the block name VV_R03.
    const int outlets = kind == 2 || kind == 4 ? 2 : CountManifoldOutlets(symbol, pipeType);
    CString name;
    name.Format(L"VV_%c%02d", pos.Side == 0 ? L'R' : L'L', outlets);
    block = LoadBlockFrom(m_fittingFolder, name, 0);
  }
  const double o = GetPipeOffset(pos.StrangInd, pipeType);
  const int slot = DrawRecordSlot(pipeType);
  AcGePoint3d p = symbol->Draw.InsertPoint;
  // The offsets, and drop with them, apply only to an unrotated fitting; a rotated one is placed
  // exactly at the insertion point.
  if (rotation == 0.0) {
    p.x -= d * o;
    p.y -= o + drop;
    if (!rigid) p.x -= (slot % 2) * 30 * u * d;
    if (m_pFiler->GetNetType() == NetHeating && slot > 0) p.y -= 30 * u;
    if (pos.Side == 0 && pipeType == 16 && pos.IsValid()) {
      const tStrang& part = m_pFiler->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd);
      if (part.Sides[0].GetSymbolCount() > 0 && part.Sides[1].GetSymbolCount() > 0 &&
          part.Sides[0].Symbols.FindByType(SymWaterMeter) < 0)
        p.y += 100 * u;
    }
  }
  AcDbObjectId layer;
  GetSymbolLayerId(layer, pipeType, FALSE, pos.StoreyInd, nullptr);
  out = InsertUnitBlock(block, layer, p, rotation, m_unitScale);
  // Without an inserted block, neither the armature's medium nor the symbol data is written, so an
  // id stored earlier stays.
  if (out.isNull()) return out;
  if (SgDraw::tArmature* armature = GetArmature(symbol->Draw, TRUE))
    armature->GetMedium(pipeType, TRUE)->mainObjectId = out;
  WriteSymbolXData(symbol, out);
  return out;
}

AcDbObjectId& CSgDrawing::DrawStoreyManifold(AcDbObjectId& out, tSymbol* symbol, int pipeType) {
  out = AcDbObjectId();
  const auto* armature = dynamic_cast<const SgDraw::tArmature*>(symbol->Draw.DrawData.get());
  const SgDraw::tArmature::tMedium* medium = armature ? armature->FindMedium(pipeType) : nullptr;
  if (!medium || !medium->pSubChain || (pipeType != 8 && pipeType != 16)) return out;
  const int outlets = CountManifoldOutlets(symbol, pipeType);
  CString name;
  // Here the letter follows the pipe type and not the symbol's side: R for 8 and L for 16.
  name.Format(L"VV_%c%02d", pipeType == 8 ? L'R' : L'L', outlets);
  const AcDbObjectId block = LoadBlockFrom(m_fittingFolder, name, 0);
  AcGePoint3d p = symbol->Draw.InsertPoint;
  // The first connection record of the type sets the place, and the insertion point is the
  // fallback. A record at (500, 800) of type 16 with a unit of 1 leads to (400, 700).
  if (const tAttrConnList* conns = symbol->Draw.Conn.get())
    for (const auto& r : conns->Records)
      if (r->PipeType == pipeType) {
        p = r->Pos;
        break;
      }
  p.x += (pipeType == 8 ? 100 : -100) * m_drawingUnit;
  p.y -= 100 * m_drawingUnit;
  out = InsertUnitBlock(block, symbol->Draw.LayerId, p, 0.0, m_unitScale);
  return out;
}

AcDbObjectId& CSgDrawing::DrawChainArmature(AcDbObjectId& out, tSymbol* symbol, int pipeType, double, tLineSeg& line,
                                            int edge) {
  out = AcDbObjectId();
  SgDraw::tArmature* armature = GetArmature(symbol->Draw, TRUE);
  if (!armature) return out;
  SgDraw::tArmature::tMedium* medium = armature->GetMedium(pipeType, TRUE);
  // The block is inserted once per medium. A later call for the same symbol and type finds the id
  // set and only fits its own line to the ports stored here; if inserting failed, the id is still
  // null and the next call tries again.
  if (medium->mainObjectId.isNull()) {
    // On the pipe line: the insertion point's x on a vertical line, its y on a horizontal one.
    AcGePoint3d at = symbol->Draw.InsertPoint;
    if (std::fabs(line.end.x - line.start.x) < std::fabs(line.end.y - line.start.y))
      at.x = line.start.x;
    else
      at.y = line.start.y;
    const bool small = symbol->Is(SymFreeFlowValve) || symbol->Is(SymControlValve) ||
                       (m_pFiler->GetNetType() == NetHeating && symbol->Is(SymValve));
    InsertBlock(medium->mainObjectId, at, 0.0, pipeType, symbol->BlockName, symbol->Draw.Pos.StoreyInd,
                small ? 0.4 : 1.0);
    std::vector<ConnTypes::tAttrData> points;
    if (m_pMediaKeys && !medium->mainObjectId.isNull())
      m_pMediaKeys->GetConnAttrs(medium->mainObjectId, pipeType, 0, points);
    for (const ConnTypes::tAttrData& p : points) medium->attrConns.Add(p);
  }
  // A line of zero length has no direction to look along, so its ends are left alone.
  if (line.Length() > 0) {
    const double s = edge == 0 ? 1.0 : -1.0;
    AcGePoint3d& point = edge == 0 ? line.start : line.end;
    // The probe lies 100 units into the line, which selects the port facing it. For a line from x
    // 0 to 1000, edge 0 and ports at -20 and 20, the probe at 100 is nearer to 20 and the line
    // then starts there. Only the caller's line object changes here, not the drawn entity.
    const AcGePoint3d inside = point + (line.end - line.start).normal() * (s * 100 * m_drawingUnit);
    if (const tAttrConn* nearest = medium->attrConns.FindNearest(pipeType, TRUE, inside, -1)) point = nearest->Pos;
  }
  out = medium->mainObjectId;
  return out;
}
