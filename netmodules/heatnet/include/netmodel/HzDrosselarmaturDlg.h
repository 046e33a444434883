// The property dialog of the throttle and thermostatic valve and of the balancing valve: the
// catalogue model with its kv values and setting, choosing a model for this valve, the return to
// the global preselection, the DN picked and fixed, and the catalogue's information on the model.
#pragma once

#include "netmodel/HzArmaturDlg.h"

class HzKatalogArmatur;

class CDrosselarmaturDlg : public CHzArmaturDlg {
 public:
  enum : UINT {
    IDD = 27166,
    IDC_KVMIN = 1224,
    IDC_KVMAX = 1214,
    IDC_KVSOLL = 1215,
    IDC_EINSTELLUNG = 1216,
    IDC_MASSENSTROM = 1206,
    IDC_DRUCKVERLUST = 1261,
  };

  // valveType: the catalogue code the valve is sized from (4446, 4447 or 4448).
  CDrosselarmaturDlg(HzKatalogArmatur* valve, int valveType, CWnd* parent = nullptr);

  CString m_massFlow, m_pressureLoss, m_kvSoll;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  int valveType() const override { return m_valveType; }
  // Local flag cleared, the preselection's valve at its most open setting.
  void resetArmatur() override;
  // kv(Min), kv(Max) and the setting text.
  void fillFromArmatur() override;

 private:
  HzKatalogArmatur* m_valve;
  int m_valveType;
};
