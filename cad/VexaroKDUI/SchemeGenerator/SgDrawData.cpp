// The per-run drawing data of symbols: armature records per pipe-type slot,
// heater connection slots, and the typed getters on a symbol.
#include "VexaroKDUI/SgDrawData.h"

#include "VexaroKDUI/MediaKeyTable.h"

namespace SgDraw {

void tArmature::tMedium::SetSubChain(SG::tSymbolChain* chain, int tag) {
  pSubChain.reset(chain);
  if (chain) {
    chain->SubChain = 1;
    chain->Tag = tag;
  }
}

void tArmature::tMedium::Reset() {
  mainObjectId = AcDbObjectId();
  attrConns.Records.clear();
  pCurrentConn = nullptr;
}

tArmature::tMedium* tArmature::GetMedium(int pipeType, BOOL create) {
  const size_t i = size_t(SG::DrawRecordSlot(pipeType));
  if (i >= media.size()) {
    if (!create) return nullptr;
    media.resize(i + 1);
  }
  if (!media[i]) media[i] = std::make_unique<tMedium>();
  return media[i].get();
}

tArmature::tMedium* tArmature::FindMedium(int pipeType) const {
  const size_t i = size_t(SG::DrawRecordSlot(pipeType));
  return i < media.size() ? media[i].get() : nullptr;
}

int HeaterConnSlot(int pipeType) {
  switch (pipeType) {
    case 8: return 0;
    case 16: return 1;
    case 32: return 2;
    case 1: return 3;
    case 2: return 4;
    case 8192: return 5;
    default: return -1;
  }
}

AcDbObjectId& tHeaterConn::ConnLineId(int pipeType) {
  static AcDbObjectId none;
  const int slot = HeaterConnSlot(pipeType);
  if (slot < 0) {
    none = AcDbObjectId();  // whatever a caller wrote into it is not kept
    return none;
  }
  return connLineIds[slot];
}

}  // namespace SgDraw

namespace SG {

tSymbolDrawData* GetDrawData(tSymbolDrawState& draw, BOOL create) {
  if (!draw.DrawData && create) draw.DrawData = std::make_unique<tSymbolDrawData>();
  return draw.DrawData.get();
}

SgDraw::tArmature* GetArmature(tSymbolDrawState& draw, BOOL create) {
  if (!draw.DrawData && create) draw.DrawData = std::make_unique<SgDraw::tArmature>();
  return dynamic_cast<SgDraw::tArmature*>(draw.DrawData.get());
}

SgDraw::tHeaterConn* GetHeaterConn(tSymbolDrawState& draw, BOOL create) {
  if (!draw.DrawData && create) draw.DrawData = std::make_unique<SgDraw::tHeaterConn>();
  return dynamic_cast<SgDraw::tHeaterConn*>(draw.DrawData.get());
}

BOOL IsHeaterConnData(const tSymbolDrawState& draw) {
  return dynamic_cast<const SgDraw::tHeaterConn*>(draw.DrawData.get()) != nullptr;
}

const AcDbObjectIdArray* DrawnEntities(const tSymbolDrawState& draw) {
  return draw.DrawData ? &draw.DrawData->entityIds : nullptr;
}

BOOL AddAttrConnPoint(const SgDraw::tHeaterConn& conn, int pipeType, std::vector<ConnTypes::tAttrData>& list) {
  const int slot = SgDraw::HeaterConnSlot(pipeType);
  if (slot < 0) return FALSE;
  const AcGePoint3d& p = conn.connPoints[slot];
  if (conn.connLineIds[slot].isNull() && p.isEqualTo(AcGePoint3d(), PointTolerance())) return FALSE;
  list.emplace_back(pipeType, conn.connLineIds[slot], p, CString());
  return TRUE;
}

}  // namespace SG
