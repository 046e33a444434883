// The gas module's class registry: prototypes by run-time class name, from which the capture
// creates its components, sections, flow paths, installations and the container.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CObject;
struct CRuntimeClass;

class vxNetClassRegistry {
 public:
  vxNetClassRegistry() = default;
  ~vxNetClassRegistry();
  vxNetClassRegistry(const vxNetClassRegistry&) = delete;
  vxNetClassRegistry& operator=(const vxNetClassRegistry&) = delete;

  // Keeps the object (owned) under its run-time class name; true.
  bool registerPrototype(CObject* prototype);
  // A new object of the class registered under the name; null without a prototype.
  CObject* createObject(const CString& className) const;
  bool isEmpty() const { return m_prototypes.IsEmpty(); }
  void clear();

  // The class names the capture creates.
  CString blockPattern = L"P[1-9]*,G*";
  CString rohrClass;
  CString teilstreckeClass;
  CString fliesswegClass;
  CString anlageClass;
  CString hausanschlussClass;
  CString containerClass;
  CString furtherClass;
  CString getTeilstreckeClassName() const { return teilstreckeClass; }

 private:
  CMapStringToOb m_prototypes;
};

vxNetClassRegistry& GetNetClassRegistry();

// Whether the object's class is the given one or derives from it; false without a class.
bool IsObjectOfClass(const CObject* object, const CRuntimeClass* cls);
