// The heating label dialog and the heating forms of the labelling manager's dialog run, legend keys
// and labelling by options.
#pragma once

#include <netframework/model/LabelExDialog.h>
#include <netframework/model/NetLabel.h>

class HzNetLabel : public vxNetLabel {
 public:
  int runLabelDialog(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;
  CString getDefaultLegendKeyLeft() override;
  CString getDefaultLegendKeyRight() override;
  bool labelByOptions(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;

  // The window the dialog opens over (null: the CAD main window).
  void setDialogParent(CWnd* parent) { m_parent = parent; }

 private:
  CWnd* m_parent = nullptr;
};

// The sections the options label: with the filter kind 0 or 1 and the medium filter "Vorlauf" (3)
// or "Rücklauf" (4) or above only those of that side (any other value: sections of no side);
// otherwise every section of the network.
vxNetTeilstreckeArray HzSectionsByOptions(const vxLabelOptions& options);

class HzLabelDialog : public vxLabelExDialog {
 public:
  explicit HzLabelDialog(CWnd* parent = nullptr);
  // A component of the type (low 16 bits) with the subtype (high 16 bits, all ones -1).
  vxNetBauteil* createSampleBauteil(int type, int subtype) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void updateLabels();
};
