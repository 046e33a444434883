// The component dialogs of the scheme editor: the house connection with its
// pressure reducer and the radiator of a heating scheme.
#pragma once

#include <afxwin.h>

#include "VexaroKDUI/SgTypes.h"
#include "corebase/DialogExt.h"

enum : UINT {
  IDD_SG_RADIATOR = 4019,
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
