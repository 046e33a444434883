// The two copy dialogs of the scheme editor: a riser's entry of one storey
// into following storeys, and a whole riser onto other risers.
#pragma once

#include <afxwin.h>

#include "VexaroKDUI/SgFiler.h"
#include "corebase/DialogExt.h"

enum : UINT {
  IDD_SG_COPYSTOREY = 4000,
  IDD_SG_COPYSTRANG = 4001,
  IDC_SGCOPY_SOURCE = 2674,
  IDC_SGCOPY_TARGET = 2675,
  IDC_SGCOPY_STOREYCOUNT = 2676,
  IDC_SGCOPY_COPY = 2677,
  IDC_SGCOPY_STRANGCOUNT = 2690
};

class CDlgSgCopyStorey : public CDialogExt {
 public:
  CDlgSgCopyStorey(CSgFiler* scheme, CWnd* parent);
  void SetSource(int storey, int strang) {
    m_nStorey = storey;
    m_nStrang = strang;
  }
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTargetChosen();
  afx_msg void OnCopy();
  DECLARE_MESSAGE_MAP()

 private:
  CSgFiler* m_pScheme;
  int m_nStorey = -1;
  int m_nStrang = -1;
};

class CDlgSgCopyStrang : public CDialogExt {
 public:
  CDlgSgCopyStrang(CSgFiler* scheme, CWnd* parent);
  void SetSource(int strang) { m_nStrang = strang; }
  static CDialogTemplate Template();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnCopy();
  DECLARE_MESSAGE_MAP()

 private:
  CSgFiler* m_pScheme;
  int m_nStrang = -1;
};
