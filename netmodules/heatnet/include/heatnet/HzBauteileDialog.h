// The components dialog: pipe material, component data, connections and linking of drawn
// components, and the parameter copy and reset with their options.
#pragma once

#include <corebase/DialogExt.h>
#include <netframework/NeverMinimisedDialog.h>

#include "heatnet/HzKonfiguration.h"

class CBauteileDialog : public vxNeverMinimisedDialog {
 public:
  enum : UINT {
    IDD = 27138,
    IDC_HELP_BUTTON = 9,
    IDC_RESET_SELECTION = 1037,
    IDC_RESET_ALL = 1038,
    IDC_COPY_SELECTION = 1039,
    IDC_COPY_ALL = 1040,
    IDC_DATA = 1041,
    IDC_COPY_DATA = 1042,
    IDC_PIPE_MATERIAL = 1045,
    IDC_CONNECTIONS = 1063,
    IDC_LINK = 1064,
    IDC_COPY_LENGTHS = 21043,
  };
  static constexpr UINT kHelpTopic = 459735040;

  explicit CBauteileDialog(CWnd* parent = nullptr);

  // All components, copy component data, copy lengths.
  HzParameterCopy m_record;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void copyOrReset(bool copy, UINT pressed);
};

// HEIZBAUTEILE: the dialog over the parent (or the CAD main window); on OK the configuration is
// saved. The dialog's result.
INT_PTR RunHzComponents(CWnd* parent);
