// Entity helpers: block names and positions, entities collected by class or
// by a selection filter, layer filters, and extended data.
#include "cadcommon/Entities.h"

#include <cwctype>
#include <map>
#include <vector>

#include "cadcommon/Resbuf.h"

CString getBlockname(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return CString();
  AcDbObjectId block;
  CString name;
  if (auto* ref = AcDbBlockReference::cast(obj)) {
    block = ref->blockTableRecord();
  } else if (auto* rec = AcDbBlockTableRecord::cast(obj)) {
    name = rec->getName();
  }
  obj->close();
  if (!block.isNull()) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, block, AcDb::kForRead) == Acad::eOk) {
      name = rec->getName();
      rec->close();
    }
  }
  return name;
}

bool GetBlockRefPos(const AcDbObjectId& id, AcGePoint3d& pos) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return false;
  pos = ref->position();
  ref->close();
  return true;
}

namespace {

AcDbObjectId recordOrModelSpace(const AcDbObjectId& blockRecord) {
  if (!blockRecord.isNull()) return blockRecord;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db ? db->modelSpaceId() : AcDbObjectId();
}

bool wcMatch(const std::wstring& value, const wchar_t* pattern) {
  return pattern && acutWcMatchEx(value.c_str(), pattern, true);
}

std::wstring layerName(const AcDbEntity* e) { return e->layer(); }

// Evaluates filter items against one entity.
class FilterEval {
 public:
  explicit FilterEval(const AcDbEntity* e) : m_e(e) {}

  // All items up to the end of the chain.
  bool all(const resbuf* rb) {
    bool ok = true;
    while (rb) ok = item(rb) && ok;
    return ok;
  }

 private:
  static bool isOp(const resbuf* rb, const wchar_t* text) {
    return rb && rb->restype == -4 && rb->resval.rstring && std::wstring(rb->resval.rstring) == text;
  }

  // Results of the items up to the closing operator (consumed).
  std::vector<bool> group(const resbuf*& rb, const wchar_t* close) {
    std::vector<bool> results;
    while (rb && !isOp(rb, close)) results.push_back(item(rb));
    if (rb) rb = rb->rbnext;
    return results;
  }

  // One item or operator group; advances rb past it.
  bool item(const resbuf*& rb) {
    const resbuf* cur = rb;
    rb = rb->rbnext;
    if (cur->restype == -4) {
      std::wstring op = cur->resval.rstring ? cur->resval.rstring : L"";
      for (auto& c : op) c = static_cast<wchar_t>(std::towupper(c));
      if (op == L"<AND") {
        bool r = true;
        for (bool b : group(rb, L"AND>")) r = r && b;
        return r;
      }
      if (op == L"<OR") {
        bool r = false;
        for (bool b : group(rb, L"OR>")) r = r || b;
        return r;
      }
      if (op == L"<XOR") {
        int n = 0;
        for (bool b : group(rb, L"XOR>")) n += b ? 1 : 0;
        return n == 1;
      }
      if (op == L"<NOT") {
        bool any = false;
        for (bool b : group(rb, L"NOT>")) any = any || b;
        return !any;
      }
      return false;
    }
    return compare(cur);
  }

  bool compare(const resbuf* rb) {
    const wchar_t* text = acdbRbValueKind(rb->restype) == RTSTR ? rb->resval.rstring : nullptr;
    switch (rb->restype) {
      case 0: return wcMatch(m_e->dxfTypeName(), text);
      case 8: return wcMatch(layerName(m_e), text);
      case 6: return wcMatch(m_e->linetype(), text);
      case 2: {
        auto* ref = AcDbBlockReference::cast(m_e);
        if (!ref) return false;
        AcDbBlockTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return false;
        std::wstring name = rec->getName();
        rec->close();
        return wcMatch(name, text);
      }
      case 62: return m_e->colorIndex() == static_cast<std::uint16_t>(rb->resval.rint);
      case 5: {
        if (!text) return false;
        AcDbHandle h;
        return AcDbHandle::parse(text, h) && h == m_e->handle();
      }
      case 1001:
        for (const auto& app : m_e->xDataApplications())
          if (wcMatch(app, text)) return true;
        return false;
      default: return false;
    }
  }

  const AcDbEntity* m_e;
};

// What a filter's answer for an entity depends on: its layer alone (layer names, group 8, and
// operators), its layer and class (also type names, group 0: an entity's type name follows from its
// class), or more.
enum class FilterReach { kLayer, kLayerAndClass, kMore };

FilterReach ReachOf(const resbuf* filter) {
  FilterReach reach = FilterReach::kLayer;
  for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
    if (rb->restype == 0)
      reach = FilterReach::kLayerAndClass;
    else if (rb->restype != 8 && rb->restype != -4)
      return FilterReach::kMore;
  }
  return reach;
}

}  // namespace

bool EntityMatchesFilter(const AcDbEntity* entity, const resbuf* filter) {
  if (!entity) return false;
  if (!filter) return true;
  return FilterEval(entity).all(filter);
}

int CollectObjectsOfClass(AcDbObjectIdArray& ids, const AcRxClass* cls, const AcDbObjectId& blockRecord, bool exact) {
  AcDbBlockTableRecord* rec = nullptr;
  if (!cls || acdbOpenObject(rec, recordOrModelSpace(blockRecord), AcDb::kForRead) != Acad::eOk) return 0;
  int n = 0;
  for (const auto& id : rec->entityIds()) {
    AcRxClass* c = id.objectClass();
    if (!c || (exact ? c != cls : !c->isDerivedFrom(cls))) continue;
    ids.push_back(id);
    ++n;
  }
  rec->close();
  return n;
}

namespace {

// One filter's answers for the entities of a walk. A filter of layer names answers alike for all
// entities of one layer, one of layer and type names for those of one layer and class.
class FilterWalk {
 public:
  explicit FilterWalk(const resbuf* filter) : m_filter(filter) {
    const FilterReach reach = filter ? ReachOf(filter) : FilterReach::kMore;
    m_byLayer = reach == FilterReach::kLayer;
    m_byLayerAndClass = reach == FilterReach::kLayerAndClass;
  }

  bool matches(const AcDbEntity* e) {
    if (!m_byLayer && !m_byLayerAndClass) return EntityMatchesFilter(e, m_filter);
    const Key key(e->layerId(), m_byLayer ? nullptr : e->isA());
    if (m_haveLast && key == m_lastKey) return m_lastMatch;
    auto [known, added] = m_matches.try_emplace(key, false);
    if (added) known->second = EntityMatchesFilter(e, m_filter);
    m_lastKey = key;
    m_lastMatch = known->second;
    m_haveLast = true;
    return m_lastMatch;
  }

 private:
  using Key = std::pair<AcDbObjectId, const AcRxClass*>;
  const resbuf* m_filter;
  bool m_byLayer = false, m_byLayerAndClass = false;
  std::map<Key, bool> m_matches;
  Key m_lastKey;
  bool m_lastMatch = false, m_haveLast = false;
};

}  // namespace

int CollectObjectsOfClass(AcDbObjectIdArray& ids, const resbuf* filter, const AcDbBlockTableRecord* record,
                          const AcDbObjectId* owner) {
  EntitySelection selection{filter, owner, &ids};
  CollectObjectsOfFilters(record, &selection, 1);
  return static_cast<int>(selection.found);
}

void CollectObjectsOfFilters(const AcDbBlockTableRecord* record, EntitySelection* selections, size_t count) {
  if (!record) return;
  std::vector<FilterWalk> walks;
  walks.reserve(count);
  for (size_t k = 0; k < count; ++k) walks.emplace_back(selections[k].filter);
  // Each entity open for read while it is judged.
  record->forEachEntityForRead([&](AcDbEntity* e) {
    for (size_t k = 0; k < count; ++k) {
      EntitySelection& s = selections[k];
      if (!walks[k].matches(e) || (s.owner && e->ownerId() != *s.owner)) continue;
      s.ids->push_back(e->objectId());
      ++s.found;
    }
  });
}

bool CollectInModelSpace(AcDbDatabase* db, EntitySelection* selections, size_t count) {
  if (!db) return false;
  AcDbObjectId modelSpace;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(L"*Model_Space", modelSpace);
    table->close();
  }
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  for (size_t k = 0; k < count; ++k)
    if (selections[k].ownedByModelSpace) selections[k].owner = &modelSpace;
  CollectObjectsOfFilters(record, selections, count);
  record->close();
  return true;
}

int CollectObjectsOfClass(AcDbObjectIdArray& ids, const resbuf* filter, const AcDbObjectId& blockRecord) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, recordOrModelSpace(blockRecord), AcDb::kForRead) != Acad::eOk) return 0;
  int n = CollectObjectsOfClass(ids, filter, rec);
  rec->close();
  return n;
}

namespace {
template <class Keep>
int filterIds(AcDbObjectIdArray& ids, Keep keep) {
  AcDbObjectIdArray kept;
  for (const auto& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    bool k = keep(e);
    e->close();
    if (k) kept.push_back(id);
  }
  ids.swap(kept);
  return static_cast<int>(ids.size());
}
}  // namespace

int FilterObjectsByLayer(AcDbObjectIdArray& ids, const wchar_t* layerPattern) {
  return filterIds(ids, [&](const AcDbEntity* e) { return wcMatch(e->layer(), layerPattern); });
}

int FilterObjectsByLayer(AcDbObjectIdArray& ids, const AcDbObjectId& layerId) {
  return filterIds(ids, [&](const AcDbEntity* e) { return e->layerId() == layerId; });
}

namespace XData {

bool SetXData(const AcDbObjectId& id, const resbuf* data) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return false;
  AcDbDatabase* db = obj->database();
  for (const resbuf* rb = data; rb && db; rb = rb->rbnext) {
    if (rb->restype != 1001 || !rb->resval.rstring) continue;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) continue;
    if (!table->has(rb->resval.rstring) && table->upgradeOpen() == Acad::eOk) {
      auto* app = new AcDbRegAppTableRecord;
      app->setName(rb->resval.rstring);
      if (table->add(app) == Acad::eOk)
        app->close();
      else
        delete app;
    }
    table->close();
  }
  bool ok = obj->setXData(data) == Acad::eOk;
  obj->close();
  return ok;
}

bool SetXData(const AcDbObjectId& id, const RESBUFCLASS& data) { return SetXData(id, data.Head()); }

}  // namespace XData

int FilterObjectsOfClass(const AcDbObjectIdArray& ids, const AcRxClass* cls, AcDbObjectIdArray& out) {
  int added = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj) continue;
    const bool fits = !cls || obj->isKindOf(cls);
    obj->close();
    if (fits) {
      out.push_back(id);
      ++added;
    }
  }
  return added;
}

namespace {

double DistanceToSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d ab = b - a;
  const double len2 = ab.dotProduct(ab);
  if (len2 <= 0.0) return p.distanceTo(a);
  double t = (p - a).dotProduct(ab) / len2;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return p.distanceTo(a + ab * t);
}

bool LiesAt(const AcDbObject* obj, const AcGePoint3d& p, double tol) {
  if (const auto* line = AcDbLine::cast(obj)) return DistanceToSegment(p, line->startPoint(), line->endPoint()) <= tol;
  if (const auto* pl = AcDbPolyline::cast(obj)) {
    AcGePoint3d a, b;
    const unsigned n = pl->numVerts();
    if (n == 1 && pl->getPointAt(0, a) == Acad::eOk) return p.distanceTo(a) <= tol;
    for (unsigned i = 0; i + 1 < n; ++i)
      if (pl->getPointAt(i, a) == Acad::eOk && pl->getPointAt(i + 1, b) == Acad::eOk &&
          DistanceToSegment(p, a, b) <= tol)
        return true;
    return false;
  }
  if (const auto* ref = AcDbBlockReference::cast(obj)) return p.distanceTo(ref->position()) <= tol;
  if (const auto* point = AcDbPoint::cast(obj)) return p.distanceTo(point->position()) <= tol;
  if (const auto* circle = AcDbCircle::cast(obj)) return p.distanceTo(circle->center()) <= tol;
  return false;
}

}  // namespace

AcDbObjectId FilterSingleObjectAtPoint(const AcDbObjectIdArray& ids, const AcRxClass* cls, const AcGePoint3d& p,
                                       double tolerance) {
  for (const AcDbObjectId& id : ids) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj) continue;
    const bool found = (!cls || obj->isKindOf(cls)) && LiesAt(obj, p, tolerance);
    obj->close();
    if (found) return id;
  }
  return AcDbObjectId();
}
