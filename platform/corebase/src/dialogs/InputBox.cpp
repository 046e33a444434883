#include "corebase/InputBox.h"

#include "corebase/DialogExt.h"

namespace {

class CInputBox : public CDialogExt {
 public:
  CInputBox(CWnd* parent, const wchar_t* prompt, const wchar_t* title, const CString& text)
      : CDialogExt(kInputBoxTemplate, parent), m_text(text) {
    CDialogTemplate t(kInputBoxTemplate, title ? title : L"", 220, 62,
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    t.LText(IDC_STATIC, prompt ? prompt : L"", CRect(7, 7, 213, 17))
        .EditText(kInputBoxEdit, CRect(7, 20, 213, 32), ES_AUTOHSCROLL | WS_TABSTOP)
        .DefPushButton(IDOK, L"OK", CRect(108, 41, 158, 55), WS_TABSTOP)
        .PushButton(IDCANCEL, L"Abbrechen", CRect(163, 41, 213, 55), WS_TABSTOP);
    SetTemplate(t);
  }
  CString m_text;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, kInputBoxEdit, m_text);
  }
};

}  // namespace

bool advInputBox(CWnd* pParent, const wchar_t* prompt, const wchar_t* title, CString& text) {
  CInputBox box(pParent, prompt, title, text);
  if (box.DoModal() != IDOK) return false;
  text = box.m_text;
  return true;
}
