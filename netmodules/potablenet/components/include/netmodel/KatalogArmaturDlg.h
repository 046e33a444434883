// The valve controls the dialogs of the catalogue-valve family share: choosing a catalogue valve,
// taking the global preselection back ("Zurücksetzen"), the nominal-size list with "fest" and the
// valve's type, manufacturer and data lines.
#pragma once

#include <vdiparts/Armatur.h>

#include "netmodel/BauteilDialog.h"

class CDialogTemplate;
class TwKatalogArmatur;

class CKatalogArmaturDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDC_ARMATUR_WAEHLEN = 21207,
    IDC_ZURUECKSETZEN = 21255,  // the catalogue reset (in place of the zeta reset)
    IDC_NENNWEITE = 30066,
    IDC_FEST = 21209,
    IDC_TYP = 30069,
    IDC_HERSTELLER = 21240,
    IDC_DATEN = 30067,
  };

  CKatalogArmaturDlg(UINT idd, TwKatalogArmatur* component, UINT dialogKey, CWnd* parent = nullptr);

  // The group "Einstellungen" with the valve lines and buttons, and the "Nennweite" row, from y on;
  // returns the height used.
  static int AddArmaturControls(CDialogTemplate& t, int y, int width);

  ARMATUR m_armatur;  // the dialog's own copy of the reference
  int m_shownDn = 0;  // 0 = automatic
  int m_fest = 0;     // the nominal size is fixed by the user

 protected:
  TwKatalogArmatur* armaturComponent() const;
  void DoDataExchange(CDataExchange* pDX) override;
  // "Zurücksetzen": local flag cleared, the global preselection searched, "fest" cleared, the DN
  // automatic, the neutral mode reset (resetNeutralMode), the controls refreshed.
  void resetZetaValues() override;
  // The class's neutral mode after "Zurücksetzen".
  virtual void resetNeutralMode() {}
  // The controls of the class's own values, disabled while a catalogue valve is shown.
  virtual std::vector<UINT> neutralControls() const { return {}; }
  // The valve lines, the nominal sizes of the model and the enabled buttons; true when the
  // reference's model has valves.
  bool refreshArmaturLines();
  // Selects the list item whose DN is the shown DN (else the given fallback index; -1 none).
  void selectShownDn(int fallback);
  // Without a named catalogue valve and with size variants: the nominal-size list offers
  // "Auslegung" (DN 0) and the variants, and shows the shown DN, which becomes 0 when it is no
  // variant.
  void offerSizeVariants();

  afx_msg void OnArmaturWaehlen();
  afx_msg void OnNennweiteSelEndOk();
  DECLARE_MESSAGE_MAP()
};
