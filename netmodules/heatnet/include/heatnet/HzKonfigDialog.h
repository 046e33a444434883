// The configuration dialog of the heating or cooling network: capture layers and options, length
// and height factors, limits and switches, fluid, boundary conditions, buffer storage and marker
// arrows. The full layout outside the CAD plug-in host, the short one in it.
#pragma once

#include <corebase/DialogExt.h>
#include <netframework/NeverMinimisedDialog.h>

class CKonfigDialog : public vxNeverMinimisedDialog {
 public:
  enum : UINT {
    IDD = 27131,        // the full layout
    IDD_SHORT = 30080,  // host kind 1
    IDC_HELP_BUTTON = 9,
    IDC_BOUNDARY = 1009,
    IDC_LAYER_SYMBOLS = 1018,
    IDC_CAPTURE_ALL = 1019,
    IDC_LAYER_SUPPLY = 1021,
    IDC_CHOOSE = 1022,
    IDC_SEARCH_RADIUS = 1023,
    IDC_ALWAYS_MATERIAL = 1024,
    IDC_USE_LENGTH = 1025,
    IDC_USE_HEIGHT = 1026,
    IDC_LENGTH_FACTOR = 1027,
    IDC_HEIGHT_FACTOR = 1028,
    IDC_LABEL_XP = 1029,
    IDC_FLUID = 1030,
    IDC_LAYER_RETURN = 1031,
    IDC_ARROWS = 1081,
    IDC_DRAWING_KIND = 1136,
    IDC_THKV_LOSS = 1384,
    IDC_AMBIENT = 1385,
    IDC_DRAWING_KIND_LABEL = 1401,
    IDC_BALANCE = 1421,
    IDC_PIPE_HEAT_LOSS = 1422,
    IDC_VOLUME_SURCHARGE = 1432,
    IDC_TOLERANCE = 1433,
    IDC_DDR_SURPLUS = 1434,
    IDC_SINGLE_PIPE = 1436,
    IDC_SINGLE_PIPE_LABEL = 1437,
    IDC_TEXT_SYMBOLS = 1475,
    IDC_TEXT_SUPPLY = 1476,
    IDC_TEXT_RETURN = 1477,
    IDC_TEXT_TEXTS = 1478,
    IDC_BUFFER = 1550,
    IDC_DESCENDING = 1564,
    IDC_STATION = 1612,
    IDC_LAYER_GROUP = 1608,
    IDC_LAYER_TEXTS = 21037,
    IDC_3D_LAYERS = 30400,
    IDC_SINGLE_PIPE_UNIT = 30408,
    IDC_LEADS_GROUP = 30450,
    IDC_RADIUS_LABEL = 30451,
    IDC_RADIUS_UNIT = 30452,
    IDC_ARROWS_LABEL = 30477,
  };
  static constexpr UINT kHelpTopic = 460652544;
  static constexpr UINT kRevitHelpTopic = 493420544;

  // The layout by the host kind.
  explicit CKonfigDialog(CWnd* parent = nullptr);

  bool shortLayout() const { return m_short; }
  // The dialog's copies of the configuration's values.
  struct Values {
    int capture3d = 0, captureAll = 0, useLength = 0, useHeight = 0;
    double searchRadius = 0, lengthFactor = 1, heightFactor = 1;
    double thkvLoss = 0, tolerance = 0, ambientC = 20;
    int ddrSurplus = 0, singlePipe = 0, volumeSurcharge = 0;
    int balance = 0, descending = 0, pipeHeatLoss = 0, alwaysMaterial = 0, labelXp = 0;
    int drawingKind = 0;
  };
  Values m_values;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void loadLayerTexts();
  void countAll();
  void showSelectionCount();
  void runLayerDialog(UINT button);
  void chooseComponents();
  void runBoundaryConditions();
  void runBufferSettings();
  void takeAndShow();
  bool takeValues();

  bool m_short = false;
  bool m_taking = false;
  bool m_refused = false;  // the last focus change refused a value
  CString m_layerTexts[4];
  CString m_countText;
};

// HEIZKONFIG: the dialog over the parent (or the CAD main window); it saves the configuration
// itself on OK. The dialog's result.
INT_PTR RunHzConfiguration(CWnd* parent);
