// The material page of the configuration sheet and the single layer choice.
#pragma once

#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>

#include "drainnet/ConfigSheet.h"

// One layer of the drawing, or a typed name ("System wählen" in a Revit host).
class CLayerDialogSingle : public CDialogExt {
  DECLARE_DYNAMIC(CLayerDialogSingle)
 public:
  enum { IDD = 3053, IDC_LAYERS = 1247, IDC_NAME = 1298 };
  static constexpr UINT kHelpTopic = 0x1f6e0000;
  CLayerDialogSingle(CWnd* parent, const CString& name);

  CString edited;
  CString chosen;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnListChanged();
  afx_msg void OnNameChanged();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  CListBox m_list;
  bool m_filling = false;
};

// The reduction kind of the captured network's siphonic sections without a siphonic roof drain:
// 2 eccentric and concentric ones, 1 only eccentric ones, else 0.
int GetSiphonicReductionKind();
// Gives those sections the eccentric flag and writes them to their components; the number written.
int SetSiphonicReductionKind(bool eccentric);

class CMaterialConfigDlg : public CHelpPropertyPage {
  DECLARE_DYNAMIC(CMaterialConfigDlg)
 public:
  enum { IDD = 3034, IDC_TOLERANCE = 1289, IDC_CHAMFER = 1483, IDC_DRAIN_BEND = 1290, IDC_BRACKETS = 1291 };
  enum { IDC_REDUCTION = 1431, IDC_PIECE_LENGTH = 1490, IDC_PIECE_LABEL = 1491, IDC_LAYER_BUTTON = 1246 };
  enum { IDC_LAYER = 1248 };
  CMaterialConfigDlg();

  double tolerance = 141.0;
  double drainBend = 100.0;
  double brackets = 3.0;
  int reduction = 1;
  int pieceLength = 0;
  CString layer;

  BOOL OnApply() override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The page hook opens the layer dialog; the second marks the page modified.
  void pageChanged() override;
  virtual void markModified() { SetModified(TRUE); }
  afx_msg void OnReductionClicked();
  afx_msg void OnPieceLengthChanged();
  afx_msg void OnEditLeft();
  afx_msg void OnLayerEdited();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_pieceCombo;
  bool m_hasPieceList = false;
};
