// The drawing preview of the scheme page (template 13500 "Schema").
#pragma once

#include <afxwin.h>

#include "NetHeizung/NetModule.h"
#include "corebase/DialogExt.h"

class vxGsCtrl;

enum : UINT {
  IDD_CADVIEW = 13500,
  IDC_CADVIEW_VIEW = 13000,
  IDC_CADVIEW_SAVE = 13010,
  IDC_CADVIEW_FULLX = 13012,
  IDC_CADVIEW_FULLY = 13013,
  IDC_CADVIEW_PAPER = 13014
};

class NETMOD_API CDlgCadView : public CModelessDialog {
 public:
  explicit CDlgCadView(CWnd* parent);
  ~CDlgCadView() override;
  static CDialogTemplate Template();
  // The scheme drawing shown again; false without view control or drawing.
  bool RefreshView();
  // The shown drawing as a picture; false when nothing is shown.
  bool SavePicture(const CString& path, int width, int height);
  // The scheme drawing saved as DXF (a name ending in ".dwg" gets ".dxf"); false with the reason.
  bool SaveDrawing(const CString& path, CString& why);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSaveDrawing();
  afx_msg void OnPaperCheck();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  vxGsCtrl* m_ctrl = nullptr;
  CString m_paper;
  bool m_fullX = false, m_fullY = false;
};
