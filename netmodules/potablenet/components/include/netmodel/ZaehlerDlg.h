// The property dialog of the meter, softening and dosing unit: a catalogue water meter or a size of
// the standard series, the losses at the maximum and the nominal flow, the series mode, fixed size.
#pragma once

#include <vdiparts/Armatur.h>

#include "netmodel/BauteilDialog.h"

class TwZaehler;
namespace vxVDIArmaturen {
class vxArmaturenModell;
class vxArmaturZaehler;
}  // namespace vxVDIArmaturen

class CZaehlerDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20168,
    IDC_HERSTELLER = 21240,
    IDC_TYP = 30069,
    IDC_WAEHLEN = 21207,
    IDC_ZURUECK = 21255,
    IDC_SPITZE = 21206,
    IDC_SPITZE_UNIT = 30402,
    IDC_AKTUELL = 21189,
    IDC_AKTUELL_UNIT = 30043,
    IDC_MODUS_QMAX = 21043,
    IDC_MODUS_MID = 21044,
    IDC_DPMAX_LABEL = 30210,
    IDC_DPMAX = 30182,
    IDC_DPMAX_UNIT = 30042,
    IDC_DPNENN_LABEL = 30209,
    IDC_DPNENN = 21190,
    IDC_DPNENN_UNIT = 30048,
    IDC_FEST = 21142,
    IDC_LISTE = 21256,
    IDC_HINWEIS = 30207,
    IDC_FORMEL = 30208,
  };

  CZaehlerDlg(TwZaehler* component, CWnd* parent = nullptr);

  int m_rowIndex = -1;
  double m_dpMax = 0.0;   // Pa, at Qmax (or Q4)
  double m_dpNenn = 0.0;  // Pa, at Qn (or Q3)
  BOOL m_fest = FALSE;
  bool m_notInSeries = false;
  CString m_apparat;
  double m_spitze = 0.0;  // m³/h, the component's flow
  int m_modus = 0;
  ARMATUR m_armatur;

  // The catalogue model of the reference when it holds meters, else null.
  const vxVDIArmaturen::vxArmaturenModell* katalogModell() const;
  // The loss shown as the current one (Pa).
  double currentLoss() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  void updateInfoTexts();
  void fillList();
  void selectRow(int row);
  void chooseAutomaticRow();

  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDpMaxChange();
  afx_msg void OnDpNennChange();
  afx_msg void OnWaehlen();
  afx_msg void OnZurueck();
  afx_msg void OnModus();
  afx_msg void OnFest();
  afx_msg LRESULT OnUnitsChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The meter of a model row, or null.
  const vxVDIArmaturen::vxArmaturZaehler* meterAt(int row) const;
  // A loss edit changed: take it and derive the other (factor), unless the text is still being typed.
  void onLossEdit(UINT id, double& source, double& derived, double factorMode0, double factorMode1);

  TwZaehler* m_zaehler;
  bool m_filling = false;
};
