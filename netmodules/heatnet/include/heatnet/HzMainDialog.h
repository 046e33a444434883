// The start window of the heating and cooling module: the picture of the network kind, one button
// per work area running the procedure of its command word, and the marking of connections.
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>
#include <netframework/NetMainDialog.h>

class CMainDialog : public vxNetMainDialog {
 public:
  enum : UINT {
    IDD = 27130,
    IDC_HELP_BUTTON = 9,
    IDC_CALCULATION = 1003,
    IDC_PRINT = 1004,
    IDC_LABELLING = 1005,
    IDC_CONFIGURATION = 1006,
    IDC_COMPONENTS = 1007,
    IDC_VALVES = 1008,
    IDC_PIPE_TABLES = 1009,
    IDC_PUMPS = 1010,
    IDC_INSULATION = 1011,
    IDC_STATION = 1012,
    IDC_PICTURE = 1029,
    IDC_PRODUCT_DATA = 1349,
    IDC_STRANDS = 1350,
    IDC_SHOW_CONNECTIONS = 2180,
  };
  static constexpr UINT kHelpTopic = 460849152;

  explicit CMainDialog(CWnd* parent = nullptr);
  // The picture file of the current network kind.
  static const wchar_t* pictureFile();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// "HEIZUNG": the main dialog over the CAD host's main window.
void RunHzMainDialog();
