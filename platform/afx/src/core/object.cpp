// Run-time class registry: kind-of tests, classes by name and dynamic creation.
#include "afx/object.h"

#include <cstring>
#include <mutex>

#include "afx/encoding.h"

namespace {

// Keeps the run-time class records in a list threaded through the records themselves, so
// registering one allocates nothing. AFX_CLASSINIT objects link a record in when constructed and
// take it out when destroyed. Lookup by name walks the list under the mutex, while kind-of tests
// follow the base class chain without it.
std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

CRuntimeClass*& registryHead() {
  // Local to the function, so it is ready for AFX_CLASSINIT objects in whatever order static
  // objects are constructed.
  static CRuntimeClass* head = nullptr;
  return head;
}

}  // namespace

// Schema 0xFFFF marks a class as not serializable, and the null creator makes CreateObject return
// null.
CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT vxClassInit_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (!base) return FALSE;
  // Starts at the class itself, so a class counts as derived from itself.
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
    if (c == base) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
  if (!className) return nullptr;
  std::lock_guard lock(registryMutex());
  for (CRuntimeClass* c = registryHead(); c; c = c->m_pNextClass)
    if (std::strcmp(c->m_lpszClassName, className) == 0) return c;
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
  if (!className) return nullptr;
  return FromName(afx::EncodeUtf8(className).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
  // The mutex is free again once FromName returns, so the new object's constructor runs without
  // it.
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR className) {
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* cls) : m_class(cls) {
  std::lock_guard lock(registryMutex());
  // New records go to the front, so of two classes with one name the later is found.
  cls->m_pNextClass = registryHead();
  registryHead() = cls;
}

AFX_CLASSINIT::~AFX_CLASSINIT() {
  std::lock_guard lock(registryMutex());
  // Walking the links rather than the records lets the head be unlinked like the rest.
  for (CRuntimeClass** p = &registryHead(); *p; p = &(*p)->m_pNextClass) {
    if (*p == m_class) {
      *p = m_class->m_pNextClass;
      m_class->m_pNextClass = nullptr;
      break;
    }
  }
}

CObject* AfxDynamicDownCast(CRuntimeClass* cls, CObject* object) {
  return (object && object->IsKindOf(cls)) ? object : nullptr;
}

const CObject* AfxDynamicDownCast(CRuntimeClass* cls, const CObject* object) {
  return (object && object->IsKindOf(cls)) ? object : nullptr;
}
