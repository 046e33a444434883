// Block services: definitions loaded from drawing files, references inserted
// with their attributes and extended data, exploding, name filters, spaces.
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"

#include <cwchar>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "afx/encoding.h"
#include "afx/path.h"
#include "arx/rx.h"

namespace {

AcDbDatabase* orWorking(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// Compared in place, as CString::CompareNoCase does: every insertion of a block by name asks.
bool endsWithNoCase(const CString& s, const wchar_t* tail) {
  const size_t n = std::wcslen(tail);
  const std::wstring& text = s.str();
  if (text.size() < n) return false;
  const wchar_t* end = text.data() + (text.size() - n);
  for (size_t i = 0; i < n; ++i)
    if (afx::ToLower(end[i]) != afx::ToLower(tail[i])) return false;
  return true;
}

// The file that a drawing-file name stands for, as a path of this system.
std::wstring nativeDrawingPath(const CString& file) {
  std::wstring mapped = acdbDrawingFileName(std::wstring(file.GetString()));
  std::wstring out;
  afx::DecodeUtf8(AfxNativePath(mapped.c_str()), out);
  return out;
}

// The base name of a file (no folder, no extension).
CString baseName(const CString& file) {
  CString name = afx::PathFileName(file);
  int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

std::wstring blockNameOf(AcDbObjectId blockId) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, blockId, AcDb::kForRead) != Acad::eOk) return std::wstring();
  std::wstring name = rec->getName();
  rec->close();
  return name;
}

// A new object holding the data of an entity of the same database (not yet
// added): written to DXF groups and read back, without handle, owner and
// extension dictionary. Null when the copy cannot be read.
AcDbEntity* copyEntity(const AcDbEntity* src) {
  AcDbDatabase* db = src->database();
  AcDbDxfFiler out(db);
  src->dxfOutFields(&out);
  const auto& gs = out.groups();
  size_t i = 0;
  while (i < gs.size()) {
    int c = gs[i].code;
    if (c == 5 || c == 105 || c == 330) {
      ++i;
      continue;
    }
    if (c == 102 && !gs[i].value.empty() && gs[i].value[0] == L'{') {
      while (i < gs.size() && !(gs[i].code == 102 && gs[i].value == L"}")) ++i;
      ++i;
      continue;
    }
    break;
  }
  AcDbObject* obj = nullptr;
  if (auto* proxy = AcDbProxyEntity::cast(src))
    obj = new AcDbProxyEntity(proxy->originalDxfName());
  else
    obj = AcDbObject::cast(src->isA()->create());
  auto* copy = AcDbEntity::cast(obj);
  if (!copy) {
    delete obj;
    return nullptr;
  }
  std::vector<AcDbDxfGroup> rest(gs.begin() + static_cast<long>(std::min(i, gs.size())), gs.end());
  AcDbDxfFiler in(db, std::move(rest));
  AcDbDxfGroup g;
  while (in.readItem(g)) {
    if (g.code == 100) in.setSubclass(g.value);
    copy->dxfInGroup(&in, g);
  }
  copy->dxfInEnd(&in);
  if (in.hasError()) {
    delete copy;
    return nullptr;
  }
  return copy;
}

void copyXData(const AcDbObject* src, AcDbObject* dst) {
  if (resbuf* xd = src->xData()) {
    dst->setXData(xd);
    acutRelRb(xd);
  }
}

// Copies the entity `srcId` into the open record `owner`, transformed; the
// vertices of a polyline and the attributes of a reference come along.
Acad::ErrorStatus copyInto(AcDbObjectId srcId, AcDbBlockTableRecord* owner, const AcGeMatrix3d& xf,
                           AcDbObjectId& newId) {
  AcDbEntity* src = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(src, srcId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbEntity* copy = copyEntity(src);
  if (!copy) {
    src->close();
    return Acad::eNotApplicable;
  }
  auto* srcRef = AcDbBlockReference::cast(src);
  if (srcRef) AcDbBlockReference::cast(copy)->setBlockTableRecord(srcRef->blockTableRecord());
  es = owner->appendAcDbEntity(newId, copy);
  if (es != Acad::eOk) {
    delete copy;
    src->close();
    return es;
  }
  copyXData(src, copy);
  AcDbObjectIdArray subIds;
  if (auto* pl = AcDbPolylineWithVertices::cast(src))
    subIds = pl->vertexIds();
  else if (srcRef)
    subIds = srcRef->attributeIds();
  for (const auto& subId : subIds) {
    AcDbEntity* sub = nullptr;
    if (acdbOpenObject(sub, subId, AcDb::kForRead) != Acad::eOk) continue;
    AcDbEntity* subCopy = copyEntity(sub);
    sub->close();
    if (!subCopy) continue;
    Acad::ErrorStatus added = Acad::eNotApplicable;
    if (auto* pl = AcDbPolylineWithVertices::cast(copy)) {
      if (auto* v = AcDbVertex::cast(subCopy)) added = pl->appendVertex(v);
    } else if (auto* ref = AcDbBlockReference::cast(copy)) {
      if (auto* a = AcDbAttribute::cast(subCopy)) added = ref->appendAttribute(a);
    }
    if (added == Acad::eOk)
      subCopy->close();
    else
      delete subCopy;
  }
  src->close();
  copy->transformBy(xf);
  copy->close();
  return Acad::eOk;
}

// The layer of that name, added (colour 7) when the drawing lacks it.
AcDbObjectId layerNamed(const CString& name, AcDbDatabase* db) {
  return db ? vxLayerUtil::getLayerId(name.GetString(), 7, db) : AcDbObjectId();
}

// The reference (new, not added) of a block definition.
AcDbBlockReference* newReference(AcDbObjectId blockDef, const AcGePoint3d& position, double rotation,
                                 const AcGeScale3d& scale, const AcGeVector3d& normal) {
  auto* ref = new AcDbBlockReference(position, blockDef);
  if (!normal.isZeroLength()) ref->setNormal(normal);
  ref->setRotation(rotation);
  ref->setScaleFactors(scale);
  return ref;
}

// Adds the reference to the open space record with its attributes and
// extended data, closes it and answers its id. Deletes it when adding fails.
// A layer of the space's drawing (not erased) is set on the added reference
// by its id; any other layer goes by its name, resolved when it is added.
Acad::ErrorStatus addReference(AcDbBlockReference* ref, AcDbBlockTableRecord* space, const resbuf* xdata,
                               AcDbObjectId& result, AcDbObjectId layer = AcDbObjectId()) {
  result.setNull();
  const bool byId = !layer.isNull() && layer.database() == space->database() && !layer.isErased();
  if (!layer.isNull() && !byId) ref->setLayer(layer);
  Acad::ErrorStatus es = space->appendAcDbEntity(result, ref);
  if (es != Acad::eOk) {
    delete ref;
    result.setNull();
    return es;
  }
  if (byId) ref->setLayer(layer);
  AttributeEinfuegen(ref);
  if (xdata) ref->setXData(xdata);
  ref->close();
  return Acad::eOk;
}

}  // namespace

// ---- block definitions ----

AcDbObjectId getBlockDefId(const CString& name, AcDbDatabase* db) {
  AcDbObjectId id;
  db = orWorking(db);
  if (!db || name.IsEmpty()) return id;
  AcDbBlockTable* bt = nullptr;
  if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return id;
  if (bt->getAt(name.GetString(), id) != Acad::eOk) id.setNull();
  bt->close();
  return id;
}

AcDbObjectId BlockDefLoad(const CString& file, const CString& name, AcDbDatabase* db) {
  db = orWorking(db);
  if (!db) return AcDbObjectId();
  CString blockName = name.IsEmpty() ? baseName(file) : name;
  if (blockName.IsEmpty()) return AcDbObjectId();
  AcDbObjectId id = getBlockDefId(blockName, db);
  if (!id.isNull() || file.IsEmpty()) return id;
  AcDbDatabase source(false, true);
  std::wstring path = nativeDrawingPath(file);
  if (source.dxfIn(path.c_str()) != Acad::eOk) return AcDbObjectId();
  Acad::ErrorStatus es = db->insert(id, blockName.GetString(), &source);
  if (es != Acad::eOk && es != Acad::eDuplicateRecordName) id.setNull();
  return id;
}

bool IsDrawingFileName(const CString& blockOrFile) {
  return blockOrFile.Find(L'\\') >= 0 || blockOrFile.Find(L'/') >= 0 || endsWithNoCase(blockOrFile, L".dwg") ||
         endsWithNoCase(blockOrFile, L".dxf");
}

AcDbObjectId BlockDefFromNameOrFile(const CString& blockOrFile, AcDbDatabase* db) {
  if (IsDrawingFileName(blockOrFile)) return BlockDefLoad(blockOrFile, CString(), db);
  return getBlockDefId(blockOrFile, db);
}

// ---- block references ----

namespace {

// The reference (new, not added) of a block definition with its x and y axes along the plane's.
AcDbBlockReference* referenceOnPlane(AcDbObjectId def, const AcGePlane& plane, double scale) {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis;
  plane.getCoordSystem(origin, xAxis, yAxis);
  AcGeVector3d normal = xAxis.crossProduct(yAxis);
  if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
  normal.normalize();
  double rotation = xAxis.isZeroLength() ? 0.0 : acgeArbitraryXAxis(normal).angleTo(xAxis, normal);
  return newReference(def, origin, rotation, AcGeScale3d(scale), normal);
}

}  // namespace

AcDbBlockReference* BlockRefErstellen(const CString& blockOrFile, const CString& layer, const AcGePlane& plane,
                                      double scale, AcDbDatabase* db) {
  AcDbObjectId def = BlockDefFromNameOrFile(blockOrFile, db);
  if (def.isNull()) return nullptr;
  AcDbBlockReference* ref = referenceOnPlane(def, plane, scale);
  if (AcDbObjectId lid = layerNamed(layer, def.database()); !lid.isNull()) ref->setLayer(lid);
  return ref;
}

Acad::ErrorStatus BlockRefEinfuegen(AcDbObjectId& result, AcDbObjectId blockDef, AcDbObjectId layer,
                                    const AcGePlane& plane, double scale, AcDbBlockTableRecord* space) {
  result.setNull();
  if (!space) return Acad::eNullObjectPointer;
  if (blockDef.isNull()) return Acad::eNullObjectId;
  return addReference(referenceOnPlane(blockDef, plane, scale), space, nullptr, result, layer);
}

AcDbObjectId BlockRefEinfuegen(const CString& blockOrFile, const CString& layer, const AcGePlane& plane, double scale,
                               const resbuf* xdata, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbObjectId result;
  if (!db) return result;
  AcDbBlockReference* ref = BlockRefErstellen(blockOrFile, layer, plane, scale, db);
  if (!ref) return result;
  AcDbBlockTableRecord* space = nullptr;
  if (GetSpaceRecord(space, AcDb::kForWrite, kModelSpaceName, db) != Acad::eOk) {
    delete ref;
    return result;
  }
  addReference(ref, space, xdata, result);
  space->close();
  return result;
}

AcDbObjectId BlockRefEinfuegen(const CString& blockOrFile, const CString& layer, const AcGePlane& plane,
                               const AcGeScale3d& scale, const resbuf* xdata, AcDbDatabase* db) {
  db = orWorking(db);
  AcDbObjectId result;
  if (!db) return result;
  AcDbBlockReference* ref = BlockRefErstellen(blockOrFile, layer, plane, 1.0, db);
  if (!ref) return result;
  ref->setScaleFactors(scale);
  AcDbBlockTableRecord* space = nullptr;
  if (GetSpaceRecord(space, AcDb::kForWrite, kModelSpaceName, db) != Acad::eOk) {
    delete ref;
    return result;
  }
  addReference(ref, space, xdata, result);
  space->close();
  return result;
}

Acad::ErrorStatus VexaroInsert(AcDbObjectId& result, AcDbObjectId blockDef, AcDbObjectId layer,
                               const AcGePoint3d& position, double rotation, const AcGeScale3d& scale,
                               const AcGeVector3d& normal, AcDbBlockTableRecord* space, const resbuf* xdata) {
  result.setNull();
  if (!space) return Acad::eNullObjectPointer;
  if (blockDef.isNull()) return Acad::eNullObjectId;
  AcDbBlockReference* ref = newReference(blockDef, position, rotation, scale, normal);
  return addReference(ref, space, xdata, result, layer);
}

AcDbObjectId VexaroInsert(AcDbObjectId blockDef, const CString& layer, const AcGePoint3d& position, double rotation,
                          const AcGeScale3d& scale, const AcGeVector3d& normal, const CString& space,
                          const resbuf* xdata) {
  AcDbObjectId result;
  if (blockDef.isNull()) return result;
  AcDbBlockTableRecord* rec = nullptr;
  if (GetSpaceRecord(rec, AcDb::kForWrite, space, blockDef.database()) != Acad::eOk) return result;
  AcDbBlockReference* ref = newReference(blockDef, position, rotation, scale, normal);
  addReference(ref, rec, xdata, result, layerNamed(layer, blockDef.database()));
  rec->close();
  return result;
}

AcDbObjectId VexaroInsert(const CString& blockOrFile, const CString& layer, const AcGePoint3d& position,
                          double rotation, const AcGeScale3d& scale, const AcGeVector3d& normal, const CString& space,
                          const resbuf* xdata, AcDbDatabase* db) {
  return VexaroInsert(BlockDefFromNameOrFile(blockOrFile, db), layer, position, rotation, scale, normal, space, xdata);
}

int AttributeEinfuegen(AcDbBlockReference* reference) {
  if (!reference) return -1;
  // A reference of the working drawing takes them with the layers found once for all.
  int appended = 0;
  if (reference->appendAttributesFromBlock(appended)) return appended;
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, reference->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return -1;
  std::optional<AcGeMatrix3d> xf;  // taken at the first attribute
  int count = 0;
  for (const auto& id : def->entityIds()) {
    AcDbAttributeDefinition* ad = nullptr;
    if (acdbOpenObject(ad, id, AcDb::kForRead) != Acad::eOk) continue;
    if (!ad->isConstant()) {
      if (!xf) xf = reference->blockTransform();
      auto* att = new AcDbAttribute;
      att->setAttributeFromBlock(ad, *xf);
      if (ad->layer() == L"0") att->setLayer(reference->layerId(), false);
      if (reference->appendAttribute(att) == Acad::eOk) {
        att->close();
        ++count;
      } else {
        delete att;
      }
    }
    ad->close();
  }
  def->close();
  return count;
}

int AttributeEinfuegen(AcDbObjectId reference) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForWrite) != Acad::eOk) return -1;
  int n = AttributeEinfuegen(ref);
  ref->close();
  return n;
}

AcDbEntity* cloneEntity(const AcDbEntity* source) { return source ? copyEntity(source) : nullptr; }

bool explodeBlockRef(AcDbObjectId reference, AcDbObjectIdArray& entities) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId blockId = ref->blockTableRecord();
  AcDbObjectId ownerId = ref->ownerId();
  AcGeMatrix3d xf = ref->blockTransform();
  ref->close();
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, blockId, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectIdArray sources = def->entityIds();
  def->close();
  AcDbBlockTableRecord* owner = nullptr;
  if (acdbOpenObject(owner, ownerId, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  for (const auto& src : sources) {
    AcDbObjectId newId;
    if (copyInto(src, owner, xf, newId) == Acad::eOk)
      entities.push_back(newId);
    else
      ok = false;
  }
  owner->close();
  return ok;
}

bool BlockNameMatches(const CString& name, const CString& pattern) {
  return acutWcMatchEx(name.GetString(), pattern.GetString(), true);
}

int FilterBlockRefsByName(AcDbObjectIdArray& ids, const CString& pattern) {
  for (size_t i = ids.size(); i-- > 0;) {
    bool keep = false;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, ids[i], AcDb::kForRead) == Acad::eOk) {
      AcDbObjectId block = ref->blockTableRecord();
      ref->close();
      keep = BlockNameMatches(CString(blockNameOf(block).c_str()), pattern);
    }
    if (!keep) ids.erase(ids.begin() + static_cast<long>(i));
  }
  return static_cast<int>(ids.size());
}

// ---- entities and spaces ----

AcDbObjectId ObjektEinfuegen(AcDbEntity* entity, AcDbDatabase* db, const CString& space) {
  AcDbObjectId id;
  if (!entity || !entity->isNewObject()) return id;
  AcDbBlockTableRecord* rec = nullptr;
  if (GetSpaceRecord(rec, AcDb::kForWrite, space, orWorking(db)) != Acad::eOk) {
    delete entity;
    return id;
  }
  if (rec->appendAcDbEntity(id, entity) == Acad::eOk) {
    entity->close();
  } else {
    delete entity;
    id.setNull();
  }
  rec->close();
  return id;
}

int ElementLoeschen(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return 0;
  Acad::ErrorStatus es = obj->erase();
  obj->close();
  return es == Acad::eOk ? 1 : 0;
}

Acad::ErrorStatus GetSpaceRecord(AcDbBlockTableRecord*& record, AcDb::OpenMode mode, const CString& space,
                                 AcDbDatabase* db) {
  record = nullptr;
  db = orWorking(db);
  if (!db) return Acad::eNoDatabase;
  AcDbBlockTable* bt = nullptr;
  Acad::ErrorStatus es = db->getBlockTable(bt, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = bt->getAt(space.GetString(), record, mode);
  bt->close();
  return es;
}

AcDbObjectId DwgLoad(const CString& file, AcDbDatabase* db) { return BlockDefLoad(file, CString(), db); }

AcDbObjectId BlockDefEinfuegen(AcDbBlockTableRecord* record, AcDbDatabase* db) {
  if (!record) return AcDbObjectId();
  db = orWorking(db);
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) {
    delete record;
    return AcDbObjectId();
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = table->add(id, record);
  table->close();
  if (es != Acad::eOk) {
    delete record;
    return AcDbObjectId();
  }
  record->close();
  return id;
}

int ElementeLoeschen(const AcDbObjectIdArray& ids) {
  int erased = 0;
  for (const AcDbObjectId& id : ids) erased += ElementLoeschen(id) ? 1 : 0;
  return erased;
}
