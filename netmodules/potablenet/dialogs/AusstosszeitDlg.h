// The temperature along the run from the hot-water source to one hot tap after it is opened, step
// by step until the tap's water is steady, with the stationary outlet temperature, the exchange
// time, the time until the test temperature and the run's length, volume and sizes.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/DialogExt.h>

#include <memory>

#include "demand/Ausstosszeit.h"
#include "potablenet/Standards.h"

class CPrintDiagramBtn;
class TwVerbraucher;
class vxNetAnlage;
class vxNetFliessweg;

// The ejection of one tap step by step, on the grid and time step of its ejection-time calculation.
class AusstossSimulation {
 public:
  void reset();
  // The flow path to the consumer; collects its runs (path 1 up to where circulation keeps the
  // water warm, path 2 round a ring), the test parameters and the grid. False without a result.
  bool load(vxNetFliessweg* path, vxNetAnlage* installation);
  // The fields at their start; false without a design flow, a pipe without inner diameter, a zero
  // time step or a run without flow.
  bool prepare();
  void step() { m_calc->step(); }

  bool hasPipes(int path) const { return m_calc && !m_calc->getKette(path).empty(); }
  int getNodeCount(int path) const { return m_calc ? m_calc->getKnotenAnzahl(path) : 0; }
  double getNodePosition(int path, int node) const { return m_calc->getKnotenAbstand(path, node); }
  double getNodeTemperature(int path, int node) const { return m_calc->getKnotenTemperatur(path, node); }
  // Segment `index` of path 1 or 2; outside the run CInvalidArgException*.
  const CPipe& getSegment(int index, int path) const;
  int getSegmentCount(int path) const { return m_calc ? static_cast<int>(m_calc->getKette(path).size()) : 0; }
  double getOutletTemperature() const { return m_calc->getZapftemperatur(); }
  bool isTestReached() const { return m_calc->isPrueftemperaturErreicht(); }
  bool isStationary() const { return m_calc->isStationaer(); }
  double getExchangeTime() const { return m_calc->getAustauschzeit(); }
  double getVolume(int path) const { return m_calc->getVolumen(path); }
  double getLength(int path) const { return m_calc ? m_calc->getLaenge(path) : 0.0; }
  int32_t getMinDn() const { return m_calc->getMinDn(); }
  int32_t getMaxDn() const { return m_calc->getMaxDn(); }
  double getTimeStep() const { return m_calc->getZeitschritt(); }
  double getInletTemperature() const { return m_calc->getStarttemperatur(); }
  double getStationaryTemperature() const { return m_calc->getBeharrungstemperatur(); }
  double getAmbientTemperature() const;
  double getTestTemperature() const { return m_calc->getPrueftemperatur(); }
  double getTestTime() const { return m_calc->getErlaubteZeit(); }
  TwVerbraucher* getConsumer() const { return m_calc ? m_calc->getVerbraucher() : nullptr; }

 private:
  std::unique_ptr<AusstosszeitBerechnung> m_calc;
};

class CAusstosszeitDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30067,
    IDC_CHART = 1015,
    IDC_PRINT = 30116,
    IDC_PATH2 = 30434,
    IDC_TEMPERATURE = 21160,
    IDC_TEMPERATURE_UNIT = 30521,
    IDC_TIME = 21161,
    IDC_TIME_UNIT = 30613,
    IDC_SIMULATE = 30098,
    IDC_RESET = 30097,
    IDC_RESULT = 30099,
    IDC_CONSUMER = 209,
    IDC_POSITION = 30140,
  };
  static constexpr UINT kHelpTopic = 532938752;
  // Series of the chart: ambient, steady course, the course at the time shown.
  static constexpr COLORREF kAmbientColour = 0x8000, kSteadyColour = 23220, kCourseColour = 255;

  explicit CAusstosszeitDlg(CWnd* parent);
  ~CAusstosszeitDlg() override;

  AusstossSimulation simulation;
  CAusstosszeitEinstellung settings;  // the working copy
  BOOL path2 = FALSE;
  // What the last run found (s; -1 not reached) and whether it was cancelled.
  double testTime = -1.0;
  double stationaryTime = -1.0;
  bool interrupted = false;
  int stepsRun = 0;

  CChartCtrl& chart() { return m_chart; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnReset();
  afx_msg void OnSimulate();
  afx_msg void OnEditKillFocus();
  afx_msg LRESULT OnRefresh(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int chosenPath() const { return path2 ? 2 : 1; }
  bool reset();
  void drawStep(double t);
  void addAmbient();
  void addCourse(double t);
  void scaleX();
  void styleChart();
  CString consumerText() const;
  CString resultText() const;
  bool ownTestValues() const;

  CChartCtrl m_chart;
  std::unique_ptr<CPrintDiagramBtn> m_print;
};

// The calculation dialog's "Ausstoßvorgang": picks hot taps one after the other and shows the
// dialog for each until the pick is cancelled.
void StartAusstosszeit(CWnd* parent);
