// Element-bound text variables, and the reader that finds a legacy marker point by position, reads
// its extended data and erases the point.
#include "netframework/XDataPointReader.h"

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/vxDbXDataFiler.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

bool SamePosition(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  return std::fabs(a.x - b.x) <= 1e-10 && std::fabs(a.y - b.y) <= 1e-10 && std::fabs(a.z - b.z) <= 1e-10;
}

}  // namespace

// Without a CAD host there is no element to keep a variable.
bool StoreElementStringVariable(const CString& element, const CString& name, const CString& value) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->storeObjectStringVariable(ModuleType(), name, value, 4, element) != 0;
}

bool GetElementTextVariable(const CString& element, const CString& name, CString& value) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getObjectStringVariable(ModuleType(), name, value, 4, element) != 0;
}

CXDataPointReader::~CXDataPointReader() {
  // Reading legacy data consumes its marker point; a point whose data could
  // not be read stays in the drawing.
  if (m_found && !m_handle.IsEmpty()) CadInterface::Get()->deleteObject(m_handle);
}

bool CXDataPointReader::find(const vxBasePoint3d& position, const CString& appName) {
  if (IsRevitHost()) return false;
  CADWrapper* cad = CadInterface::Get();
  CStringArray handles;
  CStringList layers, types;
  layers.AddTail(L"VEXARO");
  types.AddTail(L"POINT");
  cad->selectObjects(L"X", handles, layers, types, CString());
  m_handle.Empty();
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    vxBasePoint3d p;
    if (cad->getObjectPosition(handles[i], p) && SamePosition(p, position)) {
      m_handle = handles[i];
      break;
    }
  }
  if (m_handle.IsEmpty()) return false;
  m_data.Empty();
  if (!cad->getXData(m_handle, m_data, appName) || !m_data.Find(kXdAppName)) return false;
  m_data.SetLast();
  m_found = true;
  return true;
}

bool CXDataPointReader::readTextAndPoint(CString& text, vxBasePoint3d& point) {
  vxResbuf* current = m_data.Current();
  if (!current || !current->rbnext || !current->rbnext->rbnext) return false;
  vxResbuf* node = m_data.Step();
  if (node->restype != kXdText) return false;
  text = node->resval.rstring ? CString(node->resval.rstring) : CString();
  vxResbuf* pointNode = m_data.Step();
  point = vxBasePoint3d(pointNode->resval.rpoint[0], pointNode->resval.rpoint[1], pointNode->resval.rpoint[2]);
  return true;
}
