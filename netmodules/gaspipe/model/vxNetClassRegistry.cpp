// The gas module's class registry and the run-time class test.
#include "netmodel/vxNetClassRegistry.h"

#include <afx/object.h>

vxNetClassRegistry::~vxNetClassRegistry() { clear(); }

bool vxNetClassRegistry::registerPrototype(CObject* prototype) {
  if (!prototype) return false;
  const CString name(prototype->GetRuntimeClass()->m_lpszClassName);
  CObject* old = nullptr;
  if (m_prototypes.Lookup(name, old) && old != prototype) delete old;
  m_prototypes.SetAt(name, prototype);
  return true;
}

CObject* vxNetClassRegistry::createObject(const CString& className) const {
  if (m_prototypes.IsEmpty() && m_filler) m_filler();
  CObject* prototype = nullptr;
  if (className.IsEmpty() || !m_prototypes.Lookup(className, prototype) || !prototype) return nullptr;
  return prototype->GetRuntimeClass()->CreateObject();
}

void vxNetClassRegistry::clear() {
  for (POSITION pos = m_prototypes.GetStartPosition(); pos;) {
    CString name;
    CObject* prototype = nullptr;
    m_prototypes.GetNextAssoc(pos, name, prototype);
    delete prototype;
  }
  m_prototypes.RemoveAll();
}

vxNetClassRegistry& GetNetClassRegistry() {
  static vxNetClassRegistry registry;
  return registry;
}

bool IsObjectOfClass(const CObject* object, const CRuntimeClass* cls) {
  if (!object || !cls) return false;
  const CRuntimeClass* own = object->GetRuntimeClass();
  return own && own->IsDerivedFrom(cls);
}
