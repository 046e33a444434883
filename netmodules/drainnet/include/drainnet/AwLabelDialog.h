// "Beschriftung" of the drainage module: the framework's label dialog whose network buttons first
// check the captured drainage network.
#pragma once

#include <cstdint>

#include <netframework/model/LabelExDialog.h>

class AwLabelDialog : public vxLabelExDialog {
 public:
  explicit AwLabelDialog(CWnd* parent = nullptr);
  // The low 16 bits of the code (signed) are the type, the high 16 bits the subtype (all ones: -1).
  vxNetBauteil* createSampleBauteil(int type, int subtype) override;
  static vxNetBauteil* createSampleFromCode(uint32_t code);
  // Type and subtype of a packed code (0: type 0, subtype -1, all components).
  static void SplitElementCode(uint32_t code, int& type, int& subtype);

  // The network actions; each answers whether it ran (false after a message).
  bool refreshAllLabels();
  bool writeParameters(uint32_t code);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Captured: the container and the component pool exist.
bool IsAwNetworkCaptured();

// The label dialog over the parent with the drainage pages, options and filters; its result.
int RunAwLabelDialogWindow(CWnd* parent, const CStringList& filters);
