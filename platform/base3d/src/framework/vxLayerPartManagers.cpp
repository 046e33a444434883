// The managers of the framework records: records of a kind by key, layer key
// and number, added, removed and renumbered, the active one; storey levels.
#include "base3d/framework/vxLayerPartManagers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "FrameworkInternal.h"
#include "base3d/framework/vxFrameworkManager.h"

namespace {

struct Entry {
  int number;
  std::wstring name;
  AcDbObjectId id;
};

// The records of a dictionary in number order (then by key).
std::vector<Entry> sortedEntries(AcDbObjectId dictId, const vxBaseLayerPartManager& mgr) {
  std::vector<Entry> out;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return out;
  const auto entries = dict->entries();
  AcDbDatabase* db = dict->database();
  dict->close();
  for (const auto& [name, handle] : entries) {
    AcDbObjectId id(db, handle);
    vxLayerPartsBaseRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    if (mgr.isRecordOfKind(rec)) out.push_back({rec->getNummer(), name, id});
    rec->close();
  }
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
  return out;
}

// Gives the records the numbers 0, 1, ... in the order of the list.
void renumber(const std::vector<Entry>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].number == int(i)) continue;
    vxLayerPartsBaseRecord* rec = nullptr;
    if (acdbOpenObject(rec, list[i].id, AcDb::kForWrite) != Acad::eOk) continue;
    rec->setNummer(int(i));
    rec->close();
  }
}

CString textOf(AcDbObjectId id, CString (vxLayerPartsBaseRecord::*get)() const) {
  vxLayerPartsBaseRecord* rec = nullptr;
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return CString();
  CString s = (rec->*get)();
  rec->close();
  return s;
}

}  // namespace

AcDbObjectId vxBaseLayerPartManager::getAtDictkuerzel(const wchar_t* key, AcDbDatabase* db) const {
  if (!key || !*key) return AcDbObjectId();
  AcDbObjectId dictId = vxfw::kindDictionary(db, m_dictName, false);
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  if (dict->getAt(key, id) != Acad::eOk) id.setNull();
  dict->close();
  if (id.isNull()) return id;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  bool ok = isRecordOfKind(obj);
  obj->close();
  return ok ? id : AcDbObjectId();
}

AcDbObjectId vxBaseLayerPartManager::getAtLayerkuerzel(const wchar_t* layerKey, AcDbDatabase* db) const {
  CString wanted(layerKey ? layerKey : L"");
  for (const Entry& e : sortedEntries(vxfw::kindDictionary(db, m_dictName, false), *this)) {
    if (getLayerkuerzel(e.id).CompareNoCase(wanted) == 0) return e.id;
  }
  return AcDbObjectId();
}

AcDbObjectId vxBaseLayerPartManager::getAtNummer(int number, AcDbDatabase* db) const {
  if (number < 0) return AcDbObjectId();
  // The order of sortedEntries (by number, then as the dictionary lists them), without the keys.
  std::vector<std::pair<int, AcDbObjectId>> list;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, vxfw::kindDictionary(db, m_dictName, false), AcDb::kForRead) != Acad::eOk)
    return AcDbObjectId();
  AcDbDatabase* owner = dict->database();
  list.reserve(dict->entries().size());
  for (const auto& entry : dict->entries()) {
    AcDbObjectId id(owner, entry.second);
    vxLayerPartsBaseRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    if (isRecordOfKind(rec)) list.emplace_back(rec->getNummer(), id);
    rec->close();
  }
  dict->close();
  if (size_t(number) >= list.size()) return AcDbObjectId();
  const auto byNumber = [](const auto& a, const auto& b) { return a.first < b.first; };
  // The first of the lowest numbers; else the stable order.
  if (number == 0) return std::min_element(list.begin(), list.end(), byNumber)->second;
  std::stable_sort(list.begin(), list.end(), byNumber);
  return list[size_t(number)].second;
}

int vxBaseLayerPartManager::getCount(AcDbDatabase* db) const {
  return int(sortedEntries(vxfw::kindDictionary(db, m_dictName, false), *this).size());
}

AcDbObjectIdArray vxBaseLayerPartManager::getAll(AcDbDatabase* db) const {
  AcDbObjectIdArray ids;
  for (const Entry& e : sortedEntries(vxfw::kindDictionary(db, m_dictName, false), *this)) ids.push_back(e.id);
  return ids;
}

CString vxBaseLayerPartManager::getDictkuerzel(AcDbObjectId id) const {
  return textOf(id, &vxLayerPartsBaseRecord::getDictkuerzel);
}
CString vxBaseLayerPartManager::getLayerkuerzel(AcDbObjectId id) const {
  return textOf(id, &vxLayerPartsBaseRecord::getLayerkuerzel);
}
CString vxBaseLayerPartManager::getBezeichnung(AcDbObjectId id) const {
  return textOf(id, &vxLayerPartsBaseRecord::getBezeichnung);
}

Acad::ErrorStatus vxBaseLayerPartManager::add(const wchar_t* key, vxLayerPartsBaseRecord* rec, AcDbDatabase* db,
                                              AcDbObjectId* newId) {
  return appendRec(key, rec, -1, db, newId);
}

Acad::ErrorStatus vxBaseLayerPartManager::appendRec(const wchar_t* key, vxLayerPartsBaseRecord* rec, int position,
                                                    AcDbDatabase* db, AcDbObjectId* newId) {
  if (newId) newId->setNull();
  if (!rec) return Acad::eNullObjectPointer;
  if (!rec->isNewObject()) return Acad::eAlreadyInDb;  // not ours to take
  if (!key || !*key || !isRecordOfKind(rec)) {
    delete rec;
    return Acad::eInvalidInput;
  }
  AcDbObjectId dictId = vxfw::kindDictionary(db, m_dictName, true);
  auto list = sortedEntries(dictId, *this);
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
  if (es != Acad::eOk) {
    delete rec;
    return dictId.isNull() ? Acad::eNoDatabase : es;
  }
  if (dict->has(key)) {
    dict->close();
    delete rec;
    return Acad::eDuplicateKey;
  }
  rec->setDictkuerzel(key);
  rec->setNummer(list.empty() ? 0 : list.back().number + 1);
  AcDbObjectId id;
  es = dict->setAt(key, rec, id);
  dict->close();
  if (es != Acad::eOk) {
    delete rec;
    return es;
  }
  Entry added{rec->getNummer(), key, id};
  rec->close();
  if (position >= 0 && size_t(position) < list.size()) {
    list.insert(list.begin() + position, added);
    renumber(list);
  }
  if (newId) *newId = id;
  return Acad::eOk;
}

Acad::ErrorStatus vxBaseLayerPartManager::remove(const wchar_t* key, AcDbDatabase* db) {
  AcDbObjectId id = getAtDictkuerzel(key, db);
  if (id.isNull()) return Acad::eKeyNotFound;
  AcDbObjectId dictId = vxfw::kindDictionary(db, m_dictName, false);
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  es = dict->remove(key);
  dict->close();
  if (es != Acad::eOk) return es;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
    obj->erase();
    obj->close();
  }
  renumber(sortedEntries(dictId, *this));
  return Acad::eOk;
}

AcDbObjectId vxBaseLayerPartManager::getActSelection(AcDbDatabase* db) const {
  AcDbObjectId rootId = vxfw::kindDictionary(db, nullptr, false);
  AcDbDictionary* root = nullptr;
  CString key;
  if (acdbOpenObject(root, rootId, AcDb::kForRead) == Acad::eOk) {
    AcDbXrecord* xr = nullptr;
    if (root->getAt(vxfw::kActiveRecord, xr, AcDb::kForRead) == Acad::eOk) {
      const auto& data = xr->data();
      for (size_t i = 0; i + 1 < data.size(); i += 2)
        if (data[i].code == 1 && data[i].str == m_dictName) key = data[i + 1].str;
      xr->close();
    }
    root->close();
  }
  AcDbObjectId id = getAtDictkuerzel(key, db);
  return id.isNull() ? getAtNummer(0, db) : id;
}

Acad::ErrorStatus vxBaseLayerPartManager::setActSelection(AcDbObjectId id, AcDbDatabase* db) {
  vxLayerPartsBaseRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  bool ok = isRecordOfKind(rec);
  std::wstring key = rec->getDictkuerzel().str();
  rec->close();
  if (!ok) return Acad::eNotThatKindOfClass;
  AcDbObjectId rootId = vxfw::kindDictionary(db, nullptr, true);
  AcDbDictionary* root = nullptr;
  if ((es = acdbOpenObject(root, rootId, AcDb::kForWrite)) != Acad::eOk) return es;
  AcDbXrecord* xr = nullptr;
  if (root->getAt(vxfw::kActiveRecord, xr, AcDb::kForWrite) != Acad::eOk) {
    xr = new AcDbXrecord;
    AcDbObjectId xid;
    if ((es = root->setAt(vxfw::kActiveRecord, xr, xid)) != Acad::eOk) {
      delete xr;
      root->close();
      return es;
    }
  }
  AcDbTypedValueArray data;
  for (size_t i = 0; i + 1 < xr->data().size(); i += 2)
    if (xr->data()[i].str != m_dictName) {
      data.push_back(xr->data()[i]);
      data.push_back(xr->data()[i + 1]);
    }
  data.push_back(AcDbTypedValue::text(1, m_dictName));
  data.push_back(AcDbTypedValue::text(2, key));
  es = xr->setData(data);
  xr->close();
  root->close();
  return es;
}

#define VX_SINGLETON(T) \
  T* T::instance() {    \
    static T the;       \
    return &the;        \
  }
VX_SINGLETON(vxGewerkeManager)
VX_SINGLETON(vxKomponentenManager)
VX_SINGLETON(vxMedienManager)
VX_SINGLETON(vxPlanartenManager)
VX_SINGLETON(vxAnlagenManager)
VX_SINGLETON(vxGeschossManager)
#undef VX_SINGLETON

AcDbObjectId vxGewerkeManager::preferGewerk(const wchar_t* key, AcDbDatabase* db) const {
  AcDbObjectId id = getAtDictkuerzel(key, db);
  return id.isNull() ? getActSelection(db) : id;
}

void vxGeschossManager::getActSelection(AcDbObjectId& storey, AcDbObjectId& installation, AcDbDatabase* db) const {
  storey = getActSelection(db);
  installation = vxAnlagenManager::instance()->getActSelection(db);
}

namespace {

struct Band {
  AcDbObjectId id;
  double base;  // millimetres
  int height, floorBuildUp, suspendedCeiling, slab;
};

// The storeys stacked from the ground-floor level.
std::vector<Band> storeyBands(const vxGeschossManager& mgr, AcDbDatabase* db) {
  std::vector<Band> bands;
  for (AcDbObjectId id : mgr.getAll(db)) {
    vxGeschossRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    bands.push_back({id, 0.0, rec->getHoehe(), rec->getBodenaufbau(), rec->getAbhangdecke(), rec->getDeckendicke()});
    rec->close();
  }
  double ground = 0.0;
  vxfw::drawingReal(db, L"ERDGESCHOSSHOEHE", ground);
  double offset = 0.0;
  for (const Band& b : bands) {
    if (b.height >= 0) break;
    offset += b.height;
  }
  double z = ground + offset;
  for (Band& b : bands) {
    b.base = z;
    z += std::abs(b.height);
  }
  return bands;
}

double unitsPerMillimetre(AcDbDatabase* db) {
  double u = 1.0;
  if (!vxfw::drawingReal(db, L"ZEICHNUNGSEINHEIT", u) || !(u > 0.0)) u = 1.0;
  return u;
}

}  // namespace

bool vxGeschossManager::getGeschossPunkteZ(AcDbObjectId storey, double* z1, double* z2, double* z3, double* z4,
                                           AcDbDatabase* db) const {
  if (storey.isNull()) return false;
  db = vxfw::database(db ? db : storey.database());
  for (const Band& b : storeyBands(*this, db)) {
    if (b.id != storey) continue;
    const double u = unitsPerMillimetre(db);
    const double top = b.base + std::abs(b.height);
    if (z1) *z1 = b.base * u;
    if (z2) *z2 = (b.base + b.floorBuildUp) * u;
    if (z3) *z3 = (top - b.slab - b.suspendedCeiling) * u;
    if (z4) *z4 = (top - b.slab) * u;
    return true;
  }
  return false;
}

AcDbObjectId vxGeschossManager::getGeschossDatenFromAbsolut(double z, AcDbDatabase* db) const {
  auto bands = storeyBands(*this, db);
  if (bands.empty()) return AcDbObjectId();
  const double mm = z / unitsPerMillimetre(vxfw::database(db));
  for (const Band& b : bands)
    if (mm < b.base + std::abs(b.height)) return b.id;
  return bands.back().id;
}
