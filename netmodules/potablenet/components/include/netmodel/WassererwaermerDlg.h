// The water heater's property dialogs: the storage heater, the fresh-water station and the dialog
// of the station's lowered-operation stages.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwWasserbereiter.h"

// Three dialogs around one water heater keep their editable values in public members, which the
// data exchange moves to and from the controls. The storage heater and station dialogs are built
// on a heater pointer and add their own OK handling. The stages dialog knows no heater: its caller
// fills it with load and takes the result back with store. Values must be in the members before
// the dialog opens, because the first exchange shows them. The two Show functions at the end are
// the entry points for the heater dialogs.
class CWassererwaermerDlg : public CBauteilDialog {
 public:
  // Control ids are unique only within one template, so qualify them with the class. 21190 is the
  // storage volume here but a pressure loss in the station dialog.
  enum : UINT {
    IDD = 20163,
    IDC_DRUCKVERLUST = 21189,
    IDC_DRUCKVERLUST_UNIT = 30042,
    IDC_SPEICHERVOLUMEN = 21190,
    IDC_SPEICHERVOLUMEN_UNIT = 30468,
    IDC_TEMPERATUR = 21013,
    IDC_TEMPERATUR_UNIT = 30467,
    IDC_TEMPERATUR_RESET = 30219,
    IDC_ZIRKNAME = 30148,
    IDC_ZIRKNAME_LABEL = 30149,
    IDC_ZIRKDRUCKVERLUST = 21014,
    IDC_ZIRKDRUCKVERLUST_LABEL = 30181,
    IDC_ZIRKDRUCKVERLUST_UNIT = 30180,
    IDC_BEZUGSSTROM = 30177,
    IDC_BEZUGSSTROM_LABEL = 30179,
    IDC_BEZUGSSTROM_UNIT = 30178,
    IDC_BEMESSUNG_GROUP = 30109,
    IDC_BEGRENZEN = 21131,
    IDC_LEISTUNG = 21135,
    IDC_LEISTUNG_LABEL = 30185,
    IDC_LEISTUNG_UNIT = 30184,
    IDC_MAXDURCHFLUSS = 21133,
    IDC_MAXDURCHFLUSS_LABEL = 30186,
    IDC_MAXDURCHFLUSS_UNIT = 30187,
    IDC_HINWEIS = 30188,
    IDC_SPEICHER_BUTTON = 30138,
  };

  CWassererwaermerDlg(TwWassererwaermer* heater, CWnd* parent = nullptr);

  double m_druckverlust = 0.0;  // Pa
  double m_speichervolumen = 0.0;
  CWarmwasserTemperatur m_temperatur;
  CString m_zirkName;
  double m_zirkDruckverlust = 0.0;
  double m_bezugsstrom = 0.0;  // l/s
  BOOL m_begrenzen = FALSE;
  double m_leistung = 0.0;
  // Held in m³/s while m_bezugsstrom is in l/s, so the two differ by a factor of 1000: 0.5 l/s
  // corresponds to 0.0005 m³/s.
  double m_maxDurchfluss = 0.0;  // m³/s

 protected:
  BOOL OnInitDialog() override;
  // MFC calls this in both directions through UpdateData: FALSE fills the controls from the
  // members, TRUE reads them back.
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void refreshControls() override;

  afx_msg void onLeistungChanged();
  afx_msg void onBemessungBegrenzen();
  afx_msg void onSpeichervolumen();
  afx_msg void onTemperaturReset();
  // The macro leaves the access level at protected, so the private label after it is needed. A
  // handler runs only if the message map also has an entry for it.
  DECLARE_MESSAGE_MAP()

 private:
  // Plain pointer without ownership; the heater must outlive the dialog.
  TwWassererwaermer* m_heater;
};

// The station has three water paths (PWH, PWC and circulation), each with its own mode, pressure
// loss, kv and opening value. A change to one path usually needs the same change in the other two.
class CFrischwasserstationDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30110,
    IDC_TEMPERATUR = 21013,
    IDC_TEMPERATUR_UNIT = 30467,
    IDC_TEMPERATUR_RESET = 30219,
    IDC_PWH_DRUCKVERLUST_MODE = 21043,
    IDC_PWH_KV_MODE = 21044,
    IDC_PWH_DRUCKVERLUST = 21189,
    IDC_PWH_DRUCKVERLUST_UNIT = 30042,
    IDC_PWH_KV = 21098,
    IDC_PWH_KV_UNIT = 30469,
    IDC_PWH_OEFFNUNG = 21020,
    IDC_PWH_OEFFNUNG_LABEL = 30230,
    IDC_PWH_OEFFNUNG_UNIT = 30044,
    IDC_PWC_DRUCKVERLUST_MODE = 21045,
    IDC_PWC_KV_MODE = 21046,
    IDC_PWC_DRUCKVERLUST = 21190,
    IDC_PWC_DRUCKVERLUST_UNIT = 30048,
    IDC_PWC_KV = 21018,
    IDC_PWC_KV_UNIT = 30470,
    IDC_PWC_OEFFNUNG = 21019,
    IDC_PWC_OEFFNUNG_LABEL = 30229,
    IDC_PWC_OEFFNUNG_UNIT = 30043,
    IDC_ZIRKNAME = 30148,
    IDC_ZIRK_DRUCKVERLUST_MODE = 21047,
    IDC_ZIRK_KV_MODE = 21048,
    IDC_ZIRKDRUCKVERLUST = 21014,
    IDC_ZIRKDRUCKVERLUST_UNIT = 30216,
    IDC_BEZUGSSTROM_LABEL = 30218,
    IDC_BEZUGSSTROM = 30177,
    IDC_BEZUGSSTROM_UNIT = 30178,
    IDC_ZIRK_KV = 21016,
    IDC_ZIRK_KV_UNIT = 30217,
    IDC_ZIRK_OEFFNUNG = 21017,
    IDC_ZIRK_OEFFNUNG_LABEL = 30232,
    IDC_ZIRK_OEFFNUNG_UNIT = 30231,
    IDC_PUMPE_ENTHALTEN = 30215,
    IDC_BERECHNEN = 30212,
    IDC_FOERDERHOEHE = 21112,
    IDC_FOERDERHOEHE_LABEL = 30214,
    IDC_FOERDERHOEHE_UNIT = 30213,
    IDC_PUMPE = 30224,
    IDC_UFC = 30225,
  };

  CFrischwasserstationDlg(TwWassererwaermer* heater, CWnd* parent = nullptr);

  CWarmwasserTemperatur m_temperatur;
  int m_pwhModus = 0, m_pwcModus = 0, m_zirkModus = 0;
  // Loss and kv have separate members, so switching the mode need not overwrite the value of the
  // other mode.
  double m_pwhDruckverlust = 0.0, m_pwhKv = 0.0, m_pwhOeffnung = 0.0;
  double m_pwcDruckverlust = 0.0, m_pwcKv = 0.0, m_pwcOeffnung = 0.0;
  CString m_zirkName;
  double m_zirkDruckverlust = 0.0, m_bezugsstrom = 0.0, m_zirkKv = 0.0, m_zirkOeffnung = 0.0;
  BOOL m_pumpeEnthalten = TRUE;
  BOOL m_berechnen = TRUE;
  double m_foerderhoehe = 0.0;  // m

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void refreshControls() override;

  afx_msg void onRefresh();
  afx_msg void onTemperaturReset();
  afx_msg void onPumpe();
  afx_msg void onUFC();
  DECLARE_MESSAGE_MAP()

 private:
  TwWassererwaermer* m_heater;
};

// "Zirkulationsbetrieb mit abgesenkten Temperaturen": the two stages and the print flag.
class CMechanischeFilterungsDlg : public CDialogExt {
 public:
  // 30225 is the reset button of stage 2 here, but IDC_UFC in the station dialog.
  enum : UINT {
    IDD = 26261,
    IDC_STUFE1 = 30617,
    IDC_STUFE1_TEMPERATUR = 21015,
    IDC_STUFE1_TEMPERATUR_UNIT = 30220,
    IDC_STUFE1_SPREIZUNG = 21021,
    IDC_STUFE1_SPREIZUNG_LABEL = 30221,
    IDC_STUFE1_SPREIZUNG_UNIT = 30222,
    IDC_STUFE1_RESET = 30223,
    IDC_STUFE2 = 21053,
    IDC_STUFE2_TEMPERATUR = 30179,
    IDC_STUFE2_TEMPERATUR_UNIT = 30180,
    IDC_STUFE2_SPREIZUNG = 30182,
    IDC_STUFE2_SPREIZUNG_LABEL = 30181,
    IDC_STUFE2_SPREIZUNG_UNIT = 30183,
    IDC_STUFE2_RESET = 30225,
    IDC_DRUCK = 30620,
  };

  explicit CMechanischeFilterungsDlg(CWnd* parent = nullptr);

  // Filled from and written back into the heater's data (the enabled flag stays as it is).
  void load(const TwWassererwaermer::UFCData& data);
  // Pass the heater's existing record rather than a fresh one, since the enabled flag keeps
  // whatever value the target already has.
  void store(TwWassererwaermer::UFCData& data) const;

  BOOL m_stufe1 = FALSE, m_stufe2 = FALSE, m_druck = TRUE;
  // The spread is a temperature difference, so a unit conversion scales it without an offset: 50
  // °C is 122 °F, but 5 K is 9 °F.
  double m_temperatur1 = 50.0, m_spreizung1 = 5.0;  // °C, K
  double m_temperatur2 = 45.0, m_spreizung2 = 3.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void onRefresh();
  afx_msg void onResetStufe1();
  afx_msg void onResetStufe2();
  DECLARE_MESSAGE_MAP()
};

INT_PTR ShowWassererwaermerDialog(TwWassererwaermer& heater, CWnd* parent);
INT_PTR ShowFrischwasserstationDialog(TwWassererwaermer& heater, CWnd* parent);
