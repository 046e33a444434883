// The valve library's tool object, which modules reach through the library's exported
// getvdipartsInstance, and its curve viewer.
#pragma once

#include <afx/collections.h>
#include <afx/wintypes.h>

#include <corebase/DialogExt.h>

#include "vdiparts/Armatur.h"

class CWnd;

// The curves of one valve series at a DN: per setting its kv (valves set by kv) or per set
// temperature the points of its curve (thermostatic valves), the curve in force marked, with the
// kv at the mean water temperature.
class CArmaturKennlinienDlg : public CDialogExt {
 public:
  enum {
    IDD = 30530,
    IDC_SERIE = 30531,   // manufacturer, model and version of the series
    IDC_LISTE = 30532,   // the curves, one line each
    IDC_ZUSTAND = 30533  // DN, mean water temperature and set temperature asked
  };

  CArmaturKennlinienDlg(const vxVDIArmaturen::vxArmaturenModell& series, int dn, double tMittel, double tSoll,
                        CWnd* parent = nullptr);

  // The valve of the series shown: the one of the DN, else the first; null for an empty series.
  const vxVDIArmaturen::vxArmatur* getArmatur() const { return m_pArmatur; }
  // The lines of the list.
  static void zeilen(const vxVDIArmaturen::vxArmatur& valve, double tMittel, double tSoll, CStringArray& lines);

 protected:
  BOOL OnInitDialog() override;

 private:
  const vxVDIArmaturen::vxArmaturenModell& m_serie;
  const vxVDIArmaturen::vxArmatur* m_pArmatur = nullptr;
  int m_nDN;
  double m_tMittel, m_tSoll;
};

class vdipartsWrapper {
 public:
  virtual ~vdipartsWrapper() = default;
  // Shows the curves of the valve series at the DN (its first valve for a DN it does not have);
  // temperatures in °C, 0 or less when not known. IDCANCEL without series or valves.
  virtual INT_PTR showArmaturKennlinien(CWnd* parent, const vxVDIArmaturen::vxArmaturenModell* series, int dn,
                                        double tMittel, double tSoll);
};

// The process's tool object of the library.
extern "C" __attribute__((visibility("default"))) vdipartsWrapper* getvdipartsInstance();
using GetVdipartsInstanceFn = vdipartsWrapper* (*)();
