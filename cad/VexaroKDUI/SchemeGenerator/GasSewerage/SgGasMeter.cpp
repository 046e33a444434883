// The gas meter of a riser side, assembled block by block, and the multiple
// gas meter: a row of meter groups, one per storey part served, each joined
// to its riser at its own height.
#include <cmath>
#include <memory>
#include <vector>

#include "SgMeterRow.h"
#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawingGas.h"
#include "VexaroKDUI/SgFiler.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "afx/exception.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"

using namespace SG;

namespace {

// Compares storey, riser and side; other parts of the position do not count.
bool SamePlace(const tSymbolPos& a, const tSymbolPos& b) {
  return a.StoreyInd == b.StoreyInd && a.StrangInd == b.StrangInd && a.Side == b.Side;
}

// A block's port: "P1"/"P2", or the in-line gas devices' "G_1"/"G_2".
bool PortOf(CMediaKeyTable* keys, const AcDbObjectId& ref, const wchar_t* tag, ConnTypes::tAttrData& out) {
  std::vector<ConnTypes::tAttrData> points;
  if (!keys || keys->GetConnAttrs(ref, 0, 1, points) <= 0) return false;
  // "P1" becomes "G_1" and "P2" becomes "G_2".
  const CString gas = CString(L"G_") + CString(tag).Mid(1);
  // The names form the outer loop, so a point with the plain tag wins even if the block lists its
  // "G_" point first. Without a match out is left untouched.
  for (const CString& name : {CString(tag), gas})
    for (const ConnTypes::tAttrData& p : points)
      if (p.tag == name) {
        out = p;
        return true;
      }
  return false;
}

// The gas point of the block nearest to the point; false without one.
bool NearestGasPoint(CMediaKeyTable* keys, const AcDbObjectId& ref, const AcGePoint3d& p, ConnTypes::tAttrData& out) {
  std::vector<ConnTypes::tAttrData> points;
  if (!keys || keys->GetConnAttrs(ref, 8192, 1, points) <= 0) return false;
  const int k = CMediaKeyTable::FindNearestConnAttr(points, p);
  if (k < 0) return false;
  out = points[size_t(k)];
  return true;
}

// Creates the data when the slot is empty. If it already holds data of another type, the cast
// gives null even with create set, so callers have to test the result.
template <class T>
T* DrawDataAs(tSymbolDrawState& draw, BOOL create) {
  if (!draw.DrawData && create) draw.DrawData = std::make_unique<T>();
  return dynamic_cast<T*>(draw.DrawData.get());
}

}  // namespace

CSgGasMeter* GetGasMeter(tSymbolDrawState& draw, BOOL create) { return DrawDataAs<CSgGasMeter>(draw, create); }
CSgMultiGasMeter* GetMultiGasMeter(tSymbolDrawState& draw, BOOL create) {
  return DrawDataAs<CSgMultiGasMeter>(draw, create);
}

AcDbObjectId CSgDrawingGas::InsertGasBlock(const CString& block, const AcGePoint3d& at, double rotation, int storey,
                                           BOOL mirrorX) {
  AcDbObjectId out;
  const AcDbObjectId def = LoadSymbolBlock(block, 0);
  if (def.isNull()) return out;
  AcDbObjectId layer;
  GetSymbolLayerId(layer, 8192, TRUE, storey, nullptr);
  // Our gas blocks are drawn at their size in millimetres: the symbol scale u.
  AcGeScale3d scale = m_unitScale;
  // A negative x scale mirrors the block about its own y axis.
  if (mirrorX) scale.sx = -scale.sx;
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return out;
  VexaroInsert(out, def, layer, at, rotation, scale, AcGeVector3d::kZAxis, ms);
  ms->close();
  return out;
}

// Kind 0 alone is mirrored, and it is mirrored when the mirror argument is false; other kinds
// ignore the argument.
AcDbObjectId CSgDrawingGas::InsertShutOffBlock(const AcGePoint3d& at, double rotation, int kind, int extra,
                                               BOOL mirror) {
  return InsertGasBlock(ShutOffBlockName(kind, extra), at, rotation, -1, kind == 0 && !mirror);
}

// A storey of negative height is entered 1200 u above Levels[2], others 1000 u above Levels[0].
// With u = 1, Levels[0] = 0 and a positive height the result is 1000.
double CSgDrawingGas::EntryLevel(int storeyIndex) const {
  const tStorey& storey = m_pFiler->GetStorey(storeyIndex);
  return storey.Height < 0 ? storey.Draw.Levels[2] + 1200 * m_drawingUnit
                           : storey.Draw.Levels[0] + 1000 * m_drawingUnit;
}

// --- the gas meter of a riser side

BOOL CSgGasMeter::SetDrawing(CSgDrawingGas* drawing, const tSymbol*) {
  pDrawing = drawing;
  return TRUE;
}

// Builds the group as a chain of blocks. P is the point where the next block has to join: each
// later block is inserted at P, its joining port is measured, the block is moved by the
// difference, and P goes on to its other port. A FALSE return can leave blocks already drawn;
// those passed to take are listed in entityIds.
BOOL CSgGasMeter::Draw(tSymbol* S, const tSymbol* outsideBuilding) {
  S->Draw.BlockExtents = AcDbExtents();
  const tGasMeterData* data = S->GetData<tGasMeterData>();
  if (!pDrawing || !data) return FALSE;
  const int* G = data->Values;
  const double u = pDrawing->m_drawingUnit;
  CMediaKeyTable* keys = pDrawing->m_pMediaKeys;
  tMedium* m = GetMedium(pipeType, TRUE);
  // Called after a block has been moved, since the extents are read from its current place.
  auto take = [&](const AcDbObjectId& id) {
    entityIds.push_back(id);
    AcDbExtents ext;
    if (GetBlockRefExtents(id, ext)) S->Draw.BlockExtents.addExt(ext);
  };
  int side = S->Draw.Pos.Side;
  // When the distribution symbol shares the meter's place, the riser side is swapped, which
  // reverses the ports and the mirroring used below.
  if (const tSymbol* D = pDrawing->FindDistributionSymbol(S->Draw.Pos.StrangInd, pipeType);
      D && SamePlace(D->Draw.Pos, S->Draw.Pos))
    side = 1 - side;
  if (outsideBuilding && SamePlace(outsideBuilding->Draw.Pos, S->Draw.Pos))
    S->Draw.InsertPoint.y = pDrawing->EntryLevel(S->Draw.Pos.StoreyInd);
  const AcGePoint3d& at = S->Draw.InsertPoint;
  // A copy, so it has to be taken after the entry level may have changed the insert point's y.
  const AcGePoint3d below = at - AcGeVector3d(0, 500 * u, 0);
  const double turn = G[2] == 1 ? -M_PI / 2 : 0.0;
  // The shut-off device: its inlet is the group's inlet, its gas point
  // towards below leads on.
  const AcDbObjectId first = pDrawing->InsertShutOffBlock(at, turn, G[2], G[1], side != 0);
  if (first.isNull()) return FALSE;
  take(first);
  ConnTypes::tAttrData k, inlet;
  // Measuring from a point 500 u under the insert point selects the device's lower gas point as
  // the way on.
  if (!NearestGasPoint(keys, first, below, k)) return FALSE;
  // A device without "P1", or whose "P1" is the outlet itself, adds no inlet here, and that does
  // not stop the group.
  if (PortOf(keys, first, L"P1", inlet) && inlet.id != k.id) m->attrConns.Add(inlet);
  AcGePoint3d P = k.position;
  // Pressure regulator, its inlet on the device's outlet.
  if (G[4]) {
    const AcDbObjectId regulator =
        pDrawing->InsertGasBlock(G[5] ? L"G_DRG_GS" : L"G_DRG", P, -M_PI / 2, S->Draw.Pos.StoreyInd);
    ConnTypes::tAttrData p1, p2;
    if (regulator.isNull() || !PortOf(keys, regulator, L"P1", p1) || !PortOf(keys, regulator, L"P2", p2)) {
      if (!regulator.isNull()) take(regulator);
      return FALSE;
    }
    // The ports were read before the move, so the same shift is added to the outlet. With P =
    // (100,500), an inlet at (90,520) and an outlet at (90,400), the shift is (10,-20) and P
    // becomes (100,380).
    const AcGeVector3d v = P - p1.position;
    if (!MoveBlockRef(regulator, v)) return FALSE;
    take(regulator);
    P = p2.position + v;
  }
  // The meter, entered from the riser's side.
  const AcDbObjectId meter = pDrawing->InsertGasBlock(G[0] == 1 ? L"G_GZZ" : L"G_GZE", P, 0.0, S->Draw.Pos.StoreyInd);
  // On side 0 the gas enters at "P2" and leaves at "P1"; on the other side it is the reverse.
  ConnTypes::tAttrData entry, exit;
  if (meter.isNull() || !PortOf(keys, meter, side == 0 ? L"P2" : L"P1", entry) ||
      !PortOf(keys, meter, side == 0 ? L"P1" : L"P2", exit)) {
    if (!meter.isNull()) take(meter);
    return FALSE;
  }
  const AcGeVector3d v = P - entry.position;
  if (!MoveBlockRef(meter, v)) return FALSE;
  take(meter);
  exit.position += v;
  P = exit.position;
  // The returned record is kept because a second shut-off device moves the group's outlet further
  // on.
  tAttrConn* outlet = m->attrConns.Add(exit);
  // The meter block, not a shut-off device, stands for the symbol as its object.
  m->mainObjectId = S->Draw.ObjectId = meter;
  if (!G[3]) return TRUE;
  // The second shut-off device after the meter, turned the other way.
  const AcDbObjectId second = pDrawing->InsertShutOffBlock(P, turn, G[2], 0, side == 0);
  if (second.isNull()) return FALSE;
  ConnTypes::tAttrData k2, p1;
  if (!NearestGasPoint(keys, second, below, k2)) {
    take(second);
    return FALSE;
  }
  const AcGeVector3d w = P - k2.position;
  // Read before the move but tested after take, so a device without this port is still recorded in
  // entityIds.
  const bool inlet2 = PortOf(keys, second, L"P1", p1);
  if (!MoveBlockRef(second, w)) return FALSE;
  take(second);
  if (!inlet2) return FALSE;
  // Just the position is replaced; the rest of the record still comes from the meter's exit.
  outlet->Pos = p1.position + w;
  return TRUE;
}

// --- the multiple gas meter

BOOL CSgMultiGasMeter::Build(CSgDrawing* drawing, const tSymbol* symbol, BOOL collect) {
  return SgMeterRow::Build(*this, drawing, symbol, collect, SymMainShutOff);
}

CSgMultiGasMeterSocket* CSgMultiGasMeter::AddSocketAt(int storey, int riser) {
  return SgMeterRow::AddAt(m_sockets, m_pDrawing, storey, riser);
}

CSgMultiGasMeterSocket* CSgMultiGasMeter::FindSocket(int storey, int riser) {
  return SgMeterRow::Find(m_sockets, storey, riser);
}

// Draw places the groups in this order, and DrawConnection takes front and back as the two ends of
// the row.
void CSgMultiGasMeter::SortSockets() { SgMeterRow::Sort(m_sockets); }

void CSgMultiGasMeterSocket::DrawRiserLine(const tSymbol*) {
  // A line whose ends coincide is not drawn.
  if (m_line.start.isEqualTo(m_line.end)) return;
  m_line.Draw(m_pDrawing->m_chainLayerId);
}

BOOL CSgMultiGasMeter::Draw(const tSymbol* symbol, int) {
  tSymbol* S = const_cast<tSymbol*>(symbol);
  S->Draw.BlockExtents = AcDbExtents();
  auto* gas = dynamic_cast<CSgDrawingGas*>(m_pDrawing);
  const tGasMeterData* data = symbol->GetData<tGasMeterData>();
  if (!IsBuilt() || !gas || !data) return FALSE;
  SortSockets();
  const double u = m_pDrawing->m_drawingUnit;
  const AcDbObjectId block = gas->LoadGasMeterBlock(data->Values, TRUE);
  if (block.isNull()) return FALSE;
  // The riser lines of all groups get the same height, which grows with the row: three groups give
  // 70 * 3 + 500 = 710 u.
  const double h = (70.0 * double(m_sockets.size()) + 500.0) * u;
  double w = 0.0;
  for (size_t i = 0; i < m_sockets.size(); ++i) {
    CSgMultiGasMeterSocket& socket = *m_sockets[i];
    // Group i stands i widths from the insert point. The width is measured on the block just
    // inserted, so it is still 0 for the first group, which needs none. A width of 400 gives 0,
    // 400 and 800.
    const AcGePoint3d P = symbol->Draw.InsertPoint + AcGeVector3d(w * double(i), 0, 0);
    AcDbBlockTableRecord* ms = nullptr;
    if (GetSpaceRecord(ms) != Acad::eOk) return FALSE;
    AcDbObjectId ref;
    // Our meter group drawings are drawn at their size: the symbol scale u.
    VexaroInsert(ref, block, symbol->Draw.LayerId, P, 0.0, m_pDrawing->m_unitScale, AcGeVector3d::kZAxis, ms);
    ms->close();
    if (ref.isNull()) return FALSE;
    AcDbExtents ext;
    if (GetBlockRefExtents(ref, ext)) {
      S->Draw.BlockExtents.addExt(ext);
      w = ext.maxPoint().x - ext.minPoint().x;
    }
    auto A = std::make_unique<SgDraw::tArmature>();
    AcDbObjectId meter;
    if (ExplodeGasMeterBlock(ref, A.get(), &meter)) {
      tAttrConnList& list = A->GetMedium(m_pipeType, TRUE)->attrConns;
      // The second connection point is where the riser line starts, so fewer than two points make
      // the group unusable.
      if (list.Records.size() < 2) AfxThrowInvalidArgException();
      const AcGePoint3d q = list.Records[1]->Pos;
      socket.m_line = tLineSeg(q, AcGePoint3d(q.x, q.y + h, q.z));
      // The ids are copied because A is destroyed at the end of this pass.
      entityIds.insert(entityIds.end(), A->entityIds.begin(), A->entityIds.end());
      MoveEntitiesOffLayerZero(A->entityIds, symbol->Draw.LayerId);
      // The parts now replace the inserted group, so the reference is erased to avoid drawing it
      // twice.
      ElementLoeschen(ref);
    }
    if (!meter.isNull()) m_pDrawing->WriteSymbolXData(symbol, meter);
    // The bar is searched for among the exploded parts; DrawConnection needs its id to join the
    // row.
    FindBlockRefByName(socket.m_connectorId, A->entityIds, L"G_VB", false);
    // A group without its bar cannot join the row: the meters before it
    // would stay without feed, so the run is rolled back as a whole.
    if (socket.m_connectorId.isNull()) AfxThrowInvalidArgException();
  }
  return TRUE;
}

namespace {

// Erases the bar's connection point of the tag: the bar ends closed there.
void CloseBarEnd(const AcDbObjectId& bar, const wchar_t* tag) {
  AcDbBlockReference* ref = nullptr;
  if (bar.isNull() || acdbOpenObject(ref, bar, AcDb::kForRead) != Acad::eOk || !ref) return;
  // The caller owns the iterator, hence the delete after the loop. Reading access to the bar is
  // enough, as each attribute is opened for writing on its own.
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; it && !it->done(); it->step()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, it->objectId(), AcDb::kForWrite) != Acad::eOk || !a) continue;
    if (CString(a->tag()) == tag) a->erase();
    a->close();
  }
  delete it;
  ref->close();
}

}  // namespace

// Handles two kinds of element: a main shut-off is joined to the nearer end of the row, and an
// element without a symbol is treated as a riser and goes to the shared row code.
BOOL CSgMultiGasMeter::DrawConnection(const tSymbolChain* chain, const tSymbol* symbol, const tSymbolEntity* element) {
  if (!IsBuilt()) return FALSE;
  const int t = m_pipeType;
  CMediaKeyTable* keys = m_pDrawing->m_pMediaKeys;
  if (const tSymbol* Y = element->Symbol) {
    if (!Y->Is(SymMainShutOff) || !keys) return FALSE;
    // A main shut-off placed before the meter joins the first group, otherwise the last. In a row
    // of one group both are the same bar, which loses one port and is joined at another.
    const bool mainBefore = Y->Draw.Pos < symbol->Draw.Pos;
    CSgMultiGasMeterSocket* socket = mainBefore ? m_sockets.front().get() : m_sockets.back().get();
    // The row's other end is closed: its bar keeps no port there.
    CloseBarEnd((mainBefore ? m_sockets.back() : m_sockets.front())->m_connectorId, mainBefore ? L"P2" : L"P1");
    std::vector<ConnTypes::tAttrData> points;
    keys->GetConnAttrs(socket->m_connectorId, ConnTypes::kPort, 1, points);
    // Of the bar's remaining ports, the one nearest to the main shut-off starts the line.
    const int k = CMediaKeyTable::FindNearestConnAttr(points, Y->Draw.InsertPoint);
    if (k < 0) return FALSE;
    const AcGePoint3d from = points[size_t(k)].position;
    tSymbol* main = const_cast<tSymbol*>(Y);
    SgDraw::tArmature* a = GetArmatureOf(main->Draw);
    if (!a) return FALSE;
    SgDraw::tArmature::tMedium* m = a->GetMedium(t, TRUE);
    // The main shut-off's points are loaded first, because FindNearest searches this list for the
    // end of the line.
    m_pDrawing->LoadConnAttrs(main->Draw.ObjectId, t, 1, m->attrConns);
    tAttrConn* c = m->attrConns.FindNearest(t, TRUE, from, -1);
    if (!c) return FALSE;
    c->Line = tLineSeg(from, c->Pos);
    c->Line.Draw(m_pDrawing->m_chainLayerId);
    c->Connected = 1;
    // Registered after Draw, which gives the line its id.
    m_pDrawing->RegisterPipeLine(t, main->Section0, c->Line.id, Y->Draw.Pos.StoreyInd);
    return TRUE;
  }
  // The row code calls back with the socket it found, and that socket's riser line is drawn then.
  return SgMeterRow::JoinRiser(*this, chain, symbol, element, false,
                               [&](CSgMultiGasMeterSocket& socket) { socket.DrawRiserLine(symbol); });
}

// Returns the first multiple meter that serves the riser, or null. A row not built yet is built
// here, since ServesStrang is asked right afterwards.
const tSymbol* CSgDrawingGas::FindMultiGasMeter(int riser) {
  for (const tSymbol* s : m_multiGasMeters) {
    CSgMultiGasMeter* meter = GetMultiGasMeter(const_cast<tSymbol*>(s)->Draw);
    if (!meter) continue;
    if (!meter->IsBuilt()) meter->Build(this, s, FALSE);
    if (meter->ServesStrang(riser)) return s;
  }
  return nullptr;
}

BOOL CSgDrawingGas::DrawMultiGasMeterRun(const tSymbolChain* chain, const tSymbol* symbol,
                                         const tSymbolEntity* element) {
  CSgMultiGasMeter* meter = GetMultiGasMeter(const_cast<tSymbol*>(symbol)->Draw);
  // A symbol without multiple meter data gives FALSE and draws nothing.
  return meter ? meter->DrawConnection(chain, symbol, element) : FALSE;
}
