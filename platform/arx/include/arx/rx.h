// Run-time classes of the drawing database: class descriptors with their
// DXF names, kind-of tests, the class dictionary, and wildcard matching.
#pragma once

#include <string>
#include <vector>

class AcRxObject;
class AcRxClass;

using AcRxPseudoConstructor = AcRxObject* (*)();

// Descriptor of a run-time class. Classes that other programs may not know
// (those of the 3D network libraries) are marked custom: the DXF writer
// declares them in the CLASSES section so that a reader can skip them.
class AcRxClass {
 public:
  AcRxClass(const wchar_t* name, AcRxClass* parent, AcRxPseudoConstructor ctor, const wchar_t* dxfName,
            const wchar_t* appName = L"", int proxyFlags = 0, bool custom = false);
  const wchar_t* name() const { return m_name.c_str(); }
  const wchar_t* dxfName() const { return m_dxfName.c_str(); }
  const wchar_t* appName() const { return m_appName.c_str(); }
  AcRxClass* myParent() const { return m_parent; }
  int proxyFlags() const { return m_proxyFlags; }
  bool isCustom() const { return m_custom; }
  bool isDerivedFrom(const AcRxClass* other) const;
  // A new object of this class, or null for an abstract class.
  AcRxObject* create() const { return m_ctor ? m_ctor() : nullptr; }

 private:
  std::wstring m_name, m_dxfName, m_appName;
  AcRxClass* m_parent;
  AcRxPseudoConstructor m_ctor;
  int m_proxyFlags;
  bool m_custom;
};

// The class dictionary ("ClassDictionary"): every class registers itself the
// first time its descriptor is asked for.
AcRxClass* acrxFindClass(const wchar_t* name);
// The class that the DXF reader creates for an object type name; exact case.
AcRxClass* acrxFindClassByDxfName(const wchar_t* dxfName);
std::vector<AcRxClass*> acrxAllClasses();
void acrxRegisterClass(AcRxClass* cls);

// Base of the objects with a run-time class: desc() of the class, isA() of
// the object, and kind-of tests.
class AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  bool isKindOf(const AcRxClass* cls) const { return isA()->isDerivedFrom(cls); }
  template <class T>
  bool isKindOf() const {
    return isKindOf(T::desc());
  }
};

// Declares the run-time class members of a class.
#define ARX_DECLARE_CLASS(T)                                                                          \
 public:                                                                                              \
  static AcRxClass* desc();                                                                           \
  AcRxClass* isA() const override;                                                                    \
  static T* cast(AcRxObject* o) { return (o && o->isKindOf(desc())) ? static_cast<T*>(o) : nullptr; } \
  static const T* cast(const AcRxObject* o) { return (o && o->isKindOf(desc())) ? static_cast<const T*>(o) : nullptr; }

// Defines them: class T derived from PARENT, created by CTOR (or null),
// written to DXF under DXFNAME. APP and FLAGS describe a custom class.
#define ARX_DEFINE_CLASS_EX(T, PARENT, CTOR, DXFNAME, APP, FLAGS, CUSTOM)                 \
  AcRxClass* T::desc() {                                                                  \
    static AcRxClass* cls = [] {                                                          \
      auto* c = new AcRxClass(L## #T, PARENT::desc(), CTOR, DXFNAME, APP, FLAGS, CUSTOM); \
      acrxRegisterClass(c);                                                               \
      return c;                                                                           \
    }();                                                                                  \
    return cls;                                                                           \
  }                                                                                       \
  AcRxClass* T::isA() const { return T::desc(); }

#define ARX_DEFINE_CLASS(T, PARENT, DXFNAME) \
  ARX_DEFINE_CLASS_EX(                       \
      T, PARENT, []() -> AcRxObject* { return new T; }, DXFNAME, L"", 0, false)
#define ARX_DEFINE_ABSTRACT_CLASS(T, PARENT) ARX_DEFINE_CLASS_EX(T, PARENT, nullptr, L"", L"", 0, false)

// Wildcard matching of the host: '*' any run, '?' one character, '#' a digit,
// '@' a letter, '.' a character that is neither letter nor digit, '[...]'
// a set ('[~...]' its complement, ranges with '-'), '~' at the start negates,
// '`' quotes the next character, ',' separates alternatives.
bool acutWcMatch(const wchar_t* string, const wchar_t* pattern);
bool acutWcMatchEx(const wchar_t* string, const wchar_t* pattern, bool ignoreCase);
