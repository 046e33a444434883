// The pipe-run manifold of a drinking-water distribution line: its block per
// pipe type, the chain's line joined to the block's inlet, the sub-chain of
// its consumers drawn from it, and the circulation joined to the hot water.
#include <algorithm>
#include <cmath>
#include <vector>

#include "SgDrawingSanitary.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "arx/db.h"
#include "cadcommon/Curves.h"

using namespace SG;

// With create FALSE this is a pure lookup and leaves the symbol untouched. Null comes back for a
// null symbol, for missing data and for draw data of another class.
CSgPipeRunManifold* CSgDrawingSanitary::GetPipeRunManifold(const tSymbol* symbol, BOOL create) {
  if (!symbol) return nullptr;
  auto& data = const_cast<tSymbol*>(symbol)->Draw.DrawData;
  if (!data && create) data = std::make_unique<CSgPipeRunManifold>();
  return dynamic_cast<CSgPipeRunManifold*>(data.get());
}

BOOL CSgPipeRunManifold::Build(CSgDrawing* drawing, const tSymbol*) {
  m_pDrawing = drawing;
  return TRUE;
}

namespace {

AcDbObjectId LayerOf(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) return AcDbObjectId();
  const AcDbObjectId layer = e->layerId();
  e->close();
  return layer;
}

}  // namespace

BOOL CSgPipeRunManifold::DrawConnection(const tSymbolChain* chain, const tSymbolEntity* element, tLineSeg* segment,
                                        LineUtils::ELineEdge edge) {
  if (!m_pDrawing || !chain || !element || !segment) return FALSE;
  CSgDrawing& d = *m_pDrawing;
  const int t = chain->PipeType;
  const double u = d.m_drawingUnit;
  // pt refers to the end of the segment that meets the manifold, so assigning to it bends the
  // caller's line. Q is the opposite end, which stays where it is and decides which port is
  // nearest.
  AcGePoint3d& pt = edge == LineUtils::eEnd ? segment->end : segment->start;
  const AcGePoint3d Q = segment->GetEdgePoint(LineUtils::GetOppLineEdge(edge));
  tMedium* M = GetMedium(t, TRUE);
  if (!M) return FALSE;

  // Circulation meets the hot-water manifold's connected inlet.
  if (t == 32) {
    tMedium* H = GetMedium(16, TRUE);
    tAttrConn* e = H ? H->attrConns.FindNearest(ConnTypes::kPort, TRUE, Q, 0) : nullptr;
    if (e) {
      const int k = CompareDoubles(Q.x, e->Pos.x);
      pt.x = e->Pos.x + k * 200 * u;
      tLineSeg T1(pt, AcGePoint3d(pt.x, e->Line.start.y, 0));
      T1.Draw(d.m_chainLayerId);
      const LineUtils::ELineEdge near = e->Line.GetNearestEdge(T1.end);
      tLineSeg T2(T1.end, e->Line.GetEdgePoint(near));
      if (T2.Draw(LayerOf(e->Line.id))) d.WriteMinimalComponentValue(t, T2.id);
      // The hot-water line is split where the circulation meets it. T2 is drawn as the piece next
      // to the inlet, on the old line's layer, and the old line is then shortened to end at T1.
      // Without the shortening both would lie on top of each other.
      tLineSeg old;
      if (old.Read(e->Line.id)) {
        (near == LineUtils::eEnd ? old.end : old.start) = T1.end;
        old.Write();
      }
      e->Line = T2;
      return TRUE;
    }
  }
  if (!M->pSubChain) return FALSE;
  if (!M->mainObjectId.isNull()) return TRUE;

  tSymbol* S = const_cast<tSymbol*>(element->Symbol);
  if (!S) return FALSE;
  // The symbol is aligned to the arriving line before its block goes in. The test of mainObjectId
  // above lets this run once per pipe type, so the shift for hot water does not add up over
  // repeated calls.
  S->Draw.InsertPoint.y = pt.y + 100 * u;
  if (t == 16) S->Draw.InsertPoint.x -= 30 * u;
  AcDbObjectId block;
  M->mainObjectId = d.DrawMediumFitting(block, S, t, M_PI, 0.0);
  if (d.m_pMediaKeys && !M->mainObjectId.isNull()) {
    // The points of the pipe type and the block's ports ("P1", "P2"), which
    // the inlet is chosen from.
    std::vector<ConnTypes::tAttrData> attrs;
    d.m_pMediaKeys->GetConnAttrs(M->mainObjectId, t, 1, attrs);
    d.m_pMediaKeys->GetConnAttrs(M->mainObjectId, ConnTypes::kPort, 1, attrs);
    for (const ConnTypes::tAttrData& a : attrs) M->attrConns.Add(a);
  }
  tAttrConn* e = M->attrConns.FindNearest(ConnTypes::kPort, TRUE, Q, 1);
  if (!e) return TRUE;
  const tAttrConn* p1 = M->attrConns.FindByTag(L"P1");
  const tAttrConn* p2 = M->attrConns.FindByTag(L"P2");
  if (p1 && p2 && p1->Pos != p2->Pos) {
    // v runs along the bar from P1 to P2, and the line is moved 100 units outward from the chosen
    // port. With P1 at 0, P2 at 300 and P1 as inlet, it meets at -100; with P2 as inlet, at 400.
    const AcGeVector3d v = (p2->Pos - p1->Pos).normal();
    const double s = e == p1 ? -1.0 : 1.0;
    pt.x = e->Pos.x + s * v.x * 100 * u;
  }
  // The bar's other end is closed: no consumer's line may start there.
  if (const tAttrConn* closed = e == p1 ? p2 : e == p2 ? p1 : nullptr) {
    auto& records = M->attrConns.Records;
    // The records are owned one by one through pointers, so removing the closed port leaves e
    // valid. The pointer to the removed record must not be used after this.
    records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == closed; }),
                  records.end());
  }
  if (t == 16) {
    if (!segment->id.isNull())
      segment->Write();
    else
      segment->Draw(d.m_chainLayerId);
  }
  // The stored line is the one the circulation branch above splits later, so the hot water has to
  // be connected first.
  e->Connected = 1;
  e->Line = *segment;
  tLineSeg V1(e->Pos, AcGePoint3d(pt.x, e->Pos.y, 0));
  tLineSeg V2(V1.end, AcGePoint3d(pt.x, pt.y, 0));
  for (tLineSeg* v : {&V1, &V2})
    if (v->Draw(d.m_chainLayerId)) d.WriteMinimalComponentValue(t, v->id);
  // The sub-chain is drawn last, when the ports are known and the closed one is gone.
  d.ConnectChainSymbols(*M->pSubChain, FALSE);
  d.DrawPipeRunManifoldChain(M->pSubChain.get(), element);
  return TRUE;
}
