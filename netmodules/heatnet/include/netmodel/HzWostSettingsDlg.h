// The manufacturer-neutral design data of apartment stations and the buffer-storage settings.
#pragma once

#include <afx/ui/gdi.h>
#include <corebase/DialogExt.h>

#include "netmodel/CHzTwwGleichzeitigkeit.h"

class HzWostGlobalSettingsDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30092,
    IDC_COLD = 1615,
    IDC_HOT = 1601,
    IDC_FLOW = 1604,
    IDC_HEAT = 1603,
    IDC_SUPPLY = 1606,
    IDC_RETURN = 1605,
    IDC_DPSEK = 1609,
    IDC_BY_DP = 21045,
    IDC_BY_KV = 21046,
    IDC_DP = 1607,
    IDC_KV = 1614,
    IDC_VOLUME = 1611,
  };
  explicit HzWostGlobalSettingsDlg(CWnd* parent = nullptr);

  // The caller's record: copied in before the modal run, taken back after OK.
  CHzTwwGleichzeitigkeit m_data;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnRefresh();
  afx_msg void OnFlowChosen();
  DECLARE_MESSAGE_MAP()

 private:
  CFont m_normal, m_bold;
};

class HzWostBufferStorageSettingsDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30093,
    IDC_MINUTES = 1609,
    IDC_PERCENT = 1607,
    IDC_CAPACITY = 1608,
    IDC_HEATLOSS = 1610,
    IDC_ONLY_DHW = 1611
  };
  explicit HzWostBufferStorageSettingsDlg(CWnd* parent = nullptr);

  double m_minutes = 10.0;
  int m_percent = 100;
  int m_capacity = 0, m_heatLoss = 0, m_onlyDhw = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnRefresh();
  DECLARE_MESSAGE_MAP()
};

// The buffer settings in their dialog (minutes and percent); after OK the record takes seconds and
// a fraction and is stored at once. True for OK.
bool EditHzBufferSettings(CWnd* parent, CHzTwwBufferDaten& record);
