// The heating module's colour display of the captured network: its colour-data entries, the value
// each pipe shows for an entry, and the display by one key for the module's dialogs.
#pragma once

#include <netframework/model/ColorDialogs.h>

class CWnd;

// The colour-data dialog of the heating network: collects the values of one entry's key over the
// pipes of the network's sections (those of the current installation when the display is limited
// to it); a pipe's linked partner, or the drawn pipe of a split pipe's piece, shows the value in
// its place, once.
class vxHzColorDataDlg : public vxColorDataDlg {
  DECLARE_DYNAMIC(vxHzColorDataDlg)
 public:
  explicit vxHzColorDataDlg(CWnd* parent = nullptr);

  bool collectColorData(const CString& key) override;
  void fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* pipe) override;
};

// Colours the drawing by the entry of the key over the component pool's components; with the flag
// set the components get their colours back afterwards. Nothing without a component pool.
void ShowHzAmbientColorDisplay(CWnd* dialog, const CString& key, int resetColors);
