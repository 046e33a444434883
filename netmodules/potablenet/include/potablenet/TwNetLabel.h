// The drinking-water module's labelling manager (GetNetLabel answers it).
#pragma once

#include <cstdint>

#include <netframework/model/NetLabel.h>

class TwNetLabel : public vxNetLabel {
 public:
  int runLabelDialog(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;
  CString getDefaultLegendKeyLeft() override;
  CString getDefaultLegendKeyRight() override;
  bool labelByOptions(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components) override;

  // The label filters in the order of their values, translated.
  static CStringArray getFilterList();
  // The medium code a filter selects; 0 for the filters 0 to 2 and unknown ones.
  static uint32_t filterMedium(int32_t filter);
  // The network's sections, ring-line sections and circulation sections, each once.
  static void collectNetSections(vxNetTeilstreckeArray& sections);
};
