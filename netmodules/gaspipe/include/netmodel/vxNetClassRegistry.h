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
  // A new object of the class registered under the name; null without a prototype. An empty
  // registry is filled by its filler first.
  CObject* createObject(const CString& className) const;
  // What fills the registry on its first use (once the library has registered all its classes).
  void setFiller(bool (*filler)()) { m_filler = filler; }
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
  bool (*m_filler)() = nullptr;
};

vxNetClassRegistry& GetNetClassRegistry();

// Whether the object's class is the given one or derives from it; false without a class.
bool IsObjectOfClass(const CObject* object, const CRuntimeClass* cls);
