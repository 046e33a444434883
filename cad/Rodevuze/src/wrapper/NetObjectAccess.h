// Helpers of the position, connection, extent and body-data operations:
// handle resolution, objects that close themselves, the class names of the
// 3D network objects and conversions of geometry values.
#pragma once

#include <string>

#include "afx/string.h"
#include "arx/arx.h"
#include "cadcommon/Handles.h"
#include "wrapper/DrawingHelpers.h"
#include "netcommon/vxBaseGeometry.h"

namespace netobj {

// The id of the object with that handle in the working drawing; null when
// the text is no handle or names no object.
inline AcDbObjectId resolve(const CString& handle) { return rdv::ResolveHandle(handle); }

// An object opened for the life of the holder and closed when it ends.
template <class T>
class Opened {
 public:
  Opened() = default;
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode) { open(id, mode); }
  ~Opened() { close(); }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

  bool open(const AcDbObjectId& id, AcDb::OpenMode mode) {
    close();
    if (id.isNull()) return false;
    T* p = nullptr;
    if (acdbOpenObject(p, id, mode) != Acad::eOk) return false;
    m_p = p;
    return true;
  }
  void close() {
    if (m_p) m_p->close();
    m_p = nullptr;
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // Another view of the same open object (null when it is of another class).
  template <class U>
  U* as() const {
    return U::cast(m_p);
  }

 private:
  T* m_p = nullptr;
};

// DXF name of the object's run-time class.
inline std::wstring dxfName(const AcRxObject* o) { return o ? std::wstring(o->isA()->dxfName()) : std::wstring(); }

inline vxBasePoint3d toVx(const AcGePoint3d& p) { return vxBasePoint3d(p.x, p.y, p.z); }
inline vxBaseVector3d toVx(const AcGeVector3d& v) { return vxBaseVector3d(v.x, v.y, v.z); }
inline AcGePoint3d toGe(const vxBasePoint3d& p) { return AcGePoint3d(p.x, p.y, p.z); }
inline AcGeVector3d toGe(const vxBaseVector3d& v) { return AcGeVector3d(v.x, v.y, v.z); }

}  // namespace netobj
