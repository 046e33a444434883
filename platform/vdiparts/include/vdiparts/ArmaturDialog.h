// The catalogue's selection dialog: the models of one valve type, one of
// them chosen.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <corebase/DialogExt.h>

#include "vdiparts/Armatur.h"

class CArmaturAuswahlDlg : public CDialogExt {
 public:
  enum {
    IDD = 30500,
    IDC_MODELLE = 30501,   // the models, one line each
    IDC_GROESSEN = 30502,  // the DNs of the model chosen
    IDC_ALLE = 30503,      // "all valves instead of the preselection" (when asked for)
  };

  // The models listed (not owned); the initial choice, or null for the first.
  CArmaturAuswahlDlg(const std::vector<vxVDIArmaturen::vxArmaturenModell*>& models,
                     const vxVDIArmaturen::vxArmaturenModell* initial, CWnd* parent = nullptr);

  // The model chosen on OK, else null.
  vxVDIArmaturen::vxArmaturenModell* getModell() const { return m_pGewaehlt; }
  // The extra text of the chosen model's entry, shown below its sizes.
  void setNote(std::function<CString(const ArmaturSelection&)> note) { m_note = std::move(note); }
  // With a setting the check box "Alle Armaturen anbieten" shows it; OK stores it (0/1).
  void setAlleArmaturen(int* setting) { m_pAlle = setting; }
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
  std::function<CString(const ArmaturSelection&)> m_note;
  int* m_pAlle = nullptr;
};
