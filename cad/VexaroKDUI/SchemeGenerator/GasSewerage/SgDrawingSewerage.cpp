// The sewerage riser scheme: the sewer connection "S_98" beside the outer
// stacks at the level "SewerConnPos" asks for, the stacks with their vents
// ("S_RBL") and service openings ("S_2"), and the label data of the
// drainage module ("VX_AW_BT", "VX_AW_ANS", "VX_AW_MAT", "VX_AW_TS").
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "KdUiLibrary.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawingGas.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Resbuf.h"

using namespace SG;

namespace {

bool AtPlace(const tSymbolPos& a, int storey, int riser, int side) {
  return a.StoreyInd == storey && a.StrangInd == riser && a.Side == side;
}

}  // namespace

// CheckSymbols appends to m_sewerConnections and does not clear it, so without this step a second
// check would still hold the connections of the previous run.
void CSgDrawingSewerage::Reset() {
  ClearRunData();
  m_sewerConnections.clear();
}

// Stops at the first failed check and leaves the place in errorPos. On the way it fills
// m_sewerConnections, which BuildChains walks later, so the check is also the collecting pass.
BOOL CSgDrawingSewerage::CheckSymbols(CString& message, tSymbolPos& errorPos) {
  if (!CheckLastConnMode(message, errorPos)) return FALSE;
  for (const tSymbol* s : GetAllSymbols(FALSE)) {
    if (s->Type != SymSewerConnection) continue;
    // Compared with the connections accepted so far and appended afterwards, so a connection is
    // not tested against itself.
    if (!CheckDuplicateOnStrang(m_sewerConnections, s, message, errorPos)) return FALSE;
    m_sewerConnections.push_back(s);
  }
  if (m_sewerConnections.empty()) {
    message = kdui::Tr(L"Es fehlt ein Kanalanschluss.");
    errorPos = tSymbolPos(0, 0, 0, 0);
    return FALSE;
  }
  // A single connection has to stand at storey 0 on the outside of an outer stack. With used
  // risers 2, 3 and 5 that means riser 2 on side 0 or riser 5 on side 1; riser 3, or riser 2 on
  // side 1, fails. Two or more connections skip this test.
  if (m_sewerConnections.size() == 1 && !m_usedStrangs.empty()) {
    const tSymbolPos& p = m_sewerConnections[0]->Draw.Pos;
    if (!AtPlace(p, 0, m_usedStrangs.front(), 0) && !AtPlace(p, 0, m_usedStrangs.back(), 1)) {
      // The caller shows its general message at the position.
      errorPos = p;
      return FALSE;
    }
  }
  return TRUE;
}

// The level depends on SewerConnPos: 0 puts it 600 u below Levels[0] of storey 0, 1 hangs it under
// the ceiling of storey 0, and other values give 0.0.
double CSgDrawingSewerage::GetSewerConnectionLevel() const {
  const double u = m_drawingUnit;
  switch (m_pFiler->Settings.SewerConnPos) {
    case 0: return m_pFiler->GetStorey(0).Draw.Levels[0] - 600 * u;
    case 1: {
      double offset = 0.0;
      // The largest offset of the used risers counts. Offsets of 100, 180 and 140 put the level
      // 180 under the ceiling level, and the start value 0.0 keeps it from rising above that
      // level.
      for (int j : m_usedStrangs) offset = std::max(offset, GetPipeOffset(j, 128));
      return GetUnderCeilingLevel(0) - offset;
    }
    default: return 0.0;
  }
}

// With SewerConnPos 0 the opening sits 30 % of the way from Levels[0] to Levels[2] of storey 0, so
// levels 0 and 2500 give 750. Otherwise it is 130 u above the lower end of the stack, whichever
// end is stored as start.
double CSgDrawingSewerage::GetServiceOpeningLevel(const tLineSeg& stack) const {
  if (m_pFiler->Settings.SewerConnPos == 0) {
    const tStorey& s = m_pFiler->GetStorey(0);
    return s.Draw.Levels[0] + (s.Draw.Levels[2] - s.Draw.Levels[0]) * 0.3;
  }
  return std::min(stack.start.y, stack.end.y) + 130 * m_drawingUnit;
}

BOOL CSgDrawingSewerage::DrawSymbol(tSymbol* symbol, int measure) {
  if (symbol->Type == SymSewerConnection) return DrawSewerConnection(symbol);
  if (symbol->Type == 27) return DrawSymbolAboveLine(symbol);
  return DrawPlainSymbol(symbol, measure);
}

BOOL CSgDrawingSewerage::DrawSewerConnection(tSymbol* S) {
  const double u = m_drawingUnit;
  const tSymbolPos& p = S->Draw.Pos;
  const auto [first, last] = GetStrangRange(p.StrangInd, m_pipeTypes.empty() ? 128 : m_pipeTypes[0]);
  const bool left = p.StrangInd == first && p.Side == 0, right = p.StrangInd == last && p.Side == 1;
  // A connection that is not on an outer side of its riser range is skipped with TRUE, so it does
  // not count as a failure.
  if (!left && !right) return TRUE;
  // Fresh extents have their minimum above their maximum, so the comparison tells whether anything
  // has been drawn yet. If not, x stays as it was. With u = 1 and a drawing from 1000 to 5000, the
  // left connection goes to 800 and the right one to 5200.
  if (!m_usedStrangs.empty() && m_drawnExtents.minPoint().x <= m_drawnExtents.maxPoint().x) {
    if (left && p.StrangInd == m_usedStrangs.front())
      S->Draw.InsertPoint.x = m_drawnExtents.minPoint().x - 200 * u;
    else if (p.StrangInd == m_usedStrangs.back() && p.Side == 1)
      S->Draw.InsertPoint.x = m_drawnExtents.maxPoint().x + 200 * u;
  }
  // BuildChains reads this y as the fixed height of the connection's chain, so it has to be set
  // before the chains are built.
  S->Draw.InsertPoint.y = GetSewerConnectionLevel();
  AcDbObjectId layer;
  GetSymbolLayerId(layer, 128, FALSE, p.StoreyInd, nullptr);
  S->Draw.LayerId = layer;
  if (!InsertSymbolBlock(S, 0.0, nullptr, TRUE)) return TRUE;
  AcDbExtents ext;
  if (GetBlockRefExtents(S->Draw.ObjectId, ext)) {
    // Two points are added, but for a block larger than 15 u just one of them has an effect. With
    // u = 1, a block from (0,0) to (100,100) grows to (-15,-15) on side 0, while on side 1 its
    // upper corner moves to (115,115).
    const double d = p.Side == 0 ? -1.0 : 1.0;
    // Widened by 15 u towards the outside.
    const AcGePoint3d corner = ext.minPoint() + AcGeVector3d(15 * u * d, 15 * u * d, 0);
    ext.addPoint(corner);
    ext.addPoint(ext.maxPoint() + AcGeVector3d(15 * u * d, 15 * u * d, 0));
    m_extents.extents.addExt(ext);
  }
  return TRUE;
}

BOOL CSgDrawingSewerage::DrawSymbolAboveLine(tSymbol* S) {
  const int t = m_pipeTypes.empty() ? 128 : m_pipeTypes[0];
  const int pos[4] = {0, 0, 0, 0};
  const double L = GetPipeLevelAt(S->Draw.Pos, pos, t) - GetPipeOffset(S->Draw.Pos.StrangInd, t) + 120 * m_drawingUnit;
  const AcGePoint3d keep = S->Draw.InsertPoint;
  // The symbol is raised if needed but not lowered: with L = 2420 a point at 2300 moves up to 2420
  // and one at 2500 stays. The original point is put back after the insert, even when that fails.
  S->Draw.InsertPoint.y = std::max(keep.y, L);
  const BOOL ok = InsertSymbolBlock(S, 0.0, nullptr, FALSE);
  S->Draw.InsertPoint = keep;
  return ok;
}

void CSgDrawingSewerage::DrawVent(const tLineSeg& stack) {
  const double u = m_drawingUnit;
  // Loaded before anything is drawn, so a missing cap block means no vent line either.
  const AcDbObjectId cap = LoadSymbolBlock(L"S_RBL", 0);
  if (cap.isNull()) return;
  const AcGePoint3d top = stack.start.y > stack.end.y ? stack.start : stack.end;
  tLineSeg vent(top, AcGePoint3d(top.x, m_pFiler->GetStorey(m_storeyCount - 1).Draw.Levels[2] + 500 * u, top.z),
                AcDbObjectId());
  AcDbObjectId ventLayer;
  GetMediumLayerId(ventLayer, 4096, 0, true);
  if (!vent.Draw(ventLayer)) return;
  AddFittingId(vent.id);
  m_extents.extents.addPoint(vent.end);
  AcDbObjectId ref;
  InsertBlock(ref, vent.end, 0.0, 128, L"S_RBL", 0, 1.0);
  AcDbExtents ext;
  if (!ref.isNull() && GetBlockRefExtents(ref, ext)) m_extents.extents.addExt(ext);
}

void CSgDrawingSewerage::DrawServiceOpening(int riser, tLineSeg& stack) {
  if (!m_pFiler->GetStrangData(riser).ServiceOpening) return;
  // The lower end supplies x and z; y is replaced by the opening's level.
  AcGePoint3d at = stack.start.y < stack.end.y ? stack.start : stack.end;
  at.y = GetServiceOpeningLevel(stack);
  AcDbObjectId opening, piece;
  InsertBlock(opening, at, 0.0, 128, L"S_2", 0, 1.0);
  if (opening.isNull()) return;
  // The piece is registered when the cut succeeds and yields an entity. Otherwise the inserted
  // opening simply stays on the uncut stack.
  if (SplitLineAtBlock(opening, stack.id, piece) && !piece.isNull()) {
    SplitLine(stack.id, piece);
    AddFittingId(piece);
  }
}

// The keys are matched by position, so their order matters. DrawPipes hands them to
// WriteSchemePipeSystems.
const tModuleMaterialKeys CSgDrawingSewerage::kMaterialKeys = {L"HERSTELLER_KATALOG1986",  L"HERSTELLER_1986",
                                                               L"HERSTELLER_SYSTEME_1986", L"DEAKTIVIERTE_ROHRE_1986",
                                                               L"AW_DEFAULTSTARR",         nullptr};

void CSgDrawingSewerage::BuildChains() {
  // Walks a copy, so a change to m_sewerConnections while chains are being built cannot invalidate
  // the loop.
  for (const tSymbol* C : std::vector<const tSymbol*>(m_sewerConnections)) {
    tSymbolChain* chain = BuildStoreyChain(C, 128, nullptr);
    if (!chain) continue;
    chain->FixedHeight = C->Draw.InsertPoint.y;
    AddDistributionChain(chain, 465, nullptr);
  }
  ForEachRiserSide(*this, [&](tStrangSide& side, int riser) {
    const int t = m_pFiler->GetStrangData(riser).Draw.PipeType[0];
    tSymbolChain* chain = BuildSideChain(side, t, TRUE, FALSE, FALSE, FALSE, nullptr, nullptr);
    AddCheckedChain(chain, 490, nullptr, TRUE);
  });
  // Runs after both loops, so the chains of the connections and those of the riser sides are all
  // in m_chains. The chains stay owned by m_chains.
  for (const auto& chain : m_chains) ActivateChainRiser(chain.get());
}

BOOL CSgDrawingSewerage::DrawPipes() {
  if (!BeginDrawPipes()) return FALSE;
  WriteSchemePipeSystems(m_pFiler->Settings, kMaterialKeys);
  StartRiserLines();
  BuildChains();
  DrawAllChains();
  // The riser lines have to be drawn before the loop below, which needs their ids to set vents and
  // openings and skips a riser whose first line has none.
  DrawRiserLines();
  for (int j : m_usedStrangs) {
    tStrangDataDrawState& data = m_pFiler->GetStrangData(j).Draw;
    std::vector<tLineSeg>& lines = data.RiserLines[0];
    if (lines.empty() || lines[0].id.isNull() || data.PipeType[0] != 128) continue;
    tLineSeg stack = lines[0];
    DrawVent(stack);
    DrawServiceOpening(j, stack);
  }
  // A waste connection's own stub runs over the stretch its line covers.
  EraseCoveredLines(GetPipeLayerIds(128));
  DrawStrangHeaders();
  return TRUE;
}

BOOL CSgDrawingSewerage::WriteComponentValueData(int, double value, const AcDbObjectId& entity) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(value > 0.0)) return FALSE;
  // The empty handle item (1005) is the one WriteComponentLabelData fills later. The last number
  // is 0 for exactly 0.11335 and 2 for other values; the comparison has no tolerance, so a
  // recalculated value may miss it.
  return SetEntityRecord(entity, acutBuildList(1001, L"VX_AW_BT", 1071, 1, 1071, 0, 1071, -1, 1005, L"", 1000, L"",
                                               1040, value, 1070, value == 0.11335 ? 0 : 2, 0));
}

void CSgDrawingSewerage::WritePipeLabelData(const tSection& section) {
  // Index into section.Dim for the pipe type; -1 means that no dimension record is written.
  int k = -1;
  switch (section.PipeType) {
    case 1:
    case 2:
    case 8:
    case 128:
    case 8192: k = 0; break;
    case 16: k = 1; break;
    case 32: k = 2; break;
    default: break;
  }
  for (int i = 0; i < int(section.LineIds.size()); ++i) {
    const AcDbObjectId& id = section.LineIds[size_t(i)];
    AcDbEntity* e = nullptr;
    // Opened just to test that the id still leads to an entity, and closed again before the
    // records are written by id.
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    e->close();
    if (k >= 0 && section.Dim[k] > 0)
      SetEntityRecord(id, acutBuildList(1001, L"VX_AW_ANS", 1071, 1, 1070, section.Dim[k], 1070, 1, 0));
    if (section.UseDefaultMat == 0 && section.MatInd >= 0)
      SetEntityRecord(id, acutBuildList(1001, L"VX_AW_MAT", 1071, 1, 1000, L"", 1000, L"", 1000, L"", 1071, 0, 1071, -1,
                                        1071, section.MatInd, 0));
    // Bends and sewerage values go on the first line, so a section of three lines with two bends
    // carries the count once. Group 1070 holds a signed 16-bit number, hence the narrowing of the
    // last value: 40000 is stored as -25536.
    if (i == 0 && (section.AddBend90Count > 0 || section.Sewerage[0] > 0))
      SetEntityRecord(
          id, acutBuildList(1001, L"VX_AW_TS", 1071, 1, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1071, 0, 1070, 1, 1040, 0.0,
                            1040, 0.0, 1070, 0, 1070, 0, 1070, 0, 1070, 0, 1070, section.AddBend90Count, 1070,
                            section.Sewerage[1], 1070, 0, 1070, 0, 1070, 0, 1070, 0, 1070, 0, 1071, 0, 1071,
                            section.Sewerage[2], 1071, 0, 1070, int(short(section.Sewerage[3] & 0xFFFF)), 0));
  }
}

BOOL CSgDrawingSewerage::WriteComponentLabelData(const AcDbObjectId& component, const AcDbObjectId& label) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, component, AcDb::kForRead) != Acad::eOk) return FALSE;
  resbuf* read = e->xData(L"VX_AW_BT");
  e->close();
  const CString handle = handleStringFromObjId(label);
  // Without an existing record a short one is created that ends with the label's handle and has no
  // value items.
  if (!read)
    return SetEntityRecord(component,
                           acutBuildList(1001, L"VX_AW_BT", 1071, 1, 1071, 0, 1071, -1, 1005, handle.GetString(), 0));
  // The record is written again with the label's handle in its handle item.
  RESBUFCLASS record(read);
  if (resbuf* item = record.Find(1005)) {
    std::free(item->resval.rstring);
    item->resval.rstring = RESBUFCLASS::AllocString(handle.GetString());
  }
  return XData::SetXData(component, record) ? TRUE : FALSE;
}

// The chain is passed by reference because it may be deleted here. After FALSE the caller has to
// look at the pointer before using it.
BOOL CSgDrawingSewerage::CheckRunEnd(tSymbolChain*& chain) {
  if (!CheckRunEndCommon(chain)) return FALSE;
  if (chain->GetSymbolOfType(SymSewerConnection, 1)) return TRUE;
  const tSymbolEntity* riser = nullptr;
  for (const tSymbolEntity& e : chain->Entities)
    if (e.IsActive() && e.Riser) {
      riser = &e;
      break;
    }
  // A chain without a sewer connection whose first active riser entity lies in storey 0 is dropped
  // when SewerConnPos is 1; with setting 0 the same chain is kept.
  if (riser && riser->GetPos().StoreyInd == 0 && m_pFiler->Settings.SewerConnPos == 1) {
    delete chain;
    chain = nullptr;
    return FALSE;
  }
  return TRUE;
}
