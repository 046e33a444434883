// The heating symbols: exploded heat generators and gas heaters (the
// generator's pump taken out where the main manifold brings its own), fresh
// water stations, radiators from their data, floor-heating manifolds from
// their picture folder with their record, the buffer tank and the blocks
// with their own placement rules.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/HkRadiator.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgDrawData.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgDrawingHeating.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/db.h"
#include "arx/dbents.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"

using namespace SG;

namespace {

// Sets the text of the connection attributes (mask 1024) of the reference by tag.
void HkSetPortTexts(CMediaKeyTable* keys, const AcDbObjectId& ref,
                    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> texts) {
  // Without a key table the block keeps the attribute texts it was inserted with.
  if (!keys) return;
  std::vector<ConnTypes::tAttrData> attrs;
  keys->GetConnAttrs(ref, 1024, 1, attrs);
  for (const ConnTypes::tAttrData& a : attrs) {
    AcDbAttribute* attr = nullptr;
    // An attribute that can't be opened is skipped and the others are still set. Tags are compared
    // exactly, and one that isn't in the list keeps its text.
    if (acdbOpenObject(attr, a.id, AcDb::kForWrite) != Acad::eOk || !attr) continue;
    const CString tag = attr->tag();
    for (const auto& [t, text] : texts)
      if (tag == t) attr->setTextString(text);
    attr->close();
  }
}

}  // namespace

// Common insertion for the heating symbols: loads the block, inserts it at the symbol's point and
// layer and stores the reference in the symbol. Callers have to test the returned id, which is
// null when the block or the space record can't be had; in these two cases the symbol's old id
// stays.
AcDbObjectId CSgDrawingHeating::InsertHeatingBlock(tSymbol* symbol, BOOL explode, const AcGeScale3d& scale,
                                                   double rotation) {
  const AcDbObjectId block = LoadSymbolBlock(symbol->BlockName, explode);
  if (block.isNull()) return block;
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId ref;
  VexaroInsert(ref, block, symbol->Draw.LayerId, symbol->Draw.InsertPoint, rotation, scale, AcGeVector3d::kZAxis, ms);
  // The space record is open just for the insertion and has to be closed before later steps open
  // it again.
  ms->close();
  symbol->Draw.ObjectId = ref;
  return ref;
}

void CSgDrawingHeating::DrawHeatGenerator(tSymbol* S, int measure) {
  const tSymbolProps& props = GetSymbolProps(*S);
  const AcDbObjectId block = LoadSymbolBlock(S->BlockName, props.Explode);
  if (block.isNull()) return;
  AcGeScale3d scale;
  GetSymbolScale(scale, props.UseSymbolFactor, -1);
  if (props.Explode) {
    // The nested extents are read from the block definition before insertion, because the scale
    // has to be settled first. They are unscaled, hence the factor sy below.
    if (!GetNestedBlocksExtents(block, S->Draw.BlockExtents)) return;
    const tSymbolPos& pos = S->Draw.Pos;
    if (pos.IsValid()) {
      const tStrangDataDrawState& d = m_pFiler->GetStrangData(pos.StrangInd).Draw;
      const double D = d.PipeX[1] - d.PipeX[0];
      // The room ends below the ceiling level by the distance of the riser's two pipes, which
      // leaves space for the lines that run there.
      const double free = GetUnderCeilingLevel(pos.StoreyInd) - D - S->Draw.InsertPoint.y;
      const double need = S->Draw.BlockExtents.maxPoint().y * scale.sy + 50 * m_drawingUnit;
      // A generator that does not fit below the ceiling is shrunk to fit.
      if (free > 0 && free < need) {
        const double f = free / need;
        scale = AcGeScale3d(scale.sx * f, scale.sy * f, scale.sz * f);
      }
    }
  }
  const AcDbObjectId ref = InsertHeatingBlock(S, props.Explode, scale, 0.0);
  if (ref.isNull()) return;
  SgDraw::tHeaterConn* H = PlaceGeneratorParts(S, ref, props.Explode);
  // Null means the block wasn't exploded; it then has no separate lines whose sections or values
  // could be written.
  if (!H) return;
  // A measuring pass stops after placing, so sections are not counted in it.
  if (!measure) {
    AddSymbolLineSections(S);
    WriteSymbolLineValues(S, H);
  }
}

// Turns an inserted generator into its single parts and returns their connection data, or null for
// a block that stays whole. Used for boilers and gas heaters alike.
SgDraw::tHeaterConn* CSgDrawingHeating::PlaceGeneratorParts(tSymbol* S, const AcDbObjectId& ref, BOOL explode) {
  // The extents are stored relative to the insertion point, and have to be read now, while the
  // reference still exists.
  if (GetBlockRefExtents(ref, S->Draw.BlockExtents))
    TranslateExtents(S->Draw.BlockExtents, -S->Draw.InsertPoint.asVector());
  if (!explode) return nullptr;
  SgDraw::tHeaterConn* H = GetOrCreateHeaterConn(S->Draw);
  S->Draw.ObjectId = AcDbObjectId();
  AcDbObjectId connector;
  if (CollectSymbolConnections(ref, H, &connector)) {
    S->Draw.ObjectId = connector.isNull() ? ref : connector;
    MoveEntitiesOffLayerZero(H->entityIds, S->Draw.LayerId);
    // The parts now stand in the drawing by themselves; left in place, the reference would show
    // them twice.
    ElementLoeschen(ref);
    // With a buffer tank the generator keeps its pump, as it does when no manifold serves its
    // riser.
    if (!m_pBufferTank && FindManifoldForRiser(S->Draw.Pos.StrangInd)) RemoveGeneratorPump(H->entityIds);
  } else {
    // If the parts can't be collected, the whole reference stays as the symbol.
    S->Draw.ObjectId = ref;
  }
  return H;
}

void CSgDrawingHeating::RemoveGeneratorPump(AcDbObjectIdArray& ids) {
  AcDbObjectIdArray refs, lines;
  FilterObjectsOfClass(ids, AcDbBlockReference::desc(), refs);
  FilterObjectsOfClass(ids, AcDbLine::desc(), lines);
  AcDbObjectId P;
  FindBlockRefByNames(P, refs, L"H_PUMP2", L"H_1320", L"H_PUMPE");
  if (P.isNull() || !m_pMediaKeys) return;
  std::vector<ConnTypes::tAttrData> attrs;
  m_pMediaKeys->GetConnAttrs(P, 1024, 1, attrs);
  tLineSeg merged;
  std::vector<AcDbObjectId> collected;
  for (size_t i = 0; i < attrs.size() && i < 2; ++i) {
    const AcDbObjectId lineId =
        FilterSingleObjectAtPoint(lines, AcDbLine::desc(), attrs[i].position, AcGeContext::gTol.equalPoint());
    tLineSeg line;
    if (lineId.isNull() || !line.Read(lineId)) continue;
    const LineUtils::ELineEdge at = line.GetEdgeAtPoint(attrs[i].position);
    if (at == LineUtils::eNoEdge) continue;
    const LineUtils::ELineEdge opp = LineUtils::GetOppLineEdge(at);
    // Joining the far ends gives a straight pipe just for vertical lines, so a line that leans by
    // more than the tolerance isn't used.
    if (std::fabs(line.start.x - line.end.x) > 0.0001) continue;
    (i == 0 ? merged.start : merged.end) = opp == LineUtils::eStart ? line.start : line.end;
    collected.push_back(lineId);
  }
  // Nothing in the drawing has been changed up to here. Unless both ports gave a line, the pump
  // stays with its pipes as they are.
  if (collected.size() != 2) return;
  tLineSeg first;
  if (!first.Read(collected[0])) return;
  first.start = merged.start;
  first.end = merged.end;
  first.Write();
  ElementLoeschen(collected[1]);
  ElementLoeschen(P);
  // The erased line and the pump have to leave the list too, because the callers go on working
  // with these ids, for instance for the line sections.
  for (const AcDbObjectId& gone : {collected[1], P}) {
    ids.erase(std::remove(ids.begin(), ids.end(), gone), ids.end());
  }
}

// Unlike DrawHeatGenerator, it doesn't fit the block under the ceiling and writes no line sections
// or values.
void CSgDrawingHeating::DrawGasHeater(tSymbol* S) {
  const tSymbolProps& props = GetSymbolProps(*S);
  AcGeScale3d scale;
  GetSymbolScale(scale, props.UseSymbolFactor, -1);
  const AcDbObjectId ref = InsertHeatingBlock(S, TRUE, scale, 0.0);
  if (ref.isNull()) return;
  PlaceGeneratorParts(S, ref, props.Explode);
}

BOOL CSgDrawingHeating::DrawFreshWaterStation(tSymbol* S) {
  const tSymbolProps& props = GetSymbolProps(*S);
  // FALSE is kept for this case alone, as DrawSymbol answers it with the plain drawing.
  if (!props.Explode) return FALSE;
  AcGeScale3d scale;
  GetSymbolScale(scale, props.UseSymbolFactor, -1);
  const AcDbObjectId ref = InsertHeatingBlock(S, TRUE, scale, 0.0);
  if (ref.isNull()) return TRUE;
  SgDraw::tHeaterConn* H = GetOrCreateHeaterConn(S->Draw);
  AcDbObjectId connector;
  // If no connections can be collected, the symbol keeps the reference that InsertHeatingBlock
  // stored.
  if (CollectSymbolConnections(ref, H, &connector)) {
    S->Draw.ObjectId = connector.isNull() ? ref : connector;
    MoveEntitiesOffLayerZero(H->entityIds, S->Draw.LayerId);
    ElementLoeschen(ref);
  }
  return TRUE;
}

// Works out the radiator's box from its data without drawing it. The ends of the supply and return
// connections are included because they may lie outside the body: a body from 0 to 1000 with a
// supply end at -50 gives a box from -50 to 1000, times the unit. On FALSE ext is left as it was.
BOOL HkRadiatorExtents(const tSymbol& symbol, double unit, AcDbExtents& ext) {
  const tRadiatorData* data = symbol.GetData<tRadiatorData>();
  if (!data) return FALSE;
  CHkBlock R;
  R.drawingKind = 1;
  HkRecordFromRadiatorData(*data, R.record);
  tHkGeometry g;
  if (!R.GetGeometry(GetHkText(R.record.connectionCode), g)) return FALSE;
  ext = AcDbExtents();
  for (const tHkPoint& p : {tHkPoint{g.x0, 0.0}, tHkPoint{g.x0 + g.length, g.height}, g.supplyEnd, g.retEnd})
    ext.addPoint(AcGePoint3d(p.x * unit, p.y * unit, 0.0));
  return TRUE;
}

void CSgDrawingHeating::DrawRadiator(tSymbol* S) {
  const tRadiatorData* data = S->GetData<tRadiatorData>();
  if (!data) return;
  CHkBlock R;
  R.drawingKind = 1;
  HkRecordFromRadiatorData(*data, R.record);
  R.hydraulic.zetaDp3 = S->Mode == 0 ? 4 : 2;
  // The floor distance of the radiator tool (its default when the drawing
  // has none).
  S->Draw.InsertPoint.y += ToolDouble(L"HK_BODENABSTAND") * m_drawingUnit;
  // A valid handle names a radiator that is already in the drawing. It is moved to the new place
  // and no second one is inserted; an empty handle or "0" stands for none. If the block can't be
  // opened the method ends without drawing.
  if (!S->Hdl2d.IsEmpty() && S->Hdl2d != L"0") {
    const AcDbObjectId own = objIdFromHandleString(S->Hdl2d);
    AcDbBlockReference* ref = nullptr;
    if (own.isNull() || acdbOpenObject(ref, own, AcDb::kForWrite) != Acad::eOk || !ref) return;
    S->Draw.ObjectId = own;
    const AcGeVector3d move = S->Draw.InsertPoint - ref->position();
    ref->transformBy(AcGeMatrix3d::translation(move));
    ref->close();
    // The label is a separate block and has to follow by the same vector, or it would stay behind
    // at the old place.
    const AcDbObjectId label = GetHkLabelId(own);
    AcDbBlockReference* lb = nullptr;
    if (!label.isNull() && acdbOpenObject(lb, label, AcDb::kForWrite) == Acad::eOk && lb) {
      lb->transformBy(AcGeMatrix3d::translation(move));
      lb->close();
    }
    return;
  }
  GetSymbolLayerId(S->Draw.LayerId, 0, FALSE, S->Draw.Pos.StoreyInd, L"HEIZKP");
  R.drawingUnit = m_drawingUnit;
  S->Draw.ObjectId = R.Insert(S->Draw.InsertPoint, 0.0, S->ConnSetName, S->Draw.LayerId);
  if (S->Draw.ObjectId.isNull()) {
    Problem(kdui::Tr(L"Heizkörperblock kann nicht erzeugt werden: ") + R.GetBlockName(true, true));
    return;
  }
  if (GetBlockRefExtents(S->Draw.ObjectId, S->Draw.BlockExtents))
    TranslateExtents(S->Draw.BlockExtents, -S->Draw.InsertPoint.asVector());
  // The pin is stored on the new block, so this has to come after the insertion has succeeded.
  if (S->Pin > 0)
    if (VEXAROVARS* vars = KdUiVars()) vars->make(L"ORTECH_EH2D_PIN", S->Pin, VST_OBJECT, S->Draw.ObjectId);
}

void CSgDrawingHeating::DrawFloorHeatingManifold(tSymbol* S) {
  const tFHManifoldData* data = S->GetData<tFHManifoldData>();
  if (!data) return;
  static_assert(sizeof(tFHManifoldData) == 224, "the manifold record is stored byte for byte");
  unsigned char bytes[224];
  std::memcpy(bytes, data, sizeof bytes);
  // The number is copied out of the record bytes and selects the picture: 7 gives FBHVVL07. Two
  // digits are the minimum, so 123 gives FBHVVL123.
  int32_t number = 0;
  std::memcpy(&number, bytes + 208, 4);
  CString name;
  name.Format(L"FBHVVL%02d", number);
  const CString path = kdui::App().Get(6) + L"PTManifolds\\" + name + L".dwg";
  AcGeScale3d scale;
  GetSymbolScale(scale, GetSymbolProps(*S).UseSymbolFactor, S->Draw.Pos.Side);
  const AcDbObjectId ref = VexaroInsert(path, vxLayerUtil::getLayername(S->Draw.LayerId), S->Draw.InsertPoint, 0.0,
                                        scale, AcGeVector3d::kZAxis);
  S->Draw.ObjectId = ref;
  if (ref.isNull()) {
    Problem(kdui::Tr(L"Fußbodenheizungsverteiler fehlt: ") + path);
    return;
  }
  // The record goes in chunks of 127 bytes; no item of group -3 in the record.
  resbuf* chain = acutBuildList(1001, L"VEXARO", 1002, L"{", 1000, L"", 1000, L"Standard Bauteile", 1000, L"DUV", 1002,
                                L"}", 1005, L"", 1070, 0, 0);
  // The 224 bytes go in as a chunk of 127 and one of 97. The data is attached only when the whole
  // record was added; otherwise the manifold stays drawn without it. The list is released in both
  // cases.
  if (chain && SetBinaryXData(chain, int(sizeof bytes), bytes) == RTNORM) XData::SetXData(ref, chain);
  if (chain) acutRelRb(chain);
  if (GetBlockRefExtents(ref, S->Draw.BlockExtents))
    TranslateExtents(S->Draw.BlockExtents, -S->Draw.InsertPoint.asVector());
}

void CSgDrawingHeating::DrawBufferTank(tSymbol* S) {
  const double f = 1569.8587127158555;
  const AcGeScale3d scale(m_unitScale.sx * f, m_unitScale.sy * f, m_unitScale.sz * f);
  const AcDbObjectId ref = InsertHeatingBlock(S, FALSE, scale, 0.0);
  if (ref.isNull()) return;
  // FitBufferTank divides the distance of the bars by this height, so the extents have to be those
  // of the block at the scale it was inserted with.
  if (GetBlockRefExtents(ref, S->Draw.BlockExtents))
    TranslateExtents(S->Draw.BlockExtents, -S->Draw.InsertPoint.asVector());
  HkSetPortTexts(m_pMediaKeys, ref, {{L"P1", L"VL"}, {L"P2", L"VL"}, {L"P3", L"RL"}, {L"P4", L"RL"}});
}

void CSgDrawingHeating::DrawFlowReturnBlock(tSymbol* S) {
  AcGeScale3d scale;
  GetSymbolScale(scale, GetSymbolProps(*S).UseSymbolFactor, S->Draw.Pos.Side);
  const AcDbObjectId ref = InsertHeatingBlock(S, FALSE, scale, 0.0);
  // The two ports carry the texts in the order RL, VL, whereas the buffer tank begins with VL.
  if (!ref.isNull()) HkSetPortTexts(m_pMediaKeys, ref, {{L"P1", L"RL"}, {L"P2", L"VL"}});
}

void CSgDrawingHeating::DrawMirroredBlock(tSymbol* S) {
  AcGeScale3d scale;
  GetSymbolScale(scale, GetSymbolProps(*S).UseSymbolFactor, S->Draw.Pos.Side);
  InsertHeatingBlock(S, FALSE, scale, 0.0);
}

void CSgDrawingHeating::DrawRiserSpanBlock(tSymbol* S) {
  const tSymbolPos& pos = S->Draw.Pos;
  // The position is used as an index into storeys and risers, so an invalid one has to stop here.
  if (!pos.IsValid()) return;
  const tStrang& P = m_pFiler->GetStorey(pos.StoreyInd).GetStrang(pos.StrangInd);
  // The block is turned a quarter to the left when the first pipe has position 0, otherwise a
  // quarter to the right.
  const double rotation = P.PipesPos[0] == 0 ? M_PI / 2 : -M_PI / 2;
  AcGeScale3d scale;
  GetSymbolScale(scale, GetSymbolProps(*S).UseSymbolFactor, -1);
  // Sizes the block to the offset of the riser's pipe. Dividing by the drawing unit makes the
  // factor independent of it: an offset of 40 at unit 1 and one of 0.04 at unit 0.001 both give
  // 40.
  const double f = GetRiserPipeOffset(pos.StrangInd, 2) / m_drawingUnit;
  scale = AcGeScale3d(scale.sx * f, scale.sy * f, scale.sz * f);
  InsertHeatingBlock(S, FALSE, scale, rotation);
}
