// Dictionaries, records (xrecords) and objects of unknown classes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "arx/db.h"
#include "arx/dbents.h"
#include "arx/dxf.h"

// Walks the entries of a dictionary as they were when the walk began.
class AcDbDictionaryIterator {
 public:
  AcDbDictionaryIterator(AcDbDatabase* db, std::vector<std::pair<std::wstring, AcDbHandle>> entries)
      : m_db(db), m_entries(std::move(entries)) {}
  bool done() const { return m_pos >= m_entries.size(); }
  bool next() {
    ++m_pos;
    return !done();
  }
  std::wstring name() const { return done() ? std::wstring() : m_entries[m_pos].first; }
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) const;

 private:
  AcDbDatabase* m_db;
  std::vector<std::pair<std::wstring, AcDbHandle>> m_entries;
  size_t m_pos = 0;
};

// Entries are kept in the order of their names, compared without regard to
// case; a name is found without regard to case.
class AcDbDictionary : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(AcDbDictionary)
  AcDbDictionary() = default;

  Acad::ErrorStatus getAt(const wchar_t* name, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const wchar_t* name, AcDbObject*& obj, AcDb::OpenMode mode) const;
  template <class T>
  Acad::ErrorStatus getAt(const wchar_t* name, T*& obj, AcDb::OpenMode mode) const {
    obj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(name, id);
    return es == Acad::eOk ? acdbOpenObject(obj, id, mode) : es;
  }
  bool has(const wchar_t* name) const;
  bool has(AcDbObjectId id) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, std::wstring& name) const;
  unsigned int numEntries() const { return static_cast<unsigned int>(m_entries.size()); }
  // Adds a new object under the name (it joins the database and stays
  // open for write) or puts an object of the database there. An entry of
  // that name is replaced; the object it named is erased when this
  // dictionary owned it. Needs write access.
  Acad::ErrorStatus setAt(const wchar_t* name, AcDbObject* obj, AcDbObjectId& id);
  Acad::ErrorStatus remove(const wchar_t* name);
  Acad::ErrorStatus remove(const wchar_t* name, AcDbObjectId& removedId);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus setName(const wchar_t* oldName, const wchar_t* newName);
  AcDbDictionaryIterator* newIterator() const;
  bool isTreatElementsAsHard() const { return m_hardOwner; }
  void setTreatElementsAsHard(bool v) { m_hardOwner = v; }

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  void ownedObjects(std::vector<AcDbHandle>& out) const override;
  const std::vector<std::pair<std::wstring, AcDbHandle>>& entries() const { return m_entries; }

 private:
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  size_t findIndex(const std::wstring& name) const;  // npos when missing
  void insertSorted(const std::wstring& name, AcDbHandle h);
  std::vector<std::pair<std::wstring, AcDbHandle>> m_entries;
  bool m_sorted = true;  // m_entries in case-insensitive order (not while a reader fills them)
  bool m_hardOwner = false;
  int m_cloning = 1;
  std::wstring m_pendingName;  // reader: name (group 3) awaiting its handle
};

// Record of typed values (xrecord).
class AcDbXrecord : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(AcDbXrecord)
  AcDbXrecord() = default;
  // A new chain of the data; the caller frees it with acutRelRb.
  Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* db = nullptr) const;
  Acad::ErrorStatus setFromRbChain(const resbuf* pRb, AcDbDatabase* db = nullptr);
  // The values, unpacked afresh for each call.
  AcDbTypedValueArray data() const;
  Acad::ErrorStatus setData(const AcDbTypedValueArray& data);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 private:
  bool hasData() const { return !m_data.empty() || !m_reading.empty(); }
  AcDbPackedValues m_data;
  AcDbTypedValueArray m_reading;  // read from a file and not packed yet: after m_data
  int m_cloning = 1;
  bool m_cloningRead = false;
  bool m_inData = false;  // reader: past the subclass marker
};

// Object of a type this program does not model: its groups are kept and
// written back unchanged, so that a drawing keeps what other programs put
// into it.
class AcDbProxyObject : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(AcDbProxyObject)
  AcDbProxyObject() = default;
  explicit AcDbProxyObject(const std::wstring& dxfName) : m_dxfName(dxfName) {}
  std::wstring originalDxfName() const { return m_dxfName; }
  std::wstring dxfTypeName() const override { return m_dxfName; }
  std::vector<AcDbDxfGroup>& groups() { return m_groups; }
  const std::vector<AcDbDxfGroup>& groups() const { return m_groups; }
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  std::wstring m_dxfName;
  std::vector<AcDbDxfGroup> m_groups;
};

// Entity of a type this program does not model: layer, colour and the other
// common data are known; the rest is kept and written back unchanged.
class AcDbProxyEntity : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbProxyEntity)
  AcDbProxyEntity() = default;
  explicit AcDbProxyEntity(const std::wstring& dxfName) : m_dxfName(dxfName) {}
  std::wstring originalDxfName() const { return m_dxfName; }
  std::wstring dxfTypeName() const override { return m_dxfName; }
  const std::vector<AcDbDxfGroup>& groups() const { return m_groups; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  std::wstring m_dxfName;
  std::vector<AcDbDxfGroup> m_groups;
};
