// The unit-settings dialog: unit schemes (presets and ".unitSettings" files) loaded and saved, and the
// unit, format and precision of every quantity edited in a grid with an example value.
#pragma once

#include <vector>

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

class vxUnitSetting;

class CVxUnitsKonfigDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 138, IDC_LOAD = 1058, IDC_SAVE = 1057, IDC_DETAILS = 1060, IDC_GRID = 1001 };
  enum : int { kRestore = -98, kSi = -97, kUs = -96, kUk = -95, kGus = -94 };

  // `folder`: the scheme folder (the module's data folder when empty).
  CVxUnitsKonfigDlg(CWnd* parent, const CString& folder = CString());

  // The user's own folder of schemes and of the cancel backup, created with mode 0700; empty when it
  // cannot be made safely.
  static CString UserSchemeFolder();
  const std::vector<CString>& knownFiles() const { return m_files; }
  void applyPreset(int command);
  bool loadFile(const CString& path);
  bool saveFile(const CString& path);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnLoad();
  afx_msg void OnSave();
  afx_msg void OnDetails();
  DECLARE_MESSAGE_MAP()

 private:
  void collectFiles(const CString& folder);
  void addKnown(const CString& path);
  CString fileFilter() const;
  int chooseFromMenu(const CString& text);

  CString m_folder;
  CString m_backup;  // the backup this dialog wrote; empty when none
  std::vector<vxUnitSetting*> m_settings;
  std::vector<CString> m_examples;
  std::vector<CString> m_files;
  bool m_details = false;
  CVxGridCtrl m_grid;
};
