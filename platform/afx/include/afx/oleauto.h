// Automation, least form: interface identifiers, the IUnknown and IDispatch
// interfaces with text and number arguments, counted wide texts (BSTR), and a
// command target with automation enabled: its reference count, its
// dispatch map (method names, dispatch ids and argument types) and its map of
// interfaces. There is no system registry of classes: a program hands its
// objects to its clients itself (through its local command server).
// Included on its own (not by afxwin.h).
#pragma once

#include <cstdint>
#include <vector>

#include "afxwin.h"

#ifndef S_OK
typedef long HRESULT;
#define S_OK ((HRESULT)0L)
#endif
#ifndef S_FALSE
#define S_FALSE ((HRESULT)1L)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006L)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000EL)
#define DISP_E_BADINDEX ((HRESULT)0x8002000BL)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

struct GUID {
  uint32_t Data1;
  uint16_t Data2, Data3;
  uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
inline bool IsEqualGUID(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional); false on any other text.
AFX_EXT_CLASS bool AfxGuidFromString(const wchar_t* text, GUID& out);
AFX_EXT_CLASS CString AfxGuidToString(const GUID& guid);

extern AFX_EXT_CLASS const IID IID_IUnknown;
extern AFX_EXT_CLASS const IID IID_IDispatch;
extern AFX_EXT_CLASS const IID IID_NULL;

// Counted wide texts: the length is kept before the characters; null is the
// empty text.
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef OLECHAR* LPOLESTR;
AFX_EXT_CLASS BSTR SysAllocString(const OLECHAR* text);
AFX_EXT_CLASS BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
AFX_EXT_CLASS void SysFreeString(BSTR text);
AFX_EXT_CLASS UINT SysStringLen(BSTR text);
// What CString::SetSysString does: the text into *target, the text it held freed.
AFX_EXT_CLASS BSTR AfxSetSysString(BSTR* target, const CString& text);

typedef long DISPID;
typedef unsigned short VARTYPE;
enum : VARTYPE { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_BYREF = 0x4000 };
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    long lVal;
    BSTR bstrVal;
    BSTR* pbstrVal;
  };
  VARIANT() : lVal(0) {}
};
// Arguments in reverse order, as the platform passes them.
struct DISPPARAMS {
  VARIANT* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};
struct EXCEPINFO;
struct ITypeInfo;
constexpr WORD DISPATCH_METHOD = 1;

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH;

class COleAutomationTarget;

// One method of a dispatch map: its name (case ignored), dispatch id, the
// types of its arguments in order (VT_BSTR, VT_BSTR | VT_BYREF, VT_I4) and
// the call, which gets the arguments in that order.
struct AFX_DISPMAP_ENTRY {
  const wchar_t* name;
  DISPID id;
  std::vector<VARTYPE> arguments;
  HRESULT (*call)(COleAutomationTarget& target, VARIANT* const* arguments);
};

// A command target with automation enabled. Its reference count starts at
// 1 for its creator; the last Release ends it (OnFinalRelease deletes it).
// Its own IDispatch answers from the dispatch map; GetInterface gives the
// interfaces it has (IUnknown and IDispatch, and what a class adds).
class AFX_EXT_CLASS COleAutomationTarget : public CCmdTarget {
  DECLARE_DYNAMIC(COleAutomationTarget)

 public:
  COleAutomationTarget();
  ~COleAutomationTarget() override;

  ULONG ExternalAddRef();
  ULONG ExternalRelease();
  HRESULT ExternalQueryInterface(const IID* iid, void** object);
  LPDISPATCH GetIDispatch(BOOL addRef);
  ULONG RefCount() const { return m_refs; }

  // The dispatch map's operations, as the object's IDispatch answers them.
  HRESULT DispatchIdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
  HRESULT DispatchInvoke(DISPID id, WORD flags, DISPPARAMS* params, UINT* argumentError);

 protected:
  virtual void OnFinalRelease();
  virtual const std::vector<AFX_DISPMAP_ENTRY>& GetDispatchMap() const;
  // The interface of the identifier (not counted), or null.
  virtual void* GetInterface(const IID& iid);

 private:
  struct XDispatch : IDispatch {
    COleAutomationTarget* owner = nullptr;
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;
  };
  XDispatch m_xDispatch;
  ULONG m_refs = 1;
};

// The IUnknown and IDispatch slots of an interface part that a class adds to
// its object (a dual interface derived from IDispatch): forwarded to the
// owning object, its count and its IDispatch.
template <class Interface>
struct COleDispatchPart : Interface {
  COleAutomationTarget* owner = nullptr;
  HRESULT QueryInterface(REFIID iid, void** object) override { return owner->ExternalQueryInterface(&iid, object); }
  ULONG AddRef() override { return owner->ExternalAddRef(); }
  ULONG Release() override { return owner->ExternalRelease(); }
  HRESULT GetTypeInfoCount(UINT* count) override { return owner->GetIDispatch(FALSE)->GetTypeInfoCount(count); }
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return owner->GetIDispatch(FALSE)->GetTypeInfo(index, locale, info);
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return owner->GetIDispatch(FALSE)->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    return owner->GetIDispatch(FALSE)->Invoke(id, iid, locale, flags, params, result, exception, argumentError);
  }
};
