// The property dialog of the throttle and thermostatic valve and of the balancing valve: the
// catalogue model with its kv values and setting, choosing a model for this valve, the return to
// the global preselection, the DN picked and fixed, and the catalogue's information on the model.
#pragma once

#include <vdiparts/Armatur.h>

#include <netframework/model/BauteilDialog.h>

class HzKatalogArmatur;

class CDrosselarmaturDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 27166,
    IDC_WAEHLEN = 1207,
    IDC_ZURUECKSETZEN = 1255,
    IDC_INFO = 1084,
    IDC_MODELL = 1213,
    IDC_NENNWEITE = 1042,
    IDC_FEST = 1209,
    IDC_KVMIN = 1224,
    IDC_KVMAX = 1214,
    IDC_KVSOLL = 1215,
    IDC_EINSTELLUNG = 1216,
    IDC_MASSENSTROM = 1206,
    IDC_DRUCKVERLUST = 1261,
  };

  // valveType: the catalogue code the valve is sized from (4446, 4447 or 4448).
  CDrosselarmaturDlg(HzKatalogArmatur* valve, int valveType, CWnd* parent = nullptr);

  ARMATUR m_armatur;  // the working copy
  BOOL m_fest = FALSE;
  CString m_massFlow, m_pressureLoss, m_kvSoll;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  afx_msg void OnNennweite();
  afx_msg void OnWaehlen();
  afx_msg void OnZuruecksetzen();
  afx_msg void OnInfo();
  DECLARE_MESSAGE_MAP()

 private:
  // Texts, size list and enabling from the working copy.
  void fillFromArmatur();
  HzKatalogArmatur* m_valve;
  int m_valveType;
};

// The size list of a model into a combo box (item data the DN), the reference's DN selected.
class CComboBox;
void FillHzNennweiteCombo(CComboBox* combo, const ARMATUR& ref);
// Shows the catalogue's information on the reference's model at its DN; nothing without valves.
void ShowHzArmaturInfo(CWnd* parent, const ARMATUR& ref);
