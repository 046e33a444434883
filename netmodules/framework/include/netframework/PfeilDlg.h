// "Anzeige-Einstellungen": size, delay and zoom switch of the marker arrow.
#pragma once

#include <corebase/DialogExt.h>

#include "netframework/DialogResources.h"

// The module's numbers (GetFrameworkDialogResources); the enum holds the framework's own.
class CPfeilDlg : public CDialogExt {
  DECLARE_DYNAMIC(CPfeilDlg)
 public:
  enum {
    IDD = 27210,
    IDC_DELAY = 1093,
    IDC_SIZE = 21162,
    IDC_SIZE_SPIN = 1388,
    IDC_DELAY_SPIN = 1389,
    IDC_ZOOM = 1498,
    IDC_DELAY_LABEL = 1090,
    IDC_DELAY_UNIT = 1091,
  };

  explicit CPfeilDlg(CWnd* parent = nullptr);

  int m_delay = 0;
  int m_size = 0;
  int m_zoom = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  FrameworkDialogResources::Arrow m_ids;
};

// The dialog over the parent on a copy of the module's arrow settings; on OK they are taken and
// written into the drawing. True after OK.
bool RunPfeilSettingsDialog(CWnd* parent);
