// Automation: counted texts, identifiers as text, the reference count and
// interfaces of an automation target, its dispatch map with the checks of
// argument count and type, and the keyboard state that programs press.
#include <gtest/gtest.h>

#include "afx/oleauto.h"
#include "afx/ui/keyboard.h"

namespace {

// An object with one method "Twice" (text in, text out) that counts its ends.
class CTwice : public COleAutomationTarget {
 public:
  explicit CTwice(int* ended) : m_ended(ended) {}
  static HRESULT Call(COleAutomationTarget& target, VARIANT* const* args) {
    CString in(args[0]->bstrVal ? args[0]->bstrVal : L"");
    AfxSetSysString(args[1]->pbstrVal, in + in);
    return static_cast<CTwice&>(target).m_answer;
  }
  HRESULT m_answer = S_OK;

 protected:
  void OnFinalRelease() override {
    ++*m_ended;
    COleAutomationTarget::OnFinalRelease();
  }
  const std::vector<AFX_DISPMAP_ENTRY>& GetDispatchMap() const override {
    static const std::vector<AFX_DISPMAP_ENTRY> map = {{L"Twice", 7, {VT_BSTR, VT_BSTR | VT_BYREF}, &CTwice::Call}};
    return map;
  }

 private:
  int* m_ended;
};

TEST(OleAuto, CountedTexts) {
  BSTR a = SysAllocString(L"Grüße");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(5u, SysStringLen(a));
  EXPECT_STREQ(L"Grüße", a);
  BSTR b = SysAllocStringLen(L"abc\0d", 5);  // an embedded NUL is kept
  EXPECT_EQ(5u, SysStringLen(b));
  EXPECT_EQ(0u, SysStringLen(nullptr));
  EXPECT_EQ(nullptr, SysAllocString(nullptr));
  AfxSetSysString(&a, L"neu");  // the old text is freed (the leak check sees it)
  EXPECT_STREQ(L"neu", a);
  EXPECT_EQ(nullptr, AfxSetSysString(nullptr, L"x"));
  SysFreeString(a);
  SysFreeString(b);
  SysFreeString(nullptr);
}

TEST(OleAuto, GuidText) {
  GUID g{};
  ASSERT_TRUE(AfxGuidFromString(L"{00020400-0000-0000-C000-000000000046}", g));
  EXPECT_TRUE(g == IID_IDispatch);
  EXPECT_EQ(CString(L"{00020400-0000-0000-C000-000000000046}"), AfxGuidToString(g));
  ASSERT_TRUE(AfxGuidFromString(L"7c1e5a30-4b7d-4e61-9b2a-3f0d8c6a1e21", g));
  EXPECT_EQ(0x7C1E5A30u, g.Data1);
  EXPECT_EQ(0x21, g.Data4[7]);
  for (const wchar_t* bad : {L"", L"{7c1e5a30-4b7d-4e61-9b2a-3f0d8c6a1e2}", L"7c1e5a30x4b7d-4e61-9b2a-3f0d8c6a1e21",
                             L"7c1e5a30-4b7d-4e61-9b2a-3f0d8c6a1eZ1"}) {
    GUID before = IID_IUnknown;
    EXPECT_FALSE(AfxGuidFromString(bad, before)) << CStringA(bad).GetString();
    EXPECT_TRUE(before == IID_IUnknown);
  }
  EXPECT_FALSE(AfxGuidFromString(nullptr, g));
}

// The creator's reference and each interface asked for count; the last
// release ends the object once. Unknown interfaces are refused.
TEST(OleAuto, ReferencesAndInterfaces) {
  int ended = 0;
  auto* object = new CTwice(&ended);
  EXPECT_EQ(1u, object->RefCount());
  void* p = nullptr;
  ASSERT_EQ(S_OK, object->ExternalQueryInterface(&IID_IDispatch, &p));
  auto* dispatch = static_cast<IDispatch*>(p);
  EXPECT_EQ(2u, object->RefCount());
  void* unknown = nullptr;
  ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IUnknown, &unknown));
  EXPECT_EQ(3u, static_cast<IUnknown*>(unknown)->Release() + 1);
  GUID other{};
  ASSERT_TRUE(AfxGuidFromString(L"{11111111-2222-3333-4444-555555555555}", other));
  void* none = &ended;
  EXPECT_EQ(E_NOINTERFACE, dispatch->QueryInterface(other, &none));
  EXPECT_EQ(nullptr, none);
  EXPECT_EQ(E_POINTER, object->ExternalQueryInterface(&IID_IDispatch, nullptr));
  UINT count = 9;
  EXPECT_EQ(S_OK, dispatch->GetTypeInfoCount(&count));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(1u, dispatch->Release());
  EXPECT_EQ(0, ended);
  EXPECT_EQ(0u, object->ExternalRelease());
  EXPECT_EQ(1, ended);
}

// Names are looked up case ignored; a call checks the count and types of
// its arguments before the method runs, and says which argument was wrong.
TEST(OleAuto, DispatchMapNamesAndArguments) {
  int ended = 0;
  auto* object = new CTwice(&ended);
  IDispatch* d = object->GetIDispatch(FALSE);
  DISPID id = 0;
  OLECHAR name[] = L"twice";
  LPOLESTR names[] = {name};
  ASSERT_EQ(S_OK, d->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
  EXPECT_EQ(7, id);
  OLECHAR other[] = L"Thrice";
  LPOLESTR unknown[] = {other};
  EXPECT_EQ(DISP_E_UNKNOWNNAME, d->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id));
  EXPECT_EQ(-1, id);

  BSTR in = SysAllocString(L"ab");
  BSTR out = SysAllocString(L"alt");
  VARIANT args[2];  // last argument first
  args[1].vt = VT_BSTR;
  args[1].bstrVal = in;
  args[0].vt = VT_BSTR | VT_BYREF;
  args[0].pbstrVal = &out;
  DISPPARAMS params{args, nullptr, 2, 0};
  EXPECT_EQ(S_OK, d->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr));
  EXPECT_STREQ(L"abab", out);
  object->m_answer = S_FALSE;
  EXPECT_EQ(S_FALSE, d->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr));

  struct Case {
    DISPID id;
    UINT count;
    VARTYPE first, second;
    HRESULT expected;
    UINT badArgument;  // when the type is wrong
  };
  const Case cases[] = {
      {7, 1, VT_BSTR, VT_BSTR | VT_BYREF, DISP_E_BADPARAMCOUNT, 0},
      {7, 2, VT_I4, VT_BSTR | VT_BYREF, DISP_E_TYPEMISMATCH, 1},
      {7, 2, VT_BSTR, VT_BSTR, DISP_E_TYPEMISMATCH, 0},
      {8, 2, VT_BSTR, VT_BSTR | VT_BYREF, DISP_E_MEMBERNOTFOUND, 0},
  };
  for (const Case& c : cases) {
    SysFreeString(out);
    out = SysAllocString(L"unverändert");
    VARIANT a[2];
    a[1].vt = c.first;
    a[1].bstrVal = in;
    a[0].vt = c.second;
    if (c.second & VT_BYREF)
      a[0].pbstrVal = &out;
    else
      a[0].bstrVal = in;
    DISPPARAMS p{c.count == 2 ? a : a + 1, nullptr, c.count, 0};
    UINT bad = 99;
    EXPECT_EQ(c.expected, d->Invoke(c.id, IID_NULL, 0, DISPATCH_METHOD, &p, nullptr, nullptr, &bad)) << c.id;
    EXPECT_STREQ(L"unverändert", out) << c.id;
    if (c.expected == DISP_E_TYPEMISMATCH) {
      EXPECT_EQ(c.badArgument, bad);
    }
  }
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, d->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr));
  SysFreeString(in);
  SysFreeString(out);
  EXPECT_EQ(0u, object->ExternalRelease());
  EXPECT_EQ(1, ended);
}

TEST(OleAuto, KeyboardStateFollowsPressedKeys) {
  BYTE state[256] = {};
  ASSERT_TRUE(GetKeyboardState(state));
  const bool altWasDown = state[VK_MENU] & 0x80;
  keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY, 0);
  GetKeyboardState(state);
  EXPECT_EQ(0x80, state[VK_MENU]);
  EXPECT_LT(::GetKeyState(VK_MENU), 0);
  keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
  GetKeyboardState(state);
  EXPECT_EQ(0, state[VK_MENU]);
  EXPECT_FALSE(GetKeyboardState(nullptr));
  AfxSetKeyState(VK_MENU, altWasDown);
}

}  // namespace
