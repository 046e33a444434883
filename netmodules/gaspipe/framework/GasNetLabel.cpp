// The gas module's labelling manager (the framework's, over the gas model) and its colour display
// entries.
#include <netframework/model/DisplayColor.h>
#include <netframework/model/NetLabel.h>

#include "netmodel/vxNetContainer.h"

vxNetLabel& GetNetLabel() {
  static vxNetLabel label;
  return label;
}

// The gas result colours bring their entries; until then the list stays empty.
void vxDisplayColor::initColorData() { clearColorData(); }
