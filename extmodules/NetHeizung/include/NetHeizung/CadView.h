// The drawing preview of the scheme page (template 13500 "Schema").
#pragma once

#include <afxwin.h>

#include "NetHeizung/NetModule.h"
#include "corebase/DialogExt.h"

class vxGsCtrl;
class CSchemeView;

enum : UINT {
  IDD_CADVIEW = 13500,
  IDC_CADVIEW_VIEW = 13000,
  IDC_CADVIEW_PRINT = 13009,
  IDC_CADVIEW_SAVE = 13010,
  IDC_CADVIEW_FULLX = 13012,
  IDC_CADVIEW_FULLY = 13013,
  IDC_CADVIEW_PAPER = 13014,
  IDC_CADVIEW_PRINTSETUP = 13017
};

class NETMOD_API CDlgCadView : public CModelessDialog {
 public:
  // The owner is the scheme page (its full-paper switches, its printing) or any window.
  explicit CDlgCadView(CWnd* parent);
  ~CDlgCadView() override;
  static CDialogTemplate Template();
  // The scheme drawing shown again; false without view control or drawing.
  bool RefreshView();
  // The shown drawing as a picture; false when nothing is shown.
  bool SavePicture(const CString& path, int width, int height);
  // The scheme drawing saved as DXF (a name ending in ".dwg" gets ".dxf"); false with the reason.
  bool SaveDrawing(const CString& path, CString& why);
  vxGsCtrl* ViewControl() const { return m_ctrl; }
  // One page of the view printed as a poster of the drawing's extents (pages minPage..maxPage across);
  // false when nothing was printed.
  bool PrintPoster(CDC* dc, UINT minPage, UINT maxPage, UINT page);
  const CString& GetPaperText() const { return m_paper; }
  // The printer and paper line from the desktop's printer.
  void UpdatePaperText();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSaveDrawing();
  afx_msg void OnPrint();
  afx_msg void OnPrinterSetup();
  afx_msg void OnPaperCheck();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Redraw();
  vxGsCtrl* m_ctrl = nullptr;
  CSchemeView* m_page = nullptr;
  CString m_paper;
  bool m_fullX = false, m_fullY = false;
};
