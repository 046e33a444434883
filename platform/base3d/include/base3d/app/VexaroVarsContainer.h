// A named block of values kept in the drawing as one whole (a record beside
// the drawing variables). A subclass says how its values are read from and
// written to a chain of typed values.
#pragma once

#include "afx/string.h"
#include "arx/db.h"
#include "arx/resbuf.h"

class VexaroVarsContainer {
 public:
  explicit VexaroVarsContainer(const wchar_t* name = L"") : m_name(name ? name : L"") {}
  virtual ~VexaroVarsContainer() = default;

  const CString& GetName() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name ? name : L""; }

  // Takes the values from the chain; non-zero when they were read.
  virtual int ReadValues(const resbuf* chain) = 0;
  // A new chain of the values (freed by the caller with acutRelRb).
  virtual resbuf* WriteValues() const = 0;

  // From and to the drawing (the working one when null); non-zero on
  // success. A block that is missing or does not read leaves the values.
  int Load(AcDbDatabase* db = nullptr);
  int Store(AcDbDatabase* db = nullptr) const;

 private:
  CString m_name;
};
