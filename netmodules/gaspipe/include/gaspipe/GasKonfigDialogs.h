// The gas module's expanding dialogs: the bases of the component-data and the configuration
// dialog with their page variables, the configuration dialog with its capture and calculation
// pages, and the gas property table with its files.
#pragma once

#include <memory>
#include <vector>

#include <corebase/ToolTipCtrlSub.h>
#include <netframework/ExpandingDialog.h>

#include "netmodel/GasEinstellungen.h"

class CVxGridCtrl;
class vxGasNetContainer;
class vxNetBauteil;

// ---- bases

// A roll-up page with the component it shows (not owned; null until set).
class vxBauteilSubDialog : public CRollDlg {
 public:
  vxBauteilSubDialog(UINT templateId, CWnd* parent = nullptr) : CRollDlg(templateId, parent) {}
  vxNetBauteil* m_bauteil = nullptr;
};

// Base of the component data dialog: the pages Berechnung, Anschlüsse and Material, their open
// states in "EXPAND_BERECHNUNG", "EXPAND_ANSCHLUESSE" and "EXPAND_MATERIAL"; unpinned, only the
// page named by "WHAT_TO_EXPAND" opens.
class vxBauteilExDialog : public CExpandingDialog {
 public:
  enum : UINT {
    IDD = 27225,
    IDC_ROLL_CALC = 30127,
    IDC_ROLL_CONNECTIONS = 30128,
    IDC_ROLL_MATERIAL = 21066,
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 30098,
    IDC_RESET_NAME = 30423,
    IDC_HELP_BUTTON = 9,
    kHelpTopic = 0x232b0000,
  };
  static constexpr const wchar_t* kPageVariables[3] = {L"EXPAND_BERECHNUNG", L"EXPAND_ANSCHLUESSE", L"EXPAND_MATERIAL"};

  explicit vxBauteilExDialog(CWnd* parent = nullptr);
  // Pages are owned by their buttons; a missing page leaves its button disabled.
  void attachPages(vxBauteilSubDialog* calc, vxBauteilSubDialog* connections, vxBauteilSubDialog* material);

  CString m_name;
  CRollDlgButton m_rollCalc, m_rollConnections, m_rollMaterial;
  vxNetBauteil* m_bauteil = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()
  CRollDlgButton* rolls(int i) { return i == 0 ? &m_rollCalc : i == 1 ? &m_rollConnections : &m_rollMaterial; }
};

// Base of the configuration dialog: the pages Berechnungsvorgaben and Bauteilerfassung, their
// open states in "EXPAND_KONFIGBERECHNUNG" and "EXPAND_KONFIGERFASSUUNG" (1 when missing).
class vxKonfigExDialog : public CExpandingDialog {
 public:
  enum : UINT {
    IDD = 27249,
    IDC_ROLL_CALC = 30138,
    IDC_ROLL_CAPTURE = 30136,
    IDC_HELP_BUTTON = 9,
  };

  explicit vxKonfigExDialog(CWnd* parent = nullptr);
  void attachPages(vxBauteilSubDialog* capture, vxBauteilSubDialog* calc);

  CRollDlgButton m_rollCalc, m_rollCapture;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()
};

// Exchanges the data of every open page of the buttons in the exchange's direction; a failing
// page fails the exchange.
void ExchangeOpenPages(CDataExchange* pDX, std::initializer_list<CRollDlgButton*> buttons);

// An edit losing the focus to OK or Cancel is checked by OK itself, or not at all: its own
// refresh is left out then.
bool FocusGoesToACloseButton();

// ---- the configuration dialog

// The capture fields of the container, as the capture page edits them.
struct GasCaptureSettings {
  double heightFactor = 1.0;
  double lengthFactor = 1.0;
  int lengthsOn = 0;
  int heightsOn = 0;
  double searchRadius = 1.0;  // mm
  int captureAll = 1;
  int layers3d = 1;
  int drawingType = 1;

  static GasCaptureSettings of(const vxGasNetContainer& c);
  void applyTo(vxGasNetContainer& c) const;
};
bool operator==(const GasCaptureSettings& a, const GasCaptureSettings& b);

// "Bauteilerfassung": factors, search radius, capture of all components, the layer groups.
class GasKonfigErfassungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT {
    IDD = 27251,
    IDC_SYMBOLS_LINE = 21000,
    IDC_COUNT = 21002,
    IDC_TEXTS_LINE = 21017,
    IDC_SYMBOLS = 21018,
    IDC_CAPTURE_ALL = 21019,
    IDC_SELECT = 21022,
    IDC_RADIUS = 21023,
    IDC_LENGTHS = 21025,
    IDC_HEIGHTS = 21026,
    IDC_LENGTH_FACTOR = 21027,
    IDC_HEIGHT_FACTOR = 21028,
    IDC_PIPES = 21029,
    IDC_RING_PIPES = 21030,
    IDC_DRAWING_TYPE = 1136,
    IDC_TEXTS = 30365,
    IDC_PIPES_LINE = 30336,
    IDC_LAYERS_3D = 30400,
    IDC_LAYER_GROUP = 30401,
    IDC_RADIUS_LABEL = 30415,
    IDC_DRAWING_TYPE_LABEL = 30014,
  };
  explicit GasKonfigErfassungDialog(CWnd* parent = nullptr);
  GasCaptureSettings m_settings;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRefresh();
  afx_msg void OnFactorSwitched();
  afx_msg void OnCaptureAll();
  afx_msg void OnSelect();
  afx_msg void OnSymbols();
  afx_msg void OnPipes();
  afx_msg void OnRingPipes();
  afx_msg void OnTexts();
  DECLARE_MESSAGE_MAP()

 private:
  void fillLayerLines();
  void chooseLayers(const wchar_t* group);
  void capture();
  bool m_refreshing = false;
};

// "Berechnungsvorgaben": rule set, friction law, units, limits, switches and the gas.
class GasKonfigBerechnungDialog : public vxBauteilSubDialog {
 public:
  enum : UINT {
    IDD = 27250,
    IDC_RULE_SET = 30145,
    IDC_LAMBDA_FIRST = 21045,  // Zanke; then 21046, 21047 and Renouard 21050
    IDC_LAMBDA_COLEBROOK = 21046,
    IDC_LAMBDA_KARMAN = 21047,
    IDC_LAMBDA_RENOUARD = 21050,
    IDC_SINGLE_RESISTANCE = 30144,
    IDC_PRESSURE_UNIT = 30143,
    IDC_LOAD_UNIT = 30142,
    IDC_ZULDP = 30093,
    IDC_WMAX = 30094,
    IDC_HEATING_VALUE = 30095,
    IDC_DENSITY = 30096,
    IDC_VISCOSITY = 30097,
    IDC_FLUID = 30098,
    IDC_ALTITUDE = 30099,
    IDC_USE_WMAX = 21055,
    IDC_RECALC_EDIT = 21030,
    IDC_RECALC_MAT = 21052,
    IDC_GS_BALANCING = 21053,
    IDC_COMMERCIAL = 21057,
    IDC_SMALLER_BEFORE_REGULATOR = 21058,
    IDC_GRAVITY = 21054,
    IDC_KINETIC = 21056,
    IDC_SIMULTANEITY_RULES = 21048,
    IDC_SIMULTANEITY_FULL = 21049,
    IDC_GAS_TABLE = 30367,
    IDC_ARROW = 30368,
    IDC_ARROW_LABEL = 30390,
    IDC_HEATING_VALUE_LABEL = 30402,
    IDC_DENSITY_LABEL = 30403,
    IDC_VISCOSITY_LABEL = 30404,
    IDC_VISCOSITY_UNIT = 30405,
    IDC_ALTITUDE_LABEL = 30406,
  };
  explicit GasKonfigBerechnungDialog(CWnd* parent = nullptr);
  GasEinstellungen m_settings;

  // The velocity limit's upper end under the friction law (20 Renouard, else 15; 300 with the
  // feature switch "ZIMBROKENT").
  static double velocityLimit(int lambdaModell);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnRuleSet();
  afx_msg void OnUnits();
  afx_msg void OnRefresh();
  afx_msg void OnGasTable();
  afx_msg void OnArrow();
  DECLARE_MESSAGE_MAP()

 private:
  void showByRuleSet();
  void selectDisplayCombos();
  bool m_refreshing = false;
  int m_lambda = 0;  // radio index (Renouard last)
  CToolTipCtrlSub m_tips;
};

// "Konfiguration": the two pages over the base.
class GasKonfigExDialog : public vxKonfigExDialog {
 public:
  explicit GasKonfigExDialog(CWnd* parent = nullptr) : vxKonfigExDialog(parent) {}
};

// Shows the configuration over the parent (the CAD main window when none): OK copies the pages'
// records into the container, drops a calculated state to 6 when the calculation settings
// changed, and saves the container into the drawing; Cancel restores both records. The answer
// of the dialog.
INT_PTR ShowGasConfigurationDialog(CWnd* parent);
// "VADARURAZOVKONFIG": with a window the dialog is bracketed by a drawing interaction; the layer
// defaults are brought up to date first.
INT_PTR RunGasConfigurationCommand(CWnd* parent);

// ---- the gas property table

struct stStoffwerteData {
  CString name;
  double heizwert = 0;     // kWh/m³
  double dichte = 0;       // kg/m³
  double viskositaet = 0;  // m²/s
  bool complete() const { return !name.IsEmpty() && heizwert > 0 && dichte > 0 && viskositaet > 0; }
};

// The seven gases of a table that is missing or empty.
std::vector<stStoffwerteData> GetBuiltInStoffwerte();
// "StoffwerteTRGI.fld" for rule set 5, else "Stoffwerte.fld", in the gas property folder.
CString GetStoffwerteFile(int verfahren);
// The folder of the gas property files: the module's data folder unless set (empty: back to it).
void SetStoffwerteFolder(const CString& folder);
CString GetStoffwerteFolder();
// Reads the rows of the file; false (rows emptied) when it cannot be read or is no gas table.
bool ReadStoffwerte(const CString& path, std::vector<stStoffwerteData>& rows);
// Writes the rows (replacing the old file only when the new one is complete); false on failure.
bool WriteStoffwerte(const CString& path, const std::vector<stStoffwerteData>& rows);

// "Stoffwerte": the editable table of gases; on OK the chosen row.
class GasStoffwerteDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30388, IDC_GRID = 1050, IDC_KEYS = 30387, IDC_NOTE = 30389 };
  explicit GasStoffwerteDlg(CWnd* parent = nullptr);
  ~GasStoffwerteDlg() override;

  int m_verfahren = kGasTrgi2018;
  stStoffwerteData m_chosen;  // valid after IDOK
  const std::vector<stStoffwerteData>& rows() const { return m_rows; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  std::vector<stStoffwerteData> m_rows;
  std::unique_ptr<CVxGridCtrl> m_grid;
  int m_current = -1;
  bool m_keepFile = false;  // a file there that could not be read is not overwritten
};
