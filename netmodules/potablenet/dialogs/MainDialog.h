// The module's main dialog (a launcher with one button per tool); its picture
// comes through the framework's LoadLogoImage.
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>
#include <netframework/ModuleImages.h>
#include <netframework/NetMainDialog.h>

class CMainDialog : public vxNetMainDialog {
 public:
  enum : UINT {
    IDD = 20130,
    IDC_HELP_BUTTON = 9,
    IDC_SHOW_CONNECTIONS = 2180,
    IDC_CALCULATION = 21003,
    IDC_PRINT = 21004,
    IDC_LABELLING = 21005,
    IDC_CONFIGURATION = 21006,
    IDC_COMPONENTS = 21007,
    IDC_ROOM_BOOK = 21008,
    IDC_PIPE_TABLES = 21009,
    IDC_INSULATION = 21010,
    IDC_VALVES = 21011,
    IDC_PUMPS = 21012,
    IDC_USAGE_UNITS = 21013,
    IDC_INSTALLATION_TYPE = 21014,
    IDC_PICTURE = 21029,
    IDC_PRODUCT_DATA = 30002,
  };
  static constexpr UINT kHelpTopic = 0x1F6F0000;

  explicit CMainDialog(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
