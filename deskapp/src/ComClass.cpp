// The automation object: its interface part, its dispatch map and the
// method that hands a command text to the modules.
#include "ComClass.h"

#include <afx/ui/keyboard.h>
#include <afxwin.h>
#include <calcbase/calcbase.h>

namespace {

constexpr UINT kScRestore = 0xF120;

bool AltDown() {
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  return (state[VK_MENU] & 0x80) != 0;
}

HRESULT CallInvokeOT(COleAutomationTarget& target, VARIANT* const* args) {
  return static_cast<CComClass&>(target).InvokeOT(args[0]->bstrVal, args[1]->pbstrVal);
}

}  // namespace

const IID IID_IVexaroOT = {0x3A8C61D2, 0x5E0B, 0x4F37, {0x9C, 0x14, 0x6B, 0x2E, 0x7D, 0x90, 0xA1, 0x5F}};
const GUID LIBID_VexaroOT = {0x3A8C61D1, 0x5E0B, 0x4F37, {0x9C, 0x14, 0x6B, 0x2E, 0x7D, 0x90, 0xA1, 0x5F}};

IMPLEMENT_DYNCREATE(CComClass, COleAutomationTarget)

CComClass::CComClass() { m_xLocalClass.owner = this; }

const std::vector<AFX_DISPMAP_ENTRY>& CComClass::GetDispatchMap() const {
  static const std::vector<AFX_DISPMAP_ENTRY> map = {
      {L"InvokeOT", kDispInvokeOT, {VT_BSTR, VT_BSTR | VT_BYREF}, &CallInvokeOT}};
  return map;
}

void* CComClass::GetInterface(const IID& iid) {
  if (iid == IID_IVexaroOT) return static_cast<IVexaroOT*>(&m_xLocalClass);
  return COleAutomationTarget::GetInterface(iid);
}

HRESULT CComClass::InvokeOT(BSTR strKtgKz, BSTR* pStrArtNr) {
  CWnd* main = AfxGetMainWnd();
  if (!main || !::IsWindow(main->GetSafeHwnd())) return S_FALSE;
  if (!AltDown()) ::keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY, 0);
  main->SendMessage(WM_SYSCOMMAND, kScRestore, 0);
  ::SetForegroundWindow(main->GetSafeHwnd());
  if (!AltDown()) ::keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
  ::keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
  CString result;
  const bool handled = CHtExtensionModule::callAction(CString(strKtgKz ? strKtgKz : L""), result);
  AfxSetSysString(pStrArtNr, result);
  return handled ? S_OK : S_FALSE;
}

HRESULT CComClass::XLocalClass::InvokeOT(BSTR strKtgKz, BSTR* pStrArtNr) {
  return static_cast<CComClass*>(owner)->InvokeOT(strKtgKz, pStrArtNr);
}
