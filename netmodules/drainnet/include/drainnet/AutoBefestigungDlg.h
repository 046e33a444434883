// The automatic fixing dialog of siphonic installations ("12056AUTOBEFEST"): the installation or
// the whole drawing, the pipe systems of the manufacturer's fixing configuration with their rules
// in a grid (switched on and off there), the minimum run length, and the buttons that fix and
// delete.
#pragma once

#include <afx/ui/dialog.h>
#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

struct AutoBefestigungsRegel;
struct AutoBefestigungsSystem;
class vxNetAnlage;

class CAutoBefestigungDlg : public CDialogExt {
  DECLARE_DYNAMIC(CAutoBefestigungDlg)
 public:
  enum { IDD = 30059 };
  enum {
    IDC_FIX = 1491,
    IDC_DELETE = 1146,
    IDC_GROUP = 1493,
    IDC_MINLENGTH = 1492,
    IDC_MINLENGTH_LABEL = 1415,
    IDC_MINLENGTH_UNIT = 1416,
    IDC_INSTALLATIONS = 1002,
    IDC_SYSTEMS = 1494,
    IDC_SYSTEMS_LABEL = 1495,
    IDC_GRID = 1206
  };
  explicit CAutoBefestigungDlg(CWnd* parent = nullptr);

  // The window rectangle when the dialog was last closed with "Beenden" (left and top -1 before).
  static CRect& RememberedRect();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  afx_msg void OnFix();
  afx_msg void OnDelete();
  afx_msg void OnInstallationChanged();
  afx_msg void OnSystemChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void fillInstallations();
  void fillSystems();
  void setupGrid();
  void updateEnabled();
  AutoBefestigungsSystem* chosenSystem() const;
  // The frame around fixing and deleting: the dialog's data taken, the drawing's interaction.
  template <typename Work>
  void inDrawing(Work work);

  vxNetAnlage* m_installation = nullptr;  // null: the whole drawing
  double m_minLength = 0.5;
  CVxGridCtrl m_grid;
};

// "@Längengrenze@..." of a rule's length range (millimetres, shown in metres): "-" without bounds.
CString LengthRangeText(const AutoBefestigungsRegel& rule);
// "12056AUTOBEFEST": the dialog, modal.
int OpenAutoBefestigungDlg();
