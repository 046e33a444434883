// Transactions of a database: changes made after startTransaction are kept
// by endTransaction and undone by abortTransaction. Transactions nest.
#pragma once

#include <vector>

#include "arx/db.h"

// One transaction: the objects opened through it, closed when it ends.
class AcTransaction {
 public:
  // Opens an object for the rest of the transaction; it is closed when the
  // transaction ends or is aborted.
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
  template <class T>
  Acad::ErrorStatus getObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    obj = nullptr;
    AcDbObject* p = nullptr;
    Acad::ErrorStatus es = getObject(p, id, mode, openErased);
    if (es != Acad::eOk) return es;
    obj = T::cast(p);
    return obj ? Acad::eOk : Acad::eNotThatKindOfClass;
  }

 private:
  friend class AcDbTransactionManager;
  explicit AcTransaction(AcDbDatabase* db) : m_db(db) {}
  void closeAll();
  AcDbDatabase* m_db;
  std::vector<AcDbObject*> m_opened;
};

// The stack of a database's open transactions.
class AcDbTransactionManager {
 public:
  explicit AcDbTransactionManager(AcDbDatabase* db) : m_db(db) {}
  ~AcDbTransactionManager();
  AcTransaction* startTransaction();
  Acad::ErrorStatus endTransaction();
  Acad::ErrorStatus abortTransaction();
  int numActiveTransactions() const { return static_cast<int>(m_stack.size()); }
  AcTransaction* topTransaction() const { return m_stack.empty() ? nullptr : m_stack.back(); }
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
  template <class T>
  Acad::ErrorStatus getObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    obj = nullptr;
    if (m_stack.empty()) return Acad::eNoActiveTransactions;
    return m_stack.back()->getObject(obj, id, mode, openErased);
  }

 private:
  AcDbDatabase* m_db;
  std::vector<AcTransaction*> m_stack;
};
