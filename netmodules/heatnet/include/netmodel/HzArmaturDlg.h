// What the dialogs of the catalogue valves share: the working copy of the catalogue reference, the
// model text, the size list with its "fest" box, and the buttons to choose a model, return to the
// preselection and show the catalogue's information on the model.
#pragma once

#include <vdiparts/Armatur.h>

#include <netframework/model/BauteilDialog.h>

class CComboBox;
class CDialogTemplate;

class CHzArmaturDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDC_WAEHLEN = 1207,
    IDC_ZURUECKSETZEN = 1255,
    IDC_INFO = 1084,
    IDC_MODELL = 1213,
    IDC_NENNWEITE = 1042,
    IDC_FEST = 1209,
  };

  // key: the dialog's text and help key; 0 takes the template id.
  CHzArmaturDlg(UINT idd, vxNetBauteil* component, CWnd* parent, UINT key = 0);

  ARMATUR m_armatur;  // the working copy
  BOOL m_fest = FALSE;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  // The catalogue code the valve is chosen from.
  virtual int valveType() const = 0;
  // "Zurücksetzen": the kind's own return to the preselection.
  virtual void resetArmatur() = 0;
  // The shared controls from the working copy (model text, sizes, the buttons' enabling); a kind
  // adds its own after them.
  virtual void fillFromArmatur();
  // The model of the working copy has valves.
  bool hasModelValves() const;
  void enableControl(UINT id, bool on);

  afx_msg void OnNennweite();
  afx_msg void OnWaehlen();
  afx_msg void OnZuruecksetzen();
  afx_msg void OnInfo();
  afx_msg void OnTakeAndShow();
  DECLARE_MESSAGE_MAP()
};

// The size list of a model into a combo box (item data the DN), the reference's DN selected.
void FillHzNennweiteCombo(CComboBox* combo, const ARMATUR& ref);
// Shows the catalogue's information on the reference's model at its DN; nothing without valves.
void ShowHzArmaturInfo(CWnd* parent, const ARMATUR& ref);
// A value row of a valve dialog at (x, y): the label `labelWidth` wide, the edit `editWidth` wide
// and the unit, when given, `unitWidth` wide behind it.
void AddHzValueRow(CDialogTemplate& t, const wchar_t* label, UINT id, const wchar_t* unit, int x, int y, int labelWidth,
                   int editWidth, int unitWidth, DWORD style);
// The catalogue's selection of a valve of the code for the reference (the configuration's "all
// valves" choice); true when it chose a valve with an id above 0 other than the reference's, which
// the reference then takes.
bool ChooseHzLocalArmatur(CWnd* parent, int typ, ARMATUR& ref);
