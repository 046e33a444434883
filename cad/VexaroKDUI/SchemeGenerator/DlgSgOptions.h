// The scheme editor's option dialogs of a storey and of a riser: the storey's
// build-up heights and the run of the current riser's distribution pipes, and
// the riser data of each net type.
#pragma once

#include <afxwin.h>

#include "VexaroKDUI/SgFiler.h"
#include "corebase/DialogExt.h"

enum : UINT {
  IDD_SG_STRANGOPTIONS_HEATING = 4005,
  IDD_SG_STOREYOPTIONS = 4006,
  IDD_SG_STRANGOPTIONS_SANITARY = 4010,
  IDD_SG_STRANGOPTIONS_SEWERAGE = 4012,
  IDD_SG_STOREYOPTIONS_OR = 4017,
  IDD_SG_STRANGOPTIONS_GAS = 4026,
  IDD_SG_STOREYOPTIONS_SMART = 4038,
  IDC_SGSO_ABHANGDECKE = 2666,
  IDC_SGSO_BODENAUFBAU = 2667,
  IDC_SGSO_HEIGHT = 2668,
  IDC_SGSO_PIPES_TOP = 2669,
  IDC_SGSO_PIPES_BOTTOM = 2670,
  IDC_SGSO_ABOVE_CEILING = 2671,
  IDC_SGSO_BELOW_CEILING = 2672,
  IDC_SGSO_TRANSFER = 2678,
  IDC_SGSO_TRANSFER_R90 = 2679,
  IDC_SGSO_PIPES_TEMPERATURE = 2687,
  IDC_SGSO_R90 = 2760,
  IDC_SGRO_RLTEMP = 2698,
  IDC_SGRO_VLTEMP = 2699,
  IDC_SGRO_SINGLEMIXED = 2700,
  IDC_SGRO_VALVE = 2701,
  IDC_SGRO_PUMP = 2702,
  IDC_SGRO_CONTROLVALVE = 2703,
  IDC_SGRO_FILTER = 2704,
  IDC_SGRO_CUTOFF_NONE = 2111,
  IDC_SGRO_CUTOFF_NOTAE = 2112,
  IDC_SGRO_CUTOFF_TAE = 2113,
  IDC_SGRO_SERVICEOPENING = 2508,
  IDC_SGRO_PREVIOUS = 2543,
  IDC_SGRO_NEXT = 2544,
  IDC_SGRO_COLDVALVES = 2707,
  IDC_SGRO_WARMVALVES = 2708,
  IDC_SGRO_CIRCVALVES = 2709,
  IDC_SGRO_OUTLET = 2765,
  IDC_SGRO_NAME = 2766
};

// The wordings of a riser's valve (ValveType), of the main manifold's control valve
// (ControlValveType) and pump (PumpMedium), translated; empty outside the tables. The
// vertical block of a riser valve (not translated).
CString SgValveTypeText(int index);
CString SgControlValveText(int index);
CString SgPumpText(int index);
CString SgValveVerticalBlock(int index);

// Heights and pipe run of one storey and riser of the scheme; on OK the copies go to the
// scheme when they differ (the scheme then marked modified).
class CDlgSgStoreyOptions : public CDialogExt {
 public:
  CDlgSgStoreyOptions(CSgFiler* scheme, CWnd* parent);
  void SetPosition(int storey, int strang) {
    m_nStorey = storey;
    m_nStrang = strang;
  }
  static CDialogTemplate Template(bool smart);
  // Reads the controls and, when they differ, writes the copies into the scheme; false when a
  // field is refused.
  bool Apply();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnPipesRun();
  afx_msg void OnTransfer();
  afx_msg void OnTransferR90();
  DECLARE_MESSAGE_MAP()

 protected:
  // The storey index names a storey of the scheme; with it the riser index one of its risers.
  bool ValidStorey() const;
  bool ValidPosition() const;
  void Transfer(bool r90);
  void EnableCeilingChoice();
  // The copies of the storey and riser entry at the position (each the default when its index is
  // not valid).
  void LoadCopies();

  CSgFiler* m_pScheme;
  bool m_smart;
  int m_nStorey = -1;
  int m_nStrang = -1;
  SG::tStorey m_storey;
  SG::tStrang m_strang;
};

// The storey options beside the editor (template 4017, no OK or Cancel): the storey view tells it
// the storey it shows (kMsgSelect, the riser is the scheme's current one) and stores it (kMsgApply,
// 1 when taken, 0 when a field is refused).
class CDlgSgStoreyOptionsOr : public CDlgSgStoreyOptions {
 public:
  CDlgSgStoreyOptionsOr(CSgFiler* scheme, CWnd* parent);
  static CDialogTemplate TemplateOr();
  BOOL CreateModeless(CWnd* parent);
  enum : UINT { kMsgSelect = 0x0935, kMsgApply = 0x0939 };

 protected:
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg LRESULT OnSelectMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnApplyMessage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// The heating riser's temperatures, valve, main-manifold control valve and pump, filter and
// separate outlet; written back into the riser data on OK only.
class CDlgSgStrangOptionsHeating : public CDialogExt {
 public:
  CDlgSgStrangOptionsHeating(SG::tStrangData& data, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  SG::tStrangData& m_data;
  SG::tStrangData m_copy;
};

// The gas riser's shut-off valves (CutoffValveType); written back on OK.
class CDlgSgStrangOptionsGas : public CDialogExt {
 public:
  CDlgSgStrangOptionsGas(SG::tStrangData& data, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  SG::tStrangData& m_data;
  int m_cutoff;
};

// The sewerage stack's service opening; written back on OK.
class CDlgSgStrangOptionsSewerage : public CDialogExt {
 public:
  CDlgSgStrangOptionsSewerage(SG::tStrangData& data, CWnd* parent);
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  SG::tStrangData& m_data;
  int m_opening;
};

// The drinking-water riser's valves and its outlet of the basement manifold, riser by riser
// ("<", ">"); each riser shown is saved into the scheme before a step and on OK.
class CDlgSgStrangOptionsSanitary : public CDialogExt {
 public:
  CDlgSgStrangOptionsSanitary(CSgFiler* scheme, int strang, CWnd* parent);
  static CDialogTemplate Template();
  int Strang() const { return m_nStrang; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnPrevious();
  afx_msg void OnNext();
  DECLARE_MESSAGE_MAP()

 private:
  void Load();
  bool Save();
  void Step(int by);

  CSgFiler* m_pScheme;
  int m_nStrang;
  int m_valves[3] = {1, 1, 1};
  int m_outlet = -1;
};

// The riser options dialog of the scheme's net type for one riser; IDOK when the riser data
// changed through it.
INT_PTR SgShowStrangOptions(CSgFiler& scheme, int strang, CWnd* parent);
