// Groups of entities and the group dictionary.
#include <algorithm>

#include "arx/dbgroup.h"
#include "dbimpl.h"

using Acad::ErrorStatus;

// Keeps a group as a list of member handles and files groups by name in the ACAD_GROUP dictionary.
// Members are stored without being opened, so erased ones stay in the list and are filtered out
// when it is read or written. The group does not hold its own name, which lives in the owning
// dictionary. acdbAddGroup and acdbGroupsOfObject both reach that dictionary through
// acdbGroupDictionaryId, which creates it on first use.
ARX_DEFINE_CLASS(AcDbGroup, AcDbObject, L"GROUP")

AcDbGroup::AcDbGroup(const wchar_t* description, bool selectable)
    : m_description(description ? description : L""), m_selectable(selectable) {}

// The group must already be in a database, because a bare handle means something only within one.
// Null ids, ids of another database and duplicates are refused.
ErrorStatus AcDbGroup::append(AcDbObjectId id) {
  CHECK_WRITE();
  if (!database()) return Acad::eNotInDatabase;
  if (id.isNull() || id.database() != database()) return Acad::eWrongDatabase;
  if (std::find(m_members.begin(), m_members.end(), id.handle()) != m_members.end()) return Acad::eDuplicateKey;
  m_members.push_back(id.handle());
  return Acad::eOk;
}

// Stops at the first failure and keeps what was added before it: for a new id given twice, the
// first is added and the second returns eDuplicateKey.
ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids)
    if (ErrorStatus es = append(id); es != Acad::eOk) return es;
  return Acad::eOk;
}

ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
  CHECK_WRITE();
  auto it = std::find(m_members.begin(), m_members.end(), id.handle());
  if (it == m_members.end()) return Acad::eKeyNotFound;
  m_members.erase(it);
  return Acad::eOk;
}

ErrorStatus AcDbGroup::clear() {
  CHECK_WRITE();
  m_members.clear();
  return Acad::eOk;
}

// Two databases can use the same handle value, so the databases are compared before the handles.
bool AcDbGroup::has(AcDbObjectId id) const {
  if (id.isNull() || (database() && id.database() != database())) return false;
  return std::find(m_members.begin(), m_members.end(), id.handle()) != m_members.end();
}

// Skips members that are erased or no longer valid but leaves their handles in m_members, so a
// member that is restored shows up again.
unsigned int AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
  ids.clear();
  for (const AcDbHandle& h : m_members) {
    AcDbObjectId id(database(), h);
    if (!id.isValid() || id.isErased()) continue;
    ids.push_back(id);
  }
  return static_cast<unsigned int>(ids.size());
}

unsigned int AcDbGroup::numEntities() const {
  AcDbObjectIdArray ids;
  return allEntityIds(ids);
}

ErrorStatus AcDbGroup::setDescription(const wchar_t* text) {
  CHECK_WRITE();
  m_description = text ? text : L"";
  return Acad::eOk;
}

ErrorStatus AcDbGroup::setSelectable(bool selectable) {
  CHECK_WRITE();
  m_selectable = selectable;
  return Acad::eOk;
}

ErrorStatus AcDbGroup::setAnonymous() {
  CHECK_WRITE();
  m_anonymous = true;
  return Acad::eOk;
}

// Finds the name by looking this object up in its owner. It is empty for a group outside a
// database or not owned by a dictionary.
std::wstring AcDbGroup::name() const {
  if (!database()) return {};
  AcDbObject* owner = database()->impl()->find(ownerId().handle());
  auto* dict = AcDbDictionary::cast(owner);
  std::wstring out;
  if (dict) dict->nameAt(objectId(), out);
  return out;
}

void AcDbGroup::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbGroup");
  f->writeString(300, m_description);
  f->writeInt16(70, m_anonymous ? 1 : 0);
  f->writeInt16(71, m_selectable ? 1 : 0);
  for (const AcDbHandle& h : m_members) {
    AcDbObject* o = database() ? database()->impl()->find(h) : nullptr;
    // Erased members are not written, so they are gone for good once the file is read back.
    if (!o || o->isErased()) continue;
    f->writeHandle(340, h);
  }
}

bool AcDbGroup::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 100: return g.value == L"AcDbGroup";
    case 300: m_description = g.value; return true;
    case 70: m_anonymous = f->toInt(g) != 0; return true;
    case 71: m_selectable = f->toInt(g) != 0; return true;
    case 340: {
      const AcDbHandle h = f->toHandle(g);
      // Null and repeated handles are dropped, which keeps the rule that append enforces. The
      // handle is not looked up here; readers of the list do that later.
      if (!f->hasError() && !h.isNull() && std::find(m_members.begin(), m_members.end(), h) == m_members.end())
        m_members.push_back(h);
      return true;
    }
    default: return AcDbObject::dxfInGroup(f, g);
  }
}

AcDbObjectId acdbGroupDictionaryId(AcDbDatabase* db) {
  if (!db) return AcDbObjectId::kNull;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  const bool found = nod->getAt(L"ACAD_GROUP", id) == Acad::eOk;
  nod->close();
  if (found) return id;
  // Opened for write only when the dictionary is missing, and after the read access was closed,
  // since an object open for read cannot be opened for write.
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  auto* dict = new AcDbDictionary;
  if (nod->setAt(L"ACAD_GROUP", dict, id) != Acad::eOk) {
    // A failed setAt has not taken ownership, so the new dictionary must be deleted here; after
    // success the database owns it and it is only closed.
    delete dict;
    id = AcDbObjectId::kNull;
  } else {
    dict->close();
  }
  nod->close();
  return id;
}

ErrorStatus acdbAddGroup(AcDbDatabase* db, const wchar_t* name, AcDbGroup* group, AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (!db || !group || !name || !*name || !group->isNewObject()) return Acad::eInvalidInput;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, acdbGroupDictionaryId(db), AcDb::kForWrite) != Acad::eOk) return Acad::eNullObjectId;
  std::wstring key = name;
  // The name "*" asks for an anonymous group and takes the first free number: with *A1 and *A3
  // present it becomes *A2.
  if (key == L"*") {
    for (unsigned n = 1;; ++n) {
      key = L"*A" + std::to_wstring(n);
      if (!dict->has(key.c_str())) break;
    }
    group->setAnonymous();
  } else if (dict->has(key.c_str())) {
    dict->close();
    return Acad::eDuplicateKey;
  }
  ErrorStatus es = dict->setAt(key.c_str(), group, id);
  dict->close();
  return es;
}

AcDbObjectIdArray acdbGroupsOfObject(AcDbObjectId id) {
  AcDbObjectIdArray out;
  if (id.isNull()) return out;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, acdbGroupDictionaryId(id.database()), AcDb::kForRead) != Acad::eOk) return out;
  // The entries are copied, so the dictionary can be closed before the groups are opened one by
  // one.
  const auto entries = dict->entries();
  dict->close();
  for (const auto& e : entries) {
    AcDbGroup* g = nullptr;
    const AcDbObjectId gid(id.database(), e.second);
    if (acdbOpenObject(g, gid, AcDb::kForRead) != Acad::eOk) continue;
    if (g->has(id) && !id.isErased()) out.push_back(gid);
    g->close();
  }
  return out;
}
