// The gas component data dialog "Technische Daten": the designation with its reset, the
// connections page, the calculation pages of every component kind, and the properties operation
// that runs them for a component.
#pragma once

#include <afx/collections.h>

#include "gaspipe/GasKonfigDialogs.h"

class vxNetBauteil;

// "Technische Daten" over the base: the designation (read-only for pipes, tees, cross tees,
// outlets, transitions and changes of direction) and its reset.
class GasBauteilExDialog : public vxBauteilExDialog {
 public:
  explicit GasBauteilExDialog(CWnd* parent = nullptr) : vxBauteilExDialog(parent) {}
  // The component's own text emptied; the designation shows the kind's default name.
  virtual void ResetDesignation();
  // Whether the designation of the component can be edited.
  static bool designationEditable(const vxNetBauteil* component);
  bool m_designationReset = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNameKillFocus();
  DECLARE_MESSAGE_MAP()
};

// "Anschlüsse": one line per connection; the connection type where the kind has types.
class GasAnschluesseDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 30019, IDC_LIST = 1320, IDC_KIND = 30358, IDC_KIND_LABEL = 30384 };
  explicit GasAnschluesseDialog(CWnd* parent = nullptr);
  void FillConnectionList();
  CStringArray m_kindTexts;
  CArray<int, int> m_kindNumbers;
  int m_kind = -1;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnKindChosen();
  DECLARE_MESSAGE_MAP()
};

// "Material": the component's material choices of a catalogue ("Voreinstellung": the network's
// manufacturer catalogue), "Keine Daten verfügbar" without any.
class GasMaterialDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 30014, IDC_LIST = 1320, IDC_CATALOGUE = 30382, IDC_RESET = 21255 };
  explicit GasMaterialDialog(CWnd* parent = nullptr);
  void FillCatalogueCombo();
  void FillMaterialList();
  int m_catalogueChoice = 0;
  CString m_materialKey;
  CString m_catalogueKey;  // empty: the network's manufacturer catalogue

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnMaterialChosen();
  afx_msg void OnCatalogueChosen();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()

 private:
  CStringArray m_entryKeys;      // per list entry
  CStringArray m_catalogueKeys;  // per combo entry
};

class vxGasTabellenArmatur;

// The shut-off cock (and, with their differences, the gate valve and the thermal shut-off
// device): zeta, the table row ("auslegen" or one of the valve table), the "Aktuell" line, line
// load and operating pressure.
class GasVentilBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT {
    IDD = 30033,
    IDD_GATE = 30044,
    IDD_TAE = 30032,
    IDC_ZETA = 21185,
    IDC_ROW = 30348,
    IDC_CURRENT = 30350,
    IDC_METER_VALVE = 30383,
    IDC_APPLIANCE_VALVE = 30384,
    IDC_PRESSURE = 30127,
    IDC_LOAD = 30351,
  };
  // The page of the valve's kind (template, help topic, check boxes and zeta rule by kind).
  explicit GasVentilBerechnungDialog(const vxGasTabellenArmatur& valve, CWnd* parent = nullptr);
  double m_zeta = 0;
  int m_chosenRow = 0;  // 0 "auslegen"
  int m_designRow = 0;
  int m_meterValve = 0;
  int m_applianceValve = 0;
  double m_pressure = 0;  // Pa
  double m_loadFlow = 0;  // m³/h
  // "Aktuell: DN 20 (…)" of a row, or "Aktuell: n.e." without flow or loss.
  CString currentLine(int row) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRowChosen();
  DECLARE_MESSAGE_MAP()

 private:
  const vxGasTabellenArmatur& m_valve;
  bool m_boxes = true;
  bool m_zetaAlwaysChecked = false;
  UINT m_helpTopic = 0x233a0000;
};

// The change of direction (30027) and the transition (30022, with its additional loss): one zeta.
class GasFormteilBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD_ELBOW = 30027, IDD_TRANSITION = 30022, IDC_ZETA = 21185, IDC_LOSS = 21189 };
  explicit GasFormteilBerechnungDialog(bool transition, CWnd* parent = nullptr);
  double m_zeta = 0;
  double m_loss = 0;  // Pa, the transition's

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  bool m_transition;
};

// The meter: size ("auslegen" or a G size), the given loss with its designation.
class GasZaehlerBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT {
    IDD = 30025,
    IDC_SIZE = 30348,
    IDC_CURRENT = 30350,
    IDC_ZETA = 21185,
    IDC_GIVEN = 30349,
    IDC_DESIGNATION = 30389,
    IDC_LOSS = 30385,
    IDC_DESIGNATION_LABEL = 30346,
    IDC_LOSS_LABEL = 30386,
    IDC_HINT_BALANCING = 30387,
    IDC_HINT_PEAK = 30388,
  };
  explicit GasZaehlerBerechnungDialog(CWnd* parent = nullptr);
  double m_zeta = 0;
  int m_fixedSize = 0;   // 0 "auslegen"
  int m_designSize = 0;  // the calculation's choice
  int m_given = 0;
  double m_loss = 0;  // Pa
  CString m_designation = L"G XX";

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  afx_msg void OnSizeChosen();
  DECLARE_MESSAGE_MAP()
};

// The flow monitor after VP 305-1: its type and the closing factor of type and position.
class GasGsBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 30030, IDC_TYPE = 30326, IDC_CURRENT = 30363, IDC_FACTOR = 21191, IDC_PLACE = 30330 };
  explicit GasGsBerechnungDialog(CWnd* parent = nullptr);
  int m_userType = 0;    // 0 "auslegen", 1 K, 2 M, 3 M/K
  int m_designType = 2;  // the calculation's choice
  int m_position = 0;    // 0 vertical, 1 horizontal, 2 vertical downwards
  int m_downstream = 1;  // after the regulator
  int m_meterValve = 0;
  // The closing factor the page shows.
  double closingFactor() const;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTypeChosen();
  DECLARE_MESSAGE_MAP()

 private:
  void showLines();
};

// A page with the nominal-size combo "= Teilstrecke", DN 6 … DN 300 (30361).
class GasDnPage : public vxBauteilSubDialog {
 public:
  enum : UINT { IDC_DN = 30361 };
  using vxBauteilSubDialog::vxBauteilSubDialog;
  int m_dn = -1;  // -1 the section's size

 protected:
  // Fills the combo and selects "DN %d" of the stored size, else the first entry.
  void InitDnCombo();
  afx_msg void OnDnChosen();
  DECLARE_MESSAGE_MAP()
};

// The consumer: load in the display unit, zeta, reserve, size, the given simultaneity and the
// gas socket's kind and hose.
class GasVerbraucherBerechnungDialog : public GasDnPage {
 public:
  enum : UINT {
    IDD = 30026,
    IDC_SHORT_NAME = 30325,
    IDC_LOAD = 30324,
    IDC_LOAD_UNIT = 30399,
    IDC_ZETA = 21185,
    IDC_RESERVE = 21189,
    IDC_GIVE = 21053,
    IDC_SIMULTANEITY = 21190,
    IDC_WITH_TAE = 21052,
    IDC_SURFACE = 21054,
    IDC_HOSE = 21191,
    IDC_HOSE_LABEL = 21192,
  };
  explicit GasVerbraucherBerechnungDialog(CWnd* parent = nullptr);
  CString m_shortName;
  double m_load = 0;  // kW
  double m_zeta = 0;
  double m_reserve = 0;  // Pa
  int m_give = 0;
  double m_simultaneity = 100.0;  // %
  int m_gasSocket = 0;            // given by the component
  int m_fixedSize = 0;            // given by the component: the connection size is fixed
  int m_withTae = 0;
  int m_surface = 1;
  double m_hose = 1.0;  // m

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  DECLARE_MESSAGE_MAP()
};

// The tee: six zetas by flow case; read-only under ÖVGW G11.
class GasAbzweigBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 27244, IDC_ZETA_FIRST = 30131, IDC_LABEL_FIRST = 30374, IDC_HINT = 30397 };
  explicit GasAbzweigBerechnungDialog(CWnd* parent = nullptr);
  double m_zeta[6] = {};
  int m_situation = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The properties operation of the gas components that have their pages here: the dialog runs
// over the parent (the CAD main window when none); after OK the changed values are taken, the
// calculated mark cleared and the records of the pages shown saved. The dialog's answer (1 for
// OK); 2, and no dialog, for a kind without pages here.
INT_PTR ShowGasBauteilDialog(vxNetBauteil* component, CWnd* parent);

class vxGasTeilstrecke;

// The section's calculation page: its length, and "zurücksetzen" to the drawn length.
class GasTeilstreckeBerechnungDlg : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 30016, IDC_LENGTH = 21176, IDC_RESET = 21255 };
  explicit GasTeilstreckeBerechnungDlg(CWnd* parent = nullptr);
  double m_length = 0;       // m
  double m_drawnLength = 0;  // m

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()
};

// The section's material page: additional 45° and 90° bends, 0 … 1000 each.
class GasTeilstreckeMaterialDlg : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 30015, IDC_BENDS90 = 30366, IDC_BENDS45 = 30367 };
  static constexpr int kMaxBends = 1000;
  explicit GasTeilstreckeMaterialDlg(CWnd* parent = nullptr);
  int m_bends90 = 0;
  int m_bends45 = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// "Teilstrecke": both pages open; on OK the length (the drawn one when equal to two decimals)
// and the bends go into the section and its components' records. The dialog's answer.
INT_PTR ShowGasTeilstreckeDialog(vxGasTeilstrecke* section, CWnd* parent);

// ---- the pages of the cross tee, appliance, regulator, network starts and pipe

// The cross tee: four zetas by flow case (0 separating, 1 joining); read-only under ÖVGW G11.
class GasDoppelabzweigBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 27261, IDC_HINT = 30397 };
  static constexpr UINT kZetaIds[4] = {30131, 30132, 30134, 30135};
  static constexpr UINT kLabelIds[4] = {30374, 30375, 30377, 30378};
  explicit GasDoppelabzweigBerechnungDialog(CWnd* parent = nullptr);
  double m_zeta[4] = {};
  int m_situation = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The appliance: zeta (always checked), size, the air and the gas reference point.
class GasApparatBerechnungDialog : public GasDnPage {
 public:
  enum : UINT {
    IDD = 30039,
    IDC_ZETA = 21185,
    IDC_AIR_FLOW = 21191,
    IDC_AIR_LOSS = 21190,
    IDC_GAS_FLOW = 21193,
    IDC_GAS_LOSS = 21192,
  };
  explicit GasApparatBerechnungDialog(CWnd* parent = nullptr);
  double m_zeta = 0;
  double m_airFlow = 0, m_airLoss = 0;  // m³/h, Pa
  double m_gasFlow = 0, m_gasLoss = 0;  // m³/h, Pa

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The pressure regulator: outlet pressure and minimum difference (mbar), size, and its flow
// monitor after VP 200 for the combined kind.
class GasDruckreglerBerechnungDialog : public GasDnPage {
 public:
  enum : UINT {
    IDD = 30028,
    IDC_OUTLET = 30325,
    IDC_DIFFERENCE = 30326,
    IDC_NOMINAL_FLOW = 30364,
    IDC_MONITOR = 209,
    IDC_LOAD = 30128,
  };
  explicit GasDruckreglerBerechnungDialog(CWnd* parent = nullptr);
  double m_outlet = 23.0;      // mbar
  double m_difference = 10.0;  // mbar
  int m_subtype = 0;
  double m_nominalFlow = 0;  // m³/h
  double m_loadFlow = 0;     // m³/h

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The sub-network start: inlet pressure and designation; the designation only when the network
// is captured and the start not linked, the pressure only when not linked.
class GasEingangBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 30023, IDC_PRESSURE = 30127, IDC_DESIGNATION = 30346, IDC_HINT = 30347 };
  explicit GasEingangBerechnungDialog(CWnd* parent = nullptr);
  double m_pressure = 23.0;  // mbar
  CString m_designation = L"Unbenannt";
  int m_captured = 0;
  int m_linked = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The main shut-off device: inlet pressure, installation designation (only when captured), size.
class GasHAEBerechnungDialog : public GasDnPage {
 public:
  enum : UINT { IDD = 30031, IDC_PRESSURE = 30127, IDC_DESIGNATION = 30346 };
  explicit GasHAEBerechnungDialog(CWnd* parent = nullptr);
  double m_pressure = 25.0;  // mbar
  CString m_designation = L"Unbenannt";
  int m_captured = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The pipe: its length (a changed length becomes the edited one), roughness, and "zurücksetzen"
// to the calculated length.
class GasRohrBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT { IDD = 27242, IDC_LENGTH = 21176, IDC_ROUGHNESS = 21182, IDC_RESET = 21255 };
  explicit GasRohrBerechnungDialog(CWnd* parent = nullptr);
  double m_length = 0;            // m
  double m_editedLength = 0;      // m; 0 not edited
  double m_calculatedLength = 0;  // m
  double m_roughness = 0;         // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()
};

// The sub-network end: the height of its start (by mode) and the link to a sub-network start,
// made by picking the start in the drawing ("Verbinden") or cleared ("Lösen").
class GasAusgangBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT {
    IDD = 30024,
    IDC_HEIGHT = 30355,
    IDC_MODE_FIRST = 21043,  // three radio buttons
    IDC_LINK = 30346,
    IDC_CONNECT = 30354,
    IDC_RELEASE = 30356,
  };
  explicit GasAusgangBerechnungDialog(CWnd* parent = nullptr);
  double m_height = 0;  // m
  int m_heightMode = 0;
  CString m_linkId;
  CString m_linkName;
  // "Verknüpft mit: -", "Verknüpft mit: Unbenannt" or "Verknüpft mit: <designation>".
  CString linkLine() const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  afx_msg void OnConnect();
  afx_msg void OnRelease();
  DECLARE_MESSAGE_MAP()

 private:
  void showLink();
};

// The calculation page of the kinds above, filled from the component; null for another kind.
vxBauteilSubDialog* CreateGasCalculationPage(vxNetBauteil& component);
// Takes such a page back into its component after OK; whether a value changed.
bool TakeGasCalculationPage(vxNetBauteil& component, vxBauteilSubDialog& page);
