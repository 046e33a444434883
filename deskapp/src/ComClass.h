// The desktop's automation object: `CComClass` with its dual interface
// `IVexaroOT` (the part `XLocalClass`), whose one method `InvokeOT` brings
// the program to the front and hands a command text to the modules.
#pragma once

#include <afx/oleauto.h>

#include <vector>

// The interface's identifier and the library's.
extern const IID IID_IVexaroOT;
extern const GUID LIBID_VexaroOT;

struct IVexaroOT : IDispatch {
  // Dispatch id 1, the first slot after those of IDispatch.
  virtual HRESULT InvokeOT(BSTR strKtgKz, BSTR* pStrArtNr) = 0;

 protected:
  ~IVexaroOT() = default;
};

class CComClass : public COleAutomationTarget {
  DECLARE_DYNCREATE(CComClass)

 public:
  CComClass();
  static constexpr DISPID kDispInvokeOT = 1;

  // S_FALSE without a main window (the result left as it is); otherwise the
  // program comes to the front, the modules get the text, the result text is
  // stored (freeing what it held) and S_OK answers a handled text.
  HRESULT InvokeOT(BSTR strKtgKz, BSTR* pStrArtNr);

  struct XLocalClass : COleDispatchPart<IVexaroOT> {
    HRESULT InvokeOT(BSTR strKtgKz, BSTR* pStrArtNr) override;
  } m_xLocalClass;

 protected:
  const std::vector<AFX_DISPMAP_ENTRY>& GetDispatchMap() const override;
  void* GetInterface(const IID& iid) override;
};
