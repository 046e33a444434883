// Dictionaries, records (xrecords) and proxies of unknown classes, each with
// its DXF form; the DXF fields every object shares.
#include <algorithm>

#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

// Moves named object lists, typed value records and unrecognised objects between memory and DXF.
// Groups read from DXF arrive one at a time in dxfInGroup(), and dxfInEnd() closes the object;
// dxfOutFields() writes the base's fields first and the class's own after them. Dictionary entries
// hold handles, not pointers, so methods that need the object look it up in the database and allow
// for one that is erased or not found. Edits insert entries by name, while reading appends them in
// file order and turns the binary search off.
ARX_DEFINE_CLASS(AcDbDictionary, AcDbObject, L"DICTIONARY")
ARX_DEFINE_CLASS(AcDbXrecord, AcDbObject, L"XRECORD")
ARX_DEFINE_CLASS(AcDbProxyObject, AcDbObject, L"")
ARX_DEFINE_CLASS(AcDbProxyEntity, AcDbEntity, L"")

// ---------------------------------------------------------------- object DXF

void AcDbObject::dxfOutFields(AcDbDxfFiler* f) const {
  f->writeHandle(dxfHandleCode(), m_handle);
  // The reference goes out only while the dictionary is found and not erased, so the file does not
  // point at an object that is gone.
  if (!m_xdict.isNull() && m_db) {
    AcDbObject* d = m_db->impl()->find(m_xdict);
    if (d && !d->isErased()) {
      f->writeAscii(102, "{ACAD_XDICTIONARY");
      f->writeHandle(360, m_xdict);
      f->writeAscii(102, "}");
    }
  }
  f->writeHandle(330, m_owner);
}

// False tells the caller that the group was not recognised; overrides fall back to this for codes
// they do not handle.
bool AcDbObject::dxfInGroup(AcDbDxfFiler*, const AcDbDxfGroup&) { return false; }
// Conversion errors collect in the filer while groups are read and surface here, so an override of
// dxfInEnd() has to finish with its base's version.
ErrorStatus AcDbObject::dxfInEnd(AcDbDxfFiler* f) { return f->hasError() ? Acad::eBadDxfSequence : Acad::eOk; }

// ---------------------------------------------------------------- dictionary

AcDbObjectId AcDbDictionaryIterator::objectId() const {
  // Entries hold bare handles, so the id is built with the iterator's database; past the end it is
  // null.
  return done() ? AcDbObjectId() : AcDbObjectId(m_db, m_entries[m_pos].second);
}

ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(obj, objectId(), mode);
}

size_t AcDbDictionary::findIndex(const std::wstring& name) const {
  // Binary search needs the order kept by insertSorted(). After a DXF read the list is in file
  // order, so the scan below is used instead. Both find the first of several names equal but for
  // case.
  if (m_sorted) {
    // Names equal but for case stand together: the first of them is the first in the list.
    const auto it =
        std::lower_bound(m_entries.begin(), m_entries.end(), name,
                         [](const auto& e, const std::wstring& n) { return arxi::icompare(e.first, n) < 0; });
    // lower_bound may stop at a different name: looking for "B" among A and C lands on C, which
    // the equality test rejects.
    return it != m_entries.end() && arxi::iequals(it->first, name) ? size_t(it - m_entries.begin())
                                                                   : std::wstring::npos;
  }
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (arxi::iequals(m_entries[i].first, name)) return i;
  return std::wstring::npos;
}

void AcDbDictionary::insertSorted(const std::wstring& name, AcDbHandle h) {
  // Goes before the first greater name, thus after equal ones: "b" put into A, B, C lands between
  // B and C. An ordered list stays ordered, which findIndex() relies on.
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [&](const auto& e) { return arxi::icompare(name, e.first) < 0; });
  m_entries.insert(it, {name, h});
}

ErrorStatus AcDbDictionary::getAt(const wchar_t* name, AcDbObjectId& id) const {
  id = AcDbObjectId();
  if (!name) return Acad::eInvalidInput;
  size_t i = findIndex(name);
  if (i == std::wstring::npos) return Acad::eKeyNotFound;
  id = AcDbObjectId(database(), m_entries[i].second);
  // An entry whose object is erased counts as missing here, though it stays in the list.
  if (id.isErased()) {
    id = AcDbObjectId();
    return Acad::eKeyNotFound;
  }
  return Acad::eOk;
}

ErrorStatus AcDbDictionary::getAt(const wchar_t* name, AcDbObject*& obj, AcDb::OpenMode mode) const {
  obj = nullptr;
  AcDbObjectId id;
  ErrorStatus es = getAt(name, id);
  return es == Acad::eOk ? acdbOpenObject(obj, id, mode) : es;
}

bool AcDbDictionary::has(const wchar_t* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

// Unlike the lookup by name, this does not test for erasure. Handles are unique only within one
// database, so the databases are compared first.
bool AcDbDictionary::has(AcDbObjectId id) const {
  if (id.database() != database()) return false;
  for (const auto& e : m_entries)
    if (e.second == id.handle()) return true;
  return false;
}

ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::wstring& name) const {
  for (const auto& e : m_entries)
    if (e.second == id.handle() && id.database() == database()) {
      name = e.first;
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

// Files obj under name, replacing an entry of equal name. An object new to the database is added
// to it, one already there changes owner. Entries that obj has under other names are left alone.
ErrorStatus AcDbDictionary::setAt(const wchar_t* name, AcDbObject* obj, AcDbObjectId& id) {
  id = AcDbObjectId();
  if (!name || !*name || !obj) return Acad::eInvalidInput;
  if (!database()) return Acad::eNotInDatabase;
  CHECK_WRITE();
  auto* impl = database()->impl();
  // The refusals come before anything is changed, so a rejected object leaves the list and the
  // owner as they were.
  if (obj->database() && obj->database() != database()) return Acad::eWrongDatabase;
  if (obj == this) return Acad::eSelfReference;
  if (!obj->database()) {
    ErrorStatus es = impl->add(obj, handle());
    if (es != Acad::eOk) return es;
  } else {
    impl->noteWrite(obj);
    obj->m_owner = handle();
  }
  size_t i = findIndex(name);
  if (i != std::wstring::npos) {
    AcDbHandle old = m_entries[i].second;
    m_entries.erase(m_entries.begin() + static_cast<long>(i));
    AcDbObject* o = impl->find(old);
    // The replaced object is erased only if it is another object, still owned here and not yet
    // erased. Setting the same object again under its name must not erase it.
    if (o && old != obj->handle() && o->m_owner == handle() && !o->isErased()) impl->setErased(o, true);
  }
  insertSorted(name, obj->handle());
  id = obj->objectId();
  return Acad::eOk;
}

ErrorStatus AcDbDictionary::remove(const wchar_t* name, AcDbObjectId& removedId) {
  removedId = AcDbObjectId();
  CHECK_WRITE();
  // A null name takes the same way out as an unknown one.
  size_t i = name ? findIndex(name) : std::wstring::npos;
  if (i == std::wstring::npos) return Acad::eKeyNotFound;
  removedId = AcDbObjectId(database(), m_entries[i].second);
  m_entries.erase(m_entries.begin() + static_cast<long>(i));
  // The object stays in the database, without owner.
  if (auto* o = database() ? database()->impl()->find(removedId.handle()) : nullptr) {
    database()->impl()->noteWrite(o);
    // An object that has meanwhile passed to another owner keeps that owner.
    if (o->m_owner == handle()) o->m_owner = AcDbHandle();
  }
  return Acad::eOk;
}

ErrorStatus AcDbDictionary::remove(const wchar_t* name) {
  AcDbObjectId id;
  return remove(name, id);
}

// Works through the name, so an object filed under two names loses one entry per call.
ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  std::wstring name;
  if (nameAt(id, name) != Acad::eOk) return Acad::eKeyNotFound;
  return remove(name.c_str());
}

ErrorStatus AcDbDictionary::setName(const wchar_t* oldName, const wchar_t* newName) {
  CHECK_WRITE();
  if (!oldName || !newName || !*newName) return Acad::eInvalidInput;
  size_t i = findIndex(oldName);
  if (i == std::wstring::npos) return Acad::eKeyNotFound;
  size_t j = findIndex(newName);
  // Allowing j == i lets a name change only in case: "abc" to "ABC" finds the same entry twice.
  // Entries with erased objects still block a name here, unlike in getAt().
  if (j != std::wstring::npos && j != i) return Acad::eDuplicateKey;
  AcDbHandle h = m_entries[i].second;
  // Taken out and inserted again because the name decides the position.
  m_entries.erase(m_entries.begin() + static_cast<long>(i));
  insertSorted(newName, h);
  return Acad::eOk;
}

// The iterator gets its own copy of the live entries, so later edits of the dictionary do not
// disturb it. The caller owns the iterator; without a database it is empty.
AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  std::vector<std::pair<std::wstring, AcDbHandle>> live;
  for (const auto& e : m_entries) {
    AcDbObject* o = database() ? database()->impl()->find(e.second) : nullptr;
    if (o && !o->isErased()) live.push_back(e);
  }
  return new AcDbDictionaryIterator(database(), std::move(live));
}

void AcDbDictionary::ownedObjects(std::vector<AcDbHandle>& out) const {
  AcDbObject::ownedObjects(out);
  for (const auto& e : m_entries) out.push_back(e.second);
}

void AcDbDictionary::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbDictionary");
  if (m_hardOwner) f->writeInt16(280, 1);
  f->writeInt16(281, m_cloning);
  for (const auto& e : m_entries) {
    AcDbObject* o = database() ? database()->impl()->find(e.second) : nullptr;
    // Name and handle are skipped together, since a reader pairs each handle with the name before
    // it.
    if (!o || o->isErased()) continue;
    f->writeString(3, e.first);
    f->writeHandle(o->m_owner == handle() ? 350 : 350, e.second);
  }
}

bool AcDbDictionary::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 280: m_hardOwner = f->toInt(g) != 0; return true;
    case 281: m_cloning = f->toInt(g); return true;
    // The name comes one group ahead of its handle and waits here for the 350 or 360 that
    // completes the entry.
    case 3: m_pendingName = g.value; return true;
    case 350:
    case 360: {
      AcDbHandle h = f->toHandle(g);
      if (!f->hasError()) {
        m_entries.push_back({m_pendingName, h});
        m_sorted = false;
      }
      // Cleared even after a bad handle, so the name cannot attach itself to the next one.
      m_pendingName.clear();
      return true;
    }
    default: return AcDbObject::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- xrecord

ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase* db) const {
  if (!ppRb) return Acad::eInvalidInput;
  *ppRb = acdbTypedValuesToRb(data(), db ? db : database());
  return Acad::eOk;
}

// Joins the packed values and those read but not yet packed, so the record is complete even before
// dxfInEnd().
AcDbTypedValueArray AcDbXrecord::data() const {
  AcDbTypedValueArray values = m_data.values();
  values.insert(values.end(), m_reading.begin(), m_reading.end());
  return values;
}

// Every group code DXF has may stand in a record (102 and the extended-data
// range included), except 0, which ends the object.
static bool validXrecordCode(int code) { return acdbDxfKindOf(code) != AcDbDxfKind::kInvalid && code != 0; }

ErrorStatus AcDbXrecord::setFromRbChain(const resbuf* rb, AcDbDatabase*) {
  CHECK_WRITE();
  AcDbTypedValueArray d;
  if (ErrorStatus es = acdbRbToTypedValues(rb, d); es != Acad::eOk) return es;
  return setData(d);
}

ErrorStatus AcDbXrecord::setData(const AcDbTypedValueArray& d) {
  CHECK_WRITE();
  // Every code is checked before m_data is replaced; one bad code leaves the old contents intact.
  for (const auto& v : d)
    if (!validXrecordCode(v.code)) return Acad::eInvalidDxfCode;
  m_data = AcDbPackedValues(d.data(), d.size());
  // Values left here would be appended to the new ones by data().
  m_reading.clear();
  return Acad::eOk;
}

void AcDbXrecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbXrecord");
  f->writeInt16(280, m_cloning);
  // The packed values straight from their bytes (no typed copy), those still being read after them.
  m_data.writeTo(*f);
  for (const auto& v : m_reading) f->writeTypedValue(v);
}

bool AcDbXrecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  // After the record's own subclass marker every group is data (further
  // 100 groups included).
  if (!m_inData) {
    if (g.code == 100 && g.value == L"AcDbXrecord") {
      m_inData = true;
      return true;
    }
    return AcDbObject::dxfInGroup(f, g);
  }
  // Only a 280 ahead of all data is the cloning flag. After 280/1 and 280/5 the flag is 1 and the
  // 5 is a data value, which works because dxfOutFields() writes the flag first.
  if (g.code == 280 && !m_cloningRead && !hasData()) {
    m_cloning = f->toInt(g);
    m_cloningRead = true;
    return true;
  }
  AcDbTypedValue v;
  if (!validXrecordCode(g.code)) {
    f->setError(g.line, L"invalid group code " + std::to_wstring(g.code) + L" in a record");
    return true;
  }
  // Converting a point also consumes the groups of its y and z. A value that failed is not kept.
  if (f->toTypedValue(g, v)) m_reading.push_back(v);
  return true;
}

ErrorStatus AcDbXrecord::dxfInEnd(AcDbDxfFiler* f) {
  if (!m_reading.empty()) {
    AcDbTypedValueArray all = data();
    m_data = AcDbPackedValues(all.data(), all.size());
    // The swap releases the buffer's memory, which clear() would not.
    AcDbTypedValueArray().swap(m_reading);
  }
  return AcDbObject::dxfInEnd(f);
}

// ---------------------------------------------------------------- proxies

void AcDbProxyObject::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  for (const auto& g : m_groups) f->writeRaw(g);
}

bool AcDbProxyObject::dxfInGroup(AcDbDxfFiler*, const AcDbDxfGroup& g) {
  // Groups are kept unread, in file order, and dxfOutFields() writes them back raw.
  m_groups.push_back(g);
  return true;
}

ErrorStatus AcDbProxyEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotAllowedForThisProxy; }

void AcDbProxyEntity::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  for (const auto& g : m_groups) f->writeRaw(g);
}

bool AcDbProxyEntity::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  const std::wstring& sub = f->subclass();
  if (g.code == 100 && g.value == L"AcDbEntity") return true;
  // The entity base is offered groups only before a marker or under its own. Further on the same
  // codes may mean something else, so they are kept raw, as are those the base declines.
  if ((sub.empty() || sub == L"AcDbEntity") && g.code != 100 && AcDbEntity::dxfInGroup(f, g)) return true;
  m_groups.push_back(g);
  return true;
}
