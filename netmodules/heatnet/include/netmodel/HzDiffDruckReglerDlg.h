// The three property dialogs of the differential-pressure controller: the controller (27410), the
// controller with flow limiter (30095) and the sensor (30088). The controller dialogs show the
// circuit's design data, the catalogue valve, the set point (automatic or typed) and, for a
// neutral controller, its kv(max) and P deviation.
#pragma once

#include <memory>

#include <corebase/DesktopButton.h>

#include "netmodel/HzArmaturDlg.h"

class CFont;
class HzDiffDruckregler;

class CHzDiffDruckReglerDlg : public CHzArmaturDlg {
 public:
  enum : UINT {
    IDD = 27410,
    IDC_VOR_ABGLEICH = 1397,
    IDC_NACH_ABGLEICH = 1396,
    IDC_MASSENSTROM = 1206,
    IDC_KVMIN = 1224,
    IDC_KVMAX = 1214,
    IDC_KVSOLL = 1215,
    IDC_AUSLEGUNGSZIEL = 1485,
    IDC_SOLLWERT = 1403,
    IDC_PABWEICHUNG = 1406,
    IDC_EINSTELLWERT = 1262,
    IDC_EINSTELLUNG = 1216,
    IDC_DRUCKVERLUST = 1261,
    IDC_MINDESTDRUCK = 1217,
  };

  CHzDiffDruckReglerDlg(HzDiffDruckregler* controller, CWnd* parent = nullptr);
  ~CHzDiffDruckReglerDlg() override;

  float m_setPoint = -1.0f;  // Pa, -1 automatic
  float m_pDeviation = 0.0f;
  float m_kvMax = 0.0f;
  CString m_massFlow, m_valveLoss, m_kvSoll, m_lossAfter, m_lossBefore;

  // The set point shown: the user's, else the automatic one, whole Pa.
  double shownSetPoint() const;
  // The automatic set point: the circuit's loss, or what a catalogue controller can be set to.
  double automaticSetPoint() const;
  bool isBold() const { return m_setPoint >= 0; }
  CDesktopButton& targetButton() { return m_target; }

 protected:
  CHzDiffDruckReglerDlg(UINT idd, UINT key, HzDiffDruckregler* controller, CWnd* parent, bool withLimiter);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  int valveType() const override;
  void resetArmatur() override;
  void fillFromArmatur() override;
  afx_msg void OnAuslegungsziel();
  DECLARE_MESSAGE_MAP()

  HzDiffDruckregler* m_controller;
  bool m_withLimiter;

 private:
  void build(UINT idd);
  CDesktopButton m_target;
  std::unique_ptr<CFont> m_normal, m_bold;
};

// The controller with flow limiter: the controller's dialog with the limiter's least pressure
// difference; "Zurücksetzen" keeps kv(max) and P deviation.
class CHzDiffDruckReglerDFRDlg : public CHzDiffDruckReglerDlg {
 public:
  enum : UINT { IDD = 30095 };
  CHzDiffDruckReglerDFRDlg(HzDiffDruckregler* controller, CWnd* parent = nullptr);
};

// The sensor: its measuring fitting, size, kvs, loss and name.
class CHzDiffDruckGeberDlg : public CHzArmaturDlg {
 public:
  enum : UINT { IDD = 30088, IDC_KVS = 1186, IDC_DRUCKVERLUST = 1189, IDC_MASSENSTROM = 1206 };

  CHzDiffDruckGeberDlg(HzDiffDruckregler* sensor, CWnd* parent = nullptr);

  CString m_massFlow, m_pressureLoss;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  int valveType() const override;
  void resetArmatur() override;
  void fillFromArmatur() override;

 private:
  HzDiffDruckregler* m_sensor;
};
