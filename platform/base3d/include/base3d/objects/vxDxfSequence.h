// Sequential reading of the groups that a 3D object class wrote under its
// subclass marker: each value is expected with its group code in the order
// written; a missing or wrong group records an error in the filer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "afx/string.h"
#include "arx/db.h"
#include "arx/dxf.h"

class vxDxfSequence {
 public:
  vxDxfSequence(AcDbDxfFiler* filer, const std::vector<AcDbDxfGroup>& groups) : m_f(filer), m_g(groups) {}

  bool atEnd() const { return m_pos >= m_g.size(); }
  bool ok() const { return !m_f->hasError(); }
  // Code of the next group; 0 at the end.
  int peek() const { return atEnd() ? 0 : m_g[m_pos].code; }

  double real(int code);
  int integer(int code);
  bool flag(int code) { return integer(code) != 0; }
  CString text(int code);
  AcGePoint3d point(int code);
  AcGeVector3d vector(int code) {
    AcGePoint3d p = point(code);
    return {p.x, p.y, p.z};
  }
  AcDbObjectId id(int code);
  AcGeMatrix3d matrix(int code);  // 12 values of group code, row by row

  // Writing counterparts.
  static void writeMatrix(AcDbDxfFiler* f, int code, const AcGeMatrix3d& m);
  static void writeText(AcDbDxfFiler* f, int code, const CString& s);

 private:
  const AcDbDxfGroup* take(int code);
  AcDbDxfFiler* m_f;
  const std::vector<AcDbDxfGroup>& m_g;
  size_t m_pos = 0;
};
