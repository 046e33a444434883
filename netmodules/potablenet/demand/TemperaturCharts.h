// Chart dialogs of the circulation temperatures and of standing water: the temperature along a
// circulation flow path, the temperatures over the height of an inliner and the temperature of one
// or two pipes over a standstill. Each chart is filled by a function of its own, which the batch
// run calls on a chart without dialog.
#pragma once

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/DialogExt.h>

#include <memory>

class CInlinerModell;
class CPrintDiagramBtn;
class TwRohr;
class vxNetBauteil;
class vxNetFliessweg;
class vxZirkAnlage;

// The limit temperature of the set the view switch shows (K): the setting's disinfection limit
// with the switch on, else the installation's.
double GetZirkChartGrenztemperatur(const vxZirkAnlage& installation);

// "T(Länge)" along the flow path's loop in flow direction and the limit line over its length.
void FillFliesswegTemperatur(CChartCtrl& chart, const vxNetFliessweg& path, const vxZirkAnlage& installation);
// The flow path's chart as a picture (.png, .bmp or .svg) of 800 × 500 pixels, drawn in a hidden
// window; false with the reason.
bool ExportFliesswegTemperatur(const vxNetFliessweg& path, const vxZirkAnlage& installation, const CString& file,
                               CString* error);
// "T(inl)", "T(hüll)" of the shown set and the limit line over the model's length.
void FillInlinerTemperatur(CChartCtrl& chart, const CInlinerModell& model, const vxZirkAnlage& installation);
// The standstill temperature of one pipe, or of two (second null: one), over time.
void FillTemperaturZeit(CChartCtrl& chart, TwRohr& first, TwRohr* second);
// Seconds the chart of a pipe spans: until 99.5 % of the way to ambient, 36000 when never.
double GetTemperaturZeitSpanne(TwRohr& pipe);

// The common frame of the three dialogs: OK, the chart in placeholder 1015 and its print button
// in 30116.
class CTemperaturChartDlg : public CDialogExt {
 public:
  enum : UINT { IDC_CHART = 1015, IDC_PRINT = 30116 };
  CChartCtrl& chart() { return m_chart; }
  ~CTemperaturChartDlg() override;

 protected:
  CTemperaturChartDlg(UINT id, const wchar_t* caption, CWnd* parent, bool legend);
  BOOL OnInitDialog() override;
  // Fills the chart; the dialog's own part.
  virtual void fill() = 0;

 private:
  CString m_caption;
  bool m_legend;
  CChartCtrl m_chart;
  std::unique_ptr<CPrintDiagramBtn> m_print;
};

class CFliesswegTemperatur : public CTemperaturChartDlg {
 public:
  enum : UINT { IDD = 26134 };
  CFliesswegTemperatur(CWnd* parent, vxNetFliessweg* path, vxZirkAnlage* installation);

 protected:
  void fill() override;

 private:
  vxNetFliessweg* m_path;        // not owned
  vxZirkAnlage* m_installation;  // not owned
};

class CInlinerTemperatur : public CTemperaturChartDlg {
 public:
  enum : UINT { IDD = 30071 };
  CInlinerTemperatur(CWnd* parent, CInlinerModell* model, vxZirkAnlage* installation);

 protected:
  void fill() override;

 private:
  CInlinerModell* m_model;       // not owned
  vxZirkAnlage* m_installation;  // not owned
};

class CTemperaturZeit : public CTemperaturChartDlg {
 public:
  enum : UINT { IDD = 30051 };
  CTemperaturZeit(CWnd* parent, TwRohr* first, TwRohr* second);

 protected:
  void fill() override;

 private:
  TwRohr* m_first;   // not owned
  TwRohr* m_second;  // not owned, may be null
};

// The inliner model an inliner fitting or tee points to, shown modally with its circulation
// installation; false (nothing shown) without model or installation.
bool ShowInlinerTemperatur(vxNetBauteil* component);
