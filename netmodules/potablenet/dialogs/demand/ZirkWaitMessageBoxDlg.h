// The circulation flow paths as a bar chart (mass flow, valve loss, total loss or kv of each path),
// the dialog that shows it and the progress window the balancing shows while it iterates.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>

#include <memory>

class CPrintDiagramBtn;
class vxZirkAnlage;

// Chart kinds of the flow-path chart.
enum ZirkDiagrammArt : int {
  kZirkMassenstrom = 0,
  kZirkVentildruckverlust = 1,
  kZirkGesamtdruckverlust = 2,
  kZirkStrangventilKv = 3,
};

// The module-wide draw counter: 0 lets the next fill choose a fresh y scale; each fill counts.
int GetZirkDiagrammZaehler();
void ResetZirkDiagrammZaehler();

// One bar per calculated circulation flow path of the installation (x: its number), the kind's
// quantity of the set (false normal operation, true thermal disinfection) in its display unit.
// Nothing without chart window or installation.
void FillZirkDiagramm(vxZirkAnlage* installation, CChartCtrl& chart, bool disinfection, int kind);
// The chart as a bar chart without legend in placeholder 1015 of the dialog, y axis not scaled by
// itself.
void PlaceZirkChart(CWnd* dialog, CChartCtrl& chart);

class CZirkdatenDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30065,
    IDC_CHART = 1015,
    IDC_PRINT = 30116,
    IDC_MASSENSTROM = 21043,
    IDC_VENTIL = 21044,
    IDC_GESAMT = 21045,
    IDC_KV = 21046,
  };
  explicit CZirkdatenDlg(CWnd* parent);
  ~CZirkdatenDlg() override;

  vxZirkAnlage* installation = nullptr;  // not owned
  CString title = L"Undefiniert";
  bool disinfection = false;
  int kind = kZirkMassenstrom;

  CChartCtrl& chart() { return m_chart; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnKindChanged();
  DECLARE_MESSAGE_MAP()

 private:
  CChartCtrl m_chart;
  std::unique_ptr<CPrintDiagramBtn> m_print;
};

// The modeless progress window of the circulation balancing: a chart of the flow paths' mass
// flows, a progress bar and a status line.
class CZirkWaitMessageBoxDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30066, IDC_CHART = 1015, IDC_PROGRESS = 21092, IDC_HINT = 209, IDC_STATUS = 30114 };
  static constexpr int kNarrowPaths = 5;  // up to this many flow paths the window is narrowed

  CZirkWaitMessageBoxDlg();
  ~CZirkWaitMessageBoxDlg() override;

  vxZirkAnlage* getAnlage() const { return m_anlage; }
  int getProgress() const { return m_progress; }
  CChartCtrl& chart() { return m_chart; }
  CProgressCtrl& progressBar() { return m_bar; }

  void start(vxZirkAnlage* installation);
  void updateProgress(int value);
  void setStatus(const CString& text);

 protected:
  BOOL OnInitDialog() override;

 private:
  vxZirkAnlage* m_anlage = nullptr;  // not owned
  int m_progress = 0;
  CRect m_windowRect, m_chartRect, m_barRect, m_hintRect;  // as the template has them
  CChartCtrl m_chart;
  CProgressCtrl m_bar;
};

// The progress window, made (hidden, with the CAD main window as parent) on the first call.
CZirkWaitMessageBoxDlg* GetZirkWaitDialog();
// Binds the window to the installation, sizes it by the installation's flow paths, sets the
// caption by the calculation case and shows it.
void StartZirkWaitDialog(CZirkWaitMessageBoxDlg* window, vxZirkAnlage* installation);
// Progress 0 to 100: the bar, and the chart of the mass flows of the case's set.
void UpdateZirkWaitProgress(CZirkWaitMessageBoxDlg* window, int value);
void SetZirkWaitStatus(CZirkWaitMessageBoxDlg* window, const CString& text);
void HideZirkWaitDialog(CZirkWaitMessageBoxDlg* window);
// Deletes the window; the next GetZirkWaitDialog makes a new one.
void DestroyZirkWaitDialog();
// The window when one exists, else null.
CZirkWaitMessageBoxDlg* FindZirkWaitDialog();
