// The drinking-water form of the component definition: its template ids and help topics; a pipe
// takes its line material after the record.
#pragma once

#include <netframework/model/BauteilDefDialog.h>

class CTWBauteilDefDialog : public CBauteilDefDialog {
 public:
  enum : UINT { IDD = 20141, IDD_INFO = 20142 };

  explicit CTWBauteilDefDialog(CWnd* parent = nullptr);
  static BauteilDefOptions Options();
  static CString BlockKey(const vxNetBauteil& component) {
    return CBauteilDefDialog::BlockKey(component, CADWrapper::MODULE_TRINKWASSER);
  }

 protected:
  void afterDefined(vxNetBauteil& component) override;
};
