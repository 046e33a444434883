// The catalogue's selection dialog: the models of one valve type, one of
// them chosen.
#pragma once

#include <vector>

#include <corebase/DialogExt.h>

#include "vdiparts/Armatur.h"

class CArmaturAuswahlDlg : public CDialogExt {
 public:
  enum {
    IDD = 30500,
    IDC_MODELLE = 30501,   // the models, one line each
    IDC_GROESSEN = 30502,  // the DNs of the model chosen
  };

  // The models listed (not owned); the initial choice, or null for the first.
  CArmaturAuswahlDlg(const std::vector<vxVDIArmaturen::vxArmaturenModell*>& models,
                     const vxVDIArmaturen::vxArmaturenModell* initial, CWnd* parent = nullptr);

  // The model chosen on OK, else null.
  vxVDIArmaturen::vxArmaturenModell* getModell() const { return m_pGewaehlt; }
  // "Hersteller Modelltyp (Ausführung)" of a model.
  static CString zeile(const vxVDIArmaturen::vxArmaturenModell& m);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnModellChanged();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<vxVDIArmaturen::vxArmaturenModell*> m_models;
  const vxVDIArmaturen::vxArmaturenModell* m_pInitial;
  vxVDIArmaturen::vxArmaturenModell* m_pGewaehlt = nullptr;
};
