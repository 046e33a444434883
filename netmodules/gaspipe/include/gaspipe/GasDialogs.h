// The gas module's colour, label and strand dialogs and the runners that open them: the colour
// dialog with its collection of gas values, the label dialog over the framework's, the gas
// labelling manager, and the strand settings dialog.
#pragma once

#include <netframework/model/ColorDialogs.h>
#include <netframework/model/LabelExDialog.h>
#include <netframework/model/NetLabel.h>

class CWnd;

// "Daten farbig anzeigen" with the gas values of each colour-data entry.
class vxGasColorDataDlg : public vxColorDataDlg {
 public:
  explicit vxGasColorDataDlg(CWnd* parent = nullptr);
  bool collectColorData(const CString& key) override;
  void fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* component) override;
};

// The colour dialog over the parent (the CAD main window without one) again and again while it
// ends with OK, each OK colouring the drawing; true when it ended with OK at least once.
bool RunGasColorDialogLoop(CWnd* parent);

// The gas labelling manager: the gas label dialog, the legend keys by rule set and load unit,
// labelling by the options; in the drawing-database host it labels without a dialog.
class GasNetLabel : public vxNetLabel {
 public:
  int runLabelDialog(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;
  CString getDefaultLegendKeyLeft() override;
  CString getDefaultLegendKeyRight() override;
  bool labelByOptions(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;
  // The parent of the next label dialog (the CAD main window when none).
  void setDialogParent(CWnd* parent) { m_parent = parent; }

 private:
  CWnd* m_parent = nullptr;
};

// "Beschriftung": the framework's label dialog with the gas handlers of its network buttons.
class GasLabelDialog : public vxLabelExDialog {
 public:
  explicit GasLabelDialog(CWnd* parent = nullptr);
  vxNetBauteil* createSampleBauteil(int type, int subtype) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void updateLabels();
};

// "Strang-Einstellungen": strand designation and passive protection of picked components, and
// the colour display of the assignment.
class GasStrangDatenDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30006,
    IDC_MODE_INSULATION = 21043,
    IDC_MODE_DESIGNATION = 21044,
    IDC_MODE_PASSIVE = 21045,
    IDC_MODE_MATERIAL = 21046,
    IDC_ASSIGN_PASSIVE = 21052,
    IDC_ASSIGN_INSULATION = 21053,
    IDC_ASSIGN_DESIGNATION = 21054,
    IDC_ASSIGN = 21156,
    IDC_SHOW = 21157,
    IDC_DESIGNATION = 30346,
    IDC_INSULATION_SYSTEM = 30347,
    IDC_INSULATION_THICKNESS = 30348,
    IDC_PASSIVE = 30349,
  };
  static constexpr int kMaxDesignation = 100;

  explicit GasStrangDatenDlg(CWnd* parent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnChanged();
  afx_msg void OnPassiveChosen();
  afx_msg void OnAssign();
  afx_msg void OnShow();
  DECLARE_MESSAGE_MAP()

 private:
  void enableControls();
  int m_mode = 0;
  int m_passive = 1;
  BOOL m_assignPassive = FALSE;
  BOOL m_assignDesignation = FALSE;
  CString m_designation;
  bool m_showing = false;
};

// ---- runners: a parent window or none (the CAD main window)
// The label dialog with the options of "GAS"; its result.
int RunGasLabellingCommand(CWnd* parent);
// The colour dialog while it ends with OK, the colours given back afterwards.
void RunGasColorCommand(CWnd* parent);
// The strand settings dialog.
void RunGasStrandDataCommand(CWnd* parent);
