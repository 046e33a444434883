// The drainage network coloured by its results and data: the colour-data entries and the value
// each pipe shows for an entry.
#pragma once

#include <netframework/model/ColorDialogs.h>
#include <netframework/model/NetLabel.h>

class CWnd;

// Collects one entry's values over the pipes of the network's pipe sections (those of the
// current installation when the display is limited to it), each section once.
class vxAwColorDataDlg : public vxColorDataDlg {
  DECLARE_DYNAMIC(vxAwColorDataDlg)
 public:
  explicit vxAwColorDataDlg(CWnd* parent = nullptr);

  bool collectColorData(const CString& key) override;
  void fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* pipe) override;
};

// The pipe sections the colour display takes: the current installation's when `currentOnly`
// and there is one, else every installation's, each once.
void CollectBauteileUndTeilstrecken(bool currentOnly, vxNetTeilstreckeArray& sections);
