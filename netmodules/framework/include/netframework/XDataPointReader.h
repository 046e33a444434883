// Text variables bound to one drawing element, and the reader of legacy data
// left on marker points.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include "netframework/vxResbufList.h"

// Stored with save kind 4 under the module number; true when stored.
bool StoreElementStringVariable(const CString& element, const CString& name, const CString& value);
// True when the element carries the variable.
bool GetElementTextVariable(const CString& element, const CString& name, CString& value);

// Legacy data on a marker point (a "POINT" on the layer "VEXARO").
class CXDataPointReader {
 public:
  CXDataPointReader() = default;
  // Erases the marker point when its data were read.
  ~CXDataPointReader();
  CXDataPointReader(const CXDataPointReader&) = delete;
  CXDataPointReader& operator=(const CXDataPointReader&) = delete;

  bool find(const vxBasePoint3d& position, const CString& appName);
  bool readTextAndPoint(CString& text, vxBasePoint3d& point);

  vxResbufList& data() { return m_data; }
  const CString& handle() const { return m_handle; }

 private:
  vxResbufList m_data;
  CString m_handle;
  bool m_found = false;
};
