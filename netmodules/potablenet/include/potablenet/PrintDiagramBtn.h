// The small button a dialog puts over a placeholder to print its chart (or an image of the
// drawing) on its own. Diagram printing is not there yet: a click says so.
#pragma once

#include <memory>

#include <afxwin.h>

class CChartCtrl;
class vxNetBauteil;
class vxNetTeilstrecke;
class vxToolTipCtrl;

// The module's diagram position text, printed with a dialog's diagram.
void SetDiagramPositionText(const CString& text);
const CString& GetDiagramPositionText();
// "Position des Bauteils: Nicht benannt"; for a component in a section whose location text can be
// built on its display name, "Position des Bauteils:" and that text.
CString DiagramPositionText(const vxNetBauteil& component, const vxNetTeilstrecke* section);

class CPrintDiagramBtn : public CButton {
 public:
  static constexpr UINT kId = 55555;

  CPrintDiagramBtn();
  ~CPrintDiagramBtn() override;

  // Creates the button in the place of the hidden placeholder, with the tool tip "Diagramm
  // ausdrucken"; keeps the chart (null: the drawing image when the flag is set).
  void attach(CWnd* dialog, CChartCtrl* chart, UINT placeholderId, int drawingImage);
  // A left-button release prints the chart, else the drawing image when the flag is set.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void printChart(CWnd* parent, CChartCtrl* chart);
  void printDrawingImage(CWnd* parent);

  CChartCtrl* getChart() const { return m_chart; }
  vxToolTipCtrl* getToolTip() const { return m_toolTip.get(); }

 private:
  CChartCtrl* m_chart = nullptr;  // not owned
  int m_drawingImage = 0;
  std::unique_ptr<vxToolTipCtrl> m_toolTip;
};
