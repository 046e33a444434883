// The heating pipe's property dialog: the read-only name, length and height difference with
// their reset to the drawn values (bold while fixed), roughness and height axis.
#pragma once

#include <afx/ui/gdi.h>
#include <corebase/DesktopButton.h>
#include <netframework/model/BauteilDialog.h>

class HzRohr;

class CRohrDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 27152,
    IDC_LAENGE_RESET = 1580,
    IDC_HOEHE_RESET = 1486,
    IDC_LAENGE = 1176,
    IDC_HOEHE = 1177,
    IDC_RAUHEIT = 1182,
    IDC_ACHSE = 1181,
  };
  CRohrDlg(HzRohr* pipe, CWnd* parent);

  double m_length = 0.0;
  int m_lengthMode = 0;
  double m_height = 0.0;
  int m_heightMode = 0;
  CString m_axis = L"Z";
  // The picture of both reset buttons, in the module's picture folder.
  static constexpr const wchar_t* kResetPicture = L"Reset.png";

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void refresh();
  HzRohr* m_pipe;
  CFont m_normal;
  CFont m_bold;
  CDesktopButton m_lengthReset;
  CDesktopButton m_heightReset;
};
