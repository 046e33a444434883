// The SNiP building editors: the demand values of one building type, and the management of the
// user-defined buildings (templates shared across projects and the project's own).
#pragma once

#include <corebase/DialogExt.h>

#include "netframework/model/SnipGebaeude.h"

class CSnipFlowsDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26161,
    IDC_NAME = 30700,
    IDC_DAY_TOT = 30701,
    IDC_HOUR_TOT = 30702,
    IDC_Q0_TOT = 30703,
    IDC_Q0HR_TOT = 30704,
    IDC_DAY_HOT = 30705,
    IDC_HOUR_HOT = 30706,
    IDC_Q0_HOT = 30707,
    IDC_Q0HR_HOT = 30708,
    IDC_DAY_COLD = 30709,
    IDC_HOUR_COLD = 30710,
    IDC_Q0_COLD = 30711,
    IDC_Q0HR_COLD = 30712,
    IDC_PERIOD = 30713,
    IDC_PERIOD_LABEL = 30714,
    IDC_PERIOD_UNIT = 30715,
    IDC_PERIOD_RESET = 30716,
  };
  static constexpr int kMaxName = 60;
  CSnipFlowsDlg(CWnd* parent, SNiP_GebaudeDaten& record);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  SNiP_GebaudeDaten& m_record;
  SNiP_GebaudeDaten m_edit;
  bool m_user;
  double m_period;  // h/d, the record's own or the module's; the period controls stay hidden
};

class CSnipFlowsVorlageDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30118,
    IDC_TEMPLATES = 30720,
    IDC_PROJECT = 30721,
    IDC_NEW = 30722,
    IDC_EDIT_TEMPLATE = 30723,
    IDC_REMOVE_TEMPLATE = 30724,
    IDC_COPY = 30725,
    IDC_EDIT_PROJECT = 30726,
    IDC_REMOVE_PROJECT = 30727,
  };
  static constexpr int kMaxProject = 20;
  // `templates` is read from its file on opening and written on OK; `project` is changed only on OK.
  CSnipFlowsVorlageDlg(CWnd* parent, CSnipGebaeudeListe& templates, CSnipGebaeudeListe& project);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNew();
  afx_msg void OnEditTemplate();
  afx_msg void OnRemoveTemplate();
  afx_msg void OnCopy();
  afx_msg void OnEditProject();
  afx_msg void OnRemoveProject();
  afx_msg void OnSelection();
  DECLARE_MESSAGE_MAP()

 private:
  void fill(UINT id, const CSnipGebaeudeListe& list, int select);
  int selected(UINT id) const;
  void enableButtons();

  CSnipGebaeudeListe& m_templatesOut;
  CSnipGebaeudeListe& m_projectOut;
  CSnipGebaeudeListe m_templates;
  CSnipGebaeudeListe m_project;
};

// The management dialog on the template file and the project list of the module settings; OK stores
// the project list in the settings (Cancel without settings). Returns the dialog result.
INT_PTR RunSnipBuildingsDialog(CWnd* parent);
