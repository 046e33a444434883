// The hot-water demand dialog: a tab frame with the DIN 4708 page (apartment buildings) and, where
// allowed, the VDI 6003 page (other buildings).
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include <memory>

#include "sizing/Vdi6003.h"

inline constexpr int kHelpBedarfsvolumenstrom = 535560192;  // the demand-flow determination
inline constexpr int kHelpSpeichervolumen = 533856256;      // the water heater's storage determination

class vxUnitSetting;

// The peak demand flow (l/s) of a total flow ΣV (l/s) for a building type after VDI 6003, held
// between 0 and ΣV.
double Vdi6003Spitzendurchfluss(double sum, int buildingType);

// The DIN 4708 page: apartment types with their counts, rooms, occupants and tapping points, the
// demand characteristic N (entered or computed) and the demand period; every change recalculates the
// heater data and shows its heat demands, storage volume, charging power and demand flow.
class CTWEDatenDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30074,
    IDC_TYPES = 1001,
    IDC_TAPS = 1002,
    IDC_N = 1021,
    IDC_PERIOD = 1024,
    IDC_SUM_N = 209,
    IDC_WZ_TITLE = 2076,
    IDC_W2TN_TITLE = 2079,
    IDC_WZ = 21069,
    IDC_WZB = 2053,
    IDC_W10 = 2054,
    IDC_W2TN = 2055,
    IDC_VOLUME = 2056,
    IDC_POWER = 21118,
    IDC_TEMPERATURES = 21013,
    IDC_FLOW = 30612,
    IDC_FLOW_TITLE = 30614,
  };
  // Apartment-type columns and tapping-point columns.
  enum : int { kColCount = 0, kColName, kColRooms, kColOccupancy, kColN, kColSumN };
  enum : int { kColTapCount = 0, kColTapName, kColTapVolume, kColTapEnergy };
  // The refresh message of the module: the result texts are written again.
  static constexpr UINT kRefreshMessage = 0x10E5;

  // Without data the grids stay empty and nothing is taken.
  CTWEDatenDlg(CTWEDaten* data, int helpId, bool allowVdi6003);
  BOOL CreatePage(CWnd* frame);
  // Shows the demand-flow line (30612, 30614); the demand-flow dialog sets it.
  void showDemandFlow(bool show) { m_showFlow = show; }
  Wohnungstyp* selectedType() const { return m_selected; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnEnergyUnit();
  afx_msg void OnPowerUnit();
  afx_msg void OnTemperatureUnit();
  afx_msg void OnVolumeUnit();
  afx_msg void OnFlowUnit();
  afx_msg void OnEditFocusLost();
  afx_msg LRESULT OnRefresh(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void setupGrids();
  void showResults();
  void refresh();
  void recalculateAndShow();
  void unitMenu(vxUnitSetting* setting);
  bool hasType(int row) const;
  void answerTypeValue(VXGRIDNOTIFY& nm);
  void takeTypeValue(VXGRIDNOTIFY& nm);
  void answerTapValue(VXGRIDNOTIFY& nm);
  void takeTapValue(VXGRIDNOTIFY& nm);
  void insertType();
  void deleteType(int row);

  CTWEDaten* m_data;
  int m_helpId;
  bool m_allowVdi6003;
  bool m_showFlow = false;
  bool m_hintShown = false;
  Wohnungstyp* m_selected = nullptr;
  float m_shownFlow = 0.0f;
  std::unique_ptr<CFont> m_plainFont;
  std::unique_ptr<CFont> m_underlinedFont;
  CVxGridCtrl m_types;
  CVxGridCtrl m_taps;
};

// The VDI 6003 page: the hot-water demand flow of a building from its tapping points, a comfort level
// and a building type, and the heat flow that supplies it.
class VDI6003DatenDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26255,
    IDC_KOMFORT = 30606,
    IDC_LIST = 30607,
    IDC_FLOW_UNIT = 30608,
    IDC_FLOW = 30609,
    IDC_GEBAEUDE = 30610,
    IDC_HEAT = 30611,
    IDC_HEAT_UNIT = 30612,
  };
  enum : int { kColCount = 0, kColCaptured, kColName, kColStage1, kColStage2, kColStage3, kColTemperature };
  // Comfort level and building type start from the module settings.
  explicit VDI6003DatenDlg(int helpId);
  BOOL CreatePage(CWnd* frame);
  VDI6003Daten& data() { return m_data; }
  // Sums the counts at the comfort level and applies the building type.
  void recompute();
  double demandFlow() const { return m_flow; }  // l/s
  double heatFlow() const { return m_heat; }    // W
  int komfort = 1;
  int gebaeudetyp = 2;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnComfort();
  afx_msg void OnBuilding();
  afx_msg void OnUnitLabel(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void setupList();
  void fillComfort();
  void fillBuilding();
  void show();
  bool hasRow(int row);
  VDI6003Daten m_data;
  int m_helpId;
  double m_flow = 0.0;
  double m_heat = 0.0;
  CVxGridCtrl m_list;
};

class BedarfsVolstromMainDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 26253, IDC_TAB = 30605, IDC_HELP_BUTTON = 9 };
  BedarfsVolstromMainDlg(CWnd* parent, CTWEDaten& data, int helpId, bool allowVdi6003);
  CTWEDatenDlg& dinPage() { return m_din; }
  VDI6003DatenDlg& vdiPage() { return m_vdi; }
  // The tab selected last, kept for the module.
  static int& SelectedTab();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelpButton();
  afx_msg void OnTabChange(NMHDR* hdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void showTab(int tab);
  int m_helpId;
  bool m_allowVdi6003;
  CTWEDatenDlg m_din;
  VDI6003DatenDlg m_vdi;
};
