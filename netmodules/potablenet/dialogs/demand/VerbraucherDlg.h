// The consumer's demand settings: the values a tapping point overrides (minimum flow pressure, design
// and continuous flows, peak-flow consideration, connection DN), their fall-backs to the technical data
// and the tapping valve, and the tab host "Technische Daten" with the page that edits them.
#pragma once

#include <corebase/DialogExt.h>

#include "dialogs/demand/VerbraucherSpEinstDlg.h"

class TwVerbraucher;

// The settings as the page edits them (flows m³/s, pressure Pa, -1 unset), with the consumer's table
// values they fall back to.
struct CVerbraucherEinstellung {
  enum { kKalt = 0, kWarm = 1 };
  CString name;
  float druck = -1.0f;           // page's minimum flow pressure: the entered value, else the effective one
  bool druckEingegeben = false;  // the consumer had an entered minimum flow pressure
  float durchfluss[2] = {-1.0f, -1.0f};
  float dauerdurchfluss[2] = {-1.0f, -1.0f};
  int16_t nennweite = -1;
  int spitze = 2;  // 0 not considered, 1 considered, 2 automatic
  int32_t automatik = -1;
  int32_t anschluesse[2] = {0, 0};
  int32_t fixtureType = 0;
  int32_t spuelart = 0;
  // table and valve values (each 0 when not given)
  double tabDurchfluss[2] = {0, 0};
  double tabDauer[2] = {0, 0};
  double armatur[2] = {0, 0};
  double tabDruck = 0;
  int tabDn = 0;
  int armaturDn = 0;  // 0 without a referenced valve

  void load(const TwVerbraucher& consumer);
  // Copies the entered values into the consumer; the name only when it differs from its display name.
  void store(TwVerbraucher& consumer) const;

  bool isDauerModus(int medium) const;
  // The flow the page shows for the medium's current mode (m³/s).
  double shownFlow(int medium) const;
  int effectiveDn() const;
  // "100%": to continuous-flow mode, or back to the table values.
  void toggleHundertProzent(int medium);
  void reset();
  bool anyEntered() const;
  // Takes the field's values: a flow (l/s), the pressure (Pa) and the DN; an unchanged inherited value
  // stays unset.
  void acceptFlow(int medium, double fieldLs);
  void acceptDruck(double fieldPa);
  void acceptDn(int dn);
  // Cold (hot) controls are enabled unless the medium is not connected while the other one is; hot also
  // not in the special flushing case.
  bool mediumEnabled(int medium) const;
  bool specialFlushing() const;
};

class CVerbraucherEinstDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30120,
    IDC_NAME = 30202,
    IDC_RENAME = 30590,
    IDC_NOT_CONSIDERED = 30161,
    IDC_CONSIDERED = 30162,
    IDC_AUTOMATIC = 30163,
    IDC_PRESSURE = 21092,
    IDC_PRESSURE_UNIT = 30042,
    IDC_COLD = 30194,
    IDC_COLD_UNIT = 30196,
    IDC_COLD_LABEL = 30198,
    IDC_COLD_100 = 30200,
    IDC_HOT = 30195,
    IDC_HOT_UNIT = 30197,
    IDC_HOT_LABEL = 30199,
    IDC_HOT_100 = 30201,
    IDC_DN = 30546,
    IDC_RESET = 21255,
  };
  CVerbraucherEinstDlg(TwVerbraucher& consumer, CVerbraucherEinstellung& values);
  BOOL CreatePage(CWnd* host);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnRename();
  afx_msg void OnColdHundred();
  afx_msg void OnHotHundred();
  afx_msg void OnReset();
  afx_msg void OnRadio();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowState();
  void FillFlows();
  void Hundred(int medium);

  TwVerbraucher& m_consumer;
  CVerbraucherEinstellung& m_values;
};

class CVerbraucherMainDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30129, IDC_TAB = 30108 };
  explicit CVerbraucherMainDlg(CWnd* parent, TwVerbraucher& consumer);
  CVerbraucherEinstellung& values() { return m_values; }
  CVerbraucherEinstDlg& page() { return m_page; }
  CVerbraucherSpuelEinstellung& flushValues() { return m_spValues; }
  CVerbraucherSpEinstDlg& flushPage() { return m_spPage; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTabChange(NMHDR* hdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  TwVerbraucher& m_consumer;
  CVerbraucherEinstellung m_values;
  CVerbraucherEinstDlg m_page;
  CVerbraucherSpuelEinstellung m_spValues;
  CVerbraucherSpEinstDlg m_spPage;
};

// The consumer's properties: the demand settings host, on OK written back; under a US code the frame's
// message. Returns the dialog result.
INT_PTR ShowVerbraucherDialog(CWnd* parent, TwVerbraucher& consumer);
