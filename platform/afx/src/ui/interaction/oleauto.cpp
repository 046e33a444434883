// Automation: identifiers as text, counted texts, and the command target
// whose IDispatch answers from its dispatch map.
#include "afx/oleauto.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

// Supports automation in three layers: GUIDs are parsed from and formatted to text, counted texts
// are allocated and freed, and a command target answers IDispatch calls. The nested XDispatch
// object holds no state of its own beyond its owner pointer; its calls forward to the owner, so
// both share one reference count. A caller typically turns a method name into an id with
// GetIDsOfNames and then passes that id to Invoke. Both steps read the same dispatch map, and
// Invoke checks the arguments against the entry before the entry's function runs.
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

// Returns the value 0 to 15, or -1 for a character that is no hex digit, so ReadHex can test for
// failure with a sign check.
int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// `digits` hexadecimal digits from `text` at `at`; false on anything else.
bool ReadHex(const std::wstring& text, size_t& at, int digits, uint32_t& out) {
  out = 0;
  for (int i = 0; i < digits; ++i, ++at) {
    // The bounds check comes first, so a text that ends early fails like a wrong character. `at`
    // stays on the offending position.
    const int d = at < text.size() ? HexDigit(text[at]) : -1;
    if (d < 0) return false;
    // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
    // Eight digits just fill the 32 bits.
    out = out * 16 + static_cast<uint32_t>(d);
  }
  return true;
}

}  // namespace

// Accepts 36 characters, or 38 with both braces, in either letter case. A failure at any point
// leaves `out` untouched, because the parts are collected in a local GUID first.
bool AfxGuidFromString(const wchar_t* text, GUID& out) {
  if (!text) return false;
  std::wstring t(text);
  if (t.size() == 38 && t.front() == L'{' && t.back() == L'}') t = t.substr(1, 36);
  if (t.size() != 36) return false;
  size_t at = 0;
  uint32_t v = 0;
  GUID g{};
  // ReadHex moves `at` past the digits and the hyphen test moves it one further, so the groups
  // start at 0, 9, 14 and 19.
  if (!ReadHex(t, at, 8, v) || t[at++] != L'-') return false;
  g.Data1 = v;
  if (!ReadHex(t, at, 4, v) || t[at++] != L'-') return false;
  g.Data2 = static_cast<uint16_t>(v);
  if (!ReadHex(t, at, 4, v) || t[at++] != L'-') return false;
  g.Data3 = static_cast<uint16_t>(v);
  for (int i = 0; i < 8; ++i) {
    // The last hyphen stands between the second and third byte of Data4, at position 23.
    if (i == 2 && t[at++] != L'-') return false;
    if (!ReadHex(t, at, 2, v)) return false;
    g.Data4[i] = static_cast<uint8_t>(v);
  }
  out = g;
  return true;
}

// Writes upper-case digits in braces, 38 characters in all, a form AfxGuidFromString reads back to
// the same value.
CString AfxGuidToString(const GUID& g) {
  CString text;
  text.Format(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
              static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2],
              g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

// ---- counted texts: a UINT of the length in bytes before the characters

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // One block holds the byte count, the characters and a terminator. The returned pointer is to
  // the characters, so it must go back through SysFreeString and not straight to free.
  void* block = std::malloc(sizeof(UINT) + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR));
  if (!block) return nullptr;
  *static_cast<UINT*>(block) = length * static_cast<UINT>(sizeof(OLECHAR));
  auto* chars = reinterpret_cast<OLECHAR*>(static_cast<char*>(block) + sizeof(UINT));
  if (text)
    std::wmemcpy(chars, text, length);
  else
    std::wmemset(chars, L'\0', length);
  // The terminator is not part of the stored length. The text itself may contain zero characters,
  // as the count decides where it ends.
  chars[length] = L'\0';
  return chars;
}

// A null text gives a null BSTR, while an empty text gives an allocated one of length 0.
BSTR SysAllocString(const OLECHAR* text) {
  return text ? SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text))) : nullptr;
}

void SysFreeString(BSTR text) {
  // Steps back over the count to the address malloc returned.
  if (text) std::free(reinterpret_cast<char*>(text) - sizeof(UINT));
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  UINT bytes = 0;
  // The count is stored in bytes, so it is divided by the character size: three characters are
  // stored as 3 * sizeof(OLECHAR) and come back as 3.
  std::memcpy(&bytes, reinterpret_cast<char*>(text) - sizeof(UINT), sizeof bytes);
  return bytes / static_cast<UINT>(sizeof(OLECHAR));
}

// Replaces the text in `*target`, which must be null or come from SysAllocStringLen, since it is
// freed here. The caller owns the new text; the returned pointer is the same one, not a second
// copy.
BSTR AfxSetSysString(BSTR* target, const CString& text) {
  if (!target) return nullptr;
  BSTR made = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
  SysFreeString(*target);
  *target = made;
  return made;
}

// ---- the command target with automation

IMPLEMENT_DYNAMIC(COleAutomationTarget, CCmdTarget)

COleAutomationTarget::COleAutomationTarget() { m_xDispatch.owner = this; }

COleAutomationTarget::~COleAutomationTarget() = default;

ULONG COleAutomationTarget::ExternalAddRef() { return ++m_refs; }

// The count left is kept in a local because OnFinalRelease may delete the object, after which no
// member can be read. A release at count 0 changes nothing.
ULONG COleAutomationTarget::ExternalRelease() {
  if (m_refs == 0) return 0;
  const ULONG left = --m_refs;
  if (left == 0) OnFinalRelease();
  return left;
}

// Needs an object created with new, as the last release deletes it.
void COleAutomationTarget::OnFinalRelease() { delete this; }

HRESULT COleAutomationTarget::ExternalQueryInterface(const IID* iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!iid) return E_INVALIDARG;
  void* found = GetInterface(*iid);
  if (!found) return E_NOINTERFACE;
  // GetInterface takes no reference itself, so the one the caller receives is added here, and only
  // once an interface was found.
  ExternalAddRef();
  *object = found;
  return S_OK;
}

// With addRef FALSE the pointer is borrowed: the caller must not release it.
LPDISPATCH COleAutomationTarget::GetIDispatch(BOOL addRef) {
  if (addRef) ExternalAddRef();
  return &m_xDispatch;
}

void* COleAutomationTarget::GetInterface(const IID& iid) {
  // Both identifiers give the same pointer, as COM requires of IUnknown. The cast fixes the type
  // before the address becomes a void*.
  if (iid == IID_IUnknown || iid == IID_IDispatch) return static_cast<IDispatch*>(&m_xDispatch);
  return nullptr;
}

const std::vector<AFX_DISPMAP_ENTRY>& COleAutomationTarget::GetDispatchMap() const {
  // Static because a reference is returned. With this empty map every name is unknown and every id
  // is not found.
  static const std::vector<AFX_DISPMAP_ENTRY> none;
  return none;
}

HRESULT COleAutomationTarget::DispatchIdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Names of arguments are not known: only the method's name is looked up.
  for (UINT i = 0; i < count; ++i) ids[i] = -1;
  for (const AFX_DISPMAP_ENTRY& e : GetDispatchMap())
    if (names[0] && CString(names[0]).CompareNoCase(e.name) == 0) {
      ids[0] = e.id;
      // Further names would be argument names, so with two names the first id is filled, the
      // second stays -1 and the result is still DISP_E_UNKNOWNNAME.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  return DISP_E_UNKNOWNNAME;
}

HRESULT COleAutomationTarget::DispatchInvoke(DISPID id, WORD flags, DISPPARAMS* params, UINT* argumentError) {
  const AFX_DISPMAP_ENTRY* entry = nullptr;
  // The loop does not stop at a match, so the last entry wins when an id occurs twice.
  for (const AFX_DISPMAP_ENTRY& e : GetDispatchMap())
    if (e.id == id) entry = &e;
  if (!entry || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  // The count must match exactly; named and omitted arguments are refused.
  if (!params || params->cNamedArgs != 0 || params->cArgs != entry->arguments.size()) return DISP_E_BADPARAMCOUNT;
  std::vector<VARIANT*> ordered(params->cArgs);
  for (UINT i = 0; i < params->cArgs; ++i) {
    VARIANT* v = &params->rgvarg[params->cArgs - 1 - i];  // the platform passes them last first
    const VARTYPE wanted = entry->arguments[i];
    // A text passed by reference also needs a non-null pointer, so the called function can rely on
    // having a place to write to.
    const bool byRefText = wanted == (VT_BSTR | VT_BYREF);
    if (v->vt != wanted || (byRefText && !v->pbstrVal)) {
      // Reports the index in the caller's reversed array: with three arguments, a wrong first one
      // is reported as 2.
      if (argumentError) *argumentError = params->cArgs - 1 - i;
      return DISP_E_TYPEMISMATCH;
    }
    ordered[i] = v;
  }
  // The entry's function gets the caller's own VARIANTs in declared order, so what it writes
  // through a by-reference argument reaches the caller.
  return entry->call(*this, ordered.data());
}

HRESULT COleAutomationTarget::XDispatch::QueryInterface(REFIID iid, void** object) {
  return owner->ExternalQueryInterface(&iid, object);
}
ULONG COleAutomationTarget::XDispatch::AddRef() { return owner->ExternalAddRef(); }
ULONG COleAutomationTarget::XDispatch::Release() { return owner->ExternalRelease(); }
HRESULT COleAutomationTarget::XDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;  // no type library is loaded here
  return S_OK;
}
HRESULT COleAutomationTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}
HRESULT COleAutomationTarget::XDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return owner->DispatchIdsOfNames(names, count, ids);
}
HRESULT COleAutomationTarget::XDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                VARIANT* result, EXCEPINFO*, UINT* argumentError) {
  // The result is emptied before the call and not filled afterwards; methods hand back data
  // through by-reference arguments.
  if (result) result->vt = VT_EMPTY;
  return owner->DispatchInvoke(id, flags, params, argumentError);
}
