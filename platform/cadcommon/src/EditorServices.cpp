// Editor services on the working database: entity descriptions as result
// buffers, block references in a window, symbol-table search, application names.
#include "cadcommon/EditorServices.h"

#include "arx/arx.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Resbuf.h"

namespace {

void describeCommon(RESBUFCLASS& list, const ads_name entity, const AcDbEntity* e) {
  list.Add(-1, entity);
  std::wstring dxf = e->isA()->dxfName();
  if (dxf.empty()) dxf = e->dxfTypeName();
  list.Add(0, dxf.c_str());
  list.Add(8, e->layer().c_str());
  list.Add(5, handleStringFromObjId(e->objectId()).GetString());
  list.Add(6, e->linetype().c_str());
  list.Add(62, static_cast<int>(e->colorIndex()));
}

AcGePoint3d toPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

// Appends the geometry of the kinds described; false for any other kind.
bool describeGeometry(RESBUFCLASS& list, const AcDbEntity* e) {
  if (auto* line = AcDbLine::cast(e)) {
    list.Add(10, line->startPoint());
    list.Add(11, line->endPoint());
    list.Add(210, toPoint(line->normal()));
    return true;
  }
  if (auto* ref = AcDbBlockReference::cast(e)) {
    list.Add(2, getBlockname(ref->objectId()).GetString());
    list.Add(10, ref->position());
    list.Add(41, ref->scaleFactors().sx);
    list.Add(42, ref->scaleFactors().sy);
    list.Add(43, ref->scaleFactors().sz);
    list.Add(50, ref->rotation());
    list.Add(210, toPoint(ref->normal()));
    return true;
  }
  if (e->isA() == AcDbCircle::desc()) {
    auto* circle = AcDbCircle::cast(e);
    list.Add(10, circle->center());
    list.Add(40, circle->radius());
    list.Add(210, toPoint(circle->normal()));
    return true;
  }
  if (auto* pl = AcDbPolyline::cast(e)) {
    list.Add(90, static_cast<int>(pl->numVerts()));
    list.Add(70, 0);
    list.Add(43, 0.0);
    list.Add(38, pl->elevation());
    list.Add(39, 0.0);
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      double bulge = 0.0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, bulge);
      list.Add(10, p);
      list.Add(40, 0.0);
      list.Add(41, 0.0);
      list.Add(42, bulge);
    }
    list.Add(210, toPoint(pl->normal()));
    return true;
  }
  if (auto* point = AcDbPoint::cast(e)) {
    list.Add(10, point->position());
    list.Add(210, toPoint(point->normal()));
    return true;
  }
  return false;
}

AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

resbuf* GetEntityDescription(const ads_name entity) {
  AcDbObjectId id;
  AcDbEntity* e = nullptr;
  if (acdbGetObjectId(id, entity) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  RESBUFCLASS list;
  describeCommon(list, entity, e);
  bool known = describeGeometry(list, e);
  e->close();
  return known ? list.Detach() : nullptr;
}

resbuf* GetEntityDescriptionWithXData(const ads_name entity, const resbuf* applications) {
  AcDbObjectId id;
  AcDbEntity* e = nullptr;
  if (acdbGetObjectId(id, entity) != Acad::eOk || acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  RESBUFCLASS list(GetEntityDescription(entity));
  bool marked = false;
  for (const resbuf* app = applications; app; app = app->rbnext) {
    if (acdbRbValueKind(app->restype) != RTSTR || !app->resval.rstring) continue;
    resbuf* data = e->xData(app->resval.rstring);
    if (!data) continue;
    if (!marked) {
      list.AddChain(acutNewRb(-3));
      marked = true;
    }
    list.AddChain(data);
  }
  e->close();
  return list.Detach();
}

bool IsPointInWindow(const ads_point p, const ads_point lowerLeft, const ads_point upperRight) {
  return lowerLeft[0] < p[0] && p[0] < upperRight[0] && lowerLeft[1] < p[1] && p[1] < upperRight[1];
}

int KeepBlockReferencesInWindow(AcDbObjectIdArray& ids, const ads_point lowerLeft, const ads_point upperRight) {
  for (size_t i = ids.size(); i-- > 0;) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    bool keep = false;
    if (auto* ref = AcDbBlockReference::cast(e)) {
      AcGePoint3d p = ref->position();
      ads_point pt = {p.x, p.y, p.z};
      keep = IsPointInWindow(pt, lowerLeft, upperRight);
    }
    e->close();
    if (!keep) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return static_cast<int>(ids.size());
}

void BuildLayerTypeFilter(const CStringList& layers, const CStringList& types, RESBUFCLASS& filter) {
  filter.Empty();
  if (layers.IsEmpty() && types.IsEmpty()) return;
  bool both = !layers.IsEmpty() && !types.IsEmpty();
  if (both) filter.Add(-4, L"<AND");
  auto addNames = [&](const CStringList& names, int code) {
    if (names.IsEmpty()) return;
    bool several = names.GetCount() > 1;
    if (several) filter.Add(-4, L"<OR");
    for (POSITION pos = names.GetHeadPosition(); pos;) filter.Add(code, names.GetNext(pos).GetString());
    if (several) filter.Add(-4, L"OR>");
  };
  addNames(layers, 8);
  addNames(types, 0);
  if (both) filter.Add(-4, L"AND>");
}

int SelectModelSpaceObjects(const wchar_t* mode, const ads_point firstCorner, const ads_point secondCorner,
                            const resbuf* filter, AcDbObjectIdArray& ids) {
  AcDbDatabase* db = working();
  AcDbBlockTableRecord* ms = nullptr;
  if (!db || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return RTERROR;
  std::wstring m = mode ? mode : L"";
  if (m == L"_X" || m == L"X") {
    CollectObjectsOfClass(ids, filter, ms);
  } else if (m == L"_C" && firstCorner && secondCorner) {
    CollectObjectsOfClass(ids, filter, ms);
    KeepBlockReferencesInWindow(ids, firstCorner, secondCorner);
  }
  ms->close();
  return ids.empty() ? RTERROR : RTNORM;
}

resbuf* SearchSymbolTable(const wchar_t* table, const wchar_t* name) {
  AcDbDatabase* db = working();
  if (!db || !table || !name) return nullptr;
  std::wstring t = table;
  if (t == L"APPID") {
    AcDbRegAppTable* apps = nullptr;
    if (db->getRegAppTable(apps, AcDb::kForWrite) != Acad::eOk) return nullptr;
    bool has = apps->has(name);
    apps->close();
    if (!has) return nullptr;
    RESBUFCLASS list;
    list.Add(0, table);
    list.Add(2, name);
    list.Add(70, 0);
    return list.Detach();
  }
  if (t == L"BLOCK") {
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return nullptr;
    bool has = blocks->has(name);
    blocks->close();
    return has ? acutNewRb(RTSHORT) : nullptr;
  }
  return nullptr;
}

int RegisterApplicationName(const wchar_t* name) {
  AcDbDatabase* db = working();
  AcDbRegAppTable* apps = nullptr;
  if (!db || !name || db->getRegAppTable(apps, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  auto* rec = new AcDbRegAppTableRecord;
  int result = RTNORM;
  if (rec->setName(name) != Acad::eOk || apps->add(rec) != Acad::eOk) {
    delete rec;
    result = RTERROR;
  } else {
    rec->close();
  }
  apps->close();
  return result;
}

EditorVariable::EditorVariable(const wchar_t* /*name*/, int /*resultType*/, int /*flags*/) {}
EditorVariable::EditorVariable(const wchar_t* /*name*/, int /*resultType*/, int /*flags*/, int /*value*/) {}
EditorVariable::~EditorVariable() = default;
int EditorVariable::set(int /*value*/) { return RTERROR; }
int EditorVariable::set(double /*value*/) { return RTERROR; }
int EditorVariable::set(const wchar_t* /*value*/) { return RTERROR; }

int EditorCallStandIn() { return RTNORM; }
