// The labelling-options page of the label dialog: placement mode, filter,
// label layer, reference line, several labels per component, minimum section
// length and (ARX host) the drawing scale. The page edits the options of the
// label dialog it sits in.
#pragma once

#include <afx/collections.h>
#include <corebase/ToolTipCtrl.h>
#include <netframework/ExpandingDialog.h>

struct vxLabelOptions;

class vxLabelOptionsARXDialog : public CRollDlg {
  DECLARE_DYNAMIC(vxLabelOptionsARXDialog)
 public:
  enum {
    IDD = 30508,
    IDC_MODE_AUTO = 21148,
    IDC_MODE_AUTO_PICK = 21149,
    IDC_MODE_MANUAL = 21150,
    IDC_FILTER = 21152,
    IDC_LAYER = 21144,
    IDC_SCALE = 21145,
    IDC_VIEW_PLANE = 1137,
    IDC_LEADER = 21167,
    IDC_MULTIPLE = 1156,
    IDC_MIN_LENGTH = 21147,
    IDC_MIN_LENGTH_TEXT = 1578,
  };
  vxLabelOptionsARXDialog(UINT nIDTemplate = IDD, CWnd* pParent = nullptr);

  CStringList m_layers;   // filled by the labelling engine
  CStringList m_filters;  // filled by the labelling engine

 protected:
  // The Revit page: placement mode, filter and several labels only.
  vxLabelOptionsARXDialog(UINT nIDTemplate, CWnd* pParent, bool revit);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTakeAndShow();
  afx_msg void OnLayerChanged();
  afx_msg void OnFilterChanged();
  afx_msg void OnScaleChanged();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()

  // The options of the label dialog (the page's grandparent); null alone.
  vxLabelOptions* options() const;
  void fillCombos();
  void setEnabledStates();

  bool m_revit = false;
  CComboBox m_layerCombo;
  CComboBox m_filterCombo;
  CComboBox m_scaleCombo;
  vxToolTipCtrl m_tips;
  int m_mode = 0;
};

class vxLabelOptionsRVTDialog : public vxLabelOptionsARXDialog {
  DECLARE_DYNAMIC(vxLabelOptionsRVTDialog)
 public:
  enum { IDD = 30509 };
  vxLabelOptionsRVTDialog(UINT nIDTemplate = IDD, CWnd* pParent = nullptr);
};
