// The component dialogs of the scheme editor: the house connection with its
// pressure reducer and the radiator of a heating scheme.
#pragma once

#include <afxwin.h>

#include "VexaroKDUI/SgTypes.h"
#include "corebase/DialogExt.h"

enum : UINT {
  IDD_SG_HOTWATERTANK = 4011,
  IDD_SG_RADIATOR = 4019,
  IDD_SG_GASMETER = 4032,
  IDD_SG_CONSUMERVALVE = 4036,
  IDD_SG_WATERHEATER = 4037,
  IDC_SGHW_CONTROLVALVE = 2703,
  IDC_SGHW_PUMP = 2702,
  IDC_SGCV_VALVE = 2701,
  IDC_SGWH_TEXT = 2767,
  IDC_SGGM_SINGLEPIPE = 2104,
  IDC_SGGM_TWOPIPE = 2105,
  IDC_SGGM_CORNER = 2106,
  IDC_SGGM_STRAIGHT = 2107,
  IDC_SGGM_NOSHUTOFF = 2108,
  IDC_SGGM_TAE = 2109,
  IDC_SGGM_GS = 2110,
  IDC_SGGM_OUTLETTAP = 2726,
  IDC_SGGM_REGULATOR = 2733,
  IDC_SGGM_REGULATORGS = 2734,
  IDD_SG_HOUSECONNECTION = 4031,
  IDC_SGHC_SUPPLY = 2749,
  IDC_SGHC_AT_SADDLE = 2747,
  IDC_SGHC_AT_METER = 2748,
  IDC_SGHC_LINELOSS = 2750,
  IDC_SGHC_METERLOSS = 2751,
  IDC_SGHC_AFTERMETER = 2754,
  IDC_SGHC_REDUCERLOSS = 2755,
  IDC_SGHC_GARDENDIST = 2756,
  IDC_SGHC_TOLMEX = 2761,
  IDC_SGHC_SEPARATE = 2762,
  IDC_SGHC_NONE = 2763,
  IDC_SGHC_FILTER = 2704,
  IDC_SGHC_REDUCER = 2764,
  IDC_SGHC_BOOSTER = 2768,
  IDC_SGHC_BOOSTERSETTING = 2731,
  IDC_SGHC_REDUCERSETTING = 2732,
  IDC_SGRA_HEIGHT = 2719,
  IDC_SGRA_LENGTH = 2720,
  IDC_SGRA_DEPTH = 2721,
  IDC_SGRA_OUTPUT = 2722
};

// The house connection's pressures (held in Pa, shown in kPa), its filter and pressure reducer
// and its booster; OK writes the record back.
class CDlgSgHouseConnection : public CDialogExt {
 public:
  CDlgSgHouseConnection(SG::tHouseConnectionData& data, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnArrangement();
  afx_msg void OnFilter();
  afx_msg void OnReference();
  afx_msg void OnBooster();
  DECLARE_MESSAGE_MAP()

 private:
  bool HasReducer() const;
  void Arrange(bool defaults);
  void EnableFields();

  SG::tHouseConnectionData& m_data;
  SG::tHouseConnectionData m_copy;
};

// The radiator of a heating scheme: its size and output; on OK its mass flow at the riser's
// temperatures and its output-derived value. Works on the one record of the module
// (ModuleRadiator), which the editor fills from the symbol before and copies back after OK.
class CDlgRadiatorOr : public CDialogExt {
 public:
  explicit CDlgRadiatorOr(CWnd* parent);
  static CDialogTemplate Template();
  static SG::tRadiatorData& ModuleRadiator();
  double m_supply = 0.0;
  double m_return = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

// The hot-water tank's control valve and pump; OK writes them back.
class CDlgSgHotWaterTank : public CDialogExt {
 public:
  CDlgSgHotWaterTank(SG::tHotWaterTankData& data, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  SG::tHotWaterTankData& m_data;
  SG::tHotWaterTankData m_copy;
};

// A gas meter's (or multi gas meter's) kind, shut-off, form, outlet tap and regulator; the outlet
// tap only for a two-pipe meter of either form that is no multi gas meter.
class CDlgSgGasMeterOptions : public CDialogExt {
 public:
  CDlgSgGasMeterOptions(SG::tGasMeterData& data, bool multi, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnKindOrForm();
  DECLARE_MESSAGE_MAP()

 private:
  bool OutletTapAllowed() const;

  SG::tGasMeterData& m_data;
  SG::tGasMeterData m_copy;
  bool m_multi;
};

// The valve of a heating consumer (ValveType); changed when another one was chosen.
class CDlgConsumerArmaturesHeating : public CDialogExt {
 public:
  CDlgConsumerArmaturesHeating(int& valveType, CWnd* parent);
  static CDialogTemplate Template();
  int m_changed = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  int& m_valve;
  int m_choice;
};

// The label text of a water heater, in a resizable dialog.
class CDlgSgWaterHeater : public CDialogExt {
 public:
  CDlgSgWaterHeater(CString& text, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  CString& m_text;
  CString m_copy;
};
