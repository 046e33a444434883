// The dialog "Hydraulische Schaltungen": the circuit kind, the control valve
// and its options, with the circuit's picture beneath the controls; "Zeichnen"
// hands the choice back as a "HydData" tree.
#pragma once

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/hydraulics/HydraulicsPicture.h"
#include "corebase/DialogExt.h"

class CNode;

class PLANUNG_API CDlgHydraulics : public CDialogExt {
  DECLARE_DYNAMIC(CDlgHydraulics)
 public:
  enum {
    IDD = 3101,
    IDC_MODE = 1544,
    IDC_VENTIL_1 = 2104,
    IDC_VENTIL_2 = 2105,
    IDC_VENTIL_3 = 2106,
    IDC_VORLAUF = 1541,
    IDC_STELLMOTOR = 1542,
    IDC_RUECKFL = 1543,
    IDC_ZEICHNEN = 1097,
  };
  static constexpr UINT_PTR kRepeatTimer = 1135;
  static constexpr UINT kRepeatMs = 50;

  explicit CDlgHydraulics(CWnd* pParent = nullptr);
  ~CDlgHydraulics() override;

  // Shows the dialog modally: the "HydData" node (owned by the caller), or
  // null when it was closed without "Zeichnen". The argument is not read.
  static CNode* Show(CNode* pParam);

  INT_PTR DoModal() override;

  CHydraulicsPicture m_picture;
  CComboBox m_cmbMode;
  RECT m_rcInitial{0, 0, 0, 0};
  UINT_PTR m_nTimer = 0;
  CPoint m_ptMouse{0, 0};
  bool m_bHandCursor = false;  // the hand cursor was asked for at the last cursor query

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnSelchangeMode();
  afx_msg void OnOptionClicked();
  afx_msg void OnZeichnen();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void PlaceButtons();
  CString SettingsKey() const;
};
