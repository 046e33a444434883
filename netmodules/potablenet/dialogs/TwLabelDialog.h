// The drinking-water label dialog: the framework's label dialog with the
// module's sample components; its network commands need a captured network.
#pragma once

#include <netframework/model/LabelExDialog.h>

class TwLabelDialog : public vxLabelExDialog {
 public:
  explicit TwLabelDialog(CWnd* parent = nullptr);
  // Low 16 bits the type, high 16 bits the subtype (all bits set: -1).
  vxNetBauteil* createSampleBauteil(int type, int subtype) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void updateAllLabels();
};

// The network container and the component pool exist and the network is captured.
bool IsNetworkPresent();
