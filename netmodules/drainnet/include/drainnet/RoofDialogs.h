// The dialogs of the rain-water components: the gully and roof drain, the roof area and the box
// gutter with their drain-share grid, the emergency overflow through the parapet or the gutter,
// the drain's performance curve and the choice of a runoff coefficient.
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>
#include <corebase/Interpolation.h>
#include <gridlib/VxGridCtrl.h>

#include <memory>
#include <vector>

class AwAblauf;
class AwAblaufEx;
class CChartCtrl;
class CDachflaeche;
class CRinne;
class vxNetFliessweg;

// The dialogs of the components (each returns the modal result).
INT_PTR RunAblaufDialog(AwAblauf& drain, CWnd* parent);
INT_PTR RunDachflaecheDialog(CDachflaeche& roof, CWnd* parent);
INT_PTR RunRinneDialog(CRinne& gutter, CWnd* parent);

// The coefficients of the standard's list (texts translated) in their order.
struct RunoffCoefficientEntry {
  CString text;
  double value;
};
std::vector<RunoffCoefficientEntry> RunoffCoefficients(int standard);
// The choice of a runoff coefficient from the list of the module's standard; a value outside 0..1
// gives "Wert ist ungültig!" and false. `row` is the chosen entry (in: the preselection).
bool SelectRunoffCoefficient(CWnd* parent, double& value, int& row);

// One drain of a roof area or gutter in the share grid.
struct DrainShareRow {
  CString id;
  CString name;
  CString installation;
  double area = 0.0;      // m²
  double flow = 0.0;      // l/s
  double capacity = 0.0;  // l/s
  double zeta = 0.0;
  int emergency = 0;
  int number = 0;  // component number
  int pathNumber = 0;
  vxNetFliessweg* path = nullptr;  // not owned
};
using DrainShareRows = std::vector<DrainShareRow>;
void ClearDrainRows(DrainShareRows& rows);
// A row per drain of the list found in the component pool or made from the drawing; sorted.
void FillDrainRows(const CStringArray& ids, DrainShareRows& rows);
// By installation name, then flow-path number (a stable exchange sort).
void SortDrainRows(DrainShareRows& rows);
// Each drain takes its row's area share and design flow and stores its records.
void WriteDrainRows(const DrainShareRows& rows);

// The dialog frame of the roof area and the gutter: the grid of drain shares, the areas, the
// coefficient, the runoff and the balance.
class CRoofShareDlg : public CDialogExt {
 public:
  enum {
    IDC_NAME = 1057,
    IDC_GRID = 1262,
    IDC_EVEN = 1453,
    IDC_TOTAL = 1139,
    IDC_AREA = 1138,
    IDC_FACADE = 1173,
    IDC_C = 1174,
    IDC_C_CHOICE = 1488,
    IDC_MAX_HEIGHT = 1400,
    IDC_OVERFLOW_HEIGHT = 1401,
    IDC_STEEP = 1555,
    IDC_COVERED = 1140,
    IDC_COVERED_EMERGENCY = 1141,
    IDC_Q = 1353,
    IDC_QNOT = 1354,
    IDC_QNOT_LABEL = 1564,
    IDC_QNOT_UNIT = 1563,
    IDC_Q_UNIT = 1565,
    IDC_SEARCH = 1403,
    IDC_SHOW = 1404,
    IDC_OVERFLOW = 1300,
    IDC_PICTURE = 1231,
  };
  CRoofShareDlg(UINT id, CDachflaeche& roof, CWnd* parent);
  ~CRoofShareDlg() override;

  void computeRunoff(double& q, double& qnot) const;
  void recomputeBalance();
  void distributeShares(bool equal);

  CString name;
  DrainShareRows rows;
  double total = 0.0, area = 0.0, facade = 0.0, c = 0.0, covered = 0.0, coveredEmergency = 0.0;
  double maxHeight = 0.0, overflowHeight = 0.0, qnotLeft = 0.0, r = 0.0, r100 = 0.0;
  int steep = 0;
  int selected = -1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;
  afx_msg void onAreas();
  afx_msg void onCoefficient();
  afx_msg void onChooseCoefficient();
  afx_msg void onHeights();
  afx_msg void onEven();
  afx_msg void onSearch();
  afx_msg void onShow();
  afx_msg void onOverflow();
  afx_msg void onHelpButton();
  DECLARE_MESSAGE_MAP()

  void fillControls();
  bool takeControls();
  bool takeLoose();
  void selectRow(int row);
  void setupGrid();
  // The roof area's own part of OK and of the picture; the gutter's differs.
  virtual bool isGutter() const { return false; }
  virtual int helpContext() const = 0;

  CDachflaeche& m_roof;
  CVxGridCtrl m_grid;
  CvxImageWnd m_picture;
  CString m_highlighted;
};

class CDachflaecheDlg : public CRoofShareDlg {
 public:
  enum { IDD = 3039 };
  CDachflaecheDlg(CDachflaeche& roof, CWnd* parent);

  // Each drain's capacity at the water level of the dialog's heights.
  void updateDrainCapacities();

 protected:
  int helpContext() const override { return 0x275B0000; }
};

class CRinneDlg : public CRoofShareDlg {
 public:
  enum { IDD = 3066 };
  CRinneDlg(CRinne& gutter, CWnd* parent);

 protected:
  bool isGutter() const override { return true; }
  int helpContext() const override { return 0x27610000; }
};

// The emergency overflows of a roof area (through the parapet) or a gutter.
class CNotueberlaufDlg : public CDialogExt {
 public:
  enum {
    IDD = 3058,
    IDC_CHOSEN = 1124,
    IDC_COUNT = 1020,
    IDC_HDA = 1211,
    IDC_QNOT = 1337,
    IDC_QNOT_EACH = 1338,
    IDC_HMAX = 1400,
    IDC_HEAD = 1445,
    IDC_WIDTH = 1083,
    IDC_WIDTH_EACH = 1084,
    IDC_HINT = 1220,
    IDC_PICTURE = 1231,
  };
  explicit CNotueberlaufDlg(CWnd* parent);

  CDachflaeche* component = nullptr;
  int chosen = 0;
  int count = 1;
  double hda = 0.0;   // mm
  double qnot = 0.0;  // l/s
  CString picturePath;

  // The dam height (mm): a roof area's hmax, a gutter's depth.
  double damHeight() const;
  // The head over the overflow edge (mm) and the total width (mm).
  double head() const { return damHeight() - hda; }
  double totalWidth() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void onChosen();
  afx_msg void onEdit();
  afx_msg void onHelpButton();
  DECLARE_MESSAGE_MAP()
  void updateControls();

  CvxImageWnd m_picture;
  bool m_refreshing = false;
};

// The performance curve of a drain as a chart of Q over h.
class CAwChartsDlg : public CDialogExt {
 public:
  enum { IDD = 30065, IDC_PLACEHOLDER = 1495 };
  explicit CAwChartsDlg(CWnd* parent);
  ~CAwChartsDlg() override;

  CLinearInterpolation curve;
  CChartCtrl* chart() const { return m_chart.get(); }

 protected:
  BOOL OnInitDialog() override;
  void createChart(UINT placeholder, int chartType, bool legend);
  void fillChart();

  std::unique_ptr<CChartCtrl> m_chart;
};

// The gully and roof drain's property dialog.
class CAblaufDlg : public CDialogExt {
 public:
  enum {
    IDD = 3013,
    IDC_NAME = 1057,
    IDC_RENAME = 30423,
    IDC_ROOF = 1417,
    IDC_AREA_LABEL = 1541,
    IDC_AREA = 1183,
    IDC_AREA_UNIT = 1542,
    IDC_C_LABEL = 1545,
    IDC_C = 1333,
    IDC_C_CHOICE = 1485,
    IDC_BACKWATER_LABEL = 1543,
    IDC_BACKWATER = 1222,
    IDC_BACKWATER_UNIT = 1544,
    IDC_RAIN_DESIGN = 1508,
    IDC_RAIN_OPEN = 1509,
    IDC_RAIN_CENTURY = 1507,
    IDC_STEEP = 1555,
    IDC_DESIGN = 1335,
    IDC_MAX = 1336,
    IDC_MAX_GIVEN = 1488,
    IDC_DN = 1151,
    IDC_DN_GIVEN = 1487,
    IDC_ECCENTRIC = 1127,
    IDC_CURVE = 1553,
  };
  CAblaufDlg(AwAblauf& drain, CWnd* parent);

  CString name;
  bool productData = false;
  bool linked = false;
  CString roofText;
  double area = 0.0, c = 1.0, design = 0.0, maxPerformance = 10.0;
  int connectionDn = 0, backwater = 35, rainKind = 0, roofType = 0, steep = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void onRename();
  afx_msg void onRefresh();
  afx_msg void onRain();
  afx_msg void onChooseCoefficient();
  afx_msg void onMaxGiven();
  afx_msg void onDnGiven();
  afx_msg void onCurve();
  DECLARE_MESSAGE_MAP()
  void refresh();
  void recompute();

  AwAblauf& m_drain;
};
