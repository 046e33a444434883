// The per-run drawing data of symbols: armature records per pipe-type slot,
// heater connection slots, and the typed getters on a symbol.
#include "VexaroKDUI/SgDrawData.h"

#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"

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

tTPeace::tMedium* tTPeace::GetMedium(int pipeType, BOOL create) {
  const size_t i = size_t(SG::DrawRecordSlot(pipeType));
  if (i >= media.size()) {
    if (!create) return nullptr;
    media.resize(i + 1);
  }
  if (!media[i] && create) media[i] = std::make_unique<tMedium>();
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

AcDbObjectId& tSymbolDrawData::FindBlockRef(int type, const wchar_t* name) {
  static AcDbObjectId none;
  for (AcDbObjectId& id : entityIds) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk || !ref) continue;
    const CString block = getBlockname(ref->blockTableRecord());
    ref->close();
    if ((name && block.CompareNoCase(name) == 0) || (type != 0 && GetSymbolTypeOfBlockName(block) == type)) return id;
  }
  none = AcDbObjectId();
  return none;
}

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

SgDraw::tTPeace* GetTPeace(tSymbolDrawState& draw, BOOL create) {
  if (!draw.DrawData && create) draw.DrawData = std::make_unique<SgDraw::tTPeace>();
  return dynamic_cast<SgDraw::tTPeace*>(draw.DrawData.get());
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

// --- exploded symbol blocks

namespace {

using SG::tSymbolDrawData;

// Erases the entity and takes it out of the list (the index stays on the next one).
void EraseFrom(AcDbObjectIdArray& ids, size_t at) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, ids[at], AcDb::kForWrite) == Acad::eOk) {
    e->erase();
    e->close();
  }
  ids.erase(ids.begin() + long(at));
}

CString UpperBlockName(const AcDbBlockReference* ref) {
  CString name = getBlockname(ref->blockTableRecord());
  name.MakeUpper();
  return name;
}

// Explodes the reference and appends its parts to the armature's entities;
// the index of the first part, or -1 when it cannot be exploded.
long ExplodeInto(const AcDbObjectId& blockRef, SgDraw::tArmature* armature) {
  AcDbObjectIdArray parts;
  if (!armature || !explodeBlockRef(blockRef, parts)) return -1;
  const long first = long(armature->entityIds.size());
  armature->entityIds.insert(armature->entityIds.end(), parts.begin(), parts.end());
  return first;
}

}  // namespace

BOOL ExplodeGasShutOffBlock(const AcDbObjectId& blockRef, SgDraw::tArmature* armature, AcDbObjectId* mainBlock) {
  const long start = ExplodeInto(blockRef, armature);
  if (start < 0) return FALSE;
  const size_t first = size_t(start);
  AcDbObjectIdArray& ids = armature->entityIds;
  SgDraw::tArmature::tMedium* m = armature->GetMedium(8192, TRUE);
  for (size_t i = ids.size(); i-- > first;) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    if (auto* def = AcDbAttributeDefinition::cast(e)) {
      m->attrConns.AddNew(8192)->Pos = def->position();
      e->close();
      EraseFrom(ids, i);
      continue;
    }
    if (auto* ref = AcDbBlockReference::cast(e); ref && mainBlock && mainBlock->isNull())
      if (UpperBlockName(ref).Left(5) == L"G_HAE") *mainBlock = m->mainObjectId = ids[i];
    e->close();
  }
  return TRUE;
}

void MoveEntitiesOffLayerZero(const AcDbObjectIdArray& ids, const AcDbObjectId& layer) {
  if (layer.isNull()) return;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (e->layer() == L"0") e->setLayer(layer);
    e->close();
  }
}

BOOL ExplodeGasMeterBlock(const AcDbObjectId& blockRef, SgDraw::tArmature* armature, AcDbObjectId* meterBlock) {
  const long start = ExplodeInto(blockRef, armature);
  if (start < 0) return FALSE;
  const size_t first = size_t(start);
  AcDbObjectIdArray& ids = armature->entityIds;
  SgDraw::tArmature::tMedium* m = armature->GetMedium(8192, TRUE);
  SG::tAttrConn* inlet = m->attrConns.AddNew(8192);
  SG::tAttrConn* outlet = m->attrConns.AddNew(8192);
  bool found = false;
  AcDbObjectId gze, gzz;
  std::vector<AcDbObjectId> heads;
  for (size_t i = first; i < ids.size();) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) {
      ++i;
      continue;
    }
    if (auto* def = AcDbAttributeDefinition::cast(e)) {
      (CString(def->tag()) == L"P1" ? inlet : outlet)->Pos = def->position();
      e->close();
      EraseFrom(ids, i);
      found = true;
      continue;
    }
    if (auto* ref = AcDbBlockReference::cast(e)) {
      const CString name = UpperBlockName(ref);
      if (name == L"G_GZE" && gze.isNull()) gze = ids[i];
      if (name == L"G_GZZ" && gzz.isNull()) gzz = ids[i];
      if (name.Left(4) == L"G_AH" || name.Left(5) == L"G_AEH") heads.push_back(ids[i]);
    }
    e->close();
    ++i;
  }
  const AcDbObjectId meter = !gze.isNull() ? gze : gzz;
  m->mainObjectId = meter;
  if (meterBlock) *meterBlock = meter;
  if (!found) {
    CMediaKeyTable* keys = GetMediaKeyTable();
    std::vector<ConnTypes::tAttrData> points;
    if (keys && !meter.isNull() && keys->GetConnAttrs(meter, ConnTypes::kPort, 1, points) > 1)
      outlet->Pos = points[1].position;
    for (const AcDbObjectId& head : heads) {
      points.clear();
      if (keys && keys->GetConnAttrs(head, ConnTypes::kPort, 1, points) >= 1) inlet->Pos = points[0].position;
    }
  }
  return TRUE;
}
