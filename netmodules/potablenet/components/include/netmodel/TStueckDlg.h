// The property dialogs of the tee and the cross tee: the zeta values of the flow case (or, under
// the US codes, the reference lengths), entered values in bold, "Reset" back to the tables.
#pragma once

#include <array>

#include "netmodel/BauteilDialog.h"
#include "netmodel/BauteilRecords.h"

class CInlinerModell;

class CTStueckDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20157,
    IDC_MODE_ZETA = 28000,
    IDC_MODE_REFLENGTH = 28001,
    IDC_DISJUNCT_BRANCH = 21221,
    IDC_DISJUNCT_TRANSIT = 21096,
    IDC_CONJUNCT_BRANCH = 21093,
    IDC_CONJUNCT_TRANSIT = 21097,
    IDC_CONJUNCT_COUNTER = 21094,
    IDC_DISJUNCT_COUNTER = 21095,
    IDC_LABEL_FIRST = 30118,  // 30118 to 30123, one per zeta value
    IDC_REF_TRANSIT = 21098,
    IDC_REF_TRANSIT_LABEL = 30124,
    IDC_REF_TRANSIT_UNIT = 30578,
    IDC_REF_BRANCH = 21099,
    IDC_REF_BRANCH_LABEL = 30125,
    IDC_REF_BRANCH_UNIT = 30579,
    IDC_TEMPERATURE_TEXT = 30037,
    IDC_TEMPERATURES = 21013,
    IDC_HINT = 21084,
  };
  // The six values in the dialog's order.
  enum Value {
    kDisjunctBranch,
    kDisjunctTransit,
    kConjunctBranch,
    kConjunctTransit,
    kDisjunctCounterflow,
    kConjunctCounterflow,
    kValues
  };
  static const UINT kEdits[kValues];

  CTStueckDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  std::array<CZetaWert, kValues> m_zeta;
  std::array<bool, kValues> m_enabled{true, true, true, true, true, true};
  int m_mode = 0;                                    // 0 zeta values, 1 reference lengths (US codes)
  double m_refBranch = 0.0, m_refTransit = 0.0;      // m, shown
  double m_resetBranch = 0.0, m_resetTransit = 0.0;  // m, the tables' values
  bool m_changedBranch = false, m_changedTransit = false;
  CInlinerModell* m_inlinerRun = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void resetZetaValues() override;
  afx_msg void OnTemperaturen();
  DECLARE_MESSAGE_MAP()

 private:
  std::array<double, kValues> m_shown{};
};

class CTStueckKreuzDlg : public CBauteilDialog {
 public:
  enum : UINT { IDD = 30114, IDC_TEMPERATURE_TEXT = 30037, IDC_TEMPERATURES = 21013 };
  enum Value { kDisjunctBranch, kDisjunctTransit, kConjunctBranch, kConjunctTransit, kValues };

  CTStueckKreuzDlg(vxNetBauteil* component, CWnd* parent = nullptr);

  std::array<CZetaWert, kValues> m_zeta;
  std::array<bool, kValues> m_enabled{true, true, true, true};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void resetZetaValues() override;

 private:
  std::array<double, kValues> m_shown{};
};

// Exchange of zeta edits: the effective value shown (bold when entered, read-only from the material
// table); on saving a value more than 0.001 from the effective one becomes entered.
void ExchangeZetaEdits(CBauteilDialog& dlg, CDataExchange* pDX, const UINT* edits, CZetaWert* values, double* shown,
                       int count);
