// The component tools dialog: definition, classification and material of
// drawn components, their data and connections, and the copy and reset of
// component data with its options.
#pragma once

#include <corebase/DialogExt.h>

class CBauteileDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20138,
    IDC_HELP_BUTTON = 9,
    IDC_ADAPT_MATERIAL = 1045,
    IDC_CONNECTIONS = 21026,
    IDC_DEFINE = 21036,
    IDC_RESET_SELECTION = 21037,
    IDC_RESET_ALL = 21038,
    IDC_COPY_SELECTION = 21039,
    IDC_COPY_ALL = 21040,
    IDC_DATA = 21041,
    IDC_COPY_DATA = 21042,
    IDC_COPY_LENGTHS = 21043,
    IDC_CLASSIFY = 21044,
  };
  static constexpr UINT kHelpTopic = 0x1F570000;

  explicit CBauteileDialog(CWnd* parent = nullptr);

  // All components, copy component data, copy lengths: the settings' copy options.
  int m_allComponents = 1;
  int m_copyData = 1;
  int m_copyLengths = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void copyOrReset(bool copy, UINT allButton);
  void optionsToSettings();
};
