// The small button a dialog puts over a placeholder to print its chart (or an
// image of the drawing) on its own: the picture goes through the module's
// print frame as the temporary print theme "Diagramm".
#pragma once

#include <corebase/DesktopButton.h>

#include <memory>

#include <afxwin.h>

class CChartCtrl;
class vxNetBauteil;
class vxNetTeilstrecke;
class vxToolTipCtrl;

// The module's diagram texts (position and details), printed with a dialog's
// diagram; the button empties them when it is made and destroyed.
void SetDiagramPositionText(const CString& text);
const CString& GetDiagramPositionText();
void SetDiagramDetailsText(const CString& text);
const CString& GetDiagramDetailsText();
// "Position des Bauteils: Nicht benannt"; for a component in a section whose location text can be
// built on its display name, "Position des Bauteils:" and that text.
CString DiagramPositionText(const vxNetBauteil& component, const vxNetTeilstrecke* section);

class CPrintDiagramBtn : public CDesktopButton {
 public:
  static constexpr UINT kId = 55555;
  static constexpr UINT kBitmapId = 26193;

  CPrintDiagramBtn();
  // Takes the theme "Diagramm" out of the registry again and gives the first
  // two themes back the ticks they had before the first print.
  ~CPrintDiagramBtn() override;

  // Creates the button in the place of the hidden placeholder, with the tool tip "Diagramm
  // ausdrucken"; keeps the chart (null: the drawing image when the flag is set).
  void attach(CWnd* dialog, CChartCtrl* chart, UINT placeholderId, int drawingImage);
  // A left-button release over the button prints the chart, else the drawing image when the flag
  // is set.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The chart's bitmap "Chart.bmp" of the module's data folder (removed after the print); a
  // chart that cannot be written is reported and nothing is printed.
  void printChart(CWnd* parent, CChartCtrl* chart);
  // The drawing's "DWG.bmp" of the module's data folder, as some other part wrote it.
  void printDrawingImage(CWnd* parent);

  CChartCtrl* getChart() const { return m_chart; }
  vxToolTipCtrl* getToolTip() const { return m_toolTip.get(); }

 private:
  void startPrintJob(CWnd* parent);

  CChartCtrl* m_chart = nullptr;  // not owned
  int m_savedFirstTick = -1, m_savedSecondTick = -1;
  int m_drawingImage = 0;
  std::unique_ptr<vxToolTipCtrl> m_toolTip;
};
