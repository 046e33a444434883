// The two requirement dialogs of the apartment-station assistant: the
// floor-heating requirement and the drinking-water requirement with the
// demand-flow calculator of the drinking-water module.
#pragma once

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/stations/Catalog.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"

class PLANUNG_API CDlgAnforderungHz : public CDialogExt {
  DECLARE_DYNAMIC(CDlgAnforderungHz)
 public:
  enum {
    IDD = 3302,
    IDC_GROUP = 1026,
    IDC_TVL = 1032,
    IDC_TRL = 1025,
    IDC_NFBH = 1042,
    IDC_Q = 1045,
    IDC_DP = 1044,
    IDC_VOL = 1043
  };
  CDlgAnforderungHz(WoSt::tReqHz& rec, CWnd* pParent = nullptr);
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  WoSt::tReqHz& m_rec;
};

class PLANUNG_API CDlgAnforderungTw : public CDialogExt {
  DECLARE_DYNAMIC(CDlgAnforderungTw)
 public:
  enum { IDD = 3301, IDC_TK = 1028, IDC_TW = 1029, IDC_HEAT = 1030, IDC_RATE = 1031, IDC_TVL = 1032, IDC_CALC = 1060 };
  // cat and station: the assistant's current choice (for the supply-temperature limit), may be null.
  CDlgAnforderungTw(WoSt::tReqTw& rec, CWnd* pParent = nullptr, const WoSt::tCatalog* cat = nullptr,
                    const WoSt::tStation* station = nullptr);
  INT_PTR DoModal() override;

  CComboBox m_cmbRate;
  CDesktopButton m_btnCalc;
  WoSt::tReqTw m_req;  // the copy edited; the caller's record gets it on OK

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnSelchangeRate();
  afx_msg void OnCalculator();
  afx_msg void OnKillFocusTk();
  afx_msg void OnKillFocusTw();
  afx_msg void OnKillFocusHeat();
  afx_msg void OnKillFocusTvl();
  afx_msg void OnKillFocusRate();
  afx_msg void OnEditChangeRate();
  DECLARE_MESSAGE_MAP()

  // A changed control is read and all values shown again when it loses the focus
  // (not when the focus goes to "Abbrechen").
  void ReadOnFocusLost(int id);
  bool m_bRateModified = false;

  WoSt::tReqTw& m_rec;
  const WoSt::tCatalog* m_cat;
  const WoSt::tStation* m_station;
};
