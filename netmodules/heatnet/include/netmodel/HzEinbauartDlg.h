// The dialog of the command that fetches a connection set from one radiator of the drawing
// ("Holen <") and assigns it to the radiators of a window selection ("Zuweisen <") in one project
// transaction, over an embedded connection-set panel.
#pragma once

#include <memory>

#include <corebase/DialogExt.h>

class HzAnschlussSetDlg;

class CHkEinbauart : public CDialogExt {
 public:
  enum : UINT { IDD = 226, IDC_ZUWEISEN = 1428, IDC_HOLEN = 1429, IDC_RAHMEN = 1430, kHelpKey = 7094 };

  explicit CHkEinbauart(CWnd* parent = nullptr);
  ~CHkEinbauart() override;

  // The embedded panel's key.
  CString currentKey() const;
  // Picks until a radiator is picked (its key taken) or the pick is cancelled.
  void fetch();
  // The panel's key to the selected radiators; the number of radiators changed.
  int assign();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<HzAnschlussSetDlg> m_panel;
  CString m_key;  // the key given at the start or fetched
};

// Runs the dialog over the CAD main window; its result.
INT_PTR RunHzEinbauartDialog(CWnd* parent);
