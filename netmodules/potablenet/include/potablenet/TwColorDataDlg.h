// The drinking-water colour-data dialog: one value per pipe (or consumer) of
// the captured network for the chosen entry of the colour display.
#pragma once

#include <vector>

#include <netframework/model/ColorDialogs.h>

class vxTwColorDataDlg : public vxColorDataDlg {
 public:
  explicit vxTwColorDataDlg(CWnd* parent = nullptr);

  bool collectColorData(const CString& key) override;
  void fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* component) override;
  // Every key fillColorDataEntries knows, in the order of its table.
  static std::vector<CString> ColorKeys();
};

// Colours the network by the entry of the key (with the reset flag the
// components get their colours back afterwards); an empty key runs the
// choice dialog. Nothing without a component pool.
void ShowColorDataDialog(CWnd* owner, const CString& key, int reset);
